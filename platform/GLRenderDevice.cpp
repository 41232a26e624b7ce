/*
 * Implements the RenderDevice interface on an OpenGL 3.3 context made through SDL; its drawing,
 * state and resource methods each take the device lock, so the context is current while they run.
 * Textures and shader programs live in maps keyed by ids from one process-wide counter, and a
 * texture gets a framebuffer only when it is first drawn into, filled or read. Quads and triangle
 * lists drawn with the device's own program collect in one 16-bit indexed batch, and every state
 * change, resource call or draw that cannot join the batch sends it first, so it is drawn in the
 * state it was queued under. Each shader program is a set of variants, linked on demand for each
 * combination of sampled texture stages. Initialise must succeed before anything else is called,
 * and it registers the flush that the context lock runs before the context goes to another thread.
 */
#include "platform/GLRenderDevice.h"

#include "platform/GLContextLock.h"
#include "platform/ShaderCompiler.h"
#include "platform/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Queued draws are indexed in 16 bits.
constexpr int kMostIndexedVertices = 65536;

// Positions arrive in the old device's pixel convention (pixel centres on whole
// coordinates, rows counted downwards, depth 0..1). The shift by half a pixel
// and the row flip happen here, so a quad at x - 0.5 .. x + w - 0.5 sampled at
// texel centres reproduces its image exactly. uRowsDown is 1 when the target's
// memory rows run top-down (textures, and the back buffer where the clip
// origin can be put in its upper left) and -1 for the back buffer otherwise.
// This unit is linked into every program's vertex stage, so effect stages
// place their positions exactly as the device's own stage does.
const char* const kPlacementSource = R"(#version 330 core
uniform vec2 uTargetSize;
uniform float uRowsDown;
vec4 DevicePosition(vec4 d)
{
    return vec4(d.x + d.w / uTargetSize.x, uRowsDown * (d.w / uTargetSize.y - d.y), 2.0 * d.z - d.w, d.w);
}
)";

// Attribute locations and varying names follow the shader compiler's
// conventions, so compiled stages pair with the device's own.
const char* const kVertexSource = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 3) in vec2 aTexCoord;
layout(location = 4) in vec2 aTexCoord2;
uniform mat4 uTransform;
uniform bool uScreenVertices;
uniform vec2 uTargetSize;
uniform float uRowsDown;
out vec4 var_COLOR0;
out vec2 var_TEXCOORD0;
out vec2 var_TEXCOORD1;
vec4 DevicePosition(vec4 d);
void main()
{
    if (uScreenVertices) {
        float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;
        vec2 ndc = (aPosition.xy + 0.5) * 2.0 / uTargetSize - 1.0;
        gl_Position = vec4(ndc.x, uRowsDown * ndc.y, aPosition.z * 2.0 - 1.0, 1.0) * w;
    } else {
        gl_Position = DevicePosition(uTransform * vec4(aPosition.xyz, 1.0));
    }
    var_COLOR0 = aColor;
    var_TEXCOORD0 = aTexCoord;
    var_TEXCOORD1 = aTexCoord2;
}
)";

// The pixel stage reads only what the vertex stage writes: a program's own
// vertex stage may leave some of these out (see OwnPixelSourceFor). It
// samples only the stages a draw has textures in, chosen when it is built, so
// a software rasteriser runs no branch and no sample the draw does not need.
const char* const kPixelSourceBody = R"(
#ifdef HAS_COLOR0
in vec4 var_COLOR0;
#else
const vec4 var_COLOR0 = vec4(1.0);
#endif
#ifdef HAS_TEXCOORD0
in vec2 var_TEXCOORD0;
#else
const vec2 var_TEXCOORD0 = vec2(0.0);
#endif
#ifdef HAS_TEXCOORD1
in vec2 var_TEXCOORD1;
#else
const vec2 var_TEXCOORD1 = vec2(0.0);
#endif
uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
out vec4 fragColor;
void main()
{
    vec4 color = var_COLOR0;
#ifdef SAMPLES_STAGE0
    color *= texture(uTexture0, var_TEXCOORD0);
#endif
#ifdef SAMPLES_STAGE1
    color *= texture(uTexture1, var_TEXCOORD1);
#endif
    fragColor = color;
}
)";

// Varyings the device's pixel stage can read. Each one counts as written when its name appears
// anywhere in the vertex source.
const char* const kOwnVaryings[] = {"var_COLOR0", "var_TEXCOORD0", "var_TEXCOORD1"};

constexpr int kStageCount = 2;
// Bit N set: the draw samples texture stage N.
using StageMask = unsigned;
// Four masks, 0 to 3, each with its own slot in a program set.
constexpr StageMask kStageMaskCount = 1u << kStageCount;

// The device's pixel stage for a vertex stage and the stages a draw samples:
// it takes each varying that stage writes and a neutral value for the others.
std::string OwnPixelSourceFor(const std::string& vertexSource, StageMask sampledStages)
{
    std::string source = "#version 330 core\n";
    // varying + 4 skips the "var_" prefix, so var_TEXCOORD0 defines HAS_TEXCOORD0. A varying not
    // found in the vertex source becomes a constant in the pixel stage instead of an input, so the
    // link does not fail on an input nothing writes.
    for (const char* varying : kOwnVaryings)
        if (vertexSource.find(varying) != std::string::npos)
            source += std::string("#define HAS_") + (varying + 4) + "\n";
    // With mask 3 both SAMPLES_STAGE0 and SAMPLES_STAGE1 are defined. With mask 0 neither is, and
    // the pixel stage outputs the vertex colour alone.
    for (int stage = 0; stage < kStageCount; ++stage)
        if (sampledStages & (1u << stage))
            source += "#define SAMPLES_STAGE" + std::to_string(stage) + "\n";
    return source + kPixelSourceBody;
}

// Taken from the shader compiler's semantics, the same source LinkProgram uses when it binds
// aTexCoord and aTexCoord2, so attribute pointers and compiled stages agree.
const GLuint kTexCoordLocation = GLuint(SemanticLocation("TEXCOORD0"));
const GLuint kTexCoord2Location = GLuint(SemanticLocation("TEXCOORD1"));
// One format and type serve allocation, upload and read-back, so pixel words pass through
// unconverted in either direction.
constexpr GLenum kPixelFormat = GL_BGRA;
constexpr GLenum kPixelType = GL_UNSIGNED_INT_8_8_8_8_REV;  // 0xAARRGGBB words in any byte order
// Unsized, so the driver may store textures in the order the pixels come in:
// uploads are then plain copies, and a software rasteriser keeps its
// fast paths, which only handle that order.
constexpr GLint kInternalFormat = GL_RGBA;

// Ids are unique across devices so a stale one finds nothing.
std::atomic<uint32_t> gNextObjectId{1};

// framebuffer stays 0 until FramebufferOf first needs the texture as a framebuffer.
struct GLTexture {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;
};

// -1 means the program has no such active uniform. GL silently ignores glUniform calls at location
// -1, so effect programs without these uniforms can still be given them at every draw.
struct ProgramUniforms {
    GLint transform = -1;
    GLint screenVertices = -1;
    GLint targetSize = -1;
    GLint rowsDown = -1;
};

struct GLProgram {
    // 0 while the variant is unlinked or failed to link.
    GLuint program = 0;
    ProgramUniforms uniforms;
};

// One program for each combination of sampled stages, each linked when a
// draw first needs it: a software rasteriser's link is slow, and most
// combinations are never drawn with. A caller's own pixel stage serves every
// combination, so all entries share one program. Constants set on the set are
// kept and given to programs linked later.
struct GLProgramSet {
    std::string vertexSource;
    // Set from the caller. When it is not empty, every stage mask maps to slot 0 in Variant, so
    // only that slot is ever linked.
    std::string pixelSource;  // empty: the device's own, chosen by the stages sampled
    std::array<GLProgram, kStageMaskCount> variants;
    // Links tried, so a combination that does not link is not tried again
    // at every draw.
    std::array<bool, kStageMaskCount> tried{};
    // The last values given to SetShaderConstant for each name. Variant replays them on every
    // variant it links later, so all combinations see the same constants.
    std::map<std::string, std::vector<float>> constants;

