/*
 * Implements Graphics, a drawing context that adds its translation to each coordinate, clips to
 * its clip rectangle and passes each draw to its destination ImageInterface together with the
 * DrawState. While batching is on, image draws are instead recorded into mBatch, already cut to
 * the clip where that is possible, and FlushDeferred sends them out together. FlushDeferred has to
 * run before batching, the effect, layer mode or the destination changes, so that records reach
 * the target and state they were made for. Layer mode redirects drawing into a pooled image, drawn
 * additively, and draws that image back onto the saved destination when it ends. The overlay
 * shader draws copy destination pixels into scratch images and composite through
 * gOverlayShaderEffect.
 */
#include "graphics/Graphics.h"

#include "graphics/D3DInterface.h"
#include "graphics/GraphicsImagePool.h"
#include "graphics/Image.h"

#include <cmath>
#include <utility>

// Used as the destination when the constructor is given null, so the constructor never stores a
// null destination.
ImageInterface gEmptyImageInterface;
// Both overlay shader draws return without drawing while this is null.
ShaderEffectBase* gOverlayShaderEffect = nullptr;

namespace {

FloatRect WholeImage(const ImageInterface& image)
{
    return FloatRect(0, 0, float(image.GetWidth()), float(image.GetHeight()));
}

// What is left of a draw of `source` at (x, y) inside the clip: where it
// lands and which part of the source that is.
struct VisiblePart {
    bool mWhole = false;   // nothing was cut away
    bool mEmpty = false;   // nothing is left
    float mX = 0;
    float mY = 0;
    FloatRect mSource;
};

// Example: x = -5, y = 20, source (0, 0, 32, 32), clip (0, 0, 100, 30). The visible part is (0,
// 20, 27, 10), so it lands at (0, 20) and takes source (5, 0, 27, 10). Apart rectangles intersect
// to (0, 0, 0, 0) and touching ones to a zero-size strip; both set mEmpty.
VisiblePart CutToClip(float x, float y, const FloatRect& source, const FloatRect& clip)
{
    const FloatRect drawn(x, y, source.mWidth, source.mHeight);
    const FloatRect visible = FloatRect::Intersection(drawn, clip);
    VisiblePart part;
    // This is an exact float comparison, so any cut, however small, makes the part not whole.
    part.mWhole = visible.mWidth == drawn.mWidth && visible.mHeight == drawn.mHeight;
    part.mEmpty = visible.mWidth == 0 || visible.mHeight == 0;
    part.mX = visible.mX;
    part.mY = visible.mY;
    part.mSource = FloatRect(source.mX + visible.mX - x, source.mY + visible.mY - y, visible.mWidth, visible.mHeight);
    return part;
}

// The second source cut in the same proportion as the first.
FloatRect CutInProportion(const FloatRect& second, const FloatRect& source, const FloatRect& cutSource)
{
    // Example: second (0, 0, 16, 16) for source (0, 0, 32, 32), cut to (8, 0, 24, 32), scales by
    // 0.5 to (4, 0, 12, 16). The one caller passes only a cut part that is not empty, so the
    // source sizes it divides by are not zero.
    const float scaleX = second.mWidth / source.mWidth;
    const float scaleY = second.mHeight / source.mHeight;
    return FloatRect(second.mX + (cutSource.mX - source.mX) * scaleX, second.mY + (cutSource.mY - source.mY) * scaleY,
                     cutSource.mWidth * scaleX, cutSource.mHeight * scaleY);
}

// A matrix that keeps z apart from x and y, so corners stay where a flat
// test finds them.
bool IsFlat(const Matrix4& matrix)
{
    const float* m = matrix.mElements;
    return m[2] == 0 && m[6] == 0 && m[14] == 0 && m[8] == 0 && m[9] == 0 && m[11] == 0 && m[10] == 1;
}

// Moves an end point along the line until its `along` coordinate is `limit`.
void MoveEndPoint(float& along, float& across, float otherAlong, float otherAcross, float limit)
{
    // This is linear interpolation. From (along 0, across 0) towards (10, 20) with limit 5, across
    // becomes 0 + 20 * 5 / 10 = 10. ClipAxis calls it only when one end is outside the range and
    // the other is not, so the two along values differ and the divisor is not zero.
    across += (otherAcross - across) * (limit - along) / (otherAlong - along);
    along = limit;
}

// Cuts the line to low <= along < high on one axis; false when nothing is left.
bool ClipAxis(float& a1, float& b1, float& a2, float& b2, float low, float high)
{
    // Ordering the ends by along lets one test per side decide. Both coordinates swap so that each
    // point stays whole. The ends may come back in the opposite order to the caller's.
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    if (a2 < low || a1 >= high)
        return false;
    if (a1 < low)
        MoveEndPoint(a1, b1, a2, b2, low);
    // The high edge lies outside the clip, so an end at or past it moves to high - 1. With a clip
    // from 0 to 100, a line ending at x = 150 ends at x = 99.
    if (a2 >= high)
        MoveEndPoint(a2, b2, a1, b1, high - 1);
    return true;
}

} // namespace

