/*
 * Keeps the device textures that draw an Image. LayoutTiles splits a region into a row-major grid
 * sized by ChooseTextureTileSize. CreateTextureTiles gives each tile an atlas slot or its own
 * texture and fills it from the image's pixels, cel streams or render surface. It records the
 * change count, flags and region it built from, so IsUpToDate can skip the work later. TileAt,
 * PartWithin and PieceBetween turn image coordinates into tile texels and texture coordinates, and
 * RecoverBits copies texels back into pixels.
 */
#include "graphics/TextureTileGrid.h"

#include "graphics/D3DInterface.h"
#include "graphics/Geometry.h"
#include "graphics/Image.h"
#include "graphics/ImageFlags.h"
#include "graphics/PackedPixels.h"
#include "graphics/TextureLimits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using platform::DeviceRect;
using platform::DeviceResult;
using platform::TextureId;

namespace {

bool IsPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// The texels with a ring of one texel around them that repeats their edge.
std::vector<uint32_t> WithRepeatedEdge(const std::vector<uint32_t>& texels, int width, int height)
{
    // The ringed copy is two texels wider and taller: rows -1 and height clamp to the first and
    // last rows, and each line's end texels are written twice, so a 2x2 tile becomes 4x4 with its
    // edge repeated. Width and height must be at least 1.
    const int ringedWidth = width + 2;
    std::vector<uint32_t> ringed(size_t(ringedWidth) * (height + 2));
    for (int y = -1; y <= height; ++y) {
        const uint32_t* line = &texels[size_t(std::clamp(y, 0, height - 1)) * width];
        uint32_t* target = &ringed[size_t(y + 1) * ringedWidth];
        target[0] = line[0];
        std::copy_n(line, width, target + 1);
        target[ringedWidth - 1] = line[width - 1];
    }
    return ringed;
}

} // namespace

TextureTileGrid::TextureTileGrid(Image& image, D3DInterface& renderer) : mImage(image), mRenderer(renderer) {}

TextureTileGrid::~TextureTileGrid()
{
    ReleaseTextures();
}

bool TextureTileGrid::IsSingleFrame() const
{
    return (mImage.mFlags & kImageSingleFrame) != 0;
}

void TextureTileGrid::LayoutTiles(int width, int height)
{
    int requestedWidth = width;
    int requestedHeight = height;
    // A multi-cel image without kImageMinSubdivide asks for cel-sized tiles when its cels are even
    // on a device without power-of-two textures, or powers of two on both sides, so tile edges
    // fall on cel edges; otherwise the whole region is asked for and ChooseTextureTileSize caps
    // it.
    const bool manyCels = mImage.mRows * mImage.mColumns > 1;
    if (manyCels && (mImage.mFlags & kImageMinSubdivide) == 0) {
        const int celWidth = mImage.GetCelWidth();
        const int celHeight = mImage.GetCelHeight();
        const bool evenCels = !gTextureLimits.mPowerOfTwo && celWidth % 2 == 0 && celHeight % 2 == 0;
        if (evenCels || (IsPowerOfTwo(celWidth) && IsPowerOfTwo(celHeight))) {
            requestedWidth = celWidth;
            requestedHeight = celHeight;
        }
    }
    mTileWidth = requestedWidth;
    mTileHeight = requestedHeight;
    ChooseTextureTileSize(mTileWidth, mTileHeight, false, mFlags);

    int lastColumnWidth = mTileWidth, lastColumnHeight = mTileHeight;
    // Leftovers are sized with exact set, so they round up: with power-of-two textures, width 300
    // gets 256-wide tiles and leaves 44, which becomes 64.
    if (width % mTileWidth > 0) {
        lastColumnWidth = width % mTileWidth;
        ChooseTextureTileSize(lastColumnWidth, lastColumnHeight, true, mFlags);
    }
    int lastRowWidth = mTileWidth, lastRowHeight = mTileHeight;
    if (height % mTileHeight > 0) {
        lastRowHeight = height % mTileHeight;
        ChooseTextureTileSize(lastRowWidth, lastRowHeight, true, mFlags);
    }
    int cornerWidth = lastColumnWidth, cornerHeight = lastRowHeight;
    ChooseTextureTileSize(cornerWidth, cornerHeight, true, mFlags);

    mColumns = CeilDiv(width, mTileWidth);
    mRows = CeilDiv(height, mTileHeight);
    mTiles.assign(size_t(mColumns) * mRows, TextureTile{});
    for (TextureTile& tile : mTiles) {
        tile.mWidth = mTileWidth;
        tile.mHeight = mTileHeight;
    }
    // Order matters: the last-row loop overwrites the bottom of the last column, and the corner is
    // written last; with one row, every tile but the corner ends with the last row's size.
    for (int row = 0; row < mRows; ++row) {
        TextureTile& tile = mTiles[size_t(row) * mColumns + mColumns - 1];
        tile.mWidth = lastColumnWidth;
        tile.mHeight = lastColumnHeight;
    }
    for (int column = 0; column < mColumns; ++column) {
        TextureTile& tile = mTiles[size_t(mRows - 1) * mColumns + column];
        tile.mWidth = lastRowWidth;
        tile.mHeight = lastRowHeight;
    }
    if (!mTiles.empty()) {
        mTiles.back().mWidth = cornerWidth;
        mTiles.back().mHeight = cornerHeight;
    }
    mRegionInTilesX = float(width) / mTileWidth;
    mRegionInTilesY = float(height) / mTileHeight;
}