    // The linked program for the stages a draw samples; program 0 when it
    // does not link.
    const GLProgram& Variant(StageMask sampled, std::string* log = nullptr);
    // Skips zeros and repeats. The callers delete each program and set each constant once per
    // distinct program, not once per slot.
    std::vector<GLuint> DistinctPrograms() const
    {
        std::vector<GLuint> programs;
        for (const GLProgram& variant : variants)
            if (variant.program && std::find(programs.begin(), programs.end(), variant.program) == programs.end())
                programs.push_back(variant.program);
        return programs;
    }

    // Only linked programs are deleted; slots never linked hold 0 and are skipped.
    void Delete() const
    {
        for (GLuint program : DistinctPrograms())
            glDeleteProgram(program);
    }
};

// The defaults match GL's initial blend state (add, one, zero). operator== lets SetDrawMode skip a
// flush when a mode changes nothing.
struct BlendState {
    bool enabled = false;
    GLenum operation = GL_FUNC_ADD;
    GLenum source = GL_ONE;
    GLenum destination = GL_ZERO;
    bool separateAlpha = false;
    GLenum alphaOperation = GL_FUNC_ADD;
    GLenum alphaSource = GL_ONE;
    GLenum alphaDestination = GL_ZERO;

    bool operator==(const BlendState&) const = default;
};

struct ContextDeleter {
    void operator()(void* context) const { SDL_GL_DeleteContext(context); }
};
using OwnedContext = std::unique_ptr<void, ContextDeleter>;

// A framebuffer rectangle as corners; y0 > y1 where the rows run upwards.
struct GLCorners {
    // Coordinates are in framebuffer space. For the back buffer they come from Corners, already
    // flipped.
    int x0, y0, x1, y1;
};

// Right and bottom are raised to at least left and top, so rects that do not overlap give an empty
// rect, not a negative one. For example, {0,0,10,10} and {20,0,30,10} give left 20 and right 10,
// raised to 20, so the width is 0.
DeviceRect Intersect(const DeviceRect& a, const DeviceRect& b)
{
    DeviceRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

// Row-major product, with element [r][c] equal to the sum over k of a[r][k] * b[k][c]. With row
// vectors, a applies first and b second.
DeviceMatrix Multiply(const DeviceMatrix& a, const DeviceMatrix& b)
{
    DeviceMatrix product{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k)
                product.m[row * 4 + column] += a.m[row * 4 + k] * b.m[k * 4 + column];
    return product;
}

// Splits a 0xAARRGGBB word into floats. For example, 0x80FF0000 gives red 1, green 0, blue 0 and
// alpha 128/255, about 0.502.
void ClearColorFrom(uint32_t color)
{
    glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                 (color >> 24) / 255.0f);
}

GLenum GLPrimitive(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::TriangleList: return GL_TRIANGLES;
    case PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
    case PrimitiveType::LineList: return GL_LINES;
    case PrimitiveType::LineStrip: return GL_LINE_STRIP;
    }
    // Reached only for a value outside the enumerators.
    return GL_TRIANGLES;
}

int VertexStride(VertexFormat format)
{
    switch (format) {
    case VertexFormat::Transformed: return sizeof(Vertex);
    case VertexFormat::Screen: return sizeof(ScreenVertex);
    case VertexFormat::TwoTextures: return sizeof(Vertex2);
    }
    return sizeof(Vertex);
}

// Returns the shader name, or 0 on failure. On failure *log gets the driver's message, cut to 2047
// characters, and the failed shader is deleted.
GLuint CompileShader(GLenum kind, const std::string& source, std::string* log)
{
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    if (log) {
        char buffer[2048] = {};
        glGetShaderInfoLog(shader, sizeof buffer - 1, nullptr, buffer);
        *log = buffer;
    }
    glDeleteShader(shader);
    return 0;
}

// Each stage compiles only if the one before it did, so *log holds the first failure.
// glDeleteShader ignores name 0, so the cleanup is the same whichever stage failed. The placement
// unit supplies DevicePosition, which the vertex stages declare but do not define.
std::optional<GLProgram> LinkProgram(const std::string& vertexSource, const std::string& pixelSource,
                                     std::string* log)
{
    GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, vertexSource, log);
    GLuint placementShader = vertexShader ? CompileShader(GL_VERTEX_SHADER, kPlacementSource, log) : 0;
    GLuint pixelShader = placementShader ? CompileShader(GL_FRAGMENT_SHADER, pixelSource, log) : 0;
    if (!pixelShader) {
        glDeleteShader(vertexShader);
        glDeleteShader(placementShader);
        return std::nullopt;
    }
    GLuint program = glCreateProgram();
    // A shader deleted after it is attached lives until the program is deleted, so the program
    // alone owns all three from here on.
    for (GLuint shader : {vertexShader, placementShader, pixelShader}) {
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    const char* const attributes[] = {"aPosition", "aColor", "aTexCoord", "aTexCoord2"};
    const char* const semantics[] = {"POSITION", "COLOR0", "TEXCOORD0", "TEXCOORD1"};
    // Locations bound before linking take effect at the link. Binding a name the program lacks is
    // allowed, so effect stages that omit an attribute still link.
    for (int i = 0; i < 4; ++i)
        glBindAttribLocation(program, GLuint(SemanticLocation(semantics[i])), attributes[i]);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (log) {
            char buffer[2048] = {};
            glGetProgramInfoLog(program, sizeof buffer - 1, nullptr, buffer);
            *log = buffer;
        }
        glDeleteProgram(program);
        return std::nullopt;
    }
    // Compiled pixel stages name the sampler of texture unit N SamplerN, the
    // device's own uTextureN.
    glUseProgram(program);
    for (int unit = 0; unit < kStageCount; ++unit) {
        glUniform1i(glGetUniformLocation(program, SamplerUniformName(unit).c_str()), unit);
        glUniform1i(glGetUniformLocation(program, ("uTexture" + std::to_string(unit)).c_str()), unit);
    }
    // Uniform locations are looked up once here, not at every draw.
    GLProgram linked{program, {}};
    ProgramUniforms& u = linked.uniforms;
    u.transform = glGetUniformLocation(program, "uTransform");
    u.screenVertices = glGetUniformLocation(program, "uScreenVertices");
    u.targetSize = glGetUniformLocation(program, "uTargetSize");
    u.rowsDown = glGetUniformLocation(program, "uRowsDown");
    return linked;
}

// A draw of one image samples stage 0: the first frame's draws need it, so
// it is the combination linked when a set is made.
constexpr StageMask kFirstLinkedStages = 1;

// An empty pixel source stands for the device's own pixel stage. Null, with
// the reason in *log, when the stages do not build together.
std::optional<GLProgramSet> MakeProgramSet(const std::string& vertexSource, const std::string& pixelSource,
                                           std::string* log)
{
    // Linking one variant at once makes a bad vertex or pixel source fail here, with its log, not
    // silently at the first draw.
    GLProgramSet set{vertexSource, pixelSource, {}, {}, {}};
    if (set.Variant(kFirstLinkedStages, log).program == 0)
        return std::nullopt;
    return set;
}