Graphics::Graphics(ImageInterface* destination) : mDestination(destination ? destination : &gEmptyImageInterface)
{
    // The clip starts as the whole destination.
    mState.mClipRect = DestinationBounds();
}

// mBatch and mLayerImage are not copied, so the copy starts with nothing held back. A copy made in
// layer mode draws into the same layer image, but since it owns none, it only restores the saved
// destination when its layer ends.
Graphics::Graphics(const Graphics& other)
    : mState(other.mState), mDestination(other.mDestination), mLayerSavedDestination(other.mLayerSavedDestination)
{
}

Graphics::~Graphics()
{
    // Held draws go out to the current destination first, so in layer mode they land in the layer
    // before it is drawn back.
    FlushDeferred();
    if (mState.mLayerMode)
        SetLayerMode(false);
}

FloatRect Graphics::DestinationBounds() const
{
    return WholeImage(*mDestination);
}

Image* Graphics::DestinationImage() const
{
    // Null when the destination is not an Image; layers then get no image, and the shader draws
    // return.
    return dynamic_cast<Image*>(mDestination);
}

void Graphics::CopyState(const GraphicsState& source)
{
    // Flushing depends on mState.mBatching, so it must happen before mState is overwritten by a
    // state that is not batching.
    if (mState.mBatching && !source.mBatching)
        FlushDeferred();
    // SetLayerMode switches destinations and sets the draw mode, but the assignment that follows
    // replaces that draw mode with the source's.
    if (mState.mLayerMode != source.mLayerMode)
        SetLayerMode(source.mLayerMode);
    mState = source;
}

void Graphics::MultiplyTint(const Color& color)
{
    // The first tint is stored premultiplied; later ones are multiplied into it.
    if (mState.mHasTint) {
        mState.mTint = Color::Multiply(mState.mTint, color);
        return;
    }
    mState.mTint = Color::ToPremultiplied(color);
    mState.mHasTint = true;
}

Color Graphics::GetEffectiveColor(const Color& color) const
{
    return mState.mHasTint ? Color::Multiply(color, mState.mTint) : color;
}

Color Graphics::ImageColor() const
{
    // Images draw with white, tinted, unless colorizing is on, in which case they also take the
    // current colour.
    return GetEffectiveColor(mState.mColorizeImages ? mState.mColor : gColorWhite);
}

void Graphics::SetDrawMode(int drawMode)
{
    // Ignored in layer mode, so draws into the layer stay additive until EndLayer restores normal.
    if (!mState.mLayerMode)
        mState.mDrawState.mDrawMode = drawMode;
}

void Graphics::SetShaderEffect(ShaderEffectBase* effect)
{
    // Flush is handed the DrawState current at that moment, so draws recorded under the old effect
    // go out before the effect changes.
    if (effect != mState.mDrawState.mEffect)
        FlushDeferred();
    mState.mDrawState.mEffect = effect;
}

void Graphics::MultiplyMatrix(const Matrix4& matrix)
{
    DrawState& state = mState.mDrawState;
    // The first matrix is stored as given; later ones are combined with it through
    // Matrix4::Multiply, written back in place.
    if (state.mHasMatrix) {
        Matrix4::Multiply(state.mMatrix, matrix, state.mMatrix);
        return;
    }
    state.mMatrix = matrix;
    state.mHasMatrix = true;
}

void Graphics::Translate(float dx, float dy)
{
    // The translation accumulates. It is added to coordinates at each draw, and clip rectangles
    // take the value it has when they are set.
    mState.mTranslateX += dx;
    mState.mTranslateY += dy;
}

void Graphics::ClipRect(float x, float y, int width, int height)
{
    const FloatRect rect(x + mState.mTranslateX, y + mState.mTranslateY, float(width), float(height));
    // This can only shrink the clip. Example: clip (0, 0, 100, 100), translation (10, 0) and
    // ClipRect(80, 0, 50, 50) give (90, 0, 10, 50).
    mState.mClipRect = FloatRect::Intersection(mState.mClipRect, rect);
}

