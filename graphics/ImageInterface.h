/*
 * Declares the drawing surface base: virtual primitives for fills, lines, polygons and image
 * blits, plus a name, a size and a cel grid. Callers draw through the virtuals with a Color and a
 * DrawState. In the base only DrawRect and FillSpans do anything, and they work by calling
 * FillRect, so overriding FillRect is what makes them draw. Width and height are protected fields
 * with no setter, and the cel size is derived from them and from the row and column counts on each
 * call.
 */
#pragma once

#include "app/Matrix4.h"
#include "graphics/Color.h"
#include "graphics/DrawRecords.h"
#include "graphics/DrawState.h"
#include "graphics/Geometry.h"

#include <string>
#include <vector>

// Only pointers to Image appear below, so a forward declaration is enough.
class Image;

// Anything that can be drawn into. Clips are scissor rectangles in target
// pixels (null for none); source rectangles are in source-image pixels.
// The base draws outlines and spans through FillRect and ignores the rest.
class ImageInterface {
public:
    virtual ~ImageInterface() = default;

    virtual void FillPolygon(const int* points, int pointCount, const Color& color, const FloatRect* clip,
                             const DrawState& state, int offsetX, int offsetY);
    // The base body draws nothing, and DrawRect and FillSpans both route through it, so a subclass
    // must override it for either of them to have an effect.
    virtual void FillRect(const IntRect& rect, const Color& color, const DrawState& state);
    // Outline of one-pixel fills; its right and bottom sides lie on x + width and y + height.
    virtual void DrawRect(const IntRect& rect, const Color& color, const DrawState& state);
    virtual void ClearRect(const IntRect& rect);
    virtual void DrawLine(float x1, float y1, float x2, float y2, const Color& color, const DrawState& state);
    virtual void DrawPolyline(const std::vector<FloatPoint>& points, const FloatRect* clip, const Color& color,
                              const DrawState& state);
    virtual void DrawLineAA(float x1, float y1, float x2, float y2, const Color& color, const DrawState& state);
    // Spans are (x, y, width) triples, each filled one row high.
    virtual void FillSpans(const int* spans, int spanCount, const Color& color, const DrawState& state);
    // Each blit takes a source rectangle in the source image's pixels. A pointer clip may be null
    // for no clipping, while the Clipped variants take the clip by reference.
    virtual void DrawImage(Image* source, float x, float y, const FloatRect& sourceRect, const Color& color,
                           const DrawState& state);
    virtual void DrawImageClipped(Image* source, float x, float y, const FloatRect& sourceRect, const FloatRect& clip,
                                  const Color& color, const DrawState& state);
    virtual void DrawImageRotated(Image* source, float x, float y, const FloatRect& sourceRect, const FloatRect* clip,
                                  const Color& color, const DrawState& state, double angle, float centreX,
                                  float centreY);
    virtual void DrawImageStretched(Image* source, const IntRect& destination, const FloatRect& sourceRect,
                                    const FloatRect* clip, const Color& color, const DrawState& state);
    virtual void DrawImageMatrix(Image* source, float x, float y, const FloatRect& sourceRect, const FloatRect* clip,
                                 const Color& color, const DrawState& state, const Matrix4& matrix);
    virtual void DrawTriangles(Image* source, const TriangleRecord* triangles, int triangleCount,
                               const FloatRect* clip, const Color& color, const DrawState& state, float offsetX,
                               float offsetY);
    virtual void DrawImageMirror(Image* source, float x, float y, const FloatRect& sourceRect, const Color& color,
                                 const DrawState& state);
    virtual void DrawImageStretchedMirror(Image* source, const IntRect& destination, const FloatRect& sourceRect,
                                          const FloatRect* clip, const Color& color, const DrawState& state);
    virtual void DrawImageWithSecondTexture(Image* source, float x, float y, const FloatRect& sourceRect,
                                            Image* second, const FloatRect& secondRect, const Color& color,
                                            const DrawState& state);
    virtual void DrawImageWithSecondTextureClipped(Image* source, float x, float y, const FloatRect& sourceRect,
                                                   Image* second, const FloatRect& secondRect, const FloatRect& clip,
                                                   const Color& color, const DrawState& state);
    virtual void DrawImageBatch(Image* source, const std::vector<ImageRecord>& records, const DrawState& state);
    virtual void DrawImageBatchWithSecondTile(Image* source, Image* second, const std::vector<MaskedRecord>& records,
                                              const DrawState& state);
    virtual void DrawImageMesh(Image* source, const Matrix4& matrix, const FloatRect& sourceRect, int columns,
                               int rows, const FloatRect* clip, const Color& color, const DrawState& state, float x,
                               float y);

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetRows() const { return mRows; }
    int GetColumns() const { return mColumns; }
    void SetCelLayout(int rows, int columns);
    // Copies only the grid counts, through SetCelLayout, so the cel size still follows this
    // surface's own width and height.
    void CopyCelLayout(const ImageInterface& other) { SetCelLayout(other.mRows, other.mColumns); }
    // Integer division: a width of 100 in 3 columns gives cels 33 wide and leaves one column of
    // pixels in no cel.
    int GetCelWidth() const { return mWidth / mColumns; }
    int GetCelHeight() const { return mHeight / mRows; }
    IntRect GetCelRect(int cel) const;

protected:
    std::string mName;
    // These start at 0 and have no setter here, so until they are changed through protected access
    // every cel is 0 x 0.
    int mWidth = 0;
    int mHeight = 0;
    // SetCelLayout never stores less than 1, and the defaults of 1 make the whole surface one cel.
    int mRows = 1;
    int mColumns = 1;
};
