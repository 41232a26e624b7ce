/*
 * Keeps an image's pixels in whichever form is current and moves them between forms on demand. The
 * forms are plain words followed by a guard word, a packed copy, run-length streams per cel for
 * single-frame images, a device surface, or texture tiles the renderer prepares. GetBits brings
 * the pixels back into memory from the packed copy or by reading the surface. BitsChanged marks
 * new pixels by bumping the change count and dropping the surface. Every drawing method goes
 * through DrawInto, which locks the renderer, makes this image the render target, runs one
 * renderer call and then drops the memory pixels the draw made stale.
 */
#include "graphics/Image.h"

#include "app/StringUtils.h"
#include "graphics/D3DInterface.h"
#include "graphics/ImageData.h"
#include "graphics/ImageFlags.h"
#include "graphics/PackedPixels.h"
#include "graphics/Premultiply.h"
#include "graphics/ShaderEffectBase.h"
#include "graphics/TextureTileGrid.h"

#include <algorithm>
#include <cstring>

using platform::DeviceRect;
using platform::DeviceResult;
using platform::TextureId;

// Render targets start with the min-subdivide and render-target flags; the destructor undoes the
// registration with the renderer.
Image::Image(D3DInterface& renderer, bool renderTarget) : mRenderer(renderer), mIsRenderTarget(renderTarget)
{
    if (renderTarget)
        mFlags = kImageMinSubdivide | kImageRenderTarget;
    mRenderer.RegisterImage(this);
}

Image::~Image()
{
    {
        // The surface goes back to the device under the renderer lock, and only when this image
        // owns it and a device still exists; the back buffer and a tile's texture are borrowed.
        RendererLock lock(mRenderer);
        if (mSurface && mOwnsSurface && mRenderer.GetDevice())
            mRenderer.GetDevice()->ReleaseTexture(*mSurface);
        mSurface.reset();
        mTextureTiles.reset();
    }
    mRenderer.UnregisterImage(this);
}

void Image::AllocateBits()
{
    // Every caller fills the pixels at once.
    const size_t count = size_t(mWidth) * mHeight;
    // One word more than the pixels holds the guard word: a 4 x 3 image gets 13 words with the
    // guard at index 12. The pixels are left uninitialized.
    mBits = std::make_unique_for_overwrite<uint32_t[]>(count + 1);
    mBits[count] = kGuardWord;
}

void Image::FreeBits()
{
    mBits.reset();
    mPacked.reset();
}

void Image::Create(int width, int height)
{
    FreeBits();
    mWidth = width;
    mHeight = height;
    BitsChanged();
}

void Image::SetBits(const uint32_t* bits, int width, int height, bool premultiply)
{
    // Handing the image its own buffer changes nothing. Otherwise the buffer is reallocated only
    // when there is none or the size differs.
    if (bits == mBits.get())
        return;
    if (!mBits || width != mWidth || height != mHeight) {
        mWidth = width;
        mHeight = height;
        AllocateBits();
    }
    const size_t count = size_t(width) * height;
    if (premultiply)
        std::transform(bits, bits + count, mBits.get(), PremultiplyPixel);
    else
        std::copy_n(bits, count, mBits.get());
    PixelsArrived(premultiply);
}

void Image::TakeBits(ImageData& data, bool premultiply)
{
    mWidth = data.GetWidth();
    mHeight = data.GetHeight();
    mBits = data.TakeBits();
    if (premultiply)
        PremultiplyPixels(mBits.get(), size_t(mWidth) * mHeight);
    PixelsArrived(premultiply);
}

void Image::TakePackedPixels(std::unique_ptr<PackedPixels> packed, bool premultiplied)
{
    mWidth = packed->GetWidth();
    mHeight = packed->GetHeight();
    mBits.reset();
    mPacked = std::move(packed);
    mPremultiplied = premultiplied;
    // A single-frame image keeps its cels compressed in a form of their own.
    if (mFlags & kImageSingleFrame) {
        // GetBits unpacks the packed copy into plain words first, because the cel compression
        // reads them.
        GetBits();
        CompressCels();
    }
    BitsChanged();
}