void Graphics::ClipRect(const FloatRect& rect)
{
    ClipRect(rect.mX, rect.mY, int(rect.mWidth), int(rect.mHeight));
}

void Graphics::SetClipRect(float x, float y, int width, int height)
{
    const FloatRect rect(x + mState.mTranslateX, y + mState.mTranslateY, float(width), float(height));
    // Replaces the clip, even with a larger one, but never reaches beyond the destination.
    mState.mClipRect = FloatRect::Intersection(rect, DestinationBounds());
}

void Graphics::SetClipRect(const IntRect& rect)
{
    SetClipRect(float(rect.mX), float(rect.mY), rect.mWidth, rect.mHeight);
}

// --- batching and layers ---

void Graphics::SetBatching(bool on, int layerDelta)
{
    if (mState.mBatching && !on)
        FlushDeferred();
    // layerDelta adds to mBatchLayer whether or not batching changes.
    mState.mBatchLayer += layerDelta;
    mState.mBatching = on;
}

void Graphics::FlushDeferred()
{
    // Only acts while batching is on, which is why each place that turns batching off calls it
    // first.
    if (!mState.mBatching || mBatch.IsEmpty())
        return;
    mBatch.Flush(*mDestination, mState.mDrawState);
}

void Graphics::SetLayerMode(bool on)
{
    if (on == mState.mLayerMode)
        return;
    // What was held back belongs to the destination it was drawn for.
    FlushDeferred();
    if (on)
        BeginLayer();
    else
        EndLayer();
}

void Graphics::BeginLayer()
{
    mState.mLayerMode = true;
    // Draws into the layer add to it until EndLayer.
    mState.mDrawState.mDrawMode = kDrawModeAdditive;
    mLayerSavedDestination = mDestination;
    Image* target = DestinationImage();
    // With no Image target, layer mode is on and additive, but drawing stays on the same
    // destination and there is no layer image.
    if (!target)
        return;
    const int width = target->GetWidth();
    const int height = target->GetHeight();
    mLayerImage = TakeLayerImage(target->GetRenderer());
    // A pooled image at least as large as the target is cleared and reused, even if it is larger.
    if (mLayerImage->GetWidth() >= width && mLayerImage->GetHeight() >= height) {
        mLayerImage->Clear();
    } else {
        // A new image rather than a resize: a resized target would first read
        // its old surface back at the new size.
        mLayerImage = std::make_unique<Image>(target->GetRenderer(), true);
        mLayerImage->Create(width, height);
    }
    mDestination = mLayerImage.get();
}

void Graphics::EndLayer()
{
    mState.mLayerMode = false;
    mDestination = mLayerSavedDestination;
    mLayerSavedDestination = nullptr;
    mState.mDrawState.mDrawMode = kDrawModeNormal;
    if (!mLayerImage)
        return;
    // Only the part of the layer the size of the restored destination is drawn back, at (0, 0) and
    // in white. The default DrawState gives normal blending with no effect or matrix.
    mDestination->DrawImage(mLayerImage.get(), 0, 0, DestinationBounds(), gColorWhite, DrawState{});
    ReturnLayerImage(std::move(mLayerImage));
}

// --- shapes ---

void Graphics::FillRect(int x, int y, int width, int height)
{
    const FloatRect& clip = mState.mClipRect;
    // Clip and position are truncated toward zero: translation 0.7 with x = 3 gives 3.7, so the
    // fill starts at column 3. Apart rectangles reach the destination as (0, 0, 0, 0).
    const IntRect clipRect{int(clip.mX), int(clip.mY), int(clip.mWidth), int(clip.mHeight)};
    const IntRect rect{int(mState.mTranslateX + float(x)), int(mState.mTranslateY + float(y)), width, height};
    mDestination->FillRect(IntRect::Intersection(rect, clipRect), GetEffectiveColor(mState.mColor), mState.mDrawState);
}