// Sets as many elements of the uniform's own type as the floats fill.
bool SetUniformFloats(GLuint program, const std::string& name, const float* values, int count)
{
    const char* names[] = {name.c_str()};
    GLuint index = GL_INVALID_INDEX;
    // The index is needed to ask for the uniform's type, and the location is needed to set it.
    glGetUniformIndices(program, 1, names, &index);
    GLint location = glGetUniformLocation(program, name.c_str());
    if (index == GL_INVALID_INDEX || location < 0)
        return false;
    GLint type = 0;
    glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_TYPE, &type);
    glUseProgram(program);
    switch (type) {
    case GL_FLOAT: glUniform1fv(location, count, values); return true;
    case GL_FLOAT_VEC2: glUniform2fv(location, count / 2, values); return count >= 2;
    case GL_FLOAT_VEC3: glUniform3fv(location, count / 3, values); return count >= 3;
    case GL_FLOAT_VEC4: glUniform4fv(location, count / 4, values); return count >= 4;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(location, count / 16, GL_FALSE, values); return count >= 16;
    default: return false;
    }
}

const GLProgram& GLProgramSet::Variant(StageMask sampled, std::string* log)
{
    // A caller's own pixel stage does not depend on the sampled stages, so all masks share slot 0.
    // For example, mask 3 with a caller pixel source uses slot 0.
    const StageMask index = pixelSource.empty() ? sampled : 0;
    GLProgram& variant = variants[index];
    // The slot is marked as tried before the link, so a failed link is attempted once and later
    // calls get program 0 at once.
    if (std::exchange(tried[index], true))
        return variant;
    std::optional<GLProgram> linked =
        LinkProgram(vertexSource, pixelSource.empty() ? OwnPixelSourceFor(vertexSource, sampled) : pixelSource, log);
    if (!linked)
        return variant;
    variant = *linked;
    // Constants set before this variant existed went only to programs already linked, so they are
    // applied here.
    for (const auto& [name, values] : constants)
        SetUniformFloats(variant.program, name, values.data(), int(values.size()));
    return variant;
}

class GLRenderDevice final : public RenderDevice {
public:
    // mContextLock is declared after mContext, so it is destroyed first and lets go of the context
    // before mContext deletes it.
    GLRenderDevice(const Window& window, SDL_GLContext context)
        : mPlatformWindow(window), mWindow(window.Handle()), mContext(context), mContextLock(window.Handle(), context)
    {
        window.DrawableSize(&mBackBufferWidth, &mBackBufferHeight);
    }
    ~GLRenderDevice() override;

    // Builds the device's own programs, buffers and samplers with the context held. Returns false,
    // with a reason in *error for some failures, if the device is unusable.
    bool Initialise(std::string* error);

    void Lock() override { mContextLock.Lock(); }
    void Unlock() override { mContextLock.Unlock(); }
    bool LockUnlessBoundElsewhere() override { return mContextLock.LockUnlessBoundElsewhere(); }
    void HandOver() override { mContextLock.HandOver(); }
    void HandOverIfAsked() override { mContextLock.HandOverIfAsked(); }

    TextureId CreateTexture(int width, int height, bool renderTarget) override;
    void ReleaseTexture(TextureId texture) override;
    DeviceResult UploadTexture(TextureId texture, const DeviceRect& rect, const uint32_t* pixels, int pitch) override;
    DeviceResult ReadPixels(TextureId source, const DeviceRect& rect, uint32_t* pixels, int pitch) override;
    DeviceResult ColorFill(TextureId texture, const DeviceRect* rect, uint32_t color) override;
    DeviceResult StretchRect(TextureId source, const DeviceRect& sourceRect, TextureId target,
                             const DeviceRect& targetRect, TextureFilter filter) override;
    bool TextureSize(TextureId texture, int* width, int* height) override;
    TextureLimits GetTextureLimits() override;
    void SetTextureLimitsForTesting(const TextureLimits* limits) override;

    DeviceResult SetRenderTarget(TextureId target) override;
    TextureId GetRenderTarget() override;
    void BackBufferSize(int* width, int* height) override;
    DeviceResult BeginScene() override;
    DeviceResult EndScene() override;
    DeviceResult Clear(const DeviceRect* rect, uint32_t color) override;
    DeviceResult Present() override;
    bool SetVSync(bool on) override;

    void SetDrawMode(int mode) override;
    void SetCullBackFaces(bool on) override;
    void SetScissorEnabled(bool on) override;
    void SetScissorRect(const DeviceRect& rect) override;
    void SetTransform(TransformKind kind, const DeviceMatrix& matrix) override;
    void SetLineAntialias(bool on) override;
    DeviceResult SetTexture(int stage, TextureId texture) override;
    void SetSamplerState(int stage, TextureFilter filter, TextureAddress address) override;

    DeviceResult Draw(PrimitiveType type, int primitiveCount, const VertexSpan& vertices) override;
    DeviceResult DrawIndexed(int primitiveCount, const uint16_t* indices, const VertexSpan& vertices) override;

    ShaderId CreateShaderProgram(const std::string& vertexSource, const std::string& pixelSource,
                                 std::string* log) override;
    void ReleaseShaderProgram(ShaderId program) override;
    DeviceResult SetShaderProgram(ShaderId program) override;
    bool SetShaderConstant(ShaderId program, const std::string& name, const float* values, int count) override;

    bool IsLost() override;
    void SimulateDeviceLoss() override;
    bool DrawsIntoBackBufferAsIntoTextures() override;

private:
    // Null for an id that is not a live texture, including 0 and the back buffer.
    const GLTexture* FindTexture(TextureId id) const;
    // Size of a texture or of the back buffer; false for an unknown texture.
    bool SurfaceSize(TextureId id, int* width, int* height);
    // Needs the back buffer or a live texture, since at() throws for other ids. Creating the
    // framebuffer leaves it bound to GL_FRAMEBUFFER.
    GLuint FramebufferOf(TextureId id);
    // Texture rows are used as given. Back-buffer rows are flipped against its height: with height
    // 600, top 10 and bottom 50 become y0 590 and y1 550.
    GLCorners Corners(TextureId id, const DeviceRect& rect);
    // Takes the lower corner and the absolute height, so both row directions work. In the example
    // above the box starts at y 550 and is 40 high.
    void ScissorBox(TextureId id, const DeviceRect& rect);
    // Clip origin, culling and scissor depend on the target, so they are applied again here. Every
    // method that rebinds framebuffers calls this afterwards.
    void BindTarget();
    void ApplyBlend();
    // Whether the target's rows run upwards, as the back buffer's do unless
    // the clip origin is put in its upper left.
    bool RowsRunUp() const;
    // True only when red, green, blue and alpha each have exactly 8 bits. It leaves the default
    // framebuffer bound.
    bool BackBufferHasTextureChannels();
    void ApplyClipOrigin();
    void ApplyCulling();
    void ApplyScissor();
    const GLProgram& ActiveProgram();
    StageMask SampledStages() const;
    bool CanDraw(const VertexSpan& vertices, int vertexCount) const;
    // Uploads the vertices and binds the program, uniforms, textures and samplers for the current
    // state.
    void PrepareDraw(const VertexSpan& vertices, int vertexCount);
    // Triangles wait, with the state they were given in, until a draw in
    // another state or anything else the device does: draws in a row, one
    // picture after another, reach the driver as one.
    void QueueTriangles(const VertexSpan& vertices, int vertexCount, const uint16_t* indices, int indexCount);
    void SendQueuedDraws();
    void SetVertexAttributes(VertexFormat format);
    // Writes the combined transform, the vertex kind, the target size and the row direction into
    // the program's standard uniforms.
    void SetStandardUniforms(const GLProgram& program, VertexFormat format);
    DeviceResult FillFramebuffer(TextureId id, const DeviceRect& rect, uint32_t color);

    const Window& mPlatformWindow;
    SDL_Window* mWindow;
    // Read again each time the renderer asks for it, before each present.
    int mBackBufferWidth = 0;
    int mBackBufferHeight = 0;
    // Deleted after the lock has let go of it.
    OwnedContext mContext;
    GLContextLock mContextLock;

