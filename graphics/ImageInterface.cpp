/*
 * Gives the drawing surface base its default behaviour. Each primitive that needs a real target
 * does nothing, while outlines and spans are built from FillRect calls, so a subclass that
 * overrides only FillRect gets both. The cel helpers split the surface into a grid of rows and
 * columns, and the cell size comes from integer division of the width and height.
 */
#include "graphics/ImageInterface.h"

#include <algorithm>

// Each of these bodies ignores its arguments and draws nothing, so a target that supports the
// operation must override it.
void ImageInterface::FillPolygon(const int*, int, const Color&, const FloatRect*, const DrawState&, int, int) {}
void ImageInterface::FillRect(const IntRect&, const Color&, const DrawState&) {}
void ImageInterface::ClearRect(const IntRect&) {}
void ImageInterface::DrawLine(float, float, float, float, const Color&, const DrawState&) {}
void ImageInterface::DrawPolyline(const std::vector<FloatPoint>&, const FloatRect*, const Color&, const DrawState&) {}
void ImageInterface::DrawLineAA(float, float, float, float, const Color&, const DrawState&) {}
void ImageInterface::DrawImage(Image*, float, float, const FloatRect&, const Color&, const DrawState&) {}
void ImageInterface::DrawImageClipped(Image*, float, float, const FloatRect&, const FloatRect&, const Color&,
                                      const DrawState&)
{
}
void ImageInterface::DrawImageRotated(Image*, float, float, const FloatRect&, const FloatRect*, const Color&,
                                      const DrawState&, double, float, float)
{
}
void ImageInterface::DrawImageStretched(Image*, const IntRect&, const FloatRect&, const FloatRect*, const Color&,
                                        const DrawState&)
{
}
void ImageInterface::DrawImageMatrix(Image*, float, float, const FloatRect&, const FloatRect*, const Color&,
                                     const DrawState&, const Matrix4&)
{
}
void ImageInterface::DrawTriangles(Image*, const TriangleRecord*, int, const FloatRect*, const Color&,
                                   const DrawState&, float, float)
{
}
void ImageInterface::DrawImageMirror(Image*, float, float, const FloatRect&, const Color&, const DrawState&) {}
void ImageInterface::DrawImageStretchedMirror(Image*, const IntRect&, const FloatRect&, const FloatRect*,
                                              const Color&, const DrawState&)
{
}
void ImageInterface::DrawImageWithSecondTexture(Image*, float, float, const FloatRect&, Image*, const FloatRect&,
                                                const Color&, const DrawState&)
{
}
void ImageInterface::DrawImageWithSecondTextureClipped(Image*, float, float, const FloatRect&, Image*,
                                                       const FloatRect&, const FloatRect&, const Color&,
                                                       const DrawState&)
{
}
void ImageInterface::DrawImageBatch(Image*, const std::vector<ImageRecord>&, const DrawState&) {}
void ImageInterface::DrawImageBatchWithSecondTile(Image*, Image*, const std::vector<MaskedRecord>&, const DrawState&)
{
}
void ImageInterface::DrawImageMesh(Image*, const Matrix4&, const FloatRect&, int, int, const FloatRect*, const Color&,
                                   const DrawState&, float, float)
{
}

// Draws four one-pixel fills: top and bottom rows width + 1 wide, then left and right columns
// height - 1 high between them, so no corner is filled twice. For (10, 20, 4, 3) the fills are
// (10,20,5,1), (10,23,5,1), (10,21,1,2) and (14,21,1,2), a 5 x 4 outline.
void ImageInterface::DrawRect(const IntRect& rect, const Color& color, const DrawState& state)
{
    const int x = rect.mX;
    const int y = rect.mY;
    const int w = rect.mWidth;
    const int h = rect.mHeight;
    FillRect({x, y, w + 1, 1}, color, state);
    FillRect({x, y + h, w + 1, 1}, color, state);
    FillRect({x, y + 1, 1, h - 1}, color, state);
    FillRect({x + w, y + 1, 1, h - 1}, color, state);
}

void ImageInterface::FillSpans(const int* spans, int spanCount, const Color& color, const DrawState& state)
{
    // spans holds 3 * spanCount ints, and span i is read from spans[3i], spans[3i + 1] and
    // spans[3i + 2].
    for (int i = 0; i < spanCount; ++i)
        FillRect({spans[3 * i], spans[3 * i + 1], spans[3 * i + 2], 1}, color, state);
}

void ImageInterface::SetCelLayout(int rows, int columns)
{
    // A cel count of 0 would divide the cel size by zero.
    mRows = std::max(1, rows);
    mColumns = std::max(1, columns);
}

IntRect ImageInterface::GetCelRect(int cel) const
{
    const int celWidth = GetCelWidth();
    const int celHeight = GetCelHeight();
    // Cels run left to right, then down. On a 64 x 32 surface with 2 rows and 4 columns each cel
    // is 16 x 16, and cel 5 gives (16, 16, 16, 16). Pixels left over by the division at the right
    // or bottom are in no cel, and a cel number at or past rows * columns lies below the surface.
    return {(cel % mColumns) * celWidth, (cel / mColumns) * celHeight, celWidth, celHeight};
}