void Graphics::FillRect(const IntRect& rect)
{
    FillRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void Graphics::DrawRect(int x, int y, int width, int height)
{
    // Right and bottom are the last pixels inside: x = 0 with width 4 gives lines ending at column
    // 3. Each corner is covered by two lines.
    const int right = x + width - 1;
    const int bottom = y + height - 1;
    DrawLine(x, y, right, y);
    DrawLine(x, bottom, right, bottom);
    DrawLine(x, y, x, bottom);
    DrawLine(right, y, right, bottom);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2)
{
    float fx1 = float(x1) + mState.mTranslateX;
    float fy1 = float(y1) + mState.mTranslateY;
    float fx2 = float(x2) + mState.mTranslateX;
    float fy2 = float(y2) + mState.mTranslateY;
    // Both ends are translated before clipping; a line wholly outside the clip draws nothing.
    if (!ClipLine(mState.mClipRect, fx1, fy1, fx2, fy2))
        return;
    mDestination->DrawLine(fx1, fy1, fx2, fy2, GetEffectiveColor(mState.mColor), mState.mDrawState);
}

bool Graphics::ClipLine(const FloatRect& clip, float& x1, float& y1, float& x2, float& y2)
{
    // The second call swaps roles and passes y as the coordinate along the clipped axis. It moves
    // the ends that the x pass has already clipped.
    return ClipAxis(x1, y1, x2, y2, clip.mX, clip.mX + clip.mWidth) &&
           ClipAxis(y1, x1, y2, x2, clip.mY, clip.mY + clip.mHeight);
}

// --- images ---

void Graphics::DrawImage(Image* image, int x, int y)
{
    DrawImageF(image, float(x), float(y), WholeImage(*image));
}

void Graphics::DrawImageRegion(Image* image, int x, int y, const IntRect& source)
{
    DrawImageF(image, float(x), float(y), FloatRect(source));
}

void Graphics::DrawImageF(Image* image, float x, float y, const IntRect& source)
{
    DrawImageF(image, x, y, FloatRect(source));
}

void Graphics::DrawImageF(Image* image, float x, float y, const FloatRect& source)
{
    x += mState.mTranslateX;
    y += mState.mTranslateY;
    // With batching on, the draw is recorded for later; otherwise it is drawn now, and the
    // destination cuts it to the clip.
    if (mState.mBatching)
        RecordImage(image, x, y, source);
    else
        mDestination->DrawImageClipped(image, x, y, source, mState.mClipRect, ImageColor(), mState.mDrawState);
}

void Graphics::RecordImage(Image* image, float x, float y, const FloatRect& source)
{
    ImageRecord record;
    record.mColor = ImageColor();
    const VisiblePart part = CutToClip(x, y, source, mState.mClipRect);
    // Under a matrix the clip says nothing about where the image lands.
    if (part.mWhole || mState.mDrawState.mHasMatrix) {
        record.mX = x;
        record.mY = y;
        record.mSource = source;
    } else if (part.mEmpty) {
        return;
    } else {
        record.mX = part.mX;
        record.mY = part.mY;
        record.mSource = part.mSource;
    }
    // Each record carries the batch layer and the draw mode current when it was made.
    mBatch.Add(mState.mBatchLayer, mState.mDrawState.mDrawMode, image, record);
}

void Graphics::DrawImageCel(Image* image, int x, int y, int cel)
{
    const int columns = image->GetColumns();
    // Cels count row by row: with 3 columns, cel 7 is column 1, row 2. This needs at least one
    // column. Negative cels and cels past the last row fail the bounds test in the overload.
    DrawImageCel(image, x, y, cel % columns, cel / columns);
}

void Graphics::DrawImageCel(Image* image, int x, int y, int column, int row)
{
    if (column < 0 || row < 0 || column >= image->GetColumns() || row >= image->GetRows())
        return;
    const int width = image->GetCelWidth();
    const int height = image->GetCelHeight();
    DrawImageRegion(image, x, y, IntRect{column * width, row * height, width, height});
}

void Graphics::DrawImageStretched(Image* image, int x, int y, int width, int height)
{
    DrawImageStretchedRegion(image, IntRect{x, y, width, height},
                             IntRect{0, 0, image->GetWidth(), image->GetHeight()});
}

void Graphics::DrawImageStretchedRegion(Image* image, const IntRect& destination, const IntRect& source)
{
    // Only the position is translated and truncated. The clip goes by pointer for the destination
    // to apply, and this draw is never batched.
    const IntRect placed{int(float(destination.mX) + mState.mTranslateX),
                         int(float(destination.mY) + mState.mTranslateY), destination.mWidth, destination.mHeight};
    mDestination->DrawImageStretched(image, placed, FloatRect(source), &mState.mClipRect, ImageColor(),
                                     mState.mDrawState);
}

bool Graphics::CanRecordMatrix(const Matrix4& matrix, const FloatRect& source, float x, float y) const
{
    // When the clip is the whole destination, clipping cuts nothing the destination would not, so
    // any matrix can be recorded.
    if (mState.mClipRect == DestinationBounds())
        return true;
    if (!IsFlat(matrix))
        return false;
    // Otherwise each corner of the source, centred on the origin, must land inside the clip after
    // the matrix, the offset and a half-pixel shift. A 32 by 32 source tests (±16, ±16).
    const float halfWidth = source.mWidth / 2;
    const float halfHeight = source.mHeight / 2;
    for (const float cornerX : {-halfWidth, halfWidth}) {
        for (const float cornerY : {-halfHeight, halfHeight}) {
            const Vector3 corner = matrix.TransformPoint(Vector3{cornerX, cornerY, 0});
            if (!mState.mClipRect.Contains(corner.x + x - 0.5f, corner.y + y - 0.5f))
                return false;
        }
    }
    return true;
}

void Graphics::DrawImageMatrix(Image* image, const Matrix4& matrix, const FloatRect& source, float x, float y)
{
    x += mState.mTranslateX;
    y += mState.mTranslateY;
    if (mState.mBatching) {
        if (CanRecordMatrix(matrix, source, x, y)) {
            ImageRecord record;
            // The record is drawn through its matrix, centred on the origin and then offset by (x,
            // y).
            record.mPlain = false;
            record.mX = x;
            record.mY = y;
            record.mSource = source;
            record.mColor = ImageColor();
            record.mMatrix = matrix;
            mBatch.Add(mState.mBatchLayer, mState.mDrawState.mDrawMode, image, record);
            return;
        }
        // Batched draws are not scissored, so this one must go out clipped, now.
        FlushDeferred();
    }
    mDestination->DrawImageMatrix(image, x, y, source, &mState.mClipRect, ImageColor(), mState.mDrawState, matrix);
}

void Graphics::DrawImageTransformed(Image* image, const GraphicsTransform& transform, float x, float y)
{
    DrawImageTransformedF(image, transform, WholeImage(*image), x, y);
}

void Graphics::DrawImageTransformedRegion(Image* image, const GraphicsTransform& transform, const IntRect& source,
                                          float x, float y)
{
    DrawImageTransformedF(image, transform, FloatRect(source), x, y);
}

void Graphics::DrawImageTransformedF(Image* image, const GraphicsTransform& transform, const FloatRect& source,
                                     float x, float y)
{
    // A plain transform only moves the image: the source is centred on (x + centre X, y + centre
    // Y). Centre (0, 0), a 32 by 16 source and (100, 50) put its corner at (84, 42).
    if (transform.mPlain)
        DrawImageF(image, x + transform.mCentreX - source.mWidth / 2, y + transform.mCentreY - source.mHeight / 2,
                   source);
    else
        DrawImageMatrix(image, transform.mMatrix, source, x, y);
}

void Graphics::DrawImageMesh(Image* image, const FloatRect& source, const GraphicsTransform& transform, int columns,
                             int rows, float x, float y)
{
    // Always drawn directly, never recorded. The translation is added to the position and the clip
    // is passed for the destination to apply.
    mDestination->DrawImageMesh(image, transform.mMatrix, source, columns, rows, &mState.mClipRect, ImageColor(),
                                mState.mDrawState, x + mState.mTranslateX, y + mState.mTranslateY);
}

void Graphics::DrawImageMesh(Image* image, const IntRect& source, const GraphicsTransform& transform, int columns,
                             int rows, float x, float y)
{
    DrawImageMesh(image, FloatRect(source), transform, columns, rows, x, y);
}

void Graphics::DrawImageWithSecondImage(Image* image, float x, float y, const FloatRect& source, Image* second,
                                        const FloatRect& secondSource)
{
    x += mState.mTranslateX;
    y += mState.mTranslateY;
    if (!mState.mBatching) {
        // Clipped like every other image draw, so batched and direct draws agree.
        mDestination->DrawImageWithSecondTextureClipped(image, x, y, source, second, secondSource, mState.mClipRect,
                                                        ImageColor(), mState.mDrawState);
        return;
    }
    const VisiblePart part = CutToClip(x, y, source, mState.mClipRect);
    if (part.mEmpty && !part.mWhole)
        return;
    MaskedRecord record;
    record.mColor = ImageColor();
    // A cut draw cuts the second source in the same proportion, so the mask stays aligned with the
    // visible part.
    record.mX = part.mWhole ? x : part.mX;
    record.mY = part.mWhole ? y : part.mY;
    record.mSource = part.mWhole ? source : part.mSource;
    record.mSecondSource = part.mWhole ? secondSource : CutInProportion(secondSource, source, part.mSource);
    mBatch.AddMasked(mState.mBatchLayer, mState.mDrawState.mDrawMode, image, second, record);
}

// --- overlay shader draws ---

void Graphics::CopyDestinationInto(Image& destination, Image& scratch, float x, float y)
{
    // Draws the destination opaquely into scratch, shifted by the truncated (x, y), so scratch
    // pixel (0, 0) holds destination pixel (int(x), int(y)). x = 40.7, y = 10 draws at (-40, -10).
    // The temporary context clips to the scratch's own size.
    Graphics copy(&scratch);
    copy.SetDrawMode(kDrawModeOpaque);
    copy.DrawImageF(&destination, float(-int(x)), float(-int(y)), WholeImage(destination));
}

void Graphics::DrawImageWithShader(Image* image, float x, float y, const FloatRect& source)
{
    Image* destination = DestinationImage();
    // Needs both an overlay effect and an Image destination to read pixels from; otherwise nothing
    // is drawn.
    if (!gOverlayShaderEffect || !destination)
        return;
    if (mState.mDrawState.mHasMatrix) {
        // Centred on the origin by the matrix draw, so it lands at (x, y) with this state's matrix on top.
        DrawImageWithShaderMatrix(image, GraphicsTransform{}, source, x + source.mWidth / 2, y + source.mHeight / 2);
        return;
    }
    // Both render-target switches happen under one hold of the lock.
    RendererLock lock(destination->GetRenderer());
    x += mState.mTranslateX;
    y += mState.mTranslateY;
    // Scratch slot 0, the size of the source, receives the background that the image will cover.
    Image& background =
        ShaderScratchImage(destination->GetRenderer(), 0, int(source.mWidth), int(source.mHeight));
    CopyDestinationInto(*destination, background, x, y);
    // Opaque with the overlay effect: the effect receives the image and the background as two
    // textures, and its output replaces the destination pixels.
    DrawState state = mState.mDrawState;
    state.mDrawMode = kDrawModeOpaque;
    state.mEffect = gOverlayShaderEffect;
    destination->DrawImageWithSecondTexture(image, x, y, source, &background,
                                            FloatRect(0, 0, source.mWidth, source.mHeight), ImageColor(), state);
}

void Graphics::DrawImageWithShaderMatrix(Image* image, const GraphicsTransform& transform, const FloatRect& source,
                                         float x, float y)
{
    Image* destination = DestinationImage();
    if (!gOverlayShaderEffect || !destination)
        return;
    RendererLock lock(destination->GetRenderer());
    // This works over the whole clip rectangle, with sizes truncated to whole pixels. The picture
    // and the background both use the clip's size.
    const FloatRect& clip = mState.mClipRect;
    const int width = int(clip.mWidth);
    const int height = int(clip.mHeight);
    const FloatRect area(0, 0, float(width), float(height));

    // Slot 0 holds the transformed image on a cleared image, so pixels the image does not cover
    // stay cleared.
    Image& picture = ShaderScratchImage(destination->GetRenderer(), 0, width, height);
    picture.Clear();
    {
        Graphics drawer(&picture);
        GraphicsState state = mState;
        // Batching and layer mode are off so the draw goes straight into picture. Opaque mode
        // makes its pixels replace the cleared ones.
        state.mBatching = false;
        state.mLayerMode = false;
        state.mDrawState.mDrawMode = kDrawModeOpaque;
        // The scratch image starts at the clip's corner: clip it in its own pixels.
        state.mClipRect = area;
        drawer.CopyState(state);
        drawer.DrawImageTransformedF(image, transform, source, x - clip.mX, y - clip.mY);
    }
    // Slot 1 is separate from slot 0 because the final draw reads both images at once. The drawer
    // above is destroyed before this copy.
    Image& background = ShaderScratchImage(destination->GetRenderer(), 1, width, height);
    CopyDestinationInto(*destination, background, clip.mX, clip.mY);
    // This is a fresh DrawState: the matrix was already applied when drawing into picture, so the
    // composite is a plain, opaque, clip-sized draw at the clip corner.
    DrawState state;
    state.mDrawMode = kDrawModeOpaque;
    state.mEffect = gOverlayShaderEffect;
    destination->DrawImageWithSecondTexture(&picture, clip.mX, clip.mY, area, &background, area, ImageColor(), state);
}
