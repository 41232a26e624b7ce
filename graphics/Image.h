#pragma once

#include "graphics/ImageInterface.h"
#include "platform/RenderDevice.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class D3DInterface;
class ImageData;
class PackedPixels;
class TextureTileGrid;

// A 32-bit picture (0xAARRGGBB, premultiplied by default) that keeps up to
// three forms of its pixels and moves between them on demand: CPU pixels, a
// surface that draws go into, and the texture tiles it is drawn from. A
// loaded image waits for its first draw with its CPU pixels packed. It
// registers with the renderer so its device objects can be dropped and
// rebuilt with the device.
class Image : public ImageInterface {
public:
    static constexpr uint32_t kGuardWord = 0x4BEEFADE;

    explicit Image(D3DInterface& renderer, bool renderTarget = false);
    ~Image() override;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // An empty image of that size, for drawing into.
    void Create(int width, int height);
    // Copies the pixels in; with premultiply they are premultiplied on the way.
    void SetBits(const uint32_t* bits, int width, int height, bool premultiply);
    // Takes the decoded pixels over without a copy; the data is left empty.
    void TakeBits(ImageData& data, bool premultiply);
    // Takes pixels that were packed (and premultiplied, when so marked) elsewhere.
    void TakePackedPixels(std::unique_ptr<PackedPixels> packed, bool premultiplied);
    // The CPU pixels, read back from the surface or the tiles when absent.
    // Null for the renderer's own images and for single-frame images.
    uint32_t* GetBits();
    // Call after writing into GetBits() directly.
    void BitsChanged();
    // Lets the pixels go once the textures hold them; until then they are
    // kept packed.
    void DropBitsKeepTexture();
    void Clear();

    void SetImageFlags(int flags) { mFlags = flags; }
    int GetImageFlags() const { return mFlags; }
    bool IsPremultiplied() const { return mPremultiplied; }
    bool IsRenderTarget() const { return mIsRenderTarget; }
    bool HasBits() const { return mBits != nullptr; }
    bool HasPackedBits() const { return mPacked != nullptr; }
    bool HasTextureTiles() const { return mTextureTiles != nullptr; }
    bool HasSurface() const { return mSurface.has_value(); }
    // Words held by the packed pixels or the compressed cels of a single-frame image.
    size_t CompressedWords() const;
    TextureTileGrid* GetTextureTiles() const { return mTextureTiles.get(); }
    int GetChangeCount() const { return mChangeCount; }
    D3DInterface& GetRenderer() const { return mRenderer; }

    // --- device objects (renderer and tiles) ---
    std::optional<platform::TextureId> GetSurface();
    bool CreateSurface();
    // Makes the device's back buffer this image's surface.
    void AdoptBackBuffer();
    // Undoes that: an empty image of that size, with a surface of its own
    // made when next drawn into.
    void LeaveBackBuffer(int width, int height);
    void ReleaseSurface();
    void FreeTextureTiles();
    // Saves the content into CPU pixels and drops surface and tiles.
    void ReleaseDeviceObjects();
    bool SetAsRenderTarget();
    void NoteDrawnInto();
    // The renderer's own targets: redrawn every frame, never read back.
    void MarkAsDeviceImage() { mDeviceImage = true; }
    bool IsDeviceImage() const { return mDeviceImage; }

