#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Names a texture (or shader program) of one device. 0 is "none"; as a render
// target it is the back buffer. Ids are never reused, so an id kept past a
// device re-creation finds nothing on the new device.
using TextureId = uint32_t;
using ShaderId = uint32_t;
constexpr TextureId kBackBuffer = 0;

enum class DeviceResult { Ok, Failed, Lost };

// A rectangle of target pixels, rows counted from the top; right and bottom
// are outside.
struct DeviceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

// Vertex layouts. Colours are 0xAARRGGBB. Transformed vertices go through
// world x view x projection (row vectors, translation in the last row);
// screen vertices are already in target pixels with rhw = 1 / w. In both,
// pixel centres lie on whole coordinates: a quad from x - 0.5 to x + w - 0.5
// covers exactly the columns x .. x + w - 1.
struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
// Second texture coordinate for texture stage 1.
struct Vertex2 {
    float x, y, z;
    uint32_t color;
    float u, v, u2, v2;
};
static_assert(sizeof(Vertex) == 24 && sizeof(ScreenVertex) == 28 && sizeof(Vertex2) == 32);

enum class VertexFormat { Transformed, Screen, TwoTextures };

// Vertices in client memory, tagged with their layout.
struct VertexSpan {
    VertexSpan(const Vertex* vertices, int count) : format(VertexFormat::Transformed), data(vertices), count(count) {}
    VertexSpan(const ScreenVertex* vertices, int count) : format(VertexFormat::Screen), data(vertices), count(count) {}
    VertexSpan(const Vertex2* vertices, int count) : format(VertexFormat::TwoTextures), data(vertices), count(count) {}

    VertexFormat format;
    const void* data;
    int count;
};

enum class PrimitiveType { TriangleList, TriangleStrip, TriangleFan, LineList, LineStrip };

// Vertices used by that many primitives of a type.
int VerticesForPrimitives(PrimitiveType type, int primitiveCount);

enum class TransformKind { World, View, Projection };

// Row-major 4 x 4 matrix as the transforms take it.
struct DeviceMatrix {
    float m[16];
    static DeviceMatrix Identity();
};

// The projection that puts a point (x, y, 0) given in image pixels on target
// pixel (x, y), rows down, with perspective for z other than 0. The target
// surface may be larger than the image.
DeviceMatrix TargetProjection(int imageWidth, int imageHeight, int surfaceWidth, int surfaceHeight);

enum class TextureFilter { Point, Linear };
enum class TextureAddress { Clamp, Wrap };

struct TextureLimits {
    bool powerOfTwo = false;   // sizes must be powers of two
    int maxWidth = 0;
    int maxHeight = 0;
    int maxAspect = 0;         // largest long side / short side; 0 = no limit
};

// Whether a texture of that size may be created under the limits.
bool TextureFitsLimits(int width, int height, const TextureLimits& limits);
// Whether a non-empty rectangle lies inside a width x height surface.
bool RectInsideSurface(const DeviceRect& rect, int width, int height);