void TextureTileGrid::ReleaseTileTexture(const TextureTile& tile)
{
    platform::RenderDevice* device = mRenderer.GetDevice();
    if (!device || tile.mTexture == 0)
        return;
    // The slot is rebuilt from the fields CreateTileTexture stored, so Free receives what Allocate
    // returned.
    if (tile.mInAtlas)
        mRenderer.GetAtlas().Free(*device, TextureAtlas::Slot{tile.mTexture, tile.mTextureX, tile.mTextureY,
                                                                tile.mWidth, tile.mHeight, tile.mTextureWidth,
                                                                tile.mTextureHeight});
    else
        device->ReleaseTexture(tile.mTexture);
}

void TextureTileGrid::ReleaseTextures()
{
    {
        // The lock covers only the device calls; clearing the tiles and mBuilt afterwards makes
        // the next CreateTextureTiles lay the grid out again.
        RendererLock lock(mRenderer);
        for (const TextureTile& tile : mTiles)
            ReleaseTileTexture(tile);
    }
    mTiles.clear();
    mTextureBytes = 0;
    mBuilt = false;
}

IntRect TextureTileGrid::RegionFor(const FloatPoint* celPoint) const
{
    if (!IsSingleFrame())
        return {0, 0, mImage.mWidth, mImage.mHeight};
    const int celWidth = mImage.GetCelWidth();
    const int celHeight = mImage.GetCelHeight();
    if (!celPoint || celWidth <= 0 || celHeight <= 0)
        return {0, 0, celWidth, celHeight};
    // A cel point picks the cel it rounds into: with 32-wide cels, x 63.6 gives 64.1 / 32,
    // truncated to 2, so the region starts at x 64.
    return {int((celPoint->mX + 0.5f) / celWidth) * celWidth, int((celPoint->mY + 0.5f) / celHeight) * celHeight,
            celWidth, celHeight};
}

bool TextureTileGrid::IsUpToDate(const IntRect& region) const
{
    // An image flagged kImageSurfaceIsTexture counts as up to date until mTexturesStale is set;
    // otherwise the built state, change count, region, flags and mDrawnInto must all match.
    if ((mImage.mFlags & kImageSurfaceIsTexture) != 0 && !mImage.mTexturesStale)
        return true;
    return mBuilt && mBuiltChangeCount == mImage.mChangeCount && region == mRegion && !mImage.mDrawnInto &&
           mFlags == mImage.mFlags;
}

