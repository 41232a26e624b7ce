// Links the generated GLSL into real programs and draws with them: the proof
// that defaults, set values, sampler naming, stage pairing and the matrix
// convention work on a GL driver. Skipped where no GL context can be made.

#include "platform/ShaderCompiler.h"

#include "tests/platform/ShaderFixture.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The GL driver keeps a few blocks until process exit; they are not ours.
using DriverAllocationScope = __lsan::ScopedDisabler;
#else
// An empty type lets OffscreenGl declare the same member in both builds; only the sanitizer build
// stops leak reporting while it lives.
struct DriverAllocationScope {};
#endif

using platform::CompileShader;
using platform::SemanticLocation;
using platform::ShaderCompileResult;
using platform::ShaderConstant;
using platform::VaryingName;

namespace {

// Side of the square window and render target in pixels; the tests read at kSize / 2 = 8 for the
// centre and at kSize / 4 = 4 and kSize * 3 / 4 = 12 for the centres of the four quarters.
constexpr int kSize = 16;

using Pixel = std::array<unsigned char, 4>;
using Matrix = std::array<float, 16>;  // row-major, as Matrix4 keeps it

// Stand-ins for the render device's built-in stages, written to the
// published interface names.
std::string BuiltInVertexStage()
{
    // Passes the position straight to gl_Position and forwards colour and texture coordinate under
    // VaryingName, so a compiled pixel stage reading those names links against it; input locations
    // come from SemanticLocation, the same numbers DrawQuad binds through Attribute.
    return "#version 330 core\n"
           "layout(location = " + std::to_string(SemanticLocation("POSITION")) + ") in vec4 position;\n"
           "layout(location = " + std::to_string(SemanticLocation("COLOR0")) + ") in vec4 color;\n"
           "layout(location = " + std::to_string(SemanticLocation("TEXCOORD0")) + ") in vec2 uv;\n"
           "out vec4 " + VaryingName("COLOR0") + ";\n"
           "out vec2 " + VaryingName("TEXCOORD0") + ";\n"
           "void main() { gl_Position = position; " + VaryingName("COLOR0") + " = color; " +
           VaryingName("TEXCOORD0") + " = uv; }\n";
}

std::string BuiltInPixelStage()
{
    // Samples the sampler named SamplerUniformName(0) and multiplies by the interpolated colour;
    // over the 1x1 white texture the output equals the vertex colour.
    return "#version 330 core\n"
           "uniform sampler2D " + platform::SamplerUniformName(0) + ";\n"
           "in vec4 " + VaryingName("COLOR0") + ";\n"
           "in vec2 " + VaryingName("TEXCOORD0") + ";\n"
           "out vec4 result;\n"
           "void main() { result = texture(" + platform::SamplerUniformName(0) + ", " +
           VaryingName("TEXCOORD0") + ") * " + VaryingName("COLOR0") + "; }\n";
}

// A compile failure is recorded with ADD_FAILURE, giving the log and the source, but the shader
// object is still returned, so Link carries on and reports the link failure as well; the caller
// owns and deletes the handle.
GLuint CompileStage(GLenum kind, const std::string& source)
{
    GLuint stage = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    GLint compiled = 0;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::array<char, 2048> log{};
        // Logs longer than the 2048-byte buffer are cut short.
        glGetShaderInfoLog(stage, log.size(), nullptr, log.data());
        ADD_FAILURE() << log.data() << "\n" << source;
    }
    return stage;
}

