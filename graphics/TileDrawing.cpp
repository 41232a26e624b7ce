/*
 * Turns source rectangles of a tiled image into textured vertices and draws them tile by tile.
 * Every quad path maps its corners through a Placement (an optional matrix, an origin, an offset
 * and a half-pixel shift), and the grid splits the source into per-tile pieces. Plain and batch
 * draws gather quads into per-tile lists held in shared scratch arrays, then draw each list with
 * indexed calls over one shared quad index table. Masked draws add a second coordinate pair for a
 * texture bound on stage 1, which they unbind at the end. Triangle and mesh draws build their own
 * vertices, and meshes are drawn in bands of rows that 16-bit indices can reach.
 */
#include "graphics/TileDrawing.h"

#include "graphics/D3DInterface.h"
#include "graphics/TextureTileGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using platform::PrimitiveType;
using platform::TextureId;
using platform::Vertex;
using platform::Vertex2;
using platform::VertexSpan;

namespace {

// Triangles per list draw in the single-tile triangle path, so one call takes at most 300
// vertices.
constexpr int kTrianglesPerListDraw = 100;

// Scratch arrays shared by every image; guarded by the device lock.
std::vector<uint16_t> gQuadIndices;
// One vertex list per tile, indexed by tile index. The outer vector only grows, and each inner
// list keeps its capacity between draws until FreeScratchVertexBuffers releases it.
std::vector<std::vector<Vertex>> gBatchVertices;
std::vector<std::vector<Vertex2>> gMaskedVertices;
std::vector<Vertex> gMeshVertices;
std::vector<uint16_t> gMeshIndices;

// Builds the index table once, on first use, for kMaxQuadsPerIndexedDraw quads. Each quad's
// strip-ordered corners (top-left, bottom-left, top-right, bottom-right) become triangles 0,1,2
// and 2,1,3, which keeps the strip's winding. Quad 2 has base 8 and gives 8,9,10,10,9,11. The last
// of 16384 quads reaches index 65535, the largest uint16_t.
const std::vector<uint16_t>& QuadIndices()
{
    if (gQuadIndices.empty()) {
        gQuadIndices.reserve(kMaxQuadsPerIndexedDraw * 6);
        for (int quad = 0; quad < kMaxQuadsPerIndexedDraw; ++quad) {
            const auto base = uint16_t(quad * 4);
            for (int corner : {0, 1, 2, 2, 1, 3})
                gQuadIndices.push_back(uint16_t(base + corner));
        }
    }
    return gQuadIndices;
}

// How the corners of a source piece reach the target: through the matrix
// from the source's own frame, then shifted to the pixel-centre rule.
struct Placement {
    // Null means the corners are only shifted, with no transform.
    const Matrix4* matrix = nullptr;
    float originX = 0;   // where the source rectangle's top-left sits in its frame
    float originY = 0;
    // Added after the transform, in target pixels.
    float x = 0;
    float y = 0;
};

// With no matrix, a local corner (lx, ly) lands at (x + lx - 0.5, y + ly - 0.5).
Placement PlainPlacement(float x, float y)
{
    return Placement{nullptr, 0, 0, x, y};
}

// When centred, the origin is minus half the source size, so the matrix acts about the rectangle's
// middle. A 64x32 source gets origin (-32, -16), and its top-left corner enters the matrix as
// (-32, -16, 0, 1).
Placement MatrixPlacement(const Matrix4& matrix, const FloatRect& source, bool centred, float x, float y)
{
    return Placement{&matrix, centred ? -source.mWidth / 2 : 0, centred ? -source.mHeight / 2 : 0, x, y};
}

// Adds the origin to the local corner and applies the matrix if there is one. It then adds (x, y)
// and subtracts 0.5 on both axes. The transformed w is dropped and set back to 1, so no
// perspective divide happens here.
Vector4 PlaceCorner(const Placement& placement, float localX, float localY)
{
    const Vector4 local{placement.originX + localX, placement.originY + localY, 0, 1};
    const Vector4 moved = placement.matrix ? placement.matrix->TransformVector4(local) : local;
    return {moved.x + placement.x - 0.5f, moved.y + placement.y - 0.5f, moved.z, 1};
}

// Corners of a piece at (offsetX, offsetY) from the source's top-left, in
// strip order: top-left, bottom-left, top-right, bottom-right.
template <typename V>
void PieceCorners(const Placement& placement, float offsetX, float offsetY, const TilePiece& piece, uint32_t color,
                  V corners[4])
{
    const float xs[4] = {offsetX, offsetX, offsetX + piece.mWidth, offsetX + piece.mWidth};
    const float ys[4] = {offsetY, offsetY + piece.mHeight, offsetY, offsetY + piece.mHeight};
    // The texture coordinates follow the same corner order as xs and ys, so the four arrays must
    // be changed together.
    const float us[4] = {piece.mU0, piece.mU0, piece.mU1, piece.mU1};
    const float vs[4] = {piece.mV0, piece.mV1, piece.mV0, piece.mV1};
    for (int i = 0; i < 4; ++i) {
        const Vector4 p = PlaceCorner(placement, xs[i], ys[i]);
        // The vertex is value-initialised first, so any field not written below, such as a
        // Vertex2's second coordinates, starts at zero.
        corners[i] = V{};
        corners[i].x = p.x;
        corners[i].y = p.y;
        corners[i].z = p.z;
        corners[i].color = color;
        corners[i].u = us[i];
        corners[i].v = vs[i];
    }
}

// Visits the parts of the pieces that cover the source rectangle, with their
// offset from its top-left: each piece whole, or, when transparent texels may
// be left out, only its parts where its tile holds visible texels.
template <typename Visit>
void ForEachVisiblePart(const TextureTileGrid& grid, const FloatRect& source, bool skipTransparent, Visit visit)
{
    grid.ForEachPiece(source, [&](const TilePiece& piece, float offsetX, float offsetY) {
        const TileCoverage& coverage = grid.Tiles()[size_t(piece.mIndex)].mCoverage;
        // Whole pieces are used when skipping is off or the tile's coverage was never judged. A
        // default coverage holds no visible rectangles, so clipping against it would drop the
        // piece entirely.
        if (!skipTransparent || !coverage.IsKnown()) {
            visit(piece, offsetX, offsetY);
            return;
        }
        // Each visible rectangle is cut to the piece, and a part whose texture is 0 is skipped.
        // The offset moves by as much as the part's edge moved inside the tile: a part starting 16
        // texels right of the piece's left lands 16 pixels further right.
        for (const IntRect& visible : coverage.VisibleRects()) {
            const TilePiece part = grid.PartWithin(piece, visible);
            if (part.mTexture != 0)
                visit(part, offsetX + (part.mLeft - piece.mLeft), offsetY + (part.mTop - piece.mTop));
        }
    });
}

// Grows the outer vector to at least tileCount and empties every list while keeping its capacity.
// Lists past tileCount, left by a larger grid, are emptied too, so no stale vertices survive.
template <typename V>
void ResetTileLists(std::vector<std::vector<V>>& lists, size_t tileCount)
{
    if (lists.size() < tileCount)
        lists.resize(tileCount);
    for (std::vector<V>& list : lists)
        list.clear();
}

// Adds the quads of one placed source rectangle to its tiles' lists.
void GatherQuads(const TextureTileGrid& grid, const FloatRect& source, const Placement& placement, uint32_t color,
                 bool skipTransparent)
{
    // Each part appends four corners to its own tile's list. The list is resized before the
    // pointer to its last four slots is taken, so the pointer refers to the grown storage.
    ForEachVisiblePart(grid, source, skipTransparent, [&](const TilePiece& piece, float offsetX, float offsetY) {
        std::vector<Vertex>& list = gBatchVertices[size_t(piece.mIndex)];
        list.resize(list.size() + 4);
        PieceCorners(placement, offsetX, offsetY, piece, color, &list[list.size() - 4]);
    });
}

// Draws one tile's quads with its texture. Nothing is drawn for an empty list, or when CheckResult
// returns true for SetTexture.
template <typename V>
void DrawQuadChunks(D3DInterface& renderer, TextureId texture, const std::vector<V>& vertices, const char* label)
{
    if (vertices.empty())
        return;
    platform::RenderDevice& device = *renderer.GetDevice();
    if (renderer.CheckResult("SetTexture", device.SetTexture(0, texture)))
        return;
    const std::vector<uint16_t>& indices = QuadIndices();
    // Four vertices make each quad.
    const int quads = int(vertices.size() / 4);
    // A lone quad goes as the strip it is.
    if (quads == 1) {
        // Two triangles from the four strip-ordered vertices.
        renderer.CheckResult(label, device.Draw(PrimitiveType::TriangleStrip, 2, VertexSpan(vertices.data(), 4)));
        return;
    }
    // Chunks hold at most kMaxQuadsPerIndexedDraw quads. Each chunk reuses the same index table
    // from 0, with its vertex span starting at the chunk's first quad, so 40000 quads draw as
    // 16384, 16384 and 7232.
    for (int first = 0; first < quads; first += kMaxQuadsPerIndexedDraw) {
        const int count = std::min(kMaxQuadsPerIndexedDraw, quads - first);
        // Two triangles per quad.
        renderer.CheckResult(label, device.DrawIndexed(count * 2, indices.data(),
                                                       VertexSpan(&vertices[size_t(first) * 4], count * 4)));
    }
}

// Tiles are drawn in tile order, each with its own texture. Tiles with no gathered quads return
// early inside DrawQuadChunks.
void DrawGatheredQuads(D3DInterface& renderer, const TextureTileGrid& grid, const char* label)
{
    for (size_t tile = 0; tile < grid.Tiles().size(); ++tile)
        DrawQuadChunks(renderer, grid.Tiles()[tile].mTexture, gBatchVertices[tile], label);
}

// For a single-frame grid, CreateTextureTiles is called with the source's top-left before anything
// is gathered. The lists are then reset, filled and drawn, all in one call.
void DrawPlaced(D3DInterface& renderer, TextureTileGrid& grid, const FloatRect& source, const Placement& placement,
                const Color& color, bool skipTransparent, const char* label)
{
    if (grid.IsSingleFrame()) {
        const FloatPoint celPoint{source.mX, source.mY};
        grid.CreateTextureTiles(&celPoint);
    }
    ResetTileLists(gBatchVertices, grid.Tiles().size());
    GatherQuads(grid, source, placement, Color::ToD3DColor(color), skipTransparent);
    DrawGatheredQuads(renderer, grid, label);
}

// Where a second texture's coordinates start and how far they span over
// the whole first source rectangle.
struct SecondTexture {
    // A texture of 0 means no usable second texture was found. Coordinates are fractions of the
    // second texture.
    TextureId texture = 0;
    float u = 0, v = 0, spanU = 0, spanV = 0;
};

// With one tile, the start is the tile's texel offset plus the rectangle's position, divided by
// the texture size. For a tile at (0, 0) in a 256-wide texture and a rectangle at x 64 and 128
// wide, u is 0.25 and spanU is 0.5. With more tiles, the rectangle must lie within one piece from
// TileAt.
SecondTexture FindSecondTexture(const TextureTileGrid& second, const FloatRect& rect)
{
    if (second.Tiles().size() == 1) {
        const TextureTile& tile = second.Tiles()[0];
        return {tile.mTexture, (tile.mTextureX + rect.mX) / tile.mTextureWidth,
                (tile.mTextureY + rect.mY) / tile.mTextureHeight, rect.mWidth / tile.mTextureWidth,
                rect.mHeight / tile.mTextureHeight};
    }
    const TilePiece piece = second.TileAt(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
    // A piece narrower or shorter than the rectangle means it crosses a tile edge, which one
    // texture cannot cover, so the result keeps texture 0.
    if (piece.mTexture == 0 || piece.mWidth < rect.mWidth || piece.mHeight < rect.mHeight)
        return {};
    return {piece.mTexture, piece.mU0, piece.mV0, piece.mU1 - piece.mU0, piece.mV1 - piece.mV0};
}

// Corners with second coordinates interpolated over the source rectangle.
void MaskedCorners(const Placement& placement, const FloatRect& source, float offsetX, float offsetY,
                   const TilePiece& piece, uint32_t color, const SecondTexture& second, Vertex2 corners[4])
{
    PieceCorners(placement, offsetX, offsetY, piece, color, corners);
    // These fractions place the piece within the whole first source, so the second texture stays
    // continuous across pieces. In a 256-wide source, a piece at offsetX 128 and 64 wide spans 0.5
    // to 0.75 of spanU.
    const float left = offsetX / source.mWidth;
    const float right = (offsetX + piece.mWidth) / source.mWidth;
    const float top = offsetY / source.mHeight;
    const float bottom = (offsetY + piece.mHeight) / source.mHeight;
    const float us[4] = {left, left, right, right};
    const float vs[4] = {top, bottom, top, bottom};
    for (int i = 0; i < 4; ++i) {
        corners[i].u2 = second.u + second.spanU * us[i];
        corners[i].v2 = second.v + second.spanV * vs[i];
    }
}

// A corner colour of 0 falls back to the draw colour. The offsets are added directly, with no
// matrix and no half-pixel shift.
Vertex TriangleCorner(const TriVertex& corner, uint32_t drawColor, float u, float v, float offsetX, float offsetY)
{
    return Vertex{corner.mX + offsetX, corner.mY + offsetY, 0, corner.mColor != 0 ? corner.mColor : drawColor, u, v};
}

// Used when the region fits one tile. Coordinates are scaled by the region's extent in tiles and
// mapped through tile 0, and the triangles go as lists of up to kTrianglesPerListDraw, refilling
// one vector per call.
void DrawTrianglesInOneTile(D3DInterface& renderer, TextureTileGrid& grid, const TriangleRecord* triangles,
                            int count, uint32_t color, float offsetX, float offsetY)
{
    platform::RenderDevice& device = *renderer.GetDevice();
    const TextureTile& tile = grid.Tiles()[0];
    renderer.CheckResult("SetTexture", device.SetTexture(0, tile.mTexture));
    std::vector<Vertex> vertices;
    vertices.reserve(size_t(std::min(count, kTrianglesPerListDraw)) * 3);
    for (int first = 0; first < count; first += kTrianglesPerListDraw) {
        const int inCall = std::min(kTrianglesPerListDraw, count - first);
        vertices.clear();
        for (int t = first; t < first + inCall; ++t)
            for (const TriVertex& corner : triangles[t].mVertices)
                vertices.push_back(TriangleCorner(corner, color, tile.TextureU(corner.mU * grid.RegionInTilesX()),
                                                  tile.TextureV(corner.mV * grid.RegionInTilesY()), offsetX, offsetY));
        renderer.CheckResult("DrawPrimitive (TriList)",
                             device.Draw(PrimitiveType::TriangleList, inCall, VertexSpan(vertices.data(), inCall * 3)));
    }
}

// Draws the triangle once with each tile its coordinates overlap; the
// clamping samplers cut it at each tile's edge.
void DrawTriangleAcrossTiles(D3DInterface& renderer, TextureTileGrid& grid, const TriangleRecord& triangle,
                             uint32_t color, float offsetX, float offsetY)
{
    // Coordinates in tile units: the triangle's coordinates times the region's extent in tiles. A
    // u of 0.6 over 2.5 tiles becomes 1.5, inside column 1.
    float us[3], vs[3];
    for (int i = 0; i < 3; ++i) {
        us[i] = triangle.mVertices[i].mU * grid.RegionInTilesX();
        vs[i] = triangle.mVertices[i].mV * grid.RegionInTilesY();
    }
    // Columns run from the floor of the smallest u to the ceiling of the largest, clamped to the
    // grid. A triangle with u from 0.2 to 1.5 visits columns 0 and 1.
    const int firstColumn = std::max(0, int(std::floor(*std::min_element(us, us + 3))));
    const int lastColumn = std::min(grid.Columns(), int(std::ceil(*std::max_element(us, us + 3))));
    const int firstRow = std::max(0, int(std::floor(*std::min_element(vs, vs + 3))));
    const int lastRow = std::min(grid.Rows(), int(std::ceil(*std::max_element(vs, vs + 3))));
    platform::RenderDevice& device = *renderer.GetDevice();
    const TextureTile& first = grid.Tiles()[0];
    for (int row = firstRow; row < lastRow; ++row) {
        for (int column = firstColumn; column < lastColumn; ++column) {
            // Tiles are stored row by row.
            const TextureTile& tile = grid.Tiles()[size_t(row) * grid.Columns() + column];
            // Tile units count full first-tile widths, so a smaller last column or row is rescaled
            // by the first tile's size over its own. With 256-wide tiles and a last tile 64 wide,
            // a local 0.25 becomes 1.0, that tile's right edge.
            const float scaleU = column == grid.Columns() - 1 ? float(first.mWidth) / tile.mWidth : 1.0f;
            const float scaleV = row == grid.Rows() - 1 ? float(first.mHeight) / tile.mHeight : 1.0f;
            Vertex corners[3];
            for (int i = 0; i < 3; ++i)
                corners[i] = TriangleCorner(triangle.mVertices[i], color, tile.TextureU((us[i] - column) * scaleU),
                                            tile.TextureV((vs[i] - row) * scaleV), offsetX, offsetY);
            // A failed SetTexture skips only this tile; the other tiles are still drawn.
            if (renderer.CheckResult("SetTexture gTexture", device.SetTexture(0, tile.mTexture)))
                continue;
            // One triangle from three vertices.
            renderer.CheckResult("DrawPrimitive (Tri) 4",
                                 device.Draw(PrimitiveType::TriangleFan, 1, VertexSpan(corners, 3)));
        }
    }
}

} // namespace

// Places the source's top-left at (x, y) with no transform, passing skipTransparent through.
void DrawTilesAt(D3DInterface& renderer, TextureTileGrid& grid, const FloatRect& source, float x, float y,
                 const Color& color, bool skipTransparent)
{
    DrawPlaced(renderer, grid, source, PlainPlacement(x, y), color, skipTransparent, "DrawPrimitive (Tri)");
}

// Matrix draws never skip transparent parts.
void DrawTilesMatrix(D3DInterface& renderer, TextureTileGrid& grid, const FloatRect& source, const Matrix4& matrix,
                     float x, float y, bool centred, const Color& color)
{
    DrawPlaced(renderer, grid, source, MatrixPlacement(matrix, source, centred, x, y), color, false,
               "DrawPrimitive (Tri) 3");
}

// Binds the second texture on stage 1, then draws each piece as its own strip without gathering.
// Nothing is drawn, and stage 1 is left as it was, when no second texture covers secondSource.
void DrawTilesWithSecondTexture(D3DInterface& renderer, TextureTileGrid& grid, const FloatRect& source, float x,
                                float y, TextureTileGrid& second, const FloatRect& secondSource, const Color& color)
{
    if (grid.IsSingleFrame()) {
        const FloatPoint celPoint{source.mX, source.mY};
        grid.CreateTextureTiles(&celPoint);
    }
    const SecondTexture secondTexture = FindSecondTexture(second, secondSource);
    if (secondTexture.texture == 0)
        return;
    platform::RenderDevice& device = *renderer.GetDevice();
    renderer.CheckResult("SetTexture", device.SetTexture(1, secondTexture.texture));
    const uint32_t deviceColor = Color::ToD3DColor(color);
    const Placement placement = PlainPlacement(x, y);
    // Every piece is drawn whole; transparent parts are not skipped here.
    grid.ForEachPiece(source, [&](const TilePiece& piece, float offsetX, float offsetY) {
        Vertex2 corners[4];
        MaskedCorners(placement, source, offsetX, offsetY, piece, deviceColor, secondTexture, corners);
        if (renderer.CheckResult("SetTexture gTexture", device.SetTexture(0, piece.mTexture)))
            return;
        renderer.CheckResult("DrawPrimitive (Tri) 1", device.Draw(PrimitiveType::TriangleStrip, 2, VertexSpan(corners, 4)));
    });
    // Unbinds stage 1 so later draws do not sample the second texture.
    device.SetTexture(1, 0);
}

// Gathers every record into the per-tile lists before drawing, so each tile's texture is set once
// for the whole batch. Records that are not plain are always centred on the matrix.
void DrawTilesBatch(D3DInterface& renderer, TextureTileGrid& grid, const std::vector<ImageRecord>& records,
                    bool skipTransparent)
{
    ResetTileLists(gBatchVertices, grid.Tiles().size());
    for (const ImageRecord& record : records) {
        const Placement placement = record.mPlain
                                        ? PlainPlacement(record.mX, record.mY)
                                        : MatrixPlacement(record.mMatrix, record.mSource, true, record.mX, record.mY);
        GatherQuads(grid, record.mSource, placement, Color::ToD3DColor(record.mColor), skipTransparent);
    }
    DrawGatheredQuads(renderer, grid, "DrawIndexedPrimitiveUP");
}

// Accepts only a second grid of exactly one tile. Its texture stays bound on stage 1 for every
// record, and each record finds its own second coordinates within it.
void DrawTilesBatchWithSecondTile(D3DInterface& renderer, TextureTileGrid& grid, TextureTileGrid& second,
                                  const std::vector<MaskedRecord>& records)
{
    if (second.Tiles().size() != 1)
        return;
    platform::RenderDevice& device = *renderer.GetDevice();
    renderer.CheckResult("SetTexture", device.SetTexture(1, second.Tiles()[0].mTexture));
    ResetTileLists(gMaskedVertices, grid.Tiles().size());
    for (const MaskedRecord& record : records) {
        const uint32_t color = Color::ToD3DColor(record.mColor);
        const SecondTexture secondTexture = FindSecondTexture(second, record.mSecondSource);
        const Placement placement = PlainPlacement(record.mX, record.mY);
        grid.ForEachPiece(record.mSource, [&](const TilePiece& piece, float offsetX, float offsetY) {
            Vertex2 corners[4];
            MaskedCorners(placement, record.mSource, offsetX, offsetY, piece, color, secondTexture, corners);
            // Corners are kept per tile and drawn only after all records are gathered.
            gMaskedVertices[piece.mIndex].insert(gMaskedVertices[piece.mIndex].end(), corners, corners + 4);
        });
    }
    for (size_t tile = 0; tile < grid.Tiles().size(); ++tile)
        DrawQuadChunks(renderer, grid.Tiles()[tile].mTexture, gMaskedVertices[tile], "DrawIndexedPrimitiveUP");
    device.SetTexture(1, 0);
}

// Draws nothing for a non-positive count or a grid without tiles. When the region spans at most
// one tile each way, all triangles go through the list path; otherwise each triangle is drawn once
// for every tile it overlaps.
void DrawTilesTriangles(D3DInterface& renderer, TextureTileGrid& grid, const TriangleRecord* triangles, int count,
                        const Color& color, float offsetX, float offsetY)
{
    if (count <= 0 || grid.Tiles().empty())
        return;
    const uint32_t deviceColor = Color::ToD3DColor(color);
    if (grid.RegionInTilesX() <= 1 && grid.RegionInTilesY() <= 1) {
        DrawTrianglesInOneTile(renderer, grid, triangles, count, deviceColor, offsetX, offsetY);
        return;
    }
    for (int t = 0; t < count; ++t)
        DrawTriangleAcrossTiles(renderer, grid, triangles[t], deviceColor, offsetX, offsetY);
}

namespace {

// Linear interpolation of position; w is set to 1.
Vector4 Lerp(const Vector4& a, const Vector4& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, 1};
}

// Indices of rows first .. last - 1 of mesh cells, counted from the first
// row's vertices.
void MeshBandIndices(int columns, int firstRow, int lastRow, std::vector<uint16_t>& indices)
{
    indices.clear();
    for (int row = firstRow; row < lastRow; ++row)
        for (int column = 0; column < columns; ++column) {
            const int topLeft = (row - firstRow) * (columns + 1) + column;
            const int bottomLeft = topLeft + columns + 1;
            for (int corner : {topLeft, bottomLeft, topLeft + 1, topLeft + 1, bottomLeft, bottomLeft + 1})
                indices.push_back(uint16_t(corner));
        }
}

} // namespace