bool TextureTileGrid::CreateTileTexture(TextureTile& tile)
{
    platform::RenderDevice& device = *mRenderer.GetDevice();
    const bool renderTarget = (mFlags & kImageRenderTarget) != 0;
    // A single-frame image refills its tiles cel by cel; a target is drawn into.
    const std::optional<TextureAtlas::Slot> slot =
        renderTarget || IsSingleFrame() ? std::nullopt : mRenderer.GetAtlas().Allocate(device, tile.mWidth, tile.mHeight);
    // When Allocate returns nothing the tile falls back to a texture of its own, whose texture
    // coordinates span exactly the tile.
    if (slot) {
        tile.mTexture = slot->texture;
        tile.mInAtlas = true;
        tile.mTextureX = slot->x;
        tile.mTextureY = slot->y;
        tile.mTextureWidth = slot->pageWidth;
        tile.mTextureHeight = slot->pageHeight;
    } else {
        tile.mTexture = device.CreateTexture(tile.mWidth, tile.mHeight, renderTarget);
        tile.mInAtlas = false;
        tile.mTextureX = tile.mTextureY = 0;
        tile.mTextureWidth = tile.mWidth;
        tile.mTextureHeight = tile.mHeight;
    }
    if (tile.mTexture == 0)
        return false;
    mTextureBytes += tile.mWidth * tile.mHeight * 4;
    return true;
}

bool TextureTileGrid::CreateTextureTiles(const FloatPoint* celPoint)
{
    if (!mRenderer.GetDevice())
        return false;
    RendererLock lock(mRenderer);
    if (IsSingleFrame() && !celPoint && mBuilt)
        return true;
    const IntRect region = RegionFor(celPoint);
    if (IsUpToDate(region))
        return true;
    // Layout is redone only when not built or when the region's size or the flags change; moving
    // to another cel of the same size reuses the textures and only refills them.
    if (!mBuilt || region.mWidth != mRegion.mWidth || region.mHeight != mRegion.mHeight || mFlags != mImage.mFlags) {
        ReleaseTextures();
        mFlags = mImage.mFlags;
        LayoutTiles(region.mWidth, region.mHeight);
    }
    mRegion = region;
    // Left false while filling, so a tile that fails to get a texture leaves the grid unbuilt.
    mBuilt = false;

    const bool renderTarget = (mFlags & kImageRenderTarget) != 0;
    const std::optional<TextureId> surface = mImage.mSurface;
    const bool copyFromSurface = renderTarget && surface.has_value();
    // A render target with a surface is copied on the device; one without a surface is left alone
    // unless the image is stale; anything else is uploaded from pixels or cels.
    const bool upload = !copyFromSurface && !(renderTarget && !mImage.mTexturesStale);
    for (int row = 0; row < mRows; ++row) {
        for (int column = 0; column < mColumns; ++column) {
            TextureTile& tile = mTiles[size_t(row) * mColumns + column];
            if (tile.mTexture == 0 && !CreateTileTexture(tile))
                return false;
            const int x = mRegion.mX + column * mTileWidth;
            const int y = mRegion.mY + row * mTileHeight;
            // Reset for every tile and set again only by CopyImageToTexture for non-target tiles,
            // so tiles copied on the device stay unknown.
            tile.mCoverage = TileCoverage();
            if (copyFromSurface && *surface != tile.mTexture)
                CopySurfaceToTile(*surface, tile, x, y);
            else if (upload)
                CopyImageToTexture(tile, x, y);
        }
    }
    mBuiltChangeCount = mImage.mChangeCount;
    mBuilt = true;
    mImage.mTexturesStale = false;
    return true;
}