void Image::PixelsArrived(bool premultiplied)
{
    mPremultiplied = premultiplied;
    // Any packed copy now describes the old pixels, so it goes, and the guard word is written
    // again after the last pixel.
    mPacked.reset();
    mBits[size_t(mWidth) * mHeight] = kGuardWord;
    if (mFlags & kImageSingleFrame)
        CompressCels();
    BitsChanged();
}

Image::CelStream Image::CompressCel(int cel) const
{
    // Zero pixels collapse into one run-length word and other pixels are kept as they are: a cel
    // row of 0, 0, 0, P, 0 becomes 3, P, 1. The reserve is only a first guess at the size.
    const IntRect rect = GetCelRect(cel);
    CelStream stream;
    stream.reserve(size_t(rect.mWidth) * rect.mHeight);
    uint32_t run = 0;
    for (int y = rect.mY; y < rect.mY + rect.mHeight; ++y) {
        for (int x = rect.mX; x < rect.mX + rect.mWidth; ++x) {
            const uint32_t pixel = mBits[size_t(y) * mWidth + x];
            if (pixel == 0) {
                ++run;
                continue;
            }
            if (run > 0)
                stream.push_back(run);
            run = 0;
            // A pixel that reads as a run length (alpha 0 with colour, kept
            // by an image that is not premultiplied) follows an empty run.
            if ((pixel >> 24) == 0)
                stream.push_back(kLiteralPixelFollows);
            stream.push_back(pixel);
        }
    }
    if (run > 0)
        stream.push_back(run);
    stream.shrink_to_fit();
    return stream;
}

void Image::CompressCels()
{
    // There is one stream per cel of the rows x columns grid, in cel order; afterwards only the
    // streams hold the pixels.
    mCelStreams.resize(size_t(mRows) * mColumns);
    for (size_t cel = 0; cel < mCelStreams.size(); ++cel)
        mCelStreams[cel] = CompressCel(int(cel));
    FreeBits();
}

size_t Image::CompressedWords() const
{
    // Counts only the compact forms, packed words and cel streams, and not plain pixels.
    size_t words = mPacked ? mPacked->Words() : 0;
    for (const CelStream& cel : mCelStreams)
        words += cel.size();
    return words;
}

uint32_t* Image::GetBits()
{
    // Another thread may be reading this image back as it leaves the render target.
    RendererLock lock(mRenderer);
    // Plain words come first; a packed copy is unpacked once and then dropped.
    if (mBits)
        return mBits.get();
    if (mPacked) {
        AllocateBits();
        mPacked->Unpack(mBits.get());
        mPacked.reset();
        return mBits.get();
    }
    // The renderer's own images are redrawn whole each frame: nothing in them is worth pixels of its own.
    if (!mCelStreams.empty() || (mFlags & kImageSingleFrame) || mDeviceImage)
        return nullptr;
    // Without a surface the pixels start as zero, and an image with texture tiles gets them back
    // from the renderer.
    if (!mSurface) {
        AllocateBits();
        std::fill_n(mBits.get(), size_t(mWidth) * mHeight, 0u);
        if (mTextureTiles)
            mRenderer.RecoverBits(this);
        return mBits.get();
    }
    // A scene still open on this target is ended first, so the read sees every draw.
    if (mDrawnInto && mRenderer.GetCurrentRenderTarget() == this)
        mRenderer.EndSceneIfBegun();
    AllocateBits();
    std::fill_n(mBits.get(), size_t(mWidth) * mHeight, 0u);
    // A successful read after drawing counts as a change, so readers comparing change counts see
    // the drawn pixels.
    if (ReadSurfaceInto(*mSurface) && mDrawnInto) {
        ++mChangeCount;
        mDrawnInto = false;
    }
    return mBits.get();
}

bool Image::ReadSurfaceInto(TextureId surface)
{
    platform::RenderDevice* device = mRenderer.GetDevice();
    if (!device)
        return false;
    // CheckResult is true for a failed call, as its other uses here show, so the negation reports
    // success.
    return !mRenderer.CheckResult("GetBits::GetRenderTargetData",
                                  device->ReadPixels(surface, DeviceRect{0, 0, mWidth, mHeight}, mBits.get(), mWidth));
}