// A hidden window's GL 3.3 core context drawing into a small RGBA target.
class OffscreenGl {
public:
    // Each step runs only if the one before succeeded and keeps its handle, so the destructor
    // undoes exactly what was made and Ready is false whenever no context exists. The offscreen
    // video driver hint lets SDL make the window without a display.
    OffscreenGl()
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return;
        mVideoStarted = true;
        // A 3.3 core context matches the "#version 330 core" that the stages declare.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        mWindow = SDL_CreateWindow("shader test", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (mWindow)
            mContext = SDL_GL_CreateContext(mWindow);
        // SDL_GL_CreateContext makes the new context current, so the GL calls in
        // CreateTargetAndTexture act on it.
        if (mContext)
            CreateTargetAndTexture();
    }

    // Tears down in reverse order: GL objects are deleted while their context still exists, then
    // the context, then the window, then the video subsystem. GL ignores name 0 in the delete
    // calls, so objects that were never made do no harm.
    ~OffscreenGl()
    {
        if (mContext) {
            glDeleteProgram(mProgram);
            glDeleteTextures(1, &mTexture);
            glDeleteTextures(1, &mTarget);
            glDeleteFramebuffers(1, &mFramebuffer);
            SDL_GL_DeleteContext(mContext);
        }
        if (mWindow)
            SDL_DestroyWindow(mWindow);
        if (mVideoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Ready() const { return mContext != nullptr; }

    // Replaces any earlier program. The shader objects are deleted right after linking; GL keeps
    // them while they are attached, so the program stays valid. On success the program is made
    // current and its sampler uniform is pointed at unit 0, where the white texture is bound.
    bool Link(const std::string& vertexSource, const std::string& pixelSource)
    {
        glDeleteProgram(mProgram);
        mProgram = glCreateProgram();
        GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource);
        GLuint pixel = CompileStage(GL_FRAGMENT_SHADER, pixelSource);
        glAttachShader(mProgram, vertex);
        glAttachShader(mProgram, pixel);
        glLinkProgram(mProgram);
        glDeleteShader(vertex);
        glDeleteShader(pixel);
        GLint linked = 0;
        glGetProgramiv(mProgram, GL_LINK_STATUS, &linked);
        if (!linked) {
            std::array<char, 2048> log{};
            glGetProgramInfoLog(mProgram, log.size(), nullptr, log.data());
            ADD_FAILURE() << log.data();
            return false;
        }
        glUseProgram(mProgram);
        glUniform1i(glGetUniformLocation(mProgram, platform::SamplerUniformName(0).c_str()), 0);
        return true;
    }

    // Gives -1 for a name the linker dropped or never saw; glUniform calls ignore -1, so a wrong
    // name shows up as a wrong pixel rather than as a GL error.
    GLint Uniform(const std::string& name) const { return glGetUniformLocation(mProgram, name.c_str()); }

    // Clears to transparent black and draws the quad (-1,-1)..(1,1) in one
    // vertex colour, texture coordinates 0..1 over the white texture.
    void DrawQuad(const std::array<float, 4>& color)
    {
        struct Vertex {
            float position[4];
            float color[4];
            float uv[2];
        };
        // The strip order bottom-left, bottom-right, top-left, top-right forms two triangles
        // covering the quad; uv maps -1..1 onto 0..1, so corner (1, -1) gets uv (1, 0).
        const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        Vertex vertices[4];
        for (int i = 0; i < 4; ++i)
            vertices[i] = {{corners[i][0], corners[i][1], 0, 1},
                           {color[0], color[1], color[2], color[3]},
                           {(corners[i][0] + 1) / 2, (corners[i][1] + 1) / 2}};
        // A fresh vertex array and buffer are made for each draw and deleted straight after it; GL
        // executes commands in order, so the draw still sees its data.
        GLuint array = 0;
        GLuint buffer = 0;
        glGenVertexArrays(1, &array);
        glBindVertexArray(array);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
        // Locations come from SemanticLocation, matching both the built-in vertex stage and
        // compiled stages that use the same mapping.
        Attribute("POSITION", 4, offsetof(Vertex, position), sizeof(Vertex));
        Attribute("COLOR0", 4, offsetof(Vertex, color), sizeof(Vertex));
        Attribute("TEXCOORD0", 2, offsetof(Vertex, uv), sizeof(Vertex));
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDeleteBuffers(1, &buffer);
        glDeleteVertexArrays(1, &array);
    }

    // Reads from the bound framebuffer, with y counted from the bottom as glReadPixels does, so
    // (12, 12) lies in the top-right quarter.
    Pixel ReadPixel(int x, int y) const
    {
        Pixel pixel{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }

private:
    DriverAllocationScope mDriverAllocations;  // first in, last out

    // The offset is passed as a pointer because the data comes from the GL_ARRAY_BUFFER bound at
    // the time of the call; the vertex array bound then records the layout.
    static void Attribute(const char* semantic, int components, size_t offset, size_t stride)
    {
        const GLuint location = static_cast<GLuint>(SemanticLocation(semantic));
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(offset));
    }

    // Leaves the framebuffer bound, the viewport covering the whole target and the white texture
    // bound on unit 0, all of which later draws rely on. Nearest filtering is needed because the
    // default minification filter uses mipmaps, and without them this texture would not be
    // complete.
    void CreateTargetAndTexture()
    {
        glGenTextures(1, &mTarget);
        glBindTexture(GL_TEXTURE_2D, mTarget);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &mFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTarget, 0);
        glViewport(0, 0, kSize, kSize);

        const unsigned char white[4] = {255, 255, 255, 255};
        glActiveTexture(GL_TEXTURE0);
        glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    // Set only once the video subsystem has started, so the destructor quits only what was
    // initialised.
    bool mVideoStarted = false;
    SDL_Window* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
    // GL names stay 0 until they are created.
    GLuint mFramebuffer = 0;
    GLuint mTarget = 0;
    GLuint mTexture = 0;
    GLuint mProgram = 0;
};

// Each test gets a fresh context; when none can be made, SetUp skips and the test body does not
// run.
class ShaderCompilerGl : public ::testing::Test {
protected:
    void SetUp() override
    {
        mGl = std::make_unique<OffscreenGl>();
        if (!mGl->Ready())
            GTEST_SKIP() << "no offscreen GL context: " << SDL_GetError();
    }

    std::unique_ptr<OffscreenGl> mGl;
};