void TextureTileGrid::CopySurfaceToTile(TextureId surface, const TextureTile& tile, int x, int y)
{
    platform::RenderDevice& device = *mRenderer.GetDevice();
    // Only the part inside the region is copied: a 64-wide tile at offset 256 in a 300-wide region
    // copies 44 columns, then column 43 is repeated into column 44.
    const int copyWidth = std::min(mRegion.mWidth, x - mRegion.mX + tile.mWidth) - (x - mRegion.mX);
    const int copyHeight = std::min(mRegion.mHeight, y - mRegion.mY + tile.mHeight) - (y - mRegion.mY);
    if (copyWidth <= 0 || copyHeight <= 0)
        return;
    auto copy = [&](int fromX, int fromY, int width, int height, int toX, int toY) {
        mRenderer.CheckResult("StretchRect",
                              device.StretchRect(surface, DeviceRect{fromX, fromY, fromX + width, fromY + height},
                                                 tile.mTexture, DeviceRect{toX, toY, toX + width, toY + height},
                                                 platform::TextureFilter::Point));
    };
    copy(x, y, copyWidth, copyHeight, 0, 0);
    // Repeat the last column and row once so filtering at the edge finds the image's own pixels.
    const bool narrowTile = copyWidth < tile.mWidth;
    const bool shortTile = copyHeight < tile.mHeight;
    if (narrowTile)
        copy(x + copyWidth - 1, y, 1, copyHeight, copyWidth, 0);
    if (shortTile)
        copy(x, y + copyHeight - 1, copyWidth, 1, 0, copyHeight);
    if (narrowTile && shortTile)
        copy(x + copyWidth - 1, y + copyHeight - 1, 1, 1, copyWidth, copyHeight);
}

std::vector<uint32_t> TextureTileGrid::TilePixelsFromBits(const TextureTile& tile, int x, int y)
{
    // Starts zeroed, so texels past the repeated edge stay 0, as does the whole tile when the
    // image has neither packed pixels nor bits.
    std::vector<uint32_t> texels(size_t(tile.mWidth) * tile.mHeight, 0);
    // Clipped to the image: a 64-wide tile at x 256 of a 300-wide image copies 44 texels per row.
    const int copyWidth = std::min(tile.mWidth, mImage.mWidth - x);
    const int copyHeight = std::min(tile.mHeight, mImage.mHeight - y);
    // Packed pixels are read as they are: unpacking them whole would only make a copy to throw away.
    const PackedPixels* packed = mImage.mPacked.get();
    const uint32_t* bits = packed ? nullptr : mImage.GetBits();
    if ((!packed && !bits) || copyWidth <= 0 || copyHeight <= 0)
        return texels;
    const bool repeatColumn = copyWidth < tile.mWidth;
    for (int row = 0; row < copyHeight; ++row) {
        uint32_t* target = &texels[size_t(row) * tile.mWidth];
        if (packed)
            packed->CopyRow(y + row, x, copyWidth, target);
        else
            std::memcpy(target, bits + size_t(y + row) * mImage.mWidth + x, size_t(copyWidth) * 4);
        // One texel repeats the last copied column; the columns after it remain 0.
        if (repeatColumn)
            target[copyWidth] = target[copyWidth - 1];
    }
    // The last copied row is then repeated once into the row below it.
    if (copyHeight < tile.mHeight)
        std::copy_n(&texels[size_t(copyHeight - 1) * tile.mWidth], tile.mWidth, &texels[size_t(copyHeight) * tile.mWidth]);
    return texels;
}