void Image::BitsChanged()
{
    ++mChangeCount;
    // Releasing the surface first reads the pixels back when none are in memory.
    ReleaseSurface();
    // A render target with pixels or tiles is marked as having stale textures.
    if (mIsRenderTarget && !mDeviceImage && (mBits || mTextureTiles))
        mTexturesStale = true;
}

void Image::DropBitsKeepTexture()
{
    // Targets keep what was drawn into them; the renderer's own are redrawn each frame.
    if (mIsRenderTarget || mDeviceImage || (mFlags & kImageSingleFrame))
        return;
    mDropBitsWhenTextured = true;
    // A surface is read back and released, so the pixels exist only in memory.
    if (mSurface) {
        GetBits();
        ReleaseSurface();
    }
    // With texture tiles the texture holds the pixels, so the memory copy goes. Without tiles the
    // pixels are packed and the drop flag stays set.
    if (mTextureTiles) {
        FreeBits();
        mDropBitsWhenTextured = false;
    } else if (mBits) {
        mPacked = std::make_unique<PackedPixels>(mBits.get(), mWidth, mHeight);
        mBits.reset();
    }
}

void Image::Clear()
{
    // Without a surface the clear goes through ClearRect, whose draw makes the surface.
    if (!mSurface) {
        ClearRect({0, 0, mWidth, mHeight});
        return;
    }
    RendererLock lock(mRenderer);
    platform::RenderDevice* device = mRenderer.GetDevice();
    // The renderer hears of a cleared back buffer only when the fill succeeded.
    if (device && !mRenderer.CheckResult("Clear", device->ColorFill(*mSurface, nullptr, 0)) &&
        *mSurface == platform::kBackBuffer)
        mRenderer.NoteBackBufferCleared();
    // The memory pixels are stale whether or not the fill ran.
    NoteDrawnInto();
}

std::optional<TextureId> Image::GetSurface()
{
    // Created on first use; stays empty when the image has no size or the device gives no surface.
    if (!mSurface)
        CreateSurface();
    return mSurface;
}

bool Image::FillSurfaceFromBits(TextureId surface)
{
    const uint32_t* bits = GetBits();
    // An image with nothing in memory to upload counts as filled.
    if (!bits)
        return true;
    return !mRenderer.CheckResult("Update Surface", mRenderer.GetDevice()->UploadTexture(
                                                         surface, DeviceRect{0, 0, mWidth, mHeight}, bits, mWidth));
}

bool Image::CreateSurface()
{
    if (mSurface)
        return true;
    if (mWidth <= 0 || mHeight <= 0)
        return false;
    RendererLock lock(mRenderer);
    // An ordinary image gets a separate surface, filled from its pixels.
    if (!mIsRenderTarget) {
        const TextureId surface = mRenderer.CreateRenderTargetSurface(mWidth, mHeight);
        if (surface == 0) {
            mRenderer.CheckResult(StrFormat("Error creating surface [%d,%d]", mWidth, mHeight), DeviceResult::Failed);
            return false;
        }
        // Pixels are saved before the surface exists, so the read takes them from the tiles.
        const bool filled = !(HasCpuPixels() || mTextureTiles) || FillSurfaceFromBits(surface);
        mSurface = surface;
        mOwnsSurface = true;
        return filled;
    }
    // A render target first reads its pixels back and drops its tiles and surface, then has the
    // renderer prepare its texture. A single tile with a texture becomes the surface itself,
    // borrowed rather than owned.
    ReleaseDeviceObjects();
    mRenderer.PrepareImageTexture(this);
    if (mTextureTiles && mTextureTiles->Tiles().size() == 1 && mTextureTiles->Tiles()[0].mTexture != 0) {
        mSurface = mTextureTiles->Tiles()[0].mTexture;
        mOwnsSurface = false;
        mFlags |= kImageSurfaceIsTexture;
        return true;
    }
    const TextureId surface = mRenderer.CreateRenderTargetSurface(mWidth, mHeight);
    if (surface == 0) {
        mRenderer.CheckResult(StrFormat("Error creating render target [%d,%d]", mWidth, mHeight), DeviceResult::Failed);
        return false;
    }
    const bool filled = !HasCpuPixels() || FillSurfaceFromBits(surface);
    mSurface = surface;
    mOwnsSurface = true;
    return filled;
}