    std::map<TextureId, GLTexture> mTextures;
    std::map<ShaderId, GLProgramSet> mPrograms;
    // The device's own shader set, used while mActiveProgram is 0 or names no live program.
    GLProgramSet mOwnPrograms;
    // 0 selects the device's own shaders.
    ShaderId mActiveProgram = 0;
    GLuint mVertexArray = 0;
    GLuint mVertexBuffer = 0;
    GLuint mIndexBuffer = 0;
    GLuint mSamplers[kStageCount] = {};

    TextureId mTarget = kBackBuffer;
    // 0 means the stage has no texture. SampledStages sets a mask bit for each nonzero entry.
    TextureId mStageTextures[kStageCount] = {};
    BlendState mBlend;
    bool mCull = false;
    bool mScissorOn = false;
    DeviceRect mScissor;
    // Combined in index order, 0 then 1 then 2, by SetStandardUniforms at each draw.
    DeviceMatrix mTransforms[3] = {DeviceMatrix::Identity(), DeviceMatrix::Identity(), DeviceMatrix::Identity()};
    TextureLimits mRealLimits;
    // When set, replaces the driver's limits in GetTextureLimits and so in CreateTexture's check.
    std::optional<TextureLimits> mTestLimits;
    // Set by SimulateDeviceLoss; nothing in this class clears it.
    bool mLost = false;
    // Draws fail outside BeginScene and EndScene, because CanDraw checks this.
    bool mInScene = false;
    // With the clip origin movable, the back buffer's rows are drawn top
    // down as a texture's are, so that edges through pixel centres fall on
    // the same pixels in both.
    bool mClipControl = false;
    // ... and with its channels as a texture's, blends come out the same.
    bool mBackBufferLikeTextures = false;
    // The last origin given to glClipControl, starting at GL's default. While mClipControl is
    // false the wanted origin is always lower left, so glClipControl is never called.
    GLenum mClipOrigin = GL_LOWER_LEFT;

    struct SamplerState {
        TextureFilter filter = TextureFilter::Point;
        TextureAddress address = TextureAddress::Wrap;
    };
    // Empty until the first SetSamplerState, so Initialise's first call always writes the sampler
    // parameters.
    std::optional<SamplerState> mSamplerStates[kStageCount];
    // The triangles waiting: vertices of one layout and 16-bit indices.
    VertexFormat mQueuedFormat = VertexFormat::Transformed;
    std::vector<uint8_t> mQueuedVertices;
    int mQueuedVertexCount = 0;
    // Offsets into mQueuedVertices, already shifted by the vertex count queued before each draw.
    std::vector<uint16_t> mQueuedIndices;
};

// The callback is cleared first, so letting go of the context later does not call back into a
// device being torn down. Queued triangles go out before the objects they need are deleted.
// glDeleteFramebuffers ignores 0, so textures that never got a framebuffer are fine.
GLRenderDevice::~GLRenderDevice()
{
    {
        RenderDeviceLock lock(*this);
        mContextLock.SetBeforeLettingGo(nullptr);
        SendQueuedDraws();
        for (auto& [id, texture] : mTextures) {
            glDeleteFramebuffers(1, &texture.framebuffer);
            glDeleteTextures(1, &texture.texture);
        }
        for (auto& [id, programs] : mPrograms)
            programs.Delete();
        mOwnPrograms.Delete();
        glDeleteBuffers(1, &mVertexBuffer);
        glDeleteBuffers(1, &mIndexBuffer);
        glDeleteVertexArrays(1, &mVertexArray);
        glDeleteSamplers(kStageCount, mSamplers);
    }
}

bool GLRenderDevice::Initialise(std::string* error)
{
    RenderDeviceLock lock(*this);
    // libepoxy reports the version times ten, so 33 stands for 3.3.
    if (epoxy_gl_version() < 33) {
        *error = "OpenGL 3.3 is not available";
        return false;
    }
    std::string log;
    // An empty pixel source selects the device's own pixel stage, and the stage-0 variant is
    // linked here.
    std::optional<GLProgramSet> programs = MakeProgramSet(kVertexSource, "", &log);
    if (!programs) {
        *error = "the drawing program does not build: " + log;
        return false;
    }
    mOwnPrograms = *programs;
    // The vertex array stays bound for good. The element buffer binding is recorded in it, which
    // is why SendQueuedDraws can bind mIndexBuffer without rebinding the array.
    glGenVertexArrays(1, &mVertexArray);
    glBindVertexArray(mVertexArray);
    glGenBuffers(1, &mVertexBuffer);
    glGenBuffers(1, &mIndexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glGenSamplers(kStageCount, mSamplers);
    // Each stage starts with point filtering and wrap addressing.
    for (int stage = 0; stage < kStageCount; ++stage)
        SetSamplerState(stage, TextureFilter::Point, TextureAddress::Wrap);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    mRealLimits = {false, maxSize, maxSize, 0};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_DITHER);
    // Rows of 32-bit pixels are always 4-byte aligned, so no row padding comes into play.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Clip control is core in 4.5 and otherwise needs the extension.
    mClipControl = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
    mBackBufferLikeTextures = mClipControl && BackBufferHasTextureChannels();
    // Starts on the back buffer, with viewport, clip origin, culling and scissor set for it.
    BindTarget();
    // Another thread draws only after what waits here has gone out.
    mContextLock.SetBeforeLettingGo([this] { SendQueuedDraws(); });
    // Any GL error raised during setup fails the device; in that case *error is left as it was.
    return glGetError() == GL_NO_ERROR;
}

const GLTexture* GLRenderDevice::FindTexture(TextureId id) const
{
    auto found = mTextures.find(id);
    return found == mTextures.end() ? nullptr : &found->second;
}

bool GLRenderDevice::SurfaceSize(TextureId id, int* width, int* height)
{
    if (id == kBackBuffer) {
        *width = mBackBufferWidth;
        *height = mBackBufferHeight;
        return true;
    }
    const GLTexture* texture = FindTexture(id);
    if (!texture)
        return false;
    *width = texture->width;
    *height = texture->height;
    return true;
}

GLuint GLRenderDevice::FramebufferOf(TextureId id)
{
    if (id == kBackBuffer)
        return 0;
    GLTexture& texture = mTextures.at(id);
    // Deleting a texture deletes its framebuffer too, in ReleaseTexture and in the destructor.
    if (texture.framebuffer == 0) {
        glGenFramebuffers(1, &texture.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, texture.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.texture, 0);
    }
    return texture.framebuffer;
}

GLCorners GLRenderDevice::Corners(TextureId id, const DeviceRect& rect)
{
    if (id != kBackBuffer)
        return {rect.left, rect.top, rect.right, rect.bottom};
    int width = 0;
    int height = 0;
    SurfaceSize(id, &width, &height);
    return {rect.left, height - rect.top, rect.right, height - rect.bottom};
}

void GLRenderDevice::ScissorBox(TextureId id, const DeviceRect& rect)
{
    GLCorners c = Corners(id, rect);
    glScissor(c.x0, std::min(c.y0, c.y1), std::max(0, c.x1 - c.x0), std::max(0, std::abs(c.y1 - c.y0)));
}

void GLRenderDevice::BindTarget()
{
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferOf(mTarget));
    int width = 0;
    int height = 0;
    SurfaceSize(mTarget, &width, &height);
    // The viewport always covers the whole target. Clearing part of it and clipping use the
    // scissor instead.
    glViewport(0, 0, width, height);
    ApplyClipOrigin();
    ApplyCulling();
    ApplyScissor();
}

bool GLRenderDevice::BackBufferHasTextureChannels()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (GLenum channel : {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                           GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE}) {
        GLint bits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, channel, &bits);
        if (bits != 8)
            return false;
    }
    return true;
}