std::vector<uint32_t> TextureTileGrid::TilePixelsFromCel(const TextureTile& tile, int x, int y) const
{
    std::vector<uint32_t> texels(size_t(tile.mWidth) * tile.mHeight, 0);
    const int celWidth = mImage.GetCelWidth();
    const int celHeight = mImage.GetCelHeight();
    // The cel under (x, y), counted row by row across mImage.mColumns; a cel without a stream
    // gives an all-zero tile.
    const size_t cel = size_t(y / celHeight) * mImage.mColumns + x / celWidth;
    if (cel >= mImage.mCelStreams.size())
        return texels;
    // A cel wider or taller than its tile is cut to the tile.
    const int width = std::min(celWidth, tile.mWidth);
    const int height = std::min(celHeight, tile.mHeight);
    int column = 0;
    int row = 0;
    // put walks the cel row by row, wrapping at celWidth, so texels cut off by the tile still
    // advance the position.
    auto put = [&](uint32_t pixel) {
        if (column < width && row < height)
            texels[size_t(row) * tile.mWidth + column] = pixel;
        if (++column == celWidth) {
            column = 0;
            ++row;
        }
    };
    const Image::CelStream& stream = mImage.mCelStreams[cel];
    for (size_t i = 0; i < stream.size(); ++i) {
        const uint32_t word = stream[i];
        // A word with a nonzero top byte is a pixel; kLiteralPixelFollows takes the next word as a
        // pixel whatever its top byte, and is dropped at the stream's end; any other word is a run
        // of that many zero texels, stopped at the cel's last row.
        if ((word >> 24) != 0) {
            put(word);
        } else if (word == Image::kLiteralPixelFollows) {
            if (++i < stream.size())
                put(stream[i]);
        } else {
            for (uint32_t run = 0; run < word && row < celHeight; ++run)
                put(0);
        }
    }
    return texels;
}

void TextureTileGrid::CopyImageToTexture(TextureTile& tile, int x, int y)
{
    std::vector<uint32_t> texels = IsSingleFrame() ? TilePixelsFromCel(tile, x, y) : TilePixelsFromBits(tile, x, y);
    platform::RenderDevice& device = *mRenderer.GetDevice();
    // An atlas tile is uploaded with its ring into a rectangle one texel larger on every side of
    // its slot, with row length width + 2; a tile of its own takes its texels exactly.
    const DeviceResult uploaded =
        tile.mInAtlas
            ? device.UploadTexture(tile.mTexture,
                                   DeviceRect{tile.mTextureX - 1, tile.mTextureY - 1, tile.mTextureX + tile.mWidth + 1,
                                              tile.mTextureY + tile.mHeight + 1},
                                   WithRepeatedEdge(texels, tile.mWidth, tile.mHeight).data(), tile.mWidth + 2)
            : device.UploadTexture(tile.mTexture, DeviceRect{0, 0, tile.mWidth, tile.mHeight}, texels.data(),
                                   tile.mWidth);
    // When CheckResult returns true, the tile keeps its old coverage and managed copy.
    if (mRenderer.CheckResult("CopyImageToTexture::LockRect", uploaded))
        return;
    // What is drawn into a target changes its texels on the device.
    if ((mFlags & kImageRenderTarget) == 0)
        tile.mCoverage = TileCoverage(texels.data(), tile.mWidth, tile.mHeight);
    tile.mManagedCopy = std::move(texels);
}

TilePiece TextureTileGrid::PieceBetween(int index, const TextureTile& tile, float left, float top, float right,
                                        float bottom)
{
    TilePiece piece;
    piece.mIndex = index;
    piece.mTexture = tile.mTexture;
    piece.mWidth = right - left;
    piece.mHeight = bottom - top;
    // Adds the slot's offset and divides by the page: a slot at x 128 of a 512 page, texels 0 to
    // 32, gives u 0.25 to 0.3125; a tile of its own spans 0 to 1.
    piece.mU0 = (tile.mTextureX + left) / tile.mTextureWidth;
    piece.mV0 = (tile.mTextureY + top) / tile.mTextureHeight;
    piece.mU1 = (tile.mTextureX + right) / tile.mTextureWidth;
    piece.mV1 = (tile.mTextureY + bottom) / tile.mTextureHeight;
    piece.mLeft = left;
    piece.mTop = top;
    piece.mRight = right;
    piece.mBottom = bottom;
    return piece;
}