void Image::AdoptBackBuffer()
{
    // The image's own surface is released before the back buffer takes its place, and the size
    // follows the device's back buffer.
    ReleaseSurface();
    mSurface = platform::kBackBuffer;
    mOwnsSurface = false;
    if (platform::RenderDevice* device = mRenderer.GetDevice())
        device->BackBufferSize(&mWidth, &mHeight);
}

void Image::LeaveBackBuffer(int width, int height)
{
    // ReleaseSurface leaves the back buffer alone, so it is forgotten here; otherwise the image
    // would keep it as its surface through Create.
    if (mSurface == platform::kBackBuffer)
        mSurface.reset();
    Create(width, height);
}

void Image::ReleaseSurface()
{
    // The back buffer is never released. Before an owned or borrowed surface goes, its pixels are
    // read back so its contents survive in memory.
    if (!mSurface || *mSurface == platform::kBackBuffer)
        return;
    if (!mBits)
        GetBits();
    if (mOwnsSurface && mRenderer.GetDevice()) {
        RendererLock lock(mRenderer);
        mRenderer.GetDevice()->ReleaseTexture(*mSurface);
    }
    mSurface.reset();
    mOwnsSurface = false;
    mFlags &= ~kImageSurfaceIsTexture;
}

void Image::FreeTextureTiles()
{
    // A surface that is the tile's own texture goes with it.
    if (mFlags & kImageSurfaceIsTexture) {
        mSurface.reset();
        mFlags &= ~kImageSurfaceIsTexture;
    }
    mTextureTiles.reset();
    if (mIsRenderTarget && !mDeviceImage)
        mTexturesStale = true;
}

void Image::ReleaseDeviceObjects()
{
    // Images on the back buffer keep everything; others read their pixels back before the tiles
    // and surface go.
    if (mSurface && *mSurface == platform::kBackBuffer)
        return;
    RendererLock lock(mRenderer);
    GetBits();
    FreeTextureTiles();
    ReleaseSurface();
}

void Image::SetProjection()
{
    // Needs a device and a surface, which SetAsRenderTarget checks first. The device surface may
    // differ in size from the image: with a 100 x 50 image on a 128 x 64 texture, both pairs go to
    // TargetProjection. The same matrix then goes to the device, the renderer and the current
    // effect.
    int surfaceWidth = mWidth;
    int surfaceHeight = mHeight;
    platform::RenderDevice& device = *mRenderer.GetDevice();
    if (*mSurface == platform::kBackBuffer)
        device.BackBufferSize(&surfaceWidth, &surfaceHeight);
    else
        device.TextureSize(*mSurface, &surfaceWidth, &surfaceHeight);
    const platform::DeviceMatrix projection = platform::TargetProjection(mWidth, mHeight, surfaceWidth, surfaceHeight);
    device.SetTransform(platform::TransformKind::Projection, projection);
    mRenderer.SetProjectionMatrix(projection);
    if (ShaderEffectBase* effect = mRenderer.GetCurrentEffect())
        effect->SetProjectionMatrix(projection);
}

bool Image::SetAsRenderTarget()
{
    RendererLock lock(mRenderer);
    if (!mRenderer.GetDevice() || !GetSurface())
        return false;
    if (mRenderer.GetCurrentRenderTarget() == this)
        return true;
    // The scene ends before the switch. A previous target without the render-target flag reads its
    // pixels back, so its memory copy includes what was drawn into it.
    mRenderer.EndSceneIfBegun();
    Image* previous = mRenderer.GetCurrentRenderTarget();
    if (previous && !(previous->mFlags & kImageRenderTarget))
        previous->GetBits();
    mRenderer.SetCurrentRenderTarget(this);
    if (mRenderer.CheckResult("SetRenderTarget", mRenderer.GetDevice()->SetRenderTarget(*mSurface)))
        return false;
    // The projection is set for this target's size after every switch.
    SetProjection();
    return true;
}

void Image::NoteDrawnInto()
{
    // After a draw the surface holds the pixels; the next GetBits reads them back and counts the
    // change.
    mDrawnInto = true;
    FreeBits();
}

