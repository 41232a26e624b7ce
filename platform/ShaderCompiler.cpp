/*
 * Compiles one stage of an HLSL source to GLSL 3.30 core in two passes: glslang turns the source
 * into SPIR-V, then SPIR-V Cross reflects it, renames its interface variables, samplers and
 * constant block to the conventions the header sets out, and emits the GLSL. The same source is
 * preprocessed a second time so that constant initialisers can be read from macro-expanded text
 * and attached to the reflected constants. Every step writes into one ShaderCompileResult:
 * messages build up across all passes, and `success` is set only once the GLSL has been produced.
 */
#include "platform/ShaderCompiler.h"

#include "platform/ShaderConstantDefaults.h"

#include <glslang/MachineIndependent/localintermediate.h>
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>
#include <spirv_cross/spirv_glsl.hpp>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

namespace platform {

namespace {

// Passed as the default version to setEnvInput, preprocess and parse, so the preprocessing pass
// and the compile pass treat the source alike.
constexpr int kHlslVersion = 100;

// glslang keeps process-wide tables that must be set up once before any
// compile. They are never torn down: a compile on another thread may still
// be at work while the process exits.
void EnsureGlslangProcess()
{
    // A function-local static is initialised exactly once even when threads race here; its value
    // is never read.
    [[maybe_unused]] static const bool initialized = glslang::InitializeProcess();
}

// DX9 compatibility gives sampler2D/tex2D and the DX9 semantics.
constexpr EShMessages kHlslMessages = static_cast<EShMessages>(EShMsgReadHlsl | EShMsgHlslDX9Compatible);

// Only the prefix is checked, so "ps_3_0" also selects the pixel stage; any other prefix gives
// nothing, which CompileShader reports as an invalid profile.
std::optional<EShLanguage> StageOfProfile(const std::string& profile)
{
    if (profile.starts_with("ps_"))
        return EShLangFragment;
    if (profile.starts_with("vs_"))
        return EShLangVertex;
    return std::nullopt;
}

std::string Upper(std::string_view text)
{
    // The cast to unsigned char keeps std::toupper defined for bytes above 0x7F.
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

std::unique_ptr<glslang::TShader> MakeShader(EShLanguage stage, const char* const* text,
                                             const std::string& entryPoint)
{
    // glslang keeps the `text` pointer rather than a copy, so each caller holds its source string
    // alive for as long as it uses the shader.
    auto shader = std::make_unique<glslang::TShader>(stage);
    shader->setStrings(text, 1);
    shader->setEntryPoint(entryPoint.c_str());
    shader->setEnvInput(glslang::EShSourceHlsl, stage, glslang::EShClientOpenGL, kHlslVersion);
    shader->setEnvClient(glslang::EShClientOpenGL, glslang::EShTargetOpenGL_450);
    shader->setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    // Keeps each interface variable's semantic in the SPIR-V for pairing.
    shader->setEnvTargetHlslFunctionality1();
    // Separate textures and samplers are merged into combined sampled images, which is the list
    // NameSamplers reads.
    shader->setTextureSamplerTransformMode(EShTexSampTransUpgradeTextureRemoveSampler);
    // Automatic mapping gives every variable a location and binding; the binding a sampler
    // receives here becomes its texture unit.
    shader->setAutoMapLocations(true);
    shader->setAutoMapBindings(true);
    return shader;
}

// Uses the same shader setup as the compile so macros expand identically; ForbidIncluder makes any
// #include fail instead of reading a file.
std::string PreprocessedText(EShLanguage stage, const std::string& source, const std::string& entryPoint)
{
    const char* text = source.c_str();
    std::unique_ptr<glslang::TShader> shader = MakeShader(stage, &text, entryPoint);
    glslang::TShader::ForbidIncluder includer;
    std::string output;
    shader->preprocess(GetDefaultResources(), kHlslVersion, ENoProfile, false, false, kHlslMessages, &output,
                       includer);
    return output;
}

// Runs the HLSL front end and SPIR-V generation; false with the log in
// `messages` when the source does not compile.
bool CompileToSpirv(EShLanguage stage, const std::string& source, const std::string& entryPoint,
                    std::vector<uint32_t>& spirv, std::string& messages)
{
    const char* text = source.c_str();
    std::unique_ptr<glslang::TShader> shader = MakeShader(stage, &text, entryPoint);
    // The info log is copied whether or not parsing succeeded, so warnings from a good parse are
    // kept too.
    const bool parsed = shader->parse(GetDefaultResources(), kHlslVersion, false, kHlslMessages);
    messages = shader->getInfoLog();
    if (!parsed)
        return false;
    // A missing entry point parses cleanly into an empty stage.
    if (shader->getIntermediate()->getNumEntryPoints() == 0) {
        messages += "error: entry point '" + entryPoint + "' not found\n";
        return false;
    }

    // A program with one shader is still linked, because GlslangToSpv takes the intermediate that
    // the link produces.
    glslang::TProgram program;
    program.addShader(shader.get());
    if (!program.link(kHlslMessages)) {
        messages += program.getInfoLog();
        return false;
    }
    glslang::SpvOptions options;
    options.disableOptimizer = false;  // legalises samplers passed to functions
    spv::SpvBuildLogger logger;
    glslang::GlslangToSpv(*program.getIntermediate(stage), spirv, &logger, &options);
    // Generator messages are appended, but they do not stop the compile.
    messages += logger.getAllMessages();
    return true;
}

std::string SemanticOf(const spirv_cross::Compiler& compiler, spirv_cross::ID id)
{
    // The semantic is canonicalised so "SV_Target", "COLOR" and "color0" all compare as "COLOR0".
    return CanonicalSemantic(compiler.get_decoration_string(id, spv::DecorationHlslSemanticGOOGLE));
}

std::string UnsupportedSemantic(const std::string& semantic)
{
    return "error: semantic '" + semantic + "' is not supported\n";
}

// Vertex inputs take their semantic's location; vertex outputs and pixel
// inputs are named by semantic; POSITION leaving the vertex stage is the
// clip-space position.
bool AssignVaryings(spirv_cross::CompilerGLSL& compiler, const spirv_cross::ShaderResources& resources,
                    EShLanguage stage, std::string& messages)
{
    // The vertex stage's outputs and the pixel stage's inputs form the interface between the two
    // stages.
    const auto& varyings = stage == EShLangVertex ? resources.stage_outputs : resources.stage_inputs;
    for (const spirv_cross::Resource& varying : varyings) {
        const std::string semantic = SemanticOf(compiler, varying.id);
        // With no location, the GLSL emits no layout qualifier and the two stages pair by the var_
        // name alone.
        compiler.unset_decoration(varying.id, spv::DecorationLocation);
        if (stage == EShLangVertex && semantic == "POSITION") {
            compiler.set_decoration(varying.id, spv::DecorationBuiltIn, spv::BuiltInPosition);
            continue;
        }
        if (SemanticLocation(semantic) < 0) {
            messages += UnsupportedSemantic(semantic);
            return false;
        }
        // For example, a pixel input on "TEXCOORD" becomes "var_TEXCOORD0" and passes the check
        // because TEXCOORD0 has slot 3.
        compiler.set_name(varying.id, VaryingName(semantic));
    }
    return true;
}

bool AssignVertexInputs(spirv_cross::CompilerGLSL& compiler, const spirv_cross::ShaderResources& resources,
                        std::string& messages)
{
    for (const spirv_cross::Resource& input : resources.stage_inputs) {
        const std::string semantic = SemanticOf(compiler, input.id);
        // For example, "COLOR" becomes "COLOR0", so the input gets location 1, where the device
        // binds colour.
        const int location = SemanticLocation(semantic);
        if (location < 0) {
            messages += UnsupportedSemantic(semantic);
            return false;
        }
        compiler.set_decoration(input.id, spv::DecorationLocation, static_cast<uint32_t>(location));
    }
    return true;
}

// COLORn (SV_Targetn) writes draw buffer n.
bool AssignPixelOutputs(spirv_cross::CompilerGLSL& compiler, const spirv_cross::ShaderResources& resources,
                        std::string& messages)
{
    for (const spirv_cross::Resource& output : resources.stage_outputs) {
        const std::string semantic = SemanticOf(compiler, output.id);
        // Only COLOR semantics present in the table pass this check, which means COLOR0 and
        // COLOR1, so draw buffers 0 and 1.
        if (!semantic.starts_with("COLOR") || SemanticLocation(semantic) < 0) {
            messages += UnsupportedSemantic(semantic);
            return false;
        }
        // The canonical form ends in the index digit, so "SV_Target1" becomes "COLOR1", giving '1'
        // - '0' = draw buffer 1.
        compiler.set_decoration(output.id, spv::DecorationLocation, static_cast<uint32_t>(semantic.back() - '0'));
    }
    return true;
}

bool AssignInterface(spirv_cross::CompilerGLSL& compiler, const spirv_cross::ShaderResources& resources,
                     EShLanguage stage, std::string& messages)
{
    // Varyings are handled first, then whichever side each stage still has: inputs for the vertex
    // stage, outputs for the pixel stage.
    if (!AssignVaryings(compiler, resources, stage, messages))
        return false;
    return stage == EShLangVertex ? AssignVertexInputs(compiler, resources, messages)
                                  : AssignPixelOutputs(compiler, resources, messages);
}

std::vector<ShaderSampler> NameSamplers(spirv_cross::CompilerGLSL& compiler,
                                        const spirv_cross::ShaderResources& resources)
{
    std::vector<ShaderSampler> samplers;
    for (const spirv_cross::Resource& sampler : resources.sampled_images) {
        // The source name is recorded before the rename; for example, a sampler on binding 2 keeps
        // its source name in the table and becomes the uniform "Sampler2".
        const int unit = static_cast<int>(compiler.get_decoration(sampler.id, spv::DecorationBinding));
        samplers.push_back({compiler.get_name(sampler.id), unit});
        compiler.set_name(sampler.id, SamplerUniformName(unit));
    }
    return samplers;
}

std::optional<ShaderConstant> ConstantOfMember(const spirv_cross::CompilerGLSL& compiler,
                                               const spirv_cross::SPIRType& block, uint32_t member)
{
    const spirv_cross::SPIRType& type = compiler.get_type(block.member_types[member]);
    // Members that are not floats, such as ints and bools, get no entry in the constant table.
    if (type.basetype != spirv_cross::SPIRType::Float)
        return std::nullopt;
    ShaderConstant constant;
    constant.name = compiler.get_member_name(block.self, member);
    // An HLSL floatRxC is R SPIR-V columns of C components (rows stay rows).
    constant.rows = static_cast<int>(type.columns);
    constant.columns = static_cast<int>(type.vecsize);
    constant.type = type.columns > 1   ? ShaderConstantType::Matrix
                    : type.vecsize > 1 ? ShaderConstantType::Vector
                                       : ShaderConstantType::Float;
    // Multi-dimensional arrays are multiplied out: float4 a[2][3] gives 6 elements.
    for (uint32_t length : type.array)
        constant.elements *= static_cast<int>(length);
    // For example, a float4x4 takes 4 * 4 * 1 * 4 = 64 bytes.
    constant.size = constant.rows * constant.columns * constant.elements * 4;
    return constant;
}

// A scalar initialiser fills every component, as HLSL promotes it.
std::vector<float> FittedDefault(const std::vector<float>& values, const ShaderConstant& constant)
{
    // For example, a float4 initialised with {1} becomes four 1s, while three values for a float4
    // leave the default empty, as if no initialiser had been given.
    const size_t count = static_cast<size_t>(constant.size / 4);
    if (values.size() == count)
        return values;
    if (values.size() == 1)
        return std::vector<float>(count, values.front());
    return {};
}

// Globals arrive as one uniform struct; each stage gets its own struct name so
// a pixel and a vertex stage with different constants still link.
std::vector<ShaderConstant> NameConstants(spirv_cross::CompilerGLSL& compiler,
                                          const spirv_cross::ShaderResources& resources, EShLanguage stage,
                                          const std::map<std::string, std::vector<float>>& defaults)
{
    const std::string prefix = stage == EShLangVertex ? "Vertex" : "Pixel";
    std::vector<ShaderConstant> constants;
    for (const spirv_cross::Resource& block : resources.uniform_buffers) {
        // The instance name is the prefix for every uniformName, such as "PixelConstants.Tint",
        // and the block type gets its own name.
        const std::string instance = prefix + "Constants";
        compiler.set_name(block.id, instance);
        compiler.set_name(block.base_type_id, prefix + "ConstantBlock");
        const spirv_cross::SPIRType& type = compiler.get_type(block.base_type_id);
        for (uint32_t member = 0; member < type.member_types.size(); ++member) {
            std::optional<ShaderConstant> constant = ConstantOfMember(compiler, type, member);
            if (!constant)
                continue;
            constant->uniformName = instance + "." + constant->name;
            if (auto found = defaults.find(constant->name); found != defaults.end())
                constant->defaultValue = FittedDefault(found->second, *constant);
            constants.push_back(std::move(*constant));
        }
    }
    return constants;
}

std::string CoreProfileGlsl(std::string glsl)
{
    const std::string plain = "#version 330\n";
    // Only an exact "#version 330" first line is rewritten; any other text is returned as it is.
    if (glsl.starts_with(plain))
        glsl.replace(0, plain.size(), "#version 330 core\n");
    return glsl;
}

void TranslateToGlsl(std::vector<uint32_t> spirv, EShLanguage stage,
                     const std::map<std::string, std::vector<float>>& defaults, ShaderCompileResult& result)
{
    try {
        // The compiler takes ownership of the SPIR-V words, which is why `spirv` arrives by value.
        spirv_cross::CompilerGLSL compiler(std::move(spirv));
        const spirv_cross::ShaderResources resources = compiler.get_shader_resources();
        if (!AssignInterface(compiler, resources, stage, result.messages))
            return;
        result.samplers = NameSamplers(compiler, resources);
        result.constants = NameConstants(compiler, resources, stage, defaults);

        spirv_cross::CompilerGLSL::Options options;
        options.version = 330;
        options.es = false;
        // The 420pack extension stays off so no binding qualifiers are emitted; the device assigns
        // sampler units after linking.
        options.enable_420pack_extension = false;
        // Plain uniforms let glGetUniformLocation find "PixelConstants.Name" in GLSL 3.30 without
        // a uniform buffer.
        options.emit_uniform_buffer_as_plain_uniforms = true;
        compiler.set_common_options(options);
        result.glsl = CoreProfileGlsl(compiler.compile());
        // Set last, so that any exception thrown before this line leaves the result marked as
        // failed.
        result.success = true;
    } catch (const spirv_cross::CompilerError& error) {
        result.messages += std::string("error: ") + error.what() + "\n";
        // Partial tables are cleared so a failed stage carries nothing but its messages.
        result.glsl.clear();
        result.constants.clear();
        result.samplers.clear();
    }
}

} // namespace

std::string CanonicalSemantic(std::string_view semantic)
{
    std::string upper = Upper(semantic);
    size_t digits = upper.size();
    // Trailing digits are split off as the index, and a missing index counts as 0: "sv_target1"
    // becomes "SV_TARGET" with index "1", which gives "COLOR1".
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(upper[digits - 1])))
        --digits;
    std::string base = upper.substr(0, digits);
    const std::string index = digits < upper.size() ? upper.substr(digits) : "0";
    if (base == "SV_POSITION")
        base = "POSITION";
    else if (base == "SV_TARGET")
        base = "COLOR";
    // POSITION and NORMAL are listed without an index, so "POSITION0" becomes "POSITION", while
    // "TEXCOORD" becomes "TEXCOORD0".
    if ((base == "POSITION" || base == "NORMAL") && index == "0")
        return base;
    return base + index;
}

