#pragma once

#include <string>
#include <string_view>
#include <vector>

// Run-time HLSL compiler for shader effects: one stage of a DX9-style source
// ("ps_2_0" / "vs_2_0") becomes GLSL 3.30 core plus a table of its constants.
//
// Conventions the render device relies on:
//
// Vertex inputs take the location of their semantic in kSemanticSlots, so the
// device binds position, colour and texture coordinate by those locations.
// GLSL 3.30 pairs a vertex output with a pixel input by name, never by
// location, so both sides of that interface are named VaryingName(semantic):
// the device's built-in vertex stage writes "var_COLOR0" and "var_TEXCOORD0",
// its built-in pixel stage reads the same names. A vertex output with the
// POSITION semantic becomes gl_Position. A pixel output COLORn (or SV_Targetn)
// writes draw buffer n.
//
// The texture sampler on sampler register sN (declaration order when the
// source names no register) is the uniform SamplerUniformName(N): the device
// sets it to texture unit N after linking, so unit 0 feeds "Sampler0".
//
// Constants live in a uniform struct per stage; each constant's uniformName is
// what glGetUniformLocation wants. Values are laid out as in the source, row by
// row for matrices, so an HLSL floatRxC constant is set with
// glUniformMatrix{R}x{C}fv (glUniformMatrix4fv for float4x4) and transpose
// GL_FALSE. Uploading a Matrix4's 16 elements that way makes the HLSL matrix
// equal the Matrix4: mul(ProjMatrix, v) transforms v as Matrix4 does (points as
// column vectors), and mul(v, ProjMatrix) transforms by its transpose, exactly
// as the two forms read in HLSL.

namespace platform {

struct SemanticSlot {
    std::string_view semantic;
    int location;
};

inline constexpr SemanticSlot kSemanticSlots[] = {
    {"POSITION", 0},  {"COLOR0", 1},    {"COLOR1", 2},    {"TEXCOORD0", 3},
    {"TEXCOORD1", 4}, {"TEXCOORD2", 5}, {"TEXCOORD3", 6}, {"TEXCOORD4", 7},
    {"TEXCOORD5", 8}, {"TEXCOORD6", 9}, {"TEXCOORD7", 10}, {"NORMAL", 11},
};

// The semantic in the table's spelling: upper case, "COLOR" as "COLOR0",
// "POSITION0" as "POSITION", "SV_Position" as "POSITION", "SV_Target1" as "COLOR1".
std::string CanonicalSemantic(std::string_view semantic);
// The semantic's location in kSemanticSlots, -1 when it has none.
int SemanticLocation(std::string_view semantic);
// The GLSL name of the vertex output / pixel input carrying the semantic.
std::string VaryingName(std::string_view semantic);
// The GLSL uniform of the sampler on texture unit `unit`.
std::string SamplerUniformName(int unit);

enum class ShaderConstantType { Float, Vector, Matrix };

struct ShaderConstant {
    std::string name;         // as the source declares it
    std::string uniformName;  // the GLSL uniform that holds it
    ShaderConstantType type = ShaderConstantType::Float;
    int rows = 1;             // matrices only; 1 otherwise
    int columns = 1;          // vector components or matrix columns
    int elements = 1;         // array length, 1 for a single value
    int size = 0;             // bytes: rows * columns * elements * 4
    // The source's initialiser, rows * columns * elements floats row by row;
    // empty when the source gives none.
    std::vector<float> defaultValue;
};

struct ShaderSampler {
    std::string name;  // as the source declares it
    int unit = 0;
};

struct ShaderCompileResult {
    bool success = false;
    // Errors and warnings as the compiler gives them; a caller shows any text
    // and treats the stage as failed, as with the DX9 compiler.
    std::string messages;
    std::string glsl;
    std::vector<ShaderConstant> constants;
    std::vector<ShaderSampler> samplers;

    // The constant of that name, or null when the stage has none.
    const ShaderConstant* FindConstant(std::string_view name) const;
};

// Compiles the entry point ("PS" / "VS") of an HLSL source for a profile
// ("ps_2_0" / "vs_2_0"; any "ps_" or "vs_" profile picks the stage).
ShaderCompileResult CompileShader(const std::string& hlslSource, const std::string& entryPoint,
                                  const std::string& profile);

} // namespace platform