template <typename DrawCall>
void Image::DrawInto(Image* source, Image* second, DrawCall draw)
{
    // Draws of an image need an initialized renderer; shape and clear draws make no such check.
    if (source && !mRenderer.IsInitialized())
        return;
    RendererLock lock(mRenderer);
    // The source texture is prepared before this image becomes the target and the second one
    // after; the lock is held through the draw.
    if (source)
        mRenderer.PrepareImageTexture(source);
    if (!SetAsRenderTarget())
        return;
    if (second)
        mRenderer.PrepareImageTexture(second);
    draw();
    NoteDrawnInto();
}

void Image::FillPolygon(const int* points, int pointCount, const Color& color, const FloatRect* clip,
                        const DrawState& state, int offsetX, int offsetY)
{
    DrawInto(nullptr, nullptr,
             [&] { mRenderer.FillPolygon(points, pointCount, clip, offsetX, offsetY, color, state); });
}

void Image::FillRect(const IntRect& rect, const Color& color, const DrawState& state)
{
    DrawInto(nullptr, nullptr, [&] { mRenderer.FillRect(rect, color, state); });
}

void Image::ClearRect(const IntRect& rect)
{
    DrawInto(nullptr, nullptr, [&] { mRenderer.ClearRect(rect); });
}

void Image::DrawLine(float x1, float y1, float x2, float y2, const Color& color, const DrawState& state)
{
    DrawPolyline({{x1, y1}, {x2, y2}}, nullptr, color, state);
}

void Image::DrawPolyline(const std::vector<FloatPoint>& points, const FloatRect* clip, const Color& color,
                         const DrawState& state)
{
    DrawInto(nullptr, nullptr, [&] {
        // Each line draw sets the antialias switch itself, so one left on by DrawLineAA does not
        // carry over.
        mRenderer.GetDevice()->SetLineAntialias(false);
        mRenderer.DrawLineStrip(points, clip, color, state);
    });
}

void Image::DrawLineAA(float x1, float y1, float x2, float y2, const Color& color, const DrawState& state)
{
    DrawInto(nullptr, nullptr, [&] {
        mRenderer.GetDevice()->SetLineAntialias(true);
        mRenderer.DrawLineStrip({{x1, y1}, {x2, y2}}, nullptr, color, state);
    });
}

void Image::DrawImage(Image* source, float x, float y, const FloatRect& sourceRect, const Color& color,
                      const DrawState& state)
{
    DrawInto(source, nullptr, [&] { mRenderer.DrawImage(source, x, y, sourceRect, color, state); });
}

void Image::DrawImageClipped(Image* source, float x, float y, const FloatRect& sourceRect, const FloatRect& clip,
                             const Color& color, const DrawState& state)
{
    // With a matrix the renderer cuts to the clip itself.
    if (state.mHasMatrix) {
        DrawInto(source, nullptr, [&] {
            mRenderer.DrawImageMatrix(source, Matrix4(), sourceRect, color, state, &clip, x, y, false);
        });
        return;
    }
    const FloatRect destination(x, y, sourceRect.mWidth, sourceRect.mHeight);
    const FloatRect cut = FloatRect::Intersection(destination, clip);
    if (cut == destination) {
        DrawImage(source, x, y, sourceRect, color, state);
        return;
    }
    if (cut.mWidth == 0 || cut.mHeight == 0)
        return;
    // The source moves by the same offset as the cut: drawing a 20-wide source from 0 at x 10,
    // with the clip starting at 15, draws source 5 to 20 at x 15.
    const FloatRect cutSource(sourceRect.mX + cut.mX - x, sourceRect.mY + cut.mY - y, cut.mWidth, cut.mHeight);
    DrawImage(source, cut.mX, cut.mY, cutSource, color, state);
}

void Image::DrawImageRotated(Image* source, float x, float y, const FloatRect& sourceRect, const FloatRect* clip,
                             const Color& color, const DrawState& state, double angle, float centreX, float centreY)
{
    DrawInto(source, nullptr, [&] {
        mRenderer.DrawImageRotated(source, x, y, sourceRect, color, state, clip, centreX, centreY, angle);
    });
}

void Image::DrawImageStretched(Image* source, const IntRect& destination, const FloatRect& sourceRect,
                               const FloatRect* clip, const Color& color, const DrawState& state)
{
    DrawInto(source, nullptr, [&] {
        mRenderer.DrawImageStretched(source, FloatRect(destination), sourceRect, color, state, clip, false);
    });
}