void DrawTilesMesh(D3DInterface& renderer, TextureTileGrid& grid, const FloatRect& source, const Matrix4& matrix,
                   int columns, int rows, float x, float y, const Color& color)
{
    // The number of vertices that 16-bit indices can reach.
    constexpr int kMaxVertices = 65536;
    // The whole mesh is built at once: a bound on its vertices keeps a
    // huge count of rows from exhausting memory.
    constexpr std::int64_t kMaxMeshVertices = 1 << 20;
    // Rejects empty meshes, column counts too large for a band to hold two rows of vertices, and
    // meshes above kMaxMeshVertices. The 64-bit product cannot overflow.
    if (columns <= 0 || rows <= 0 || columns >= kMaxVertices / 2 ||
        (std::int64_t(columns) + 1) * (std::int64_t(rows) + 1) > kMaxMeshVertices)
        return;
    if (grid.IsSingleFrame()) {
        const FloatPoint celPoint{source.mX, source.mY};
        grid.CreateTextureTiles(&celPoint);
    }
    // The mesh spans only the piece TileAt returns for the source, at that piece's size. A texture
    // of 0 means no piece was found, and nothing is drawn.
    const TilePiece piece = grid.TileAt(source.mX, source.mY, source.mWidth, source.mHeight);
    if (piece.mTexture == 0)
        return;
    const Placement placement = MatrixPlacement(matrix, source, true, x, y);
    // Only the four corners go through the centred matrix placement. Inner vertices are
    // interpolated between them, so the mesh stays a flat grid over the transformed quad.
    const Vector4 topLeft = PlaceCorner(placement, 0, 0);
    const Vector4 topRight = PlaceCorner(placement, piece.mWidth, 0);
    const Vector4 bottomLeft = PlaceCorner(placement, 0, piece.mHeight);
    const Vector4 bottomRight = PlaceCorner(placement, piece.mWidth, piece.mHeight);
    const uint32_t deviceColor = Color::ToD3DColor(color);
    gMeshVertices.clear();
    for (int row = 0; row <= rows; ++row) {
        // Every vertex takes topLeft's depth. Texture coordinates use the same s and t as the
        // position, spread across the piece.
        const float t = float(row) / rows;
        const Vector4 left = Lerp(topLeft, bottomLeft, t);
        const Vector4 right = Lerp(topRight, bottomRight, t);
        for (int column = 0; column <= columns; ++column) {
            const float s = float(column) / columns;
            const Vector4 p = Lerp(left, right, s);
            gMeshVertices.push_back(Vertex{p.x, p.y, topLeft.z, deviceColor, piece.mU0 + (piece.mU1 - piece.mU0) * s,
                                           piece.mV0 + (piece.mV1 - piece.mV0) * t});
        }
    }
    platform::RenderDevice& device = *renderer.GetDevice();
    renderer.CheckResult("SetTexture", device.SetTexture(0, piece.mTexture));
    // Bands of rows whose vertices 16-bit indices can reach.
    const int rowsPerBand = kMaxVertices / (columns + 1) - 1;
    for (int firstRow = 0; firstRow < rows; firstRow += rowsPerBand) {
        const int lastRow = std::min(rows, firstRow + rowsPerBand);
        MeshBandIndices(columns, firstRow, lastRow, gMeshIndices);
        // The span starts at the band's first row, which MeshBandIndices counts as index 0.
        const size_t firstVertex = size_t(firstRow) * (columns + 1);
        const int vertexCount = (lastRow - firstRow + 1) * (columns + 1);
        renderer.CheckResult("DrawIndexedPrimitiveUP",
                             device.DrawIndexed((lastRow - firstRow) * columns * 2, gMeshIndices.data(),
                                                VertexSpan(&gMeshVertices[firstVertex], vertexCount)));
    }
}

// Swapping with empty vectors frees capacity, which clear would keep. The swap runs under a
// RendererLock because draws that hold the device lock share these arrays. The quad index table is
// kept.
void FreeScratchVertexBuffers(D3DInterface& renderer)
{
    RendererLock lock(renderer);
    std::vector<std::vector<Vertex>>().swap(gBatchVertices);
    std::vector<std::vector<Vertex2>>().swap(gMaskedVertices);
    std::vector<Vertex>().swap(gMeshVertices);
    std::vector<uint16_t>().swap(gMeshIndices);
}