    // --- drawing into this image ---
    void FillPolygon(const int* points, int pointCount, const Color& color, const FloatRect* clip,
                     const DrawState& state, int offsetX, int offsetY) override;
    void FillRect(const IntRect& rect, const Color& color, const DrawState& state) override;
    void ClearRect(const IntRect& rect) override;
    void DrawLine(float x1, float y1, float x2, float y2, const Color& color, const DrawState& state) override;
    void DrawPolyline(const std::vector<FloatPoint>& points, const FloatRect* clip, const Color& color,
                      const DrawState& state) override;
    void DrawLineAA(float x1, float y1, float x2, float y2, const Color& color, const DrawState& state) override;
    void DrawImage(Image* source, float x, float y, const FloatRect& sourceRect, const Color& color,
                   const DrawState& state) override;
    void DrawImageClipped(Image* source, float x, float y, const FloatRect& sourceRect, const FloatRect& clip,
                          const Color& color, const DrawState& state) override;
    void DrawImageRotated(Image* source, float x, float y, const FloatRect& sourceRect, const FloatRect* clip,
                          const Color& color, const DrawState& state, double angle, float centreX,
                          float centreY) override;
    void DrawImageStretched(Image* source, const IntRect& destination, const FloatRect& sourceRect,
                            const FloatRect* clip, const Color& color, const DrawState& state) override;
    void DrawImageMatrix(Image* source, float x, float y, const FloatRect& sourceRect, const FloatRect* clip,
                         const Color& color, const DrawState& state, const Matrix4& matrix) override;
    void DrawTriangles(Image* source, const TriangleRecord* triangles, int triangleCount, const FloatRect* clip,
                       const Color& color, const DrawState& state, float offsetX, float offsetY) override;
    void DrawImageMirror(Image* source, float x, float y, const FloatRect& sourceRect, const Color& color,
                         const DrawState& state) override;
    void DrawImageStretchedMirror(Image* source, const IntRect& destination, const FloatRect& sourceRect,
                                  const FloatRect* clip, const Color& color, const DrawState& state) override;
    void DrawImageWithSecondTexture(Image* source, float x, float y, const FloatRect& sourceRect, Image* second,
                                    const FloatRect& secondRect, const Color& color,
                                    const DrawState& state) override;
    void DrawImageWithSecondTextureClipped(Image* source, float x, float y, const FloatRect& sourceRect,
                                           Image* second, const FloatRect& secondRect, const FloatRect& clip,
                                           const Color& color, const DrawState& state) override;
    void DrawImageBatch(Image* source, const std::vector<ImageRecord>& records, const DrawState& state) override;
    void DrawImageBatchWithSecondTile(Image* source, Image* second, const std::vector<MaskedRecord>& records,
                                      const DrawState& state) override;
    void DrawImageMesh(Image* source, const Matrix4& matrix, const FloatRect& sourceRect, int columns, int rows,
                       const FloatRect* clip, const Color& color, const DrawState& state, float x,
                       float y) override;

private:
    friend class TextureTileGrid;
    friend class D3DInterface;

    // One compressed cel of a single-frame image: runs of transparent pixels
    // are stored as their length (a word with alpha 0). A run of length 0
    // never occurs: it marks that the next word is a pixel, one whose alpha
    // is 0 but whose colour bits are not.
    using CelStream = std::vector<uint32_t>;
    static constexpr uint32_t kLiteralPixelFollows = 0;

    void AllocateBits();
    bool HasCpuPixels() const { return mBits || mPacked; }
    // Finishes taking new pixels in: the guard word, the cels, the change.
    void PixelsArrived(bool premultiplied);
    void FreeBits();
    void CompressCels();
    CelStream CompressCel(int cel) const;
    bool ReadSurfaceInto(platform::TextureId surface);
    bool FillSurfaceFromBits(platform::TextureId surface);
    void SetProjection();
    // Runs one draw into this image: prepares the sources' tiles, makes this
    // image the target, and notes the change. Textured draws need a device.
    template <typename DrawCall>
    void DrawInto(Image* source, Image* second, DrawCall draw);

    D3DInterface& mRenderer;
    std::unique_ptr<uint32_t[]> mBits;   // width x height + 1 guard word
    std::unique_ptr<PackedPixels> mPacked; // the pixels instead of mBits, packed
    int mChangeCount = 0;
    std::unique_ptr<TextureTileGrid> mTextureTiles;
    int mFlags = 0;
    bool mPremultiplied = true;
    bool mDropBitsWhenTextured = false;
    std::optional<platform::TextureId> mSurface;
    bool mOwnsSurface = false;           // false for the back buffer and the tile's own texture
    bool mDeviceImage = false;
    bool mDrawnInto = false;
    bool mTexturesStale = false;
    std::vector<CelStream> mCelStreams;
    bool mIsRenderTarget = false;
};
