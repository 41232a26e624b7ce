// The drawing state and the draws of the renderer. Every operation runs with
// the device lock held by the Image that draws, into the current target.
#include "graphics/D3DInterface.h"

#include "graphics/Image.h"
#include "graphics/ShaderEffect.h"
#include "graphics/TextureTileGrid.h"
#include "graphics/TileDrawing.h"

#include <algorithm>
#include <cmath>

using platform::PrimitiveType;
using platform::Vertex;
using platform::VertexSpan;

namespace {

constexpr int kPolygonVerticesWithoutGrowth = 100;

// The device takes row vectors: the translation moves to the last row.
platform::DeviceMatrix Transposed(const Matrix4& matrix)
{
    // Copies row r, column c of the matrix into slot c*4+r, so the element at row 0, column 3
    // lands in m[12], the start of the last row.
    platform::DeviceMatrix result{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result.m[column * 4 + row] = matrix.mElements[row * 4 + column];
    return result;
}

// The device leaves a line's last pixel out, as the rasterisers' rule says;
// callers expect it drawn (outlines meet at their corners, a line of length
// 0 is one pixel). One step further along the major axis takes it in.
void TakeInLastPixel(const Vertex& from, Vertex& to)
{
    // Steps one unit along the longer axis, keeping the direction: from (0,0) to (10,3) the major
    // is 10, so the end moves to (11, 3.3).
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float major = std::max(std::abs(dx), std::abs(dy));
    // A zero-length line has no direction to follow, so it is stretched one pixel to the right to
    // cover its single pixel.
    if (major == 0) {
        to.x += 1;
        return;
    }
    to.x += dx / major;
    to.y += dy / major;
}

// Exact float comparison, so 7.0 is whole and 7.5 or 7.0001 is not.
bool IsWhole(float value)
{
    return value == std::floor(value);
}

// A 1:1 draw at (x, y) whose pixel centres fall on texel centres.
bool IsWholePixelCopy(float x, float y, const FloatRect& source)
{
    // Only the offset between destination and source matters: x 10 with source x 3 is whole (7), x
    // 10.5 is not.
    return IsWhole(x - source.mX) && IsWhole(y - source.mY);
}

platform::TextureFilter FilterFor(bool wholePixelCopy)
{
    return wholePixelCopy ? platform::TextureFilter::Point : platform::TextureFilter::Linear;
}

bool SameMatrix(const DrawState& a, const DrawState& b)
{
    // Matrices are compared only when both states carry one; two states without a matrix match
    // whatever their stored matrices hold.
    return a.mHasMatrix == b.mHasMatrix && (!a.mHasMatrix || a.mMatrix == b.mMatrix);
}


} // namespace

void D3DInterface::SetDrawState(const Image* image, const DrawState& state)
{
    // A normal draw of an image that is not premultiplied is sent to the device as straight alpha.
    int effectiveMode = state.mDrawMode;
    if (effectiveMode == kDrawModeNormal && image && !image->IsPremultiplied())
        effectiveMode = kDrawModeStraightAlpha;
    // The cache keeps the effective mode, so a substituted draw never takes this early return and
    // its state is applied again each time.
    if (effectiveMode == state.mDrawMode && mCachedState.SameAs(state))
        return;
    // The view transform is sent only when the matrix changed; a state without a matrix gets the
    // identity.
    if (!SameMatrix(mCachedState, state))
        mDevice->SetTransform(platform::TransformKind::View,
                              state.mHasMatrix ? Transposed(state.mMatrix) : platform::DeviceMatrix::Identity());
    mCachedState = state;
    // Storing the effective mode lets MaySkipTransparentTexels judge the mode the device really
    // applies.
    mCachedState.mDrawMode = effectiveMode;
    mDevice->SetDrawMode(effectiveMode);
    mDevice->SetCullBackFaces(state.mCull);
    // Without shaders mCurrentEffect is left as it was and no effect is applied or cleared.
    if (!gShadersAvailable)
        return;
    mCurrentEffect = state.mEffect;
    if (state.mEffect)
        state.mEffect->Apply(*mDevice);
    else
        ShaderEffect::ClearCurrent(*this);
}

void D3DInterface::SetScissor(const FloatRect* clip)
{
    // A clip covering the whole target clips nothing: on an 800x600 target, (0, 0, 800, 600) turns
    // the scissor off.
    if (clip && mCurrentRenderTarget &&
        *clip == FloatRect(0, 0, float(mCurrentRenderTarget->GetWidth()), float(mCurrentRenderTarget->GetHeight())))
        clip = nullptr;
    // Both checks spare device calls when the scissor is already in the asked state.
    if (!clip && !mScissorOn)
        return;
    if (clip && mScissorOn && *clip == mScissorRect)
        return;
    mScissorOn = clip != nullptr;
    mDevice->SetScissorEnabled(mScissorOn);
    if (!clip)
        return;
    mScissorRect = *clip;
    // The device rectangle is left, top, right, bottom, each truncated: clip (10.7, 5, 20, 20)
    // becomes 10, 5, 30, 25.
    mDevice->SetScissorRect(platform::DeviceRect{int(clip->mX), int(clip->mY), int(clip->mX + clip->mWidth),
                                                 int(clip->mY + clip->mHeight)});
}

bool D3DInterface::MaySkipTransparentTexels(bool wholePixelCopy) const
{
    // The blend leaves the target as it was for a transparent black source.
    // Only a copy at whole pixels is cut into parts unchanged: elsewhere the
    // parts' texture coordinates could round apart from the whole's.
    if (!mDrawShortcuts || !wholePixelCopy || mCachedState.mEffect)
        return false;
    // Any other mode, kDrawModeOpaque among them, gives false, so every texel is drawn.
    switch (mCachedState.mDrawMode) {
    case kDrawModeNormal:
    case kDrawModeAdditive:
    case kDrawModeSubtractive:
    case kDrawModeStraightAlpha:
        return true;
    default:
        return false;
    }
}

DrawState D3DInterface::NeededState(const Image& image, const FloatRect& source, const Color& color,
                                    const DrawState& state) const
{
    // An opaque source at full alpha blends over the target into itself: the
    // same pixels come out without blending, which costs less.
    const bool blendsOver = state.mDrawMode == kDrawModeNormal || state.mDrawMode == kDrawModeStraightAlpha;
    // The top byte of the device colour is alpha, so only a colour at full alpha over a source
    // rectangle the tiles report as opaque switches to the opaque mode.
    if (!mDrawShortcuts || !blendsOver || state.mEffect || (Color::ToD3DColor(color) >> 24) != 0xFF ||
        !image.GetTextureTiles()->IsOpaque(source))
        return state;
    DrawState opaque = state;
    opaque.mDrawMode = kDrawModeOpaque;
    return opaque;
}

// Order matters: the scene is opened first, then state, scissor and filter are applied; on failure
// nothing is touched and the caller draws nothing.
bool D3DInterface::BeginDraw(const Image* image, const DrawState& state, const FloatRect* clip,
                            platform::TextureFilter filter)
{
    if (!BeginSceneIfNeeded())
        return false;
    SetDrawState(image, state);
    SetScissor(clip);
    // Copies at whole pixels sample texel centres, where both filters give
    // the same colour; the nearest one costs far less on a software
    // rasteriser. The filter stays until a draw needs the other, so draws of
    // one kind in a row can reach the device together.
    if (image && filter != mFilter) {
        mFilter = filter;
        mDevice->SetSamplerState(0, filter, platform::TextureAddress::Clamp);
    }
    return true;
}

bool D3DInterface::BeginUntexturedDraw(const DrawState& state, const FloatRect* clip)
{
    if (!BeginDraw(nullptr, state, clip))
        return false;
    // Stage 0 is unbound so only the vertex colour reaches the target; CheckResult is true on
    // failure, hence the negation.
    return !CheckResult("SetTexture NULL", mDevice->SetTexture(0, 0));
}

// --- untextured primitives ---

void D3DInterface::DrawLineStrip(const std::vector<FloatPoint>& points, const FloatRect* clip, const Color& color,
                                 const DrawState& state)
{
    // A single point or none draws nothing.
    if (points.size() < 2 || !BeginUntexturedDraw(state, clip))
        return;
    const uint32_t deviceColor = Color::ToD3DColor(color);
    // The buffer only grows and is reused between calls; entries past points.size() are stale and
    // not drawn.
    mLineVertices.resize(std::max(mLineVertices.size(), points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        mLineVertices[i] = Vertex{points[i].mX, points[i].mY, 0, deviceColor, 0, 0};
    // Only the final segment is lengthened; inner joints are shared by the strip's segments.
    TakeInLastPixel(mLineVertices[points.size() - 2], mLineVertices[points.size() - 1]);
    // A strip of n points has n - 1 segments: three points give two.
    CheckResult("DrawPrimitive (Line)", mDevice->Draw(PrimitiveType::LineStrip, int(points.size()) - 1,
                                                      VertexSpan(mLineVertices.data(), int(points.size()))));
}

void D3DInterface::FillRect(const IntRect& rect, const Color& color, const DrawState& state)
{
    if (!BeginUntexturedDraw(state, nullptr))
        return;
    const uint32_t c = Color::ToD3DColor(color);
    // Edges sit half a pixel before integer coordinates: a rectangle at x 2, width 4, spans 1.5 to
    // 5.5.
    const float x0 = float(rect.mX) - 0.5f;
    const float y0 = float(rect.mY) - 0.5f;
    const float x1 = x0 + float(rect.mWidth);
    const float y1 = y0 + float(rect.mHeight);
    // Strip order top-left, bottom-left, top-right, bottom-right gives the two triangles of the
    // rectangle.
    const Vertex strip[4] = {{x0, y0, 0, c, 0, 0}, {x0, y1, 0, c, 0, 0}, {x1, y0, 0, c, 0, 0}, {x1, y1, 0, c, 0, 0}};
    CheckResult("DrawPrimitive (Rect)", mDevice->Draw(PrimitiveType::TriangleStrip, 2, VertexSpan(strip, 4)));
}

void D3DInterface::ClearRect(const IntRect& rect)
{
    // Only the scene is opened; draw state, scissor and texture are left as they are, and the area
    // is cleared to 0x00000000.
    if (!BeginSceneIfNeeded())
        return;
    // Width and height become the right and bottom edges.
    const platform::DeviceRect area{rect.mX, rect.mY, rect.mX + rect.mWidth, rect.mY + rect.mHeight};
    CheckResult("Clear Rect", mDevice->Clear(&area, 0x00000000));
}

void D3DInterface::FillPolygon(const int* points, int count, const FloatRect* clip, int offsetX, int offsetY,
                               const Color& color, const DrawState& state)
{
    // points holds interleaved x, y pairs, so 2 * count ints are read; fewer than three vertices
    // cannot form a triangle.
    if (count < 3 || !BeginUntexturedDraw(state, clip))
        return;
    const uint32_t deviceColor = Color::ToD3DColor(color);
    std::vector<Vertex> vertices;
    vertices.reserve(std::max(count, kPolygonVerticesWithoutGrowth));
    for (int i = 0; i < count; ++i)
        vertices.push_back(
            Vertex{float(points[2 * i] + offsetX), float(points[2 * i + 1] + offsetY), 0, deviceColor, 0, 0});
    // A fan of count vertices gives count - 2 triangles, all sharing the first vertex.
    CheckResult("DrawPrimitive (FillPoly)",
                mDevice->Draw(PrimitiveType::TriangleFan, count - 2, VertexSpan(vertices.data(), count)));
}

// --- textured draws ---

void D3DInterface::DrawImage(Image* image, float x, float y, const FloatRect& source, const Color& color,
                             const DrawState& state)
{
    // A state matrix moves the pixels, so such a draw never counts as a whole-pixel copy and gets
    // the linear filter.
    const bool wholePixelCopy = !state.mHasMatrix && IsWholePixelCopy(x, y, source);
    // NeededState may turn blending off for an opaque source, which BeginDraw then applies.
    if (!image->HasTextureTiles() ||
        !BeginDraw(image, NeededState(*image, source, color, state), nullptr, FilterFor(wholePixelCopy)))
        return;
    DrawTilesAt(*this, *image->GetTextureTiles(), source, x, y, color, MaySkipTransparentTexels(wholePixelCopy));
}

void D3DInterface::DrawThroughMatrix(Image* image, const Matrix4& matrix, const FloatRect& source, const Color& color,
                                     const DrawState& state, const FloatRect* clip, float x, float y, bool centred)
{
    // Transformed draws take the default linear filter and never skip transparent texels.
    if (!image->HasTextureTiles() || !BeginDraw(image, NeededState(*image, source, color, state), clip))
        return;
    DrawTilesMatrix(*this, *image->GetTextureTiles(), source, matrix, x, y, centred, color);
}

void D3DInterface::DrawImageMirror(Image* image, float x, float y, const FloatRect& source, const Color& color,
                                   const DrawState& state)
{
    // Taken in call order, with width 32 and x 100: source x 0 goes to -32, then 32, then 132;
    // source x 32 goes to 0, then 0, then 100, so the picture spans 100 to 132 flipped.
    Matrix4 matrix;
    matrix.Translate(-source.mWidth, 0, 0);
    matrix.Scale(-1, 1, 1);
    matrix.Translate(x, y, 0);
    DrawThroughMatrix(image, matrix, source, color, state, nullptr, 0, 0, false);
}

void D3DInterface::DrawImageStretched(Image* image, const FloatRect& destination, const FloatRect& source,
                                      const Color& color, const DrawState& state, const FloatRect* clip, bool mirror)
{
    // Destination 64 wide over a source 32 wide gives scale 2.
    const float scaleX = destination.mWidth / source.mWidth;
    const float scaleY = destination.mHeight / source.mHeight;
    Matrix4 matrix;
    if (mirror) {
        matrix.Translate(-source.mWidth, 0, 0);
        matrix.Scale(-scaleX, scaleY, 1);
    } else {
        matrix.Scale(scaleX, scaleY, 1);
    }
    matrix.Translate(destination.mX, destination.mY, 0);
    DrawThroughMatrix(image, matrix, source, color, state, clip, 0, 0, false);
}

void D3DInterface::DrawImageRotated(Image* image, float x, float y, const FloatRect& source, const Color& color,
                                    const DrawState& state, const FloatRect* clip, float centreX, float centreY,
                                    double angle)
{
    Matrix4 matrix;
    // The centre is relative to (x, y): the picture is moved so the centre is at the origin,
    // turned, then moved to x + centreX, y + centreY.
    matrix.Translate(-centreX, -centreY, 0);
    matrix.RotateZ(float(angle));
    matrix.Translate(x + centreX, y + centreY, 0);
    DrawThroughMatrix(image, matrix, source, color, state, clip, 0, 0, false);
}

void D3DInterface::DrawImageMatrix(Image* image, const Matrix4& matrix, const FloatRect& source, const Color& color,
                                   const DrawState& state, const FloatRect* clip, float x, float y, bool centred)
{
    DrawThroughMatrix(image, matrix, source, color, state, clip, x, y, centred);
}

void D3DInterface::DrawImageWithSecondTexture(Image* image, Image* second, float x, float y, const FloatRect& source,
                                              const FloatRect& secondSource, const Color& color,
                                              const DrawState& state)
{
    // The asked state is used as is, without the opaque shortcut, and with the linear filter.
    if (!image->HasTextureTiles() || !second->HasTextureTiles() || !BeginDraw(image, state, nullptr))
        return;
    DrawTilesWithSecondTexture(*this, *image->GetTextureTiles(), source, x, y, *second->GetTextureTiles(),
                               secondSource, color);
}

void D3DInterface::DrawImageBatch(Image* image, const std::vector<ImageRecord>& records, const DrawState& state)
{
    // Only when every record is plain and lands on whole pixels is the batch a copy; an empty
    // batch counts as one.
    const bool copies = !state.mHasMatrix && std::all_of(records.begin(), records.end(), [](const ImageRecord& r) {
        return r.mPlain && IsWholePixelCopy(r.mX, r.mY, r.mSource);
    });
    if (!image->HasTextureTiles() || !BeginDraw(image, state, nullptr, FilterFor(copies)))
        return;
    DrawTilesBatch(*this, *image->GetTextureTiles(), records, MaySkipTransparentTexels(copies));
}

void D3DInterface::DrawImageWithSecondTile(Image* image, Image* second, const std::vector<MaskedRecord>& records,
                                           const DrawState& state)
{
    // The second image must be exactly one tile; otherwise nothing is drawn.
    if (!image->HasTextureTiles() || !second->HasTextureTiles() ||
        second->GetTextureTiles()->Tiles().size() != 1 || !BeginDraw(image, state, nullptr))
        return;
    DrawTilesBatchWithSecondTile(*this, *image->GetTextureTiles(), *second->GetTextureTiles(), records);
}

void D3DInterface::DrawTriangles(Image* image, const TriangleRecord* triangles, int count, const Color& color,
                                 const DrawState& state, float offsetX, float offsetY)
{
    // Draws without an image's tiles do nothing, as in every textured draw here.
    if (!image->HasTextureTiles() || !BeginDraw(image, state, nullptr))
        return;
    DrawTilesTriangles(*this, *image->GetTextureTiles(), triangles, count, color, offsetX, offsetY);
}

void D3DInterface::DrawImageMesh(Image* image, const FloatRect* clip, const Matrix4& matrix, const FloatRect& source,
                                 const Color& color, const DrawState& state, int columns, int rows, float x, float y)
{
    if (!image->HasTextureTiles() || !BeginDraw(image, state, clip))
        return;
    // The mesh is laid out over the source rectangle with columns by rows cells and drawn through
    // the matrix at (x, y).
    DrawTilesMesh(*this, *image->GetTextureTiles(), source, matrix, columns, rows, x, y, color);
}
