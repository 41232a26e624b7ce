#include "graphics/ShaderEffectStage.h"

#include "graphics/D3DInterface.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kProjectionBytes = 16 * sizeof(float);

// A compiled vertex stage writes its position as the transforms give it; the
// device's placement puts it on the target exactly as the device's own stage
// does. The stage's main is renamed so a wrapper can place what it wrote.
std::string PlacedOnTarget(const std::string& glsl)
{
    const size_t afterVersionLine = glsl.find('\n') + 1;
    return glsl.substr(0, afterVersionLine) + "#define main EffectVertexMain\n" + glsl.substr(afterVersionLine) +
           "#undef main\n"
           "vec4 DevicePosition(vec4 position);\n"
           "void main()\n"
           "{\n"
           "    EffectVertexMain();\n"
           "    gl_Position = DevicePosition(gl_Position);\n"
           "}\n";
}

const ShaderStageKind kPixelKind = {
    "PS", "ps_2_0", "CreatePixelShader", "SetPixelShader", "Disable Pixel Shader", nullptr,
};
const ShaderStageKind kVertexKind = {
    "VS", "vs_2_0", "CreateVertexShader", "SetVertexShader", "Disable Vertex Shader", PlacedOnTarget,
};

} // namespace

ShaderStage::ShaderStage(D3DInterface& renderer, const std::string& source, const ShaderStageKind& kind)
    : mRenderer(renderer), mKind(kind)
{
    platform::ShaderCompileResult result = platform::CompileShader(source, kind.entryPoint, kind.profile);
    if (!result.success || !result.messages.empty()) {
        platform::ShowMessageBox("Error", result.messages.empty() ? "The shader does not compile." : result.messages,
                                 platform::MessageBoxIcon::Error);
        return;
    }
    mCode = kind.adaptCode ? kind.adaptCode(result.glsl) : result.glsl;
    mConstants = std::move(result.constants);
}

void ShaderStage::Create(platform::ShaderId program)
{
    mProgram = HasCode() ? program : 0;
}

void ShaderStage::Release()
{
    mProgram = 0;
    mRememberedValues.clear();
}

void ShaderStage::Apply()
{
    RendererLock lock(mRenderer);
    if (!IsCreated())
        return;
    ResetToDefaults();
    for (const auto& [index, block] : mRememberedValues)
        CheckConstantResult("SetValue", Upload(mConstants[index], block));
}

void ShaderStage::SetShaderValue(const std::string& name, const void* bytes, int size)
{
    RendererLock lock(mRenderer);
    const platform::ShaderConstant* constant = FindConstant(name);
    if (!IsCreated() || !constant || !bytes || size <= 0)
        return;
    const size_t index = size_t(constant - mConstants.data());
    auto remembered = mRememberedValues.find(index);
    // The block keeps the size it was first set with; a longer value later
    // fills only that much.
    ValueBlock block = remembered != mRememberedValues.end()
                           ? remembered->second
                           : ValueBlock(size_t(std::min(size, constant->size)));
    std::memcpy(block.data(), bytes, std::min(block.size(), size_t(size)));
    const bool uploaded = Upload(*constant, block);
    CheckConstantResult("SetValue", uploaded);
    if (uploaded)
        mRememberedValues[index] = std::move(block);
}

const platform::ShaderConstant* ShaderStage::FindConstant(const std::string& name) const
{
    auto found = std::find_if(mConstants.begin(), mConstants.end(),
                              [&](const platform::ShaderConstant& constant) { return constant.name == name; });
    return found == mConstants.end() ? nullptr : &*found;
}

// The constant's default (zeros where the source gives none) overlaid with
// the block's bytes.
bool ShaderStage::Upload(const platform::ShaderConstant& constant, const ValueBlock& block)
{
    platform::RenderDevice* device = mRenderer.GetDevice();
    if (!device)
        return false;
    std::vector<float> values = constant.defaultValue;
    values.resize(size_t(constant.size) / sizeof(float));
    if (!block.empty())
        std::memcpy(values.data(), block.data(), std::min(block.size(), values.size() * sizeof(float)));
    return device->SetShaderConstant(mProgram, constant.uniformName, values.data(), int(values.size()));
}

void ShaderStage::ResetToDefaults()
{
    for (const platform::ShaderConstant& constant : mConstants)
        if (!constant.defaultValue.empty())
            CheckConstantResult("SetDefaults", Upload(constant, {}));
}

// A constant the linked program does not use cannot be set, which is no
// fault; only a lost device is.
void ShaderStage::CheckConstantResult(const char* operation, bool succeeded)
{
    platform::RenderDevice* device = mRenderer.GetDevice();
    if (!succeeded && device && device->IsLost())
        mRenderer.CheckResult(operation, platform::DeviceResult::Lost);
}

PixelShader::PixelShader(D3DInterface& renderer, const std::string& source)
    : ShaderStage(renderer, source, kPixelKind)
{
}

VertexShader::VertexShader(D3DInterface& renderer, const std::string& source)
    : ShaderStage(renderer, source, kVertexKind)
{
}

void VertexShader::Apply()
{
    RendererLock lock(mRenderer);
    SetShaderValue("ProjMatrix", mRenderer.GetProjectionMatrix().m, kProjectionBytes);
    ShaderStage::Apply();
}
