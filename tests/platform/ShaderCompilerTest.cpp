/*
 * Checks the shader compiler without a GL context: the reflected constants with their type, byte
 * size and defaults, the samplers, vertex outputs named by semantic, literal initialisers read as
 * defaults, how failures are reported, and the fixed mapping from semantic to location. Each test
 * calls CompileShader or the semantic helpers directly and inspects the ShaderCompileResult it
 * returns together with its GLSL text. A failed compile must leave glsl empty and carry the
 * compiler's messages.
 */
#include "platform/ShaderCompiler.h"

#include "tests/platform/ShaderFixture.h"

#include <gtest/gtest.h>

using platform::CompileShader;
using platform::ShaderCompileResult;
using platform::ShaderConstant;
using platform::ShaderConstantType;

// Sizes are in bytes: a float is 4 and a float4 is 16.
TEST(ShaderCompiler, PixelEffectGivesGlslConstantsWithDefaultsAndSampler)
{
    const ShaderCompileResult result = CompileShader(ShaderFixture("amount.hlsl"), "PS", "ps_2_0");
    ASSERT_TRUE(result.success) << result.messages;
    EXPECT_EQ(result.messages, "");
    EXPECT_TRUE(result.glsl.starts_with("#version 330 core\n")) << result.glsl;

    const ShaderConstant* amount = result.FindConstant("Amount");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->type, ShaderConstantType::Float);
    EXPECT_EQ(amount->size, 4);
    EXPECT_EQ(amount->defaultValue, std::vector<float>{0.5f});
    // Only the text before the first dot is looked for; with no dot, find gives npos and substr
    // keeps the whole name.
    EXPECT_NE(result.glsl.find(amount->uniformName.substr(0, amount->uniformName.find('.'))), std::string::npos);

    const ShaderConstant* tint = result.FindConstant("Tint");
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->type, ShaderConstantType::Vector);
    EXPECT_EQ(tint->size, 16);
    EXPECT_EQ(tint->defaultValue, (std::vector<float>{1.0f, 0.5f, 0.25f, 1.0f}));

    // An unknown name gives null rather than throwing.
    EXPECT_EQ(result.FindConstant("Missing"), nullptr);
    ASSERT_EQ(result.samplers.size(), 1u);
    EXPECT_EQ(result.samplers[0].name, "Texture");
    EXPECT_EQ(result.samplers[0].unit, 0);
    // The sampler keeps its source name in samplers[0].name while the GLSL declares it by unit.
    EXPECT_NE(result.glsl.find("uniform sampler2D Sampler0;"), std::string::npos) << result.glsl;
}

TEST(ShaderCompiler, VertexStageWritesPositionAndNamesOutputsBySemantic)
{
    const ShaderCompileResult result = CompileShader(ShaderFixture("projected.hlsl"), "VS", "vs_2_0");
    ASSERT_TRUE(result.success) << result.messages;
    EXPECT_NE(result.glsl.find("gl_Position ="), std::string::npos) << result.glsl;
    EXPECT_NE(result.glsl.find("out vec4 var_COLOR0;"), std::string::npos) << result.glsl;
    EXPECT_NE(result.glsl.find("out vec2 var_TEXCOORD0;"), std::string::npos) << result.glsl;
    // Location 3 is the number SemanticLocation gives TEXCOORD0, so the vertex input sits where
    // the attribute is bound.
    EXPECT_NE(result.glsl.find("layout(location = 3) in vec2"), std::string::npos) << result.glsl;

    const ShaderConstant* projection = result.FindConstant("ProjMatrix");
    ASSERT_NE(projection, nullptr);
    EXPECT_EQ(projection->type, ShaderConstantType::Matrix);
    EXPECT_EQ(projection->rows, 4);
    EXPECT_EQ(projection->columns, 4);
    EXPECT_EQ(projection->size, 64);
    // A matrix with no initialiser has no default; 64 bytes is 16 floats of 4 bytes.
    EXPECT_TRUE(projection->defaultValue.empty());
}

