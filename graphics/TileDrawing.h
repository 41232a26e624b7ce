#pragma once

#include "app/Matrix4.h"
#include "graphics/Color.h"
#include "graphics/DrawRecords.h"
#include "graphics/Geometry.h"

#include <vector>

class D3DInterface;
class TextureTileGrid;

// The textured draws of an image's tiles. Each walks the source rectangle
// tile by tile and draws every piece with the tile's texture. The caller
// holds the device lock and has set the draw state.

// Quads of any path share one winding (top-left, bottom-left, top-right,
// then top-right, bottom-left, bottom-right), so back-face culling keeps or
// drops whole quads.
//
// Where the blend leaves the target as it is for a transparent black source,
// the caller may let plain and batched draws skip the parts of tiles known
// to hold only such texels.
void DrawTilesAt(D3DInterface& renderer, TextureTileGrid& grid, const FloatRect& source, float x, float y,
                 const Color& color, bool skipTransparent);
// Corners are taken in the source's own frame (centred on the origin when
// asked), transformed by the matrix and shifted by (x, y).
void DrawTilesMatrix(D3DInterface& renderer, TextureTileGrid& grid, const FloatRect& source, const Matrix4& matrix,
                     float x, float y, bool centred, const Color& color);
void DrawTilesWithSecondTexture(D3DInterface& renderer, TextureTileGrid& grid, const FloatRect& source, float x,
                                float y, TextureTileGrid& second, const FloatRect& secondSource, const Color& color);
// Batches are drawn with one indexed call per tile, split where 16-bit
// indices would run out.
void DrawTilesBatch(D3DInterface& renderer, TextureTileGrid& grid, const std::vector<ImageRecord>& records,
                    bool skipTransparent);
void DrawTilesBatchWithSecondTile(D3DInterface& renderer, TextureTileGrid& grid, TextureTileGrid& second,
                                  const std::vector<MaskedRecord>& records);
void DrawTilesTriangles(D3DInterface& renderer, TextureTileGrid& grid, const TriangleRecord* triangles, int count,
                        const Color& color, float offsetX, float offsetY);
void DrawTilesMesh(D3DInterface& renderer, TextureTileGrid& grid, const FloatRect& source, const Matrix4& matrix,
                   int columns, int rows, float x, float y, const Color& color);

// The largest number of quads one indexed call takes.
constexpr int kMaxQuadsPerIndexedDraw = 65536 / 4;

// Gives the shared scratch arrays of the batch and mesh draws back.
void FreeScratchVertexBuffers(D3DInterface& renderer);
