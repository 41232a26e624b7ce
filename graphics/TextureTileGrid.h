#pragma once

#include "graphics/Geometry.h"
#include "graphics/TileCoverage.h"
#include "platform/RenderDevice.h"

#include <cstdint>
#include <vector>

class D3DInterface;
class Image;

// One texture of a grid: a texture of its own or, for a small tile of a
// picture that is not drawn into, a place in a page of the renderer's atlas.
// Tiles that are not render targets keep a copy of their texels, as the old
// device's managed textures did, so an image survives the loss of the device.
struct TextureTile {
    platform::TextureId mTexture = 0;
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint32_t> mManagedCopy;
    // Known for tiles filled from pixels, not for those copied on the device.
    TileCoverage mCoverage;
    // Where the tile's texels lie in the texture, and the texture's size.
    bool mInAtlas = false;
    int mTextureX = 0;
    int mTextureY = 0;
    int mTextureWidth = 0;
    int mTextureHeight = 0;

    // A texture coordinate across the tile (0 at its left or top edge, 1 at
    // its right or bottom edge) as one across the texture.
    float TextureU(float tileU) const { return mInAtlas ? (mTextureX + tileU * mWidth) / mTextureWidth : tileU; }
    float TextureV(float tileV) const { return mInAtlas ? (mTextureY + tileV * mHeight) / mTextureHeight : tileV; }
};

// Where a point of the image lies in the grid, and how much of the asked
// width and height that tile holds from there.
struct TilePiece {
    int mIndex = -1;
    platform::TextureId mTexture = 0;
    float mWidth = 0;
    float mHeight = 0;
    float mU0 = 0, mV0 = 0, mU1 = 0, mV1 = 0;
    // The piece in the tile's texels: left, top, right, bottom.
    float mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;
};

// The textures that cover one image (or the one cel a single-frame image
// holds at a time), sized by the device's limits.
class TextureTileGrid {
public:
    TextureTileGrid(Image& image, D3DInterface& renderer);
    ~TextureTileGrid();
    TextureTileGrid(const TextureTileGrid&) = delete;
    TextureTileGrid& operator=(const TextureTileGrid&) = delete;

    void LayoutTiles(int width, int height);
    void ReleaseTextures();
    // Builds or refreshes the textures. A cel point picks the cel of a
    // single-frame image; without one such an image keeps the cel it holds.
    bool CreateTextureTiles(const FloatPoint* celPoint);
    // The tile under (x, y) of the image with its texture coordinates;
    // width and height shrink to the part inside it. A piece without a
    // texture when (x, y) lies outside the grid.
    TilePiece TileAt(float x, float y, float width, float height) const;
    // The part of a piece inside a rectangle of its tile's texels; empty
    // (no width or height) when they do not meet.
    TilePiece PartWithin(const TilePiece& piece, const IntRect& texels) const;
    // Visits the pieces with a texture that cover the image's source
    // rectangle, with their offset from its top-left. A piece outside the
    // grid ends its row.
    template <typename Visit>
    void ForEachPiece(const FloatRect& source, Visit visit) const;
    // Copies the tiles' texels into the image's pixels; false when the tiles
    // do not hold the image's current content.
    bool RecoverBits(uint32_t* bits);
    // Whether every texel a draw of the image's source rectangle samples is
    // known to be opaque.
    bool IsOpaque(const FloatRect& source) const;

    const std::vector<TextureTile>& Tiles() const { return mTiles; }
    int Columns() const { return mColumns; }
    int Rows() const { return mRows; }
    int TileWidth() const { return mTileWidth; }
    int TileHeight() const { return mTileHeight; }
    float RegionInTilesX() const { return mRegionInTilesX; }
    float RegionInTilesY() const { return mRegionInTilesY; }
    int TextureBytes() const { return mTextureBytes; }
    bool IsSingleFrame() const;
    const Image& GetImage() const { return mImage; }

private:
    // The piece of a tile between texel edges, with its texture coordinates.
    static TilePiece PieceBetween(int index, const TextureTile& tile, float left, float top, float right, float bottom);
    IntRect RegionFor(const FloatPoint* celPoint) const;
    bool IsUpToDate(const IntRect& region) const;
    bool CreateTileTexture(TextureTile& tile);
    void ReleaseTileTexture(const TextureTile& tile);
    void CopySurfaceToTile(platform::TextureId surface, const TextureTile& tile, int x, int y);
    void CopyImageToTexture(TextureTile& tile, int x, int y);
    std::vector<uint32_t> TilePixelsFromBits(const TextureTile& tile, int x, int y);
    std::vector<uint32_t> TilePixelsFromCel(const TextureTile& tile, int x, int y) const;

    Image& mImage;
    D3DInterface& mRenderer;
    std::vector<TextureTile> mTiles;
    IntRect mRegion;
    int mColumns = 0;
    int mRows = 0;
    int mTileWidth = 64;
    int mTileHeight = 64;
    int mBuiltChangeCount = -1;
    int mTextureBytes = 0;
    float mRegionInTilesX = 0;
    float mRegionInTilesY = 0;
    bool mBuilt = false;   // every texture exists and was filled
    int mFlags = 0;
};

template <typename Visit>
void TextureTileGrid::ForEachPiece(const FloatRect& source, Visit visit) const
{
    if (!(source.mWidth > 0) || !(source.mHeight > 0))
        return;
    const float right = source.mX + source.mWidth;
    const float bottom = source.mY + source.mHeight;
    for (float y = source.mY; y < bottom;) {
        float rowHeight = bottom - y;
        for (float x = source.mX; x < right;) {
            const TilePiece piece = TileAt(x, y, right - x, bottom - y);
            if (!(piece.mWidth > 0) || !(piece.mHeight > 0))
                return;
            if (piece.mTexture != 0)
                visit(piece, x - source.mX, y - source.mY);
            x += piece.mWidth;
            rowHeight = piece.mHeight;
        }
        y += rowHeight;
    }
}