TilePiece TextureTileGrid::TileAt(float x, float y, float width, float height) const
{
    TilePiece piece;
    piece.mWidth = width;
    piece.mHeight = height;
    const float relativeX = x - mRegion.mX;
    const float relativeY = y - mRegion.mY;
    const int column = int(relativeX / mTileWidth);
    const int row = int(relativeY / mTileHeight);
    // Outside the grid the piece keeps the asked size, index -1 and no texture; relativeX is
    // tested because int() truncates -0.5 to column 0.
    if (relativeX < 0 || relativeY < 0 || column >= mColumns || row >= mRows)
        return piece;
    const int index = row * mColumns + column;
    const TextureTile& tile = mTiles[size_t(index)];
    // With 256-texel tiles, x 300 gives column 1 and tileX 44; the right edge is then clipped to
    // the tile's width.
    const float tileX = relativeX - float(column * mTileWidth);
    const float tileY = relativeY - float(row * mTileHeight);
    return PieceBetween(index, tile, tileX, tileY, std::min(tileX + width, float(tile.mWidth)),
                        std::min(tileY + height, float(tile.mHeight)));
}

TilePiece TextureTileGrid::PartWithin(const TilePiece& piece, const IntRect& texels) const
{
    const float left = std::max(piece.mLeft, float(texels.mX));
    const float top = std::max(piece.mTop, float(texels.mY));
    const float right = std::min(piece.mRight, float(texels.mX + texels.mWidth));
    const float bottom = std::min(piece.mBottom, float(texels.mY + texels.mHeight));
    if (!(right > left) || !(bottom > top))
        return TilePiece{};
    return PieceBetween(piece.mIndex, mTiles[size_t(piece.mIndex)], left, top, right, bottom);
}

bool TextureTileGrid::IsOpaque(const FloatRect& source) const
{
    // A single-frame image's tiles hold the cel drawn last, not necessarily this one.
    if (IsSingleFrame() || !mBuilt)
        return false;
    // A zero or negative source is not opaque; otherwise each visited piece's texels must lie over
    // opaque blocks of its tile's coverage.
    bool opaque = source.mWidth > 0 && source.mHeight > 0;
    ForEachPiece(source, [&](const TilePiece& piece, float, float) {
        const FloatRect texels(piece.mLeft, piece.mTop, piece.mWidth, piece.mHeight);
        opaque = opaque && mTiles[size_t(piece.mIndex)].mCoverage.IsOpaque(texels);
    });
    return opaque;
}

bool TextureTileGrid::RecoverBits(uint32_t* bits)
{
    // Only tiles built from the current change count hold the image's content; single-frame tiles
    // hold one cel.
    if (!mBuilt || mBuiltChangeCount != mImage.mChangeCount || IsSingleFrame())
        return false;
    RendererLock lock(mRenderer);
    platform::RenderDevice* device = mRenderer.GetDevice();
    for (int row = 0; row < mRows; ++row) {
        for (int column = 0; column < mColumns; ++column) {
            const TextureTile& tile = mTiles[size_t(row) * mColumns + column];
            // Offsets are from the grid's origin, not mRegion; for a multi-frame image RegionFor
            // puts the region at 0, 0.
            const int x = column * mTileWidth;
            const int y = row * mTileHeight;
            const int width = std::min(tile.mWidth, mImage.mWidth - x);
            const int height = std::min(tile.mHeight, mImage.mHeight - y);
            uint32_t* target = bits + size_t(y) * mImage.mWidth + x;
            // The managed copy, row length tile.mWidth, is used first; otherwise texels are read
            // from the tile's place in its texture with the image's row length; a tile with
            // neither leaves those pixels as they were.
            if (!tile.mManagedCopy.empty()) {
                for (int line = 0; line < height; ++line)
                    std::memcpy(target + size_t(line) * mImage.mWidth, &tile.mManagedCopy[size_t(line) * tile.mWidth],
                                size_t(width) * 4);
            } else if (device) {
                mRenderer.CheckResult("RecoverBits::LockRect",
                                      device->ReadPixels(tile.mTexture,
                                                         DeviceRect{tile.mTextureX, tile.mTextureY,
                                                                    tile.mTextureX + width, tile.mTextureY + height},
                                                         target, mImage.mWidth));
            }
        }
    }
    return true;
}