bool GLRenderDevice::RowsRunUp() const
{
    return mTarget == kBackBuffer && !mClipControl;
}

void GLRenderDevice::ApplyClipOrigin()
{
    // Only the back buffer moves its origin, and only where clip control exists. With the origin
    // upper left and uRowsDown at 1, row 0 lands at the top of the window, as it does in a
    // texture.
    const GLenum origin = mTarget == kBackBuffer && mClipControl ? GL_UPPER_LEFT : GL_LOWER_LEFT;
    if (origin == mClipOrigin)
        return;
    mClipOrigin = origin;
    glClipControl(origin, GL_NEGATIVE_ONE_TO_ONE);
}

void GLRenderDevice::ApplyBlend()
{
    if (!mBlend.enabled) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mBlend.separateAlpha) {
        glBlendEquationSeparate(mBlend.operation, mBlend.alphaOperation);
        glBlendFuncSeparate(mBlend.source, mBlend.destination, mBlend.alphaSource, mBlend.alphaDestination);
    } else {
        glBlendEquation(mBlend.operation);
        glBlendFunc(mBlend.source, mBlend.destination);
    }
}

void GLRenderDevice::ApplyCulling()
{
    if (!mCull) {
        glDisable(GL_CULL_FACE);
        return;
    }
    // Clockwise with rows running down is counter-clockwise in the framebuffer
    // of a texture and stays clockwise in upward rows of the back buffer.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // RowsRunUp is read from the current target, so BindTarget calls this again after a target
    // change.
    glFrontFace(RowsRunUp() ? GL_CCW : GL_CW);
}

void GLRenderDevice::ApplyScissor()
{
    if (!mScissorOn) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    ScissorBox(mTarget, mScissor);
}

// Returns 0 when the device is lost, the size breaks the texture limits, or GL fails to allocate.
TextureId GLRenderDevice::CreateTexture(int width, int height, bool renderTarget)
{
    RenderDeviceLock lock(*this);
    SendQueuedDraws();
    if (mLost || !TextureFitsLimits(width, height, GetTextureLimits()))
        return 0;
    // Clears errors left by earlier calls, so the check after glTexImage2D sees only its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLTexture texture{0, 0, width, height};
    glGenTextures(1, &texture.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.texture);
    // A single level makes the texture complete without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Null data allocates storage with undefined contents.
    glTexImage2D(GL_TEXTURE_2D, 0, kInternalFormat, width, height, 0, kPixelFormat, kPixelType, nullptr);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture.texture);
        return 0;
    }
    // An id is taken only once allocation has succeeded.
    TextureId id = gNextObjectId++;
    mTextures[id] = texture;
    // A render target starts filled with 0, which also creates its framebuffer.
    if (renderTarget)
        FillFramebuffer(id, {0, 0, width, height}, 0);
    return id;
}

// Stages that held the texture are emptied. A texture that was the target leaves the back buffer
// as the target.
void GLRenderDevice::ReleaseTexture(TextureId id)
{
    RenderDeviceLock lock(*this);
    SendQueuedDraws();
    auto found = mTextures.find(id);
    if (found == mTextures.end())
        return;
    glDeleteFramebuffers(1, &found->second.framebuffer);
    glDeleteTextures(1, &found->second.texture);
    mTextures.erase(found);
    for (TextureId& staged : mStageTextures)
        if (staged == id)
            staged = 0;
    if (mTarget == id) {
        mTarget = kBackBuffer;
        BindTarget();
    }
}

// pitch counts pixels, not bytes, since it is compared with the rect's width. Fails for an unknown
// texture, null pixels, a rect outside the texture, or a pitch shorter than a row.
DeviceResult GLRenderDevice::UploadTexture(TextureId id, const DeviceRect& rect, const uint32_t* pixels, int pitch)
{
    RenderDeviceLock lock(*this);
    SendQueuedDraws();
    if (mLost)
        return DeviceResult::Lost;
    const GLTexture* texture = FindTexture(id);
    if (!texture || !pixels || !RectInsideSurface(rect, texture->width, texture->height) || pitch < rect.Width())
        return DeviceResult::Failed;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->texture);
    // With pitch 256 and a width of 100, each source row starts 256 pixels after the one before.
    // The row length goes back to 0 afterwards, so later transfers read packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.left, rect.top, rect.Width(), rect.Height(), kPixelFormat, kPixelType,
                    pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return DeviceResult::Ok;
}

// Writes the rect's top row first into pixels, with rows pitch pixels apart. Both the back buffer
// and textures can be read; the lost flag is not checked.
DeviceResult GLRenderDevice::ReadPixels(TextureId source, const DeviceRect& rect, uint32_t* pixels, int pitch)
{
    RenderDeviceLock lock(*this);
    SendQueuedDraws();
    int width = 0;
    int height = 0;
    if (!SurfaceSize(source, &width, &height) || !pixels || !RectInsideSurface(rect, width, height) || pitch < rect.Width())
        return DeviceResult::Failed;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FramebufferOf(source));
    glPixelStorei(GL_PACK_ROW_LENGTH, pitch);
    // With height 600 and rect top 10, output row 0 comes from framebuffer row 589, the next from
    // 588, and so on.
    if (source == kBackBuffer) {
        // The back buffer's rows run upwards: read them one at a time, top first.
        for (int row = 0; row < rect.Height(); ++row)
            glReadPixels(rect.left, height - 1 - (rect.top + row), rect.Width(), 1, kPixelFormat, kPixelType,
                         pixels + size_t(row) * pitch);
    } else {
        // Texture rows are stored top first, as uploaded, so one read keeps their order.
        glReadPixels(rect.left, rect.top, rect.Width(), rect.Height(), kPixelFormat, kPixelType, pixels);
    }
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // FramebufferOf may have bound a new framebuffer to both read and draw, so the target is bound
    // again.
    BindTarget();
    return DeviceResult::Ok;
}

// Callers hold the lock, have sent the queue, and have checked that the rect lies inside the
// surface. The fill ignores the device's scissor; BindTarget restores that scissor afterwards.
DeviceResult GLRenderDevice::FillFramebuffer(TextureId id, const DeviceRect& rect, uint32_t color)
{
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferOf(id));
    int width = 0;
    int height = 0;
    SurfaceSize(id, &width, &height);
    // A whole-surface clear without the scissor takes the drivers' fast path.
    if (rect.left == 0 && rect.top == 0 && rect.Width() == width && rect.Height() == height) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        ScissorBox(id, rect);
    }
    ClearColorFrom(color);
    glClear(GL_COLOR_BUFFER_BIT);
    BindTarget();
    return DeviceResult::Ok;
}

// A null rect fills the whole surface. Unlike Clear, it ignores the current target and scissor and
// needs no scene.
DeviceResult GLRenderDevice::ColorFill(TextureId id, const DeviceRect* rect, uint32_t color)
{
    RenderDeviceLock lock(*this);
    SendQueuedDraws();
    if (mLost)
        return DeviceResult::Lost;
    int width = 0;
    int height = 0;
    if (!SurfaceSize(id, &width, &height))
        return DeviceResult::Failed;
    DeviceRect whole{0, 0, width, height};
    if (rect && !RectInsideSurface(*rect, width, height))
        return DeviceResult::Failed;
    return FillFramebuffer(id, rect ? *rect : whole, color);
}