void Image::DrawImageMatrix(Image* source, float x, float y, const FloatRect& sourceRect, const FloatRect* clip,
                            const Color& color, const DrawState& state, const Matrix4& matrix)
{
    DrawInto(source, nullptr,
             [&] { mRenderer.DrawImageMatrix(source, matrix, sourceRect, color, state, clip, x, y, true); });
}

// Triangles are drawn whole: their callers cut them to the clip.
void Image::DrawTriangles(Image* source, const TriangleRecord* triangles, int triangleCount, const FloatRect*,
                          const Color& color, const DrawState& state, float offsetX, float offsetY)
{
    DrawInto(source, nullptr,
             [&] { mRenderer.DrawTriangles(source, triangles, triangleCount, color, state, offsetX, offsetY); });
}

void Image::DrawImageMirror(Image* source, float x, float y, const FloatRect& sourceRect, const Color& color,
                            const DrawState& state)
{
    DrawInto(source, nullptr, [&] { mRenderer.DrawImageMirror(source, x, y, sourceRect, color, state); });
}

void Image::DrawImageStretchedMirror(Image* source, const IntRect& destination, const FloatRect& sourceRect,
                                     const FloatRect* clip, const Color& color, const DrawState& state)
{
    DrawInto(source, nullptr, [&] {
        // This is the same renderer call as DrawImageStretched, with the mirror argument set.
        mRenderer.DrawImageStretched(source, FloatRect(destination), sourceRect, color, state, clip, true);
    });
}

void Image::DrawImageWithSecondTexture(Image* source, float x, float y, const FloatRect& sourceRect, Image* second,
                                       const FloatRect& secondRect, const Color& color, const DrawState& state)
{
    DrawInto(source, second, [&] {
        mRenderer.DrawImageWithSecondTexture(source, second, x, y, sourceRect, secondRect, color, state);
    });
}

void Image::DrawImageWithSecondTextureClipped(Image* source, float x, float y, const FloatRect& sourceRect,
                                              Image* second, const FloatRect& secondRect, const FloatRect& clip,
                                              const Color& color, const DrawState& state)
{
    const FloatRect destination(x, y, sourceRect.mWidth, sourceRect.mHeight);
    const FloatRect cut = FloatRect::Intersection(destination, clip);
    if (cut.mWidth == 0 || cut.mHeight == 0)
        return;
    // The second rectangle is cut in proportion to the first.
    const FloatRect cutSource(sourceRect.mX + cut.mX - x, sourceRect.mY + cut.mY - y, cut.mWidth, cut.mHeight);
    // The scales map the first rectangle onto the second: a 20-wide source with a 40-wide second
    // gives 2, so cutting 5 off the source cuts 10 off the second and leaves it 30 wide.
    const float scaleX = secondRect.mWidth / sourceRect.mWidth;
    const float scaleY = secondRect.mHeight / sourceRect.mHeight;
    const FloatRect cutSecond(secondRect.mX + (cutSource.mX - sourceRect.mX) * scaleX,
                              secondRect.mY + (cutSource.mY - sourceRect.mY) * scaleY, cutSource.mWidth * scaleX,
                              cutSource.mHeight * scaleY);
    DrawImageWithSecondTexture(source, cut.mX, cut.mY, cutSource, second, cutSecond, color, state);
}

void Image::DrawImageBatch(Image* source, const std::vector<ImageRecord>& records, const DrawState& state)
{
    // Every record of the group goes to the renderer in one call.
    DrawInto(source, nullptr, [&] { mRenderer.DrawImageBatch(source, records, state); });
}

void Image::DrawImageBatchWithSecondTile(Image* source, Image* second, const std::vector<MaskedRecord>& records,
                                         const DrawState& state)
{
    DrawInto(source, second, [&] { mRenderer.DrawImageWithSecondTile(source, second, records, state); });
}

void Image::DrawImageMesh(Image* source, const Matrix4& matrix, const FloatRect& sourceRect, int columns, int rows,
                          const FloatRect* clip, const Color& color, const DrawState& state, float x, float y)
{
    DrawInto(source, nullptr, [&] {
        mRenderer.DrawImageMesh(source, clip, matrix, sourceRect, color, state, columns, rows, x, y);
    });
}
