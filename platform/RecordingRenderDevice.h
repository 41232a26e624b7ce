#pragma once

#include "platform/RenderDevice.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

// One draw call as it reached the device, with the state it was drawn in.
struct RecordedDraw {
    PrimitiveType type = PrimitiveType::TriangleList;
    bool indexed = false;
    int primitiveCount = 0;
    VertexFormat format = VertexFormat::Transformed;
    std::vector<Vertex> vertices;             // Transformed layout
    std::vector<ScreenVertex> screenVertices; // Screen layout
    std::vector<Vertex2> vertices2;           // TwoTextures layout
    std::vector<uint16_t> indices;
    TextureId target = kBackBuffer;
    TextureId textures[2] = {};
    int drawMode = -1;                        // last mode set, -1 before any
    DeviceMatrix transforms[3] = {DeviceMatrix::Identity(), DeviceMatrix::Identity(), DeviceMatrix::Identity()};
};

// A device without a GPU for logic tests of the renderer: it logs every call
// as one line of text, keeps draws with their vertices, and holds texture
// pixels in memory so uploads, fills, copies and read-backs round-trip.
// Draws rasterise nothing. Results follow the real device's rules (unknown
// ids, rectangles outside a surface, limits, loss).
class RecordingRenderDevice final : public RenderDevice {
public:
    explicit RecordingRenderDevice(int backBufferWidth = 640, int backBufferHeight = 480);

    const std::vector<std::string>& Calls() const { return mCalls; }
    const std::vector<RecordedDraw>& Draws() const { return mDraws; }
    void ClearLog();
    int LockDepth() const { return mLockDepth; }
    int LiveTextureCount() const { return int(mSurfaces.size()) - 1; }

    void Lock() override { ++mLockDepth; }
    void Unlock() override { --mLockDepth; }
    bool LockUnlessBoundElsewhere() override
    {
        Lock();
        return true;
    }
    void HandOver() override {}
    void HandOverIfAsked() override {}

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
    TextureId GetRenderTarget() override { return mTarget; }
    void BackBufferSize(int* width, int* height) override;
    // As a window manager sizing the window after it was made.
    void ResizeBackBuffer(int width, int height);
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

    bool IsLost() override { return mLost; }
    void SimulateDeviceLoss() override;
    // Nothing is rasterised, so nothing could land apart.
    bool DrawsIntoBackBufferAsIntoTextures() override { return true; }

private:
    struct Surface {
        int width = 0;
        int height = 0;
        bool renderTarget = false;
        std::vector<uint32_t> pixels;
    };

    void Log(std::string line);
    Surface* Find(TextureId id);
    void Fill(Surface& surface, const DeviceRect& rect, uint32_t color);
    DeviceResult RecordDraw(RecordedDraw draw, const VertexSpan& vertices, int vertexCount);

    std::vector<std::string> mCalls;
    std::vector<RecordedDraw> mDraws;
    std::map<TextureId, Surface> mSurfaces;   // kBackBuffer included
    std::map<ShaderId, std::string> mPrograms;
    TextureId mNextId = 1;
    int mLockDepth = 0;
    TextureId mTarget = kBackBuffer;
    TextureId mStageTextures[2] = {};
    int mDrawMode = -1;
    bool mScissorOn = false;
    DeviceRect mScissor;
    DeviceMatrix mTransforms[3] = {DeviceMatrix::Identity(), DeviceMatrix::Identity(), DeviceMatrix::Identity()};
    TextureLimits mRealLimits{false, 4096, 4096, 0};
    TextureLimits mLimits = mRealLimits;
    bool mLost = false;
    bool mInScene = false;
};

} // namespace platform