// A surface is never copied onto itself. Both rects must lie inside their surfaces; they may
// differ in size, and then the image is scaled with the given filter.
DeviceResult GLRenderDevice::StretchRect(TextureId source, const DeviceRect& sourceRect, TextureId target,
                                         const DeviceRect& targetRect, TextureFilter filter)
{
    RenderDeviceLock lock(*this);
    SendQueuedDraws();
    if (mLost)
        return DeviceResult::Lost;
    int sourceWidth = 0, sourceHeight = 0, targetWidth = 0, targetHeight = 0;
    if (source == target || !SurfaceSize(source, &sourceWidth, &sourceHeight) ||
        !SurfaceSize(target, &targetWidth, &targetHeight) || !RectInsideSurface(sourceRect, sourceWidth, sourceHeight) ||
        !RectInsideSurface(targetRect, targetWidth, targetHeight))
        return DeviceResult::Failed;
    GLuint readFramebuffer = FramebufferOf(source);
    GLuint drawFramebuffer = FramebufferOf(target);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
    // Blits are clipped by the scissor test, so it is turned off here, and BindTarget turns it
    // back on if needed.
    glDisable(GL_SCISSOR_TEST);
    GLCorners from = Corners(source, sourceRect);
    GLCorners to = Corners(target, targetRect);
    // Corners flips back-buffer rects, so a copy from a texture to the back buffer runs y0 greater
    // than y1 on the target side and lands upright.
    glBlitFramebuffer(from.x0, from.y0, from.x1, from.y1, to.x0, to.y0, to.x1, to.y1, GL_COLOR_BUFFER_BIT,
                      filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST);
    BindTarget();
    return DeviceResult::Ok;
}

bool GLRenderDevice::TextureSize(TextureId id, int* width, int* height)
{
    RenderDeviceLock lock(*this);
    // False for the back buffer, whose size comes from BackBufferSize.
    return id != kBackBuffer && SurfaceSize(id, width, height);
}

TextureLimits GLRenderDevice::GetTextureLimits()
{
    RenderDeviceLock lock(*this);
    return mTestLimits ? *mTestLimits : mRealLimits;
}

void GLRenderDevice::SetTextureLimitsForTesting(const TextureLimits* limits)
{
    RenderDeviceLock lock(*this);
    mTestLimits = limits ? std::optional<TextureLimits>(*limits) : std::nullopt;
}

DeviceResult GLRenderDevice::SetRenderTarget(TextureId target)
{
    RenderDeviceLock lock(*this);
    SendQueuedDraws();
    if (mLost)
        return DeviceResult::Lost;
    if (target != kBackBuffer && !FindTexture(target))
        return DeviceResult::Failed;
    mTarget = target;
    BindTarget();
    return DeviceResult::Ok;
}

TextureId GLRenderDevice::GetRenderTarget()
{
    RenderDeviceLock lock(*this);
    return mTarget;
}

void GLRenderDevice::BackBufferSize(int* width, int* height)
{
    RenderDeviceLock lock(*this);
    // Reads the window's drawable size again, so a resized window is seen before the next frame.
    mPlatformWindow.DrawableSize(&mBackBufferWidth, &mBackBufferHeight);
    SurfaceSize(kBackBuffer, width, height);
}

DeviceResult GLRenderDevice::BeginScene()
{
    RenderDeviceLock lock(*this);
    SendQueuedDraws();
    if (mLost)
        return DeviceResult::Lost;
    // Scenes do not nest, so a second BeginScene fails until EndScene.
    if (mInScene)
        return DeviceResult::Failed;
    mInScene = true;
    return DeviceResult::Ok;
}

DeviceResult GLRenderDevice::EndScene()
{
    RenderDeviceLock lock(*this);
    SendQueuedDraws();
    if (mLost)
        return DeviceResult::Lost;
    if (!mInScene)
        return DeviceResult::Failed;
    mInScene = false;
    return DeviceResult::Ok;
}

DeviceResult GLRenderDevice::Clear(const DeviceRect* rect, uint32_t color)
{
    RenderDeviceLock lock(*this);
    SendQueuedDraws();
    if (mLost)
        return DeviceResult::Lost;
    int width = 0;
    int height = 0;
    SurfaceSize(mTarget, &width, &height);
    // Clipped to the target and then to the scissor. On an 800x600 target, rect {-10,-10,100,50}
    // with scissor {0,0,40,40} gives {0,0,40,40}. An empty result succeeds without touching GL.
    DeviceRect area = Intersect(rect ? *rect : DeviceRect{0, 0, width, height}, {0, 0, width, height});
    if (mScissorOn)
        area = Intersect(area, mScissor);
    if (area.Width() == 0 || area.Height() == 0)
        return DeviceResult::Ok;
    return FillFramebuffer(mTarget, area, color);
}

DeviceResult GLRenderDevice::Present()
{
    RenderDeviceLock lock(*this);
    SendQueuedDraws();
    if (mLost)
        return DeviceResult::Lost;
    // The queued triangles were sent above, so the frame shown includes them.
    SDL_GL_SwapWindow(mWindow);
    return DeviceResult::Ok;
}