int SemanticLocation(std::string_view semantic)
{
    // Canonicalising again lets callers pass any accepted spelling; the table is searched front to
    // back.
    const std::string canonical = CanonicalSemantic(semantic);
    for (const SemanticSlot& slot : kSemanticSlots)
        if (slot.semantic == canonical)
            return slot.location;
    return -1;
}

std::string VaryingName(std::string_view semantic)
{
    return "var_" + CanonicalSemantic(semantic);
}

std::string SamplerUniformName(int unit)
{
    return "Sampler" + std::to_string(unit);
}

const ShaderConstant* ShaderCompileResult::FindConstant(std::string_view name) const
{
    // The first constant whose name matches exactly, with case counting, is the one returned.
    auto found = std::find_if(constants.begin(), constants.end(),
                              [name](const ShaderConstant& constant) { return constant.name == name; });
    return found == constants.end() ? nullptr : &*found;
}

ShaderCompileResult CompileShader(const std::string& hlslSource, const std::string& entryPoint,
                                  const std::string& profile)
{
    ShaderCompileResult result;
    const std::optional<EShLanguage> stage = StageOfProfile(profile);
    if (!stage) {
        result.messages = "error: invalid profile '" + profile + "'\n";
        return result;
    }
    EnsureGlslangProcess();
    std::vector<uint32_t> spirv;
    // A failed compile returns before preprocessing, so no defaults are read for a source that
    // does not compile.
    if (!CompileToSpirv(*stage, hlslSource, entryPoint, spirv, result.messages))
        return result;
    // Defaults are read from the preprocessed text so that initialisers built from macros appear
    // already expanded.
    const auto defaults = ReadConstantDefaults(PreprocessedText(*stage, hlslSource, entryPoint));
    TranslateToGlsl(std::move(spirv), *stage, defaults, result);
    return result;
}

} // namespace platform