// The drawing device under the renderer. Every operation may be called from
// any thread; each takes the device lock itself, and a caller holds it around
// a sequence of calls that must not interleave with another thread's.
// After the device is lost, operations report Lost (creations give 0) until
// the owner destroys the device and creates a new one.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Re-entrant. The outermost Lock binds the device to the calling thread
    // unless it is bound there already. The outermost Unlock keeps it bound,
    // so a thread drawing frame after frame binds it once; it finishes the
    // thread's work and lets go of the device when another thread asks for it
    // (waits in Lock) and, while more than one living thread has used the
    // device, every time. A thread that ends lets go of it.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // As Lock, except when the device is bound to another thread that has let
    // go of the lock: then that thread is asked to hand it over (at its next
    // Unlock or HandOverIfAsked, or when it ends) and this returns false
    // without the lock, so the caller can first let go of locks of its own
    // that the other thread may need to come back.
    virtual bool LockUnlessBoundElsewhere() = 0;
    // Lets go of the device if it is bound to this thread and this thread
    // holds no lock: before waiting for a thread that may draw.
    virtual void HandOver() = 0;
    // The same, only when another thread has asked for it: for a thread that
    // keeps the device while it sleeps.
    virtual void HandOverIfAsked() = 0;

    // --- textures (A8R8G8B8, premultiplied, one level) ---
    // A render-target texture can be drawn into. Gives 0 on failure (size
    // outside the limits, device lost).
    virtual TextureId CreateTexture(int width, int height, bool renderTarget) = 0;
    virtual void ReleaseTexture(TextureId texture) = 0;
    // Copies a rectangle of 0xAARRGGBB pixels (rows `pitch` pixels apart,
    // top row first) into the texture.
    virtual DeviceResult UploadTexture(TextureId texture, const DeviceRect& rect, const uint32_t* pixels, int pitch) = 0;
    // Reads a rectangle of a texture or of the back buffer. Still answers after
    // a loss, so the owner can save what it drew before re-creating the device.
    virtual DeviceResult ReadPixels(TextureId source, const DeviceRect& rect, uint32_t* pixels, int pitch) = 0;
    // Fills a rectangle of a texture (the whole texture when rect is null),
    // regardless of scissor and blend state.
    virtual DeviceResult ColorFill(TextureId texture, const DeviceRect* rect, uint32_t color) = 0;
    // Copies and scales between textures and the back buffer without
    // blending, scissor or (with Point) filtering.
    virtual DeviceResult StretchRect(TextureId source, const DeviceRect& sourceRect, TextureId target,
                                     const DeviceRect& targetRect, TextureFilter filter) = 0;
    virtual bool TextureSize(TextureId texture, int* width, int* height) = 0;
    virtual TextureLimits GetTextureLimits() = 0;
    // Test hook: smaller limits that creation obeys; null restores the real ones.
    virtual void SetTextureLimitsForTesting(const TextureLimits* limits) = 0;

    // --- render target and frame ---
    // kBackBuffer or a render-target texture; the viewport becomes the whole target.
    virtual DeviceResult SetRenderTarget(TextureId target) = 0;
    virtual TextureId GetRenderTarget() = 0;
    // Read afresh from the window, which may have been resized.
    virtual void BackBufferSize(int* width, int* height) = 0;
    virtual DeviceResult BeginScene() = 0;
    virtual DeviceResult EndScene() = 0;
    // Clears a rectangle of the render target (all of it when rect is null),
    // within the scissor rectangle while the scissor is on.
    virtual DeviceResult Clear(const DeviceRect* rect, uint32_t color) = 0;
    virtual DeviceResult Present() = 0;
    virtual bool SetVSync(bool on) = 0;

    // --- drawing state ---
    // Sets the blend factors of a draw mode: 0 normal (premultiplied source),
    // 1 additive, 2 multiply, 3 overlay, 4 subtractive, 5 straight alpha,
    // 6 opaque. Factors persist between draws:
    // mode 3 keeps those set before (with the add operation), mode 6 only
    // switches blending off, unknown modes keep the factors with blending on.
    virtual void SetDrawMode(int mode) = 0;
    // Back faces are triangles wound clockwise on the target (rows down).
    virtual void SetCullBackFaces(bool on) = 0;
    virtual void SetScissorEnabled(bool on) = 0;
    virtual void SetScissorRect(const DeviceRect& rect) = 0;
    virtual void SetTransform(TransformKind kind, const DeviceMatrix& matrix) = 0;
    virtual void SetLineAntialias(bool on) = 0;
    // Stage 0 modulates the vertex colour, stage 1 the result of stage 0.
    // Texture 0 turns a stage off.
    virtual DeviceResult SetTexture(int stage, TextureId texture) = 0;
    virtual void SetSamplerState(int stage, TextureFilter filter, TextureAddress address) = 0;

    // --- drawing from client memory ---
    virtual DeviceResult Draw(PrimitiveType type, int primitiveCount, const VertexSpan& vertices) = 0;
    // 16-bit indexed triangle list.
    virtual DeviceResult DrawIndexed(int primitiveCount, const uint16_t* indices, const VertexSpan& vertices) = 0;

    // --- shader programs ---
    // Compiles a vertex and a pixel program (GLSL 3.30). They receive the
    // attributes aPosition (vec4: x, y, z, rhw or 1), aColor, aTexCoord and
    // aTexCoord2 (or inputs at the locations of the semantics POSITION,
    // COLOR0, TEXCOORD0 and TEXCOORD1 in kSemanticSlots), and may use the
    // uniforms the device sets for its own program: uTransform,
    // uScreenVertices, uTargetSize, uRowsDown, uTexture0, uTexture1,
    // uUseTexture0, uUseTexture1; the samplers Sampler0 and Sampler1 read
    // texture stages 0 and 1. A vertex stage may declare and call
    // vec4 DevicePosition(vec4 position), which places a position given as
    // the transforms give it on the current target, as the device's own
    // stage does. An empty source takes the device's own stage of that kind;
    // its stages write and read var_COLOR0, var_TEXCOORD0 and var_TEXCOORD1,
    // and its pixel stage takes neutral values for those the vertex stage
    // does not write. Gives 0 and a log on failure.
    virtual ShaderId CreateShaderProgram(const std::string& vertexSource, const std::string& pixelSource,
                                         std::string* log) = 0;
    virtual void ReleaseShaderProgram(ShaderId program) = 0;
    // 0 returns to the device's own program.
    virtual DeviceResult SetShaderProgram(ShaderId program) = 0;
    // Sets a named float constant (float, vec2..vec4 or mat4, or an array of
    // them) from `count` floats. False when the program has no such constant.
    virtual bool SetShaderConstant(ShaderId program, const std::string& name, const float* values, int count) = 0;

    // --- loss ---
    virtual bool IsLost() = 0;
    // Test hook: behaves from now on as a lost device.
    virtual void SimulateDeviceLoss() = 0;

    // Whether every draw lights the same pixels in the back buffer as in a
    // texture of its size, so a frame may be drawn straight into the window.
    virtual bool DrawsIntoBackBufferAsIntoTextures() = 0;
};

// Holds a device's lock for a scope.
class RenderDeviceLock {
public:
    explicit RenderDeviceLock(RenderDevice& device) : mDevice(device) { mDevice.Lock(); }
    ~RenderDeviceLock() { mDevice.Unlock(); }
    RenderDeviceLock(const RenderDeviceLock&) = delete;
    RenderDeviceLock& operator=(const RenderDeviceLock&) = delete;

private:
    RenderDevice& mDevice;
};

} // namespace platform