bool GLRenderDevice::SetVSync(bool on)
{
    RenderDeviceLock lock(*this);
    SendQueuedDraws();
    // SDL returns 0 on success, so false means the driver refused the interval.
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void GLRenderDevice::SetDrawMode(int mode)
{
    RenderDeviceLock lock(*this);
    // Each mode turns blending on with one equation and one pair of factors, except the cases that
    // set their own.
    BlendState blend = mBlend;
    blend.enabled = true;
    blend.separateAlpha = false;
    blend.operation = GL_FUNC_ADD;
    switch (mode) {
    case 0:
        // Source added over a destination scaled by one minus source alpha, as for colour already
        // multiplied by its alpha.
        blend.source = GL_ONE;
        blend.destination = GL_ONE_MINUS_SRC_ALPHA;
        break;
    case 1:
        blend.source = GL_ONE;
        blend.destination = GL_ONE;
        break;
    case 2:
        // Source times destination colour.
        blend.source = GL_DST_COLOR;
        blend.destination = GL_ZERO;
        break;
    case 4:
        // Destination minus source.
        blend.operation = GL_FUNC_REVERSE_SUBTRACT;
        blend.source = GL_ONE;
        blend.destination = GL_ONE;
        break;
    case 5:
        // Colour blends by source alpha while alpha accumulates as source plus destination times
        // one minus source alpha.
        blend.separateAlpha = true;
        blend.source = GL_SRC_ALPHA;
        blend.destination = GL_ONE_MINUS_SRC_ALPHA;
        blend.alphaOperation = GL_FUNC_ADD;
        blend.alphaSource = GL_ONE;
        blend.alphaDestination = GL_ONE_MINUS_SRC_ALPHA;
        break;
    case 6:
        blend.enabled = false;
        break;
    // Mode 3 still turns blending on and resets the operation to add. So mode 4 followed by mode 3
    // leaves add with factors one and one, which is additive.
    default:  // 3 and unknown modes blend with the factors already set
        break;
    }
    // An unchanged state keeps the queue, so repeated calls between quads do not break a batch.
    if (blend == mBlend)
        return;
    SendQueuedDraws();
    mBlend = blend;
    ApplyBlend();
}

void GLRenderDevice::SetCullBackFaces(bool on)
{
    RenderDeviceLock lock(*this);
    // A flush happens only on a real change, so queued triangles keep the state they were queued
    // under.
    if (on == mCull)
        return;
    SendQueuedDraws();
    mCull = on;
    ApplyCulling();
}

void GLRenderDevice::SetScissorEnabled(bool on)
{
    RenderDeviceLock lock(*this);
    if (on == mScissorOn)
        return;
    SendQueuedDraws();
    mScissorOn = on;
    ApplyScissor();
}

void GLRenderDevice::SetScissorRect(const DeviceRect& rect)
{
    RenderDeviceLock lock(*this);
    if (rect == mScissor)
        return;
    SendQueuedDraws();
    mScissor = rect;
    ApplyScissor();
}

void GLRenderDevice::SetTransform(TransformKind kind, const DeviceMatrix& matrix)
{
    RenderDeviceLock lock(*this);
    // Stored only; SetStandardUniforms reads it at the next draw.
    DeviceMatrix& transform = mTransforms[static_cast<int>(kind)];
    if (std::equal(matrix.m, matrix.m + 16, transform.m))
        return;
    SendQueuedDraws();
    transform = matrix;
}

void GLRenderDevice::SetLineAntialias(bool on)
{
    RenderDeviceLock lock(*this);
    // The queue is sent even when the setting stays the same.
    SendQueuedDraws();
    if (on)
        glEnable(GL_LINE_SMOOTH);
    else
        glDisable(GL_LINE_SMOOTH);
}

DeviceResult GLRenderDevice::SetTexture(int stage, TextureId texture)
{
    RenderDeviceLock lock(*this);
    if (mLost)
        return DeviceResult::Lost;
    // 0 empties a stage. Any other id must be a live texture, and stages run from 0 to 1.
    if (stage < 0 || stage >= kStageCount || (texture != 0 && !FindTexture(texture)))
        return DeviceResult::Failed;
    // A change alters the sampled mask and so may change the program variant; queued triangles go
    // out with the old one first.
    if (texture != mStageTextures[stage]) {
        SendQueuedDraws();
        mStageTextures[stage] = texture;
    }
    return DeviceResult::Ok;
}

void GLRenderDevice::SetSamplerState(int stage, TextureFilter filter, TextureAddress address)
{
    RenderDeviceLock lock(*this);
    if (stage < 0 || stage >= kStageCount)
        return;
    std::optional<SamplerState>& current = mSamplerStates[stage];
    if (current && current->filter == filter && current->address == address)
        return;
    SendQueuedDraws();
    current = SamplerState{filter, address};
    GLint glFilter = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    GLint glAddress = address == TextureAddress::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    // Sampler objects override the texture's own parameters. Minifying and magnifying use the same
    // filter, and both axes the same addressing.
    glSamplerParameteri(mSamplers[stage], GL_TEXTURE_MIN_FILTER, glFilter);
    glSamplerParameteri(mSamplers[stage], GL_TEXTURE_MAG_FILTER, glFilter);
    glSamplerParameteri(mSamplers[stage], GL_TEXTURE_WRAP_S, glAddress);
    glSamplerParameteri(mSamplers[stage], GL_TEXTURE_WRAP_T, glAddress);
}

StageMask GLRenderDevice::SampledStages() const
{
    StageMask sampled = 0;
    // For example, a texture in stage 1 only gives mask 2.
    for (int stage = 0; stage < kStageCount; ++stage)
        if (mStageTextures[stage] != 0)
            sampled |= 1u << stage;
    return sampled;
}

const GLProgram& GLRenderDevice::ActiveProgram()
{
    auto found = mPrograms.find(mActiveProgram);
    // An id that names no live program falls back to the device's own set.
    GLProgramSet& programs = found == mPrograms.end() ? mOwnPrograms : found->second;
    return programs.Variant(SampledStages());
}

void GLRenderDevice::SetVertexAttributes(VertexFormat format)
{
    const GLsizei stride = VertexStride(format);
    const bool screen = format == VertexFormat::Screen;
    // Transformed and two-texture vertices start with three position floats, so colour sits at
    // byte 12. Screen vertices carry four floats, so it sits at 16. The first texture coordinate
    // follows the 4-byte colour, and the second 8 bytes after the first.
    const size_t colorOffset = screen ? 16 : 12;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, screen ? 4 : 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    // Size GL_BGRA with normalised bytes reads each 0xAARRGGBB colour word into red, green, blue
    // and alpha in that order.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(colorOffset));
    glEnableVertexAttribArray(kTexCoordLocation);
    glVertexAttribPointer(kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(colorOffset + 4));
    if (format == VertexFormat::TwoTextures) {
        glEnableVertexAttribArray(kTexCoord2Location);
        glVertexAttribPointer(kTexCoord2Location, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(colorOffset + 12));
    } else {
        // With the array off, the vertex stage reads the constant value instead, so one-texture
        // formats see (0, 0) for TEXCOORD1.
        glDisableVertexAttribArray(kTexCoord2Location);
        glVertexAttrib2f(kTexCoord2Location, 0.0f, 0.0f);
    }
}

void GLRenderDevice::SetStandardUniforms(const GLProgram& program, VertexFormat format)
{
    const ProgramUniforms& u = program.uniforms;
    // Index 0 applies first: with row vectors, a position is multiplied by transform 0, then 1,
    // then 2.
    DeviceMatrix transform = Multiply(Multiply(mTransforms[0], mTransforms[1]), mTransforms[2]);
    // Row-major with row vectors reads as the column-major transpose: no flip needed.
    glUniformMatrix4fv(u.transform, 1, GL_FALSE, transform.m);
    // Screen vertices skip the transform in the vertex stage and use their own pixel positions.
    glUniform1i(u.screenVertices, format == VertexFormat::Screen);
    int width = 0;
    int height = 0;
    SurfaceSize(mTarget, &width, &height);
    glUniform2f(u.targetSize, float(width), float(height));
    // -1 only for the back buffer without clip control, the one case whose rows run upwards.
    glUniform1f(u.rowsDown, RowsRunUp() ? -1.0f : 1.0f);
}

bool GLRenderDevice::CanDraw(const VertexSpan& vertices, int vertexCount) const
{
    // Draws fail outside a scene, with no data, or when the primitives need more vertices than the
    // span holds.
    return mInScene && vertices.data && vertexCount > 0 && vertexCount <= vertices.count;
}

void GLRenderDevice::PrepareDraw(const VertexSpan& vertices, int vertexCount)
{
    glBindVertexArray(mVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    // All data is uploaded again for every draw, with the stream hint, into the one shared buffer.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount) * VertexStride(vertices.format), vertices.data,
                 GL_STREAM_DRAW);
    SetVertexAttributes(vertices.format);
    const GLProgram& program = ActiveProgram();
    // Bound again at every draw. SetUniformFloats and LinkProgram change the program in use in
    // between.
    glUseProgram(program.program);
    SetStandardUniforms(program, vertices.format);
    for (int stage = 0; stage < kStageCount; ++stage) {
        glActiveTexture(GL_TEXTURE0 + stage);
        const GLTexture* texture = FindTexture(mStageTextures[stage]);
        // A stage with no texture, or one released since, gets texture 0.
        glBindTexture(GL_TEXTURE_2D, texture ? texture->texture : 0);
        glBindSampler(stage, mSamplers[stage]);
    }
}

void GLRenderDevice::QueueTriangles(const VertexSpan& vertices, int vertexCount, const uint16_t* indices,
                                    int indexCount)
{
    // A batch holds one vertex layout and at most 65536 vertices, so every index fits 16 bits.
    // With 65530 queued, 8 more send the batch first and start a new one at base 0.
    if (mQueuedVertexCount > 0 &&
        (vertices.format != mQueuedFormat || mQueuedVertexCount + vertexCount > kMostIndexedVertices))
        SendQueuedDraws();
    mQueuedFormat = vertices.format;
    const size_t stride = size_t(VertexStride(vertices.format));
    const auto* bytes = static_cast<const uint8_t*>(vertices.data);
    mQueuedVertices.insert(mQueuedVertices.end(), bytes, bytes + stride * size_t(vertexCount));
    const auto base = uint16_t(mQueuedVertexCount);
    // Indices are shifted by the vertices already queued. A second quad at base 4 adds indices 4,
    // 5, 6, 6, 5, 7.
    for (int i = 0; i < indexCount; ++i)
        mQueuedIndices.push_back(uint16_t(base + indices[i]));
    mQueuedVertexCount += vertexCount;
}

void GLRenderDevice::SendQueuedDraws()
{
    // Cheap when nothing waits, so every method can call it.
    if (mQueuedVertexCount == 0)
        return;
    // The bytes are viewed again as the queued layout, so PrepareDraw uploads them with the right
    // stride.
    const VertexSpan vertices = mQueuedFormat == VertexFormat::Transformed
                                    ? VertexSpan(reinterpret_cast<const Vertex*>(mQueuedVertices.data()), mQueuedVertexCount)
                                : mQueuedFormat == VertexFormat::Screen
                                    ? VertexSpan(reinterpret_cast<const ScreenVertex*>(mQueuedVertices.data()),
                                                 mQueuedVertexCount)
                                    : VertexSpan(reinterpret_cast<const Vertex2*>(mQueuedVertices.data()),
                                                 mQueuedVertexCount);
    // Every state change sends the queue first, so the current state is the one the triangles were
    // queued under.
    PrepareDraw(vertices, mQueuedVertexCount);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mQueuedIndices.size() * sizeof(uint16_t)), mQueuedIndices.data(),
                 GL_STREAM_DRAW);
    // Each batch is drawn as one triangle list, whatever mix of quads, lists and indexed draws
    // made it up.
    glDrawElements(GL_TRIANGLES, GLsizei(mQueuedIndices.size()), GL_UNSIGNED_SHORT, nullptr);
    mQueuedVertices.clear();
    mQueuedIndices.clear();
    mQueuedVertexCount = 0;
}