TEST(ShaderCompiler, ReadsLiteralInitialisersAsDefaults)
{
    struct Case {
        const char* declaration;
        const char* name;
        std::vector<float> expected;
    };
    // A scalar assigned to a float4 is repeated into all four components, and an expression such
    // as 1.0 / 3.0 gives no default rather than a computed one.
    const Case cases[] = {
        {"float A = 0.5;", "A", {0.5f}},
        {"float A = -2.5f;", "A", {-2.5f}},
        {"float A = 1, B = 3.0;", "B", {3.0f}},
        {"float A : register(c3) = .25;", "A", {0.25f}},
        {"float2 A = {1, -1};", "A", {1.0f, -1.0f}},
        {"float4 A = float4(0.1, 0.2, 0.3, 0.4);", "A", {0.1f, 0.2f, 0.3f, 0.4f}},
        {"float4 A = 2;", "A", {2.0f, 2.0f, 2.0f, 2.0f}},
        {"float A[2] = {1e1, 2E-1};", "A", {10.0f, 0.2f}},
        {"float2x2 A = {1, 2, 3, 4};", "A", {1.0f, 2.0f, 3.0f, 4.0f}},
        {"#define LEVEL 0.75\nfloat A = LEVEL;", "A", {0.75f}},
        {"// float A = 9;\nfloat A = /* 8 */ 7;", "A", {7.0f}},
        {"float A;", "A", {}},
        {"float A = 1.0 / 3.0;", "A", {}},
    };
    for (const Case& c : cases) {
        // One constant in use keeps the whole constant block.
        const std::string source =
            std::string(c.declaration) + "\nfloat Used;\nfloat4 PS() : COLOR { return Used; }\n";
        const ShaderCompileResult result = CompileShader(source, "PS", "ps_2_0");
        ASSERT_TRUE(result.success) << c.declaration << "\n" << result.messages;
        const ShaderConstant* constant = result.FindConstant(c.name);
        ASSERT_NE(constant, nullptr) << c.declaration;
        EXPECT_EQ(constant->defaultValue, c.expected) << c.declaration;
    }
}

// Each case must fail, leave glsl empty and include its fragment in the messages: a syntax error,
// an entry point the source lacks, an unknown profile and a semantic with no location.
TEST(ShaderCompiler, FailsWithTheCompilersMessages)
{
    struct Case {
        std::string source;
        const char* entryPoint;
        const char* profile;
        const char* messagePart;
    };
    const Case cases[] = {
        {ShaderFixture("syntax_error.hlsl"), "PS", "ps_2_0", "0:5"},
        {ShaderFixture("amount.hlsl"), "VS", "vs_2_0", "VS"},
        {ShaderFixture("amount.hlsl"), "PS", "xs_2_0", "xs_2_0"},
        {"float4 VS(float4 w : BLENDWEIGHT) : POSITION { return w; }", "VS", "vs_2_0", "BLENDWEIGHT"},
    };
    for (const Case& c : cases) {
        const ShaderCompileResult result = CompileShader(c.source, c.entryPoint, c.profile);
        EXPECT_FALSE(result.success) << c.messagePart;
        EXPECT_NE(result.messages.find(c.messagePart), std::string::npos) << result.messages;
        EXPECT_EQ(result.glsl, "");
    }
}

TEST(ShaderCompiler, SemanticsMapToTheirFixedLocations)
{
    struct Case {
        const char* semantic;
        int location;
    };
    // Case and an SV_ prefix are ignored and a missing index counts as 0; TEXCOORD0..7 take 3..10
    // (TEXCOORD7 = 3 + 7), and semantics with no slot, the empty one included, give -1.
    const Case cases[] = {
        {"POSITION", 0},  {"position0", 0}, {"SV_Position", 0}, {"COLOR", 1},     {"COLOR0", 1},
        {"color1", 2},    {"TEXCOORD", 3},  {"TEXCOORD0", 3},   {"TEXCOORD7", 10}, {"NORMAL", 11},
        {"TEXCOORD8", -1}, {"BLENDWEIGHT", -1}, {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::SemanticLocation(c.semantic), c.location) << c.semantic;
    // VaryingName canonicalises first, so "color" becomes COLOR0 with the var_ prefix.
    EXPECT_EQ(platform::VaryingName("color"), "var_COLOR0");
    EXPECT_EQ(platform::CanonicalSemantic("SV_Target1"), "COLOR1");
}