// Records the compiler messages as a failure without stopping the test, and returns the result
// either way, so the caller's Link or FindConstant check fails next.
ShaderCompileResult CompiledStage(const std::string& fixture, const char* entryPoint, const char* profile)
{
    ShaderCompileResult result = CompileShader(ShaderFixture(fixture), entryPoint, profile);
    EXPECT_TRUE(result.success) << result.messages;
    return result;
}

// Allows the driver's rounding of halves either way.
void ExpectPixelNear(const Pixel& actual, const Pixel& expected)
{
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1) << "channel " << i;
}

// Swaps rows and columns: element 3 (row 0, column 3) moves to index 12, so the translation in
// elements 3 and 7 ends up in 12 and 13.
Matrix Transposed(const Matrix& m)
{
    Matrix result{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result[4 * column + row] = m[4 * row + column];
    return result;
}

} // namespace

TEST_F(ShaderCompilerGl, PixelStageDrawsWithItsDefaultThenWithASetValue)
{
    const ShaderCompileResult pixel = CompiledStage("amount.hlsl", "PS", "ps_2_0");
    ASSERT_TRUE(mGl->Link(BuiltInVertexStage(), pixel.glsl));
    const ShaderConstant* amount = pixel.FindConstant("Amount");
    const ShaderConstant* tint = pixel.FindConstant("Tint");
    ASSERT_TRUE(amount && tint);
    // GL starts a program's uniforms at zero, so the defaults recorded from the source have to be
    // uploaded here; at(0) throws if no default was recorded.
    glUniform1f(mGl->Uniform(amount->uniformName), amount->defaultValue.at(0));
    glUniform4fv(mGl->Uniform(tint->uniformName), 1, tint->defaultValue.data());

    mGl->DrawQuad({1, 1, 1, 1});
    // Tint (1, 0.5, 0.25, 1) halved gives 0.5, 0.25, 0.125 and 0.5, which times 255 are 127.5,
    // 63.75, 31.875 and 127.5, so the bytes are 128, 64, 32 and 128 within one step.
    ExpectPixelNear(mGl->ReadPixel(kSize / 2, kSize / 2), {128, 64, 32, 128});  // tint * 0.5

    glUniform1f(mGl->Uniform(amount->uniformName), 1.0f);
    mGl->DrawQuad({1, 1, 1, 1});
    // With Amount 1 the tint is used whole: 255, 127.5, 63.75 and 255 give 255, 128, 64 and 255.
    ExpectPixelNear(mGl->ReadPixel(kSize / 2, kSize / 2), {255, 128, 64, 255});
}

// The first case uses the compiled pixel stage and the second the built-in one, which checks that
// the varyings pair across stages. The third flips the multiplication order in the source and so
// needs the transposed upload.
TEST_F(ShaderCompilerGl, ProjMatrixPlacesTheQuadAsMatrix4Does)
{
    // Half size, then moved by (+0.5, +0.5): the quad covers the top-right
    // quarter of the target. Elements 3 and 7 hold the translation.
    const Matrix matrix4 = {0.5f, 0, 0, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0, 1, 0, 0, 0, 0, 1};
    struct Case {
        const char* fixture;
        Matrix upload;
        bool builtInPixelStage;
    };
    const Case cases[] = {
        {"projected.hlsl", matrix4, false},
        {"projected.hlsl", matrix4, true},
        // A source multiplying the row vector expects the transposed matrix.
        {"projected_row_vector.hlsl", Transposed(matrix4), false},
    };
    const Pixel red = {255, 0, 0, 255};
    const Pixel clear = {0, 0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + (c.builtInPixelStage ? " with the built-in pixel stage" : ""));
        const ShaderCompileResult vertex = CompiledStage(c.fixture, "VS", "vs_2_0");
        const std::string pixel =
            c.builtInPixelStage ? BuiltInPixelStage() : CompiledStage(c.fixture, "PS", "ps_2_0").glsl;
        ASSERT_TRUE(mGl->Link(vertex.glsl, pixel));
        const ShaderConstant* projection = vertex.FindConstant("ProjMatrix");
        ASSERT_NE(projection, nullptr);
        // With transpose GL_FALSE the row-major array goes up as it is, and GL reads its first
        // four floats as column 0.
        glUniformMatrix4fv(mGl->Uniform(projection->uniformName), 1, GL_FALSE, c.upload.data());

        mGl->DrawQuad({1, 0, 0, 1});
        // Each axis maps as 0.5 * x + 0.5, so -1..1 becomes 0..1 in clip space, which is pixels
        // 8..16; (12, 12) is covered and the other three quarter centres stay cleared.
        EXPECT_EQ(mGl->ReadPixel(kSize * 3 / 4, kSize * 3 / 4), red);
        EXPECT_EQ(mGl->ReadPixel(kSize / 4, kSize * 3 / 4), clear);
        EXPECT_EQ(mGl->ReadPixel(kSize * 3 / 4, kSize / 4), clear);
        EXPECT_EQ(mGl->ReadPixel(kSize / 4, kSize / 4), clear);
    }
}