DeviceResult GLRenderDevice::Draw(PrimitiveType type, int primitiveCount, const VertexSpan& vertices)
{
    RenderDeviceLock lock(*this);
    if (mLost)
        return DeviceResult::Lost;
    const int vertexCount = VerticesForPrimitives(type, primitiveCount);
    if (!CanDraw(vertices, vertexCount))
        return DeviceResult::Failed;
    // Quads and triangle lists in the device's own programs wait for the
    // draws after them; a draw through an effect goes out at once, with the
    // constants the effect set for it.
    static constexpr uint16_t kQuad[] = {0, 1, 2, 2, 1, 3};
    // Only the device's own program (id 0) batches. An effect draws at once, so constants set
    // between its draws apply to each one.
    const bool waits = mActiveProgram == 0;
    if (waits && type == PrimitiveType::TriangleStrip && vertexCount == 4) {
        QueueTriangles(vertices, 4, kQuad, 6);
        return DeviceResult::Ok;
    }
    // A longer list than 16-bit indices reach goes out at once, unindexed.
    if (waits && type == PrimitiveType::TriangleList && vertexCount <= kMostIndexedVertices) {
        // A list is queued with indices 0, 1, 2 and so on, in the order it was given.
        std::vector<uint16_t> inOrder(static_cast<size_t>(vertexCount));
        std::iota(inOrder.begin(), inOrder.end(), uint16_t(0));
        QueueTriangles(vertices, vertexCount, inOrder.data(), vertexCount);
        return DeviceResult::Ok;
    }
    // Anything else is drawn directly, after the queue, to keep drawing order.
    SendQueuedDraws();
    PrepareDraw(vertices, vertexCount);
    glDrawArrays(GLPrimitive(type), 0, vertexCount);
    return DeviceResult::Ok;
}

DeviceResult GLRenderDevice::DrawIndexed(int primitiveCount, const uint16_t* indices, const VertexSpan& vertices)
{
    RenderDeviceLock lock(*this);
    if (mLost)
        return DeviceResult::Lost;
    // The index count is what VerticesForPrimitives gives for a triangle list of that many
    // primitives. Zero primitives fail.
    int indexCount = VerticesForPrimitives(PrimitiveType::TriangleList, primitiveCount);
    // An index past the vertices would make the driver read foreign memory.
    if (!indices || indexCount == 0 ||
        std::any_of(indices, indices + indexCount, [&](uint16_t index) { return index >= vertices.count; }))
        return DeviceResult::Failed;
    if (!CanDraw(vertices, vertices.count))
        return DeviceResult::Failed;
    // Queues whatever program is active, and copies all of the span's vertices, not only those the
    // indices use.
    QueueTriangles(vertices, vertices.count, indices, indexCount);
    return DeviceResult::Ok;
}

ShaderId GLRenderDevice::CreateShaderProgram(const std::string& vertexSource, const std::string& pixelSource,
                                             std::string* log)
{
    RenderDeviceLock lock(*this);
    SendQueuedDraws();
    if (mLost)
        return 0;
    // An empty vertex source uses the device's own vertex stage; an empty pixel source uses the
    // device's own pixel stage.
    const std::string vertex = vertexSource.empty() ? std::string(kVertexSource) : vertexSource;
    std::optional<GLProgramSet> programs = MakeProgramSet(vertex, pixelSource, log);
    if (!programs)
        return 0;
    // Returns 0 with the reason in *log when the stages do not build.
    ShaderId id = gNextObjectId++;
    mPrograms[id] = *programs;
    return id;
}

void GLRenderDevice::ReleaseShaderProgram(ShaderId id)
{
    RenderDeviceLock lock(*this);
    SendQueuedDraws();
    auto found = mPrograms.find(id);
    if (found == mPrograms.end())
        return;
    found->second.Delete();
    mPrograms.erase(found);
    // Releasing the active program falls back to the device's own.
    if (mActiveProgram == id)
        mActiveProgram = 0;
}

DeviceResult GLRenderDevice::SetShaderProgram(ShaderId id)
{
    RenderDeviceLock lock(*this);
    if (mLost)
        return DeviceResult::Lost;
    // 0 selects the device's own shaders. Any other id must be live.
    if (id != 0 && !mPrograms.count(id))
        return DeviceResult::Failed;
    // A flush happens only on a change, so queued triangles use the program they were queued
    // under.
    if (id != mActiveProgram)
        SendQueuedDraws();
    mActiveProgram = id;
    return DeviceResult::Ok;
}

bool GLRenderDevice::SetShaderConstant(ShaderId id, const std::string& name, const float* values, int count)
{
    RenderDeviceLock lock(*this);
    SendQueuedDraws();
    auto found = mPrograms.find(id);
    if (mLost || found == mPrograms.end() || !values || count <= 0)
        return false;
    GLProgramSet& programs = found->second;
    bool set = false;
    // set comes after ||, so every distinct program gets the call even once one has accepted it.
    for (GLuint program : programs.DistinctPrograms())
        set = SetUniformFloats(program, name, values, count) || set;
    // Kept only when some linked program took it, and then given to variants linked later.
    if (set)
        programs.constants[name].assign(values, values + count);
    return set;
}

bool GLRenderDevice::IsLost()
{
    RenderDeviceLock lock(*this);
    return mLost;
}

bool GLRenderDevice::DrawsIntoBackBufferAsIntoTextures()
{
    RenderDeviceLock lock(*this);
    return mBackBufferLikeTextures;
}

// Queued triangles are thrown away without being drawn, and the scene ends.
void GLRenderDevice::SimulateDeviceLoss()
{
    RenderDeviceLock lock(*this);
    mLost = true;
    mInScene = false;
    mQueuedVertices.clear();
    mQueuedIndices.clear();
    mQueuedVertexCount = 0;
}

} // namespace

// Returns null with a reason in *error, if error is given, when SDL cannot make a context or the
// device fails to initialise. In that case the device, and with it the context, is destroyed.
std::unique_ptr<RenderDevice> CreateGLRenderDevice(Window& window, std::string* error)
{
    std::string reason;
    SDL_GLContext context = SDL_GL_CreateContext(window.Handle());
    if (!context) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    // The device lock makes the context current where it is needed.
    SDL_GL_MakeCurrent(window.Handle(), nullptr);
    // The device takes ownership of the context here.
    auto device = std::make_unique<GLRenderDevice>(window, context);
    if (!device->Initialise(&reason)) {
        if (error)
            *error = reason;
        return nullptr;
    }
    return device;
}

} // namespace platform
