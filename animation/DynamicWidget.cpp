/*
 * Draws, hit-tests and maps coordinates for the animated widget, and manages its image, mask,
 * clip, shader and the float properties scripts can name. BuildTransform rebuilds a cached matrix
 * from shear, pivot, scale and mirroring, rotation and depth only when mTransformDirty is set, and
 * marks the inverse stale; GetInverseMatrix then inverts it lazily and returns null for a
 * flattened transform. Drawing, pixel lookup and the coordinate mappings all read that cache, and
 * each adds the bob, sway and drift offsets from GetDisplacement on top of the position. With
 * mRecursiveTransform or mRecursiveColor, DrawTree applies the transform or tint to the graphics
 * state so children share it; otherwise Draw applies them to the picture alone. Mouse events are
 * forwarded to a ButtonListener, taken from the container when none was set.
 */
#include "animation/DynamicWidget.h"

#include "animation/PerlinNoise.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "graphics/ImageCopy.h"
#include "graphics/ShaderEffect.h"
#include "widgets/ClickOpacity.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <cmath>

namespace {

// The float fields scripts name, and whether writing one needs the
// transform rebuilt.
struct ScriptProperty {
    const char* mName;
    // A captureless lambda converts to this plain function pointer; it returns the address of the
    // field inside the given widget.
    float* (*mField)(DynamicWidget&);
    // True for the fields BuildTransform reads, so a caller writing one knows the cached matrix is
    // stale.
    bool mTransform;
};

// To add a property, add a row here and mark it true if BuildTransform reads the field; otherwise
// the cached matrix keeps showing the old value.
const ScriptProperty kScriptProperties[] = {
    {"x", [](DynamicWidget& w) { return &w.mX; }, false},
    {"y", [](DynamicWidget& w) { return &w.mY; }, false},
    {"z", [](DynamicWidget& w) { return &w.mZ; }, true},
    {"angle", [](DynamicWidget& w) { return &w.mAngle; }, true},
    {"scale-x", [](DynamicWidget& w) { return &w.mScaleX; }, true},
    {"scale-y", [](DynamicWidget& w) { return &w.mScaleY; }, true},
    {"opacity", [](DynamicWidget& w) { return &w.mOpacity; }, false},
    {"alpha", [](DynamicWidget& w) { return &w.mAlpha; }, false},
    {"frame-rate", [](DynamicWidget& w) { return &w.mFrames.mRate; }, false},
    {"mask-frame-rate", [](DynamicWidget& w) { return &w.mMaskFrames.mRate; }, false},
    {"abs-clip-x1", [](DynamicWidget& w) { return &w.mAbsClip.mX1; }, false},
    {"abs-clip-y1", [](DynamicWidget& w) { return &w.mAbsClip.mY1; }, false},
    {"abs-clip-x2", [](DynamicWidget& w) { return &w.mAbsClip.mX2; }, false},
    {"abs-clip-y2", [](DynamicWidget& w) { return &w.mAbsClip.mY2; }, false},
    {"rel-clip-x1", [](DynamicWidget& w) { return &w.mRelClip.mX1; }, false},
    {"rel-clip-y1", [](DynamicWidget& w) { return &w.mRelClip.mY1; }, false},
    {"rel-clip-x2", [](DynamicWidget& w) { return &w.mRelClip.mX2; }, false},
    {"rel-clip-y2", [](DynamicWidget& w) { return &w.mRelClip.mY2; }, false},
};

// Linear, exact and case-sensitive match; the first row with the name wins, and an unknown name
// gives null.
const ScriptProperty* FindScriptProperty(const std::string& name)
{
    for (const ScriptProperty& property : kScriptProperties) {
        if (name == property.mName)
            return &property;
    }
    return nullptr;
}

// sin(time / (period / pi)); a wave of period 0 stands still rather than
// dividing by zero.
float WaveSine(float time, float periodOverPi)
{
    // Example: periodOverPi = 100 / pi ≈ 31.83 gives 1 at time 50 and 0 again at time 100.
    return periodOverPi == 0 ? 0.0f : std::sin(time / periodOverPi);
}

// The transform is affine, so its linear 3 x 3 part decides whether it can
// be undone; a zero scale flattens the picture onto a line or a point.
bool IsInvertible(const Matrix4& m)
{
    // Computed in double so that near-zero scales are not lost to float cancellation; e[3], e[7]
    // and e[11] hold translation and do not affect invertibility.
    const float* e = m.mElements;
    const double determinant = double(e[0]) * (double(e[5]) * e[10] - double(e[6]) * e[9]) -
                               double(e[1]) * (double(e[4]) * e[10] - double(e[6]) * e[8]) +
                               double(e[2]) * (double(e[4]) * e[9] - double(e[5]) * e[8]);
    return std::fabs(determinant) > 1e-12;
}

// The premultiplied white of an opacity and an alpha.
Color FadeColor(float opacity, float alpha)
{
    // Example: opacity 0.5, alpha 1 gives shade and coverage 128; opacity 1, alpha 0.5 keeps shade
    // 255 with coverage 128, so alpha lowers coverage but not brightness. Opacity above 1 clamps
    // to 255.
    const int shade = std::clamp(int(opacity * 255 + 0.5f), 0, 255);
    const int coverage = std::clamp(int(alpha * opacity * 255 + 0.5f), 0, 255);
    return Color::FromRgbaPremultiplied(shade, shade, shade, coverage, true);
}

} // namespace

// Rows times columns of cels; 0 without an image, so Draw's frame check rejects every frame.
int DynamicWidget::CelCountOf(const Image* image)
{
    return image ? image->GetRows() * image->GetColumns() : 0;
}

DynamicWidget::DynamicWidget(int x, int y, Image* image, float opacity)
    : PassiveWidget(x, y, image, false), mBaseOpacity(std::fabs(opacity)), mOpacity(std::fabs(opacity))
{
}

// Only an image taken through AdoptImage or FitPictureToHeight is owned; shared or borrowed images
// are left alone.
DynamicWidget::~DynamicWidget()
{
    if (mOwnsImage)
        delete mImage;
}

// Example: an old 100 x 60 cel and a new 40 x 20 one give dx 30, dy 20, so the centres coincide.
// Integer division drops half a pixel on odd differences. Target and circle centre shift by the
// same amount, so running motions keep aiming at the same spot relative to the picture.
void DynamicWidget::SetImageCentered(Image* image)
{
    const int newWidth = image ? image->GetCelWidth() : 0;
    const int newHeight = image ? image->GetCelHeight() : 0;
    int dx = 0;
    int dy = 0;
    if (mImage) {
        dx = (mImage->GetCelWidth() - newWidth) / 2;
        dy = (mImage->GetCelHeight() - newHeight) / 2;
    }
    PlaceAt(mX + dx, mY + dy, mZ);
    mTargetX += dx;
    mTargetY += dy;
    mCircleCenterX += dx;
    mCircleCenterY += dy;
    ResizeWidget(mX, mY, newWidth, newHeight);
    // Comparing pointers keeps the image being set from being deleted when it is the owned one
    // already shown.
    if (mOwnsImage && mImage != image)
        delete mImage;
    mOwnsImage = false;
    // A kept shared image survives only if it is the one now shown.
    if (mKeptImage.get() != image)
        mKeptImage.reset();
    mImage = image;
    // Frame 0 always exists when the new image has any cel; without an image the frame still
    // resets, and Draw then draws nothing.
    if (mFrames.mFrame >= CelCount())
        mFrames.mFrame = 0;
    MarkDirty();
}

void DynamicWidget::AdoptImage(std::unique_ptr<Image> image)
{
    if (mOwnsImage && mImage != image.get())
        delete mImage;
    mImage = image.release();
    // A null image leaves the widget with no picture and nothing owned.
    mOwnsImage = mImage != nullptr;
    mKeptImage.reset();
    MarkDirty();
}

void DynamicWidget::FitPictureToHeight(int height)
{
    if (mImage == nullptr || height <= 0)
        return;
    // The argument is built from *mImage before AdoptImage runs, so an owned source is deleted
    // only after the fitted copy exists.
    AdoptImage(FitImageToHeight(*mImage, height));
    ResizeWidget(mX, mY, mWidth, height);
}

void DynamicWidget::SetMaskImage(std::shared_ptr<Image> mask)
{
    // The raw pointer is what drawing reads; the shared one keeps it alive, and a null mask clears
    // both.
    mMaskImage = mask.get();
    mKeptMask = std::move(mask);
    MarkDirty();
}

void DynamicWidget::SetClip(int x1, int y1, int x2, int y2, bool relative)
{
    ClipEdges& clip = relative ? mRelClip : mAbsClip;
    // Relative edges are stored as offsets from the current position: with mX 100, x1 = 120
    // becomes mRelClip.mX1 = 20.
    const float shiftX = relative ? mX : 0;
    const float shiftY = relative ? mY : 0;
    if (x1 != kLeaveUnchangedInt)
        clip.mX1 = x1 - shiftX;
    if (y1 != kLeaveUnchangedInt)
        clip.mY1 = y1 - shiftY;
    if (x2 != kLeaveUnchangedInt)
        clip.mX2 = x2 - shiftX;
    if (y2 != kLeaveUnchangedInt)
        clip.mY2 = y2 - shiftY;
}

ClipEdges DynamicWidget::IntersectClip(const ClipEdges& a, const ClipEdges& b)
{
    // An empty overlap becomes the all-zero rectangle, which Draw clips to nothing and Contains
    // rejects at every point.
    ClipEdges both{std::max(a.mX1, b.mX1), std::max(a.mY1, b.mY1), std::min(a.mX2, b.mX2), std::min(a.mY2, b.mY2)};
    if (both.mX2 - both.mX1 < 0 || both.mY2 - both.mY1 < 0)
        return ClipEdges{0, 0, 0, 0};
    return both;
}

ClipEdges DynamicWidget::GetLocalClip() const
{
    // Default edges of ±1e6 keep an unset clip effectively unlimited after this shift; an absolute
    // edge of 150 with mX 100 becomes 50.
    const ClipEdges absolute{mAbsClip.mX1 - mX, mAbsClip.mY1 - mY, mAbsClip.mX2 - mX, mAbsClip.mY2 - mY};
    return IntersectClip(absolute, mRelClip);
}

FloatPoint DynamicWidget::GetDisplacement() const
{
    FloatPoint d;
    if (mSwayX != 0 || mSwayY != 0) {
        const float s = WaveSine(mSwayTime, mSwayPeriod);
        d.mX += mSwayX * s;
        d.mY += mSwayY * std::fabs(s);   // a bounce: always up from the base
    }
    for (const BobWave& wave : mBobWaves) {
        // Waves with both amplitudes 0 stay in the list as placeholders for their index but add
        // nothing.
        if (wave.mAmplitudeX == 0 && wave.mAmplitudeY == 0)
            continue;
        const float s = WaveSine(wave.mTime, wave.mPeriodOverPi);
        d.mX += wave.mAmplitudeX * s;
        d.mY += wave.mAmplitudeY * s;
    }
    if (mDriftX != 0 || mDriftY != 0) {
        // Noise sampled at the drift phase moves both axes by the same factor, so the widget
        // wanders along one line.
        const float n = PerlinNoise1(mDriftPhase);
        d.mX += mDriftX * n;
        d.mY += mDriftY * n;
    }
    return d;
}

void DynamicWidget::SetTesselation(int columns, int rows)
{
    mTessCols = columns;
    mTessRows = rows;
    // A 1 x 1 (or empty) grid draws the ordinary way.
    mTesselated = columns > 1 || rows > 1;
}

void DynamicWidget::SetShader(ShaderEffect* effect)
{
    mShader = effect;
    // Rebinding on every call overwrites any earlier "Clock" constant with this widget's clock.
    BindShaderConstant("Clock", mClockEntry.GetHandle());
}

void DynamicWidget::SetOwnShader(std::unique_ptr<ShaderEffect> effect)
{
    // The raw pointer is taken before the move empties effect.
    SetShader(effect.get());
    // The effect drawn last goes once nothing points at it any more.
    mOwnShader = std::move(effect);
}

float* DynamicWidget::GetPropertyPtr(const std::string& name, bool* transformChanged)
{
    const ScriptProperty* property = FindScriptProperty(name);
    if (property == nullptr)
        return nullptr;
    // transformChanged may be null; BuildTransform rebuilds only when mTransformDirty is set, so
    // setting it after a write through the returned pointer is up to the caller.
    if (transformChanged)
        *transformChanged = property->mTransform;
    return property->mField(*this);
}

bool DynamicWidget::IsPropertyName(const std::string& name)
{
    return FindScriptProperty(name) != nullptr;
}

WidgetTransform& DynamicWidget::BuildTransform() const
{
    // Any change to shear, pivot, scale, mirroring, angle, axis or z must set mTransformDirty, or
    // this cached matrix stays in use.
    if (!mTransformDirty)
        return mTransform;
    mTransform.Reset();
    mTransformed = false;
    if (mShearX != 0 || mShearY != 0) {
        // x' = x + shearX (y - pivotY), y' = y + shearY (x - pivotX)
        float* e = mTransform.ForceMatrixMode().mMatrix.mElements;
        // Shear is written straight into a cleared matrix before the other steps compose onto it.
        // Example: shearX 0.5 with pivotY 10 maps (0, 30) to 0.5 * 30 - 5 = 10.
        e[1] = mShearX;
        e[4] = mShearY;
        e[3] = -mShearX * mShearPivotY;
        e[7] = -mShearY * mShearPivotX;
        mTransformed = true;
    }
    // mTransformed stays false when every step is the identity, letting drawing take the plain
    // path.
    const bool pivoted = mPivotX != 0 || mPivotY != 0 || mPivotZ != 0;
    if (pivoted) {
        mTransform.Translate(mPivotX, mPivotY, mPivotZ);
        mTransformed = true;
    }
    if (mMirrorX == -1 || mMirrorY == -1 || mScaleX != 1 || mScaleY != 1) {
        // Mirroring multiplies the scale: mirrorX -1 with scaleX 2 gives -2.
        mTransform.Scale(mScaleX * mMirrorX, mScaleY * mMirrorY);
        mTransformed = true;
    }
    if (mAngle != 0) {
        mTransform.RotateAxisDegrees(mAngle, mAxisX, mAxisY, mAxisZ);
        mTransformed = true;
    }
    if (pivoted)
        mTransform.Translate(-mPivotX, -mPivotY, -mPivotZ);
    if (mZ != 0) {
        mTransform.Translate(0, 0, mZ);
        mTransformed = true;
    }
    mTransformDirty = false;
    // Each rebuild makes the cached inverse stale.
    mInverseDirty = true;
    return mTransform;
}

const Matrix4* DynamicWidget::GetInverseMatrix() const
{
    // Built first so that a pending rebuild sets mInverseDirty before it is read.
    BuildTransform();
    if (mInverseDirty) {
        const Matrix4& matrix = mTransform.GetMatrix();
        mInverseValid = IsInvertible(matrix);
        if (mInverseValid)
            matrix.Inverse(mInverse);
        mInverseDirty = false;
    }
    return mInverseValid ? &mInverse : nullptr;
}

FloatPoint DynamicWidget::LocalToParent(float x, float y) const
{
    const FloatPoint d = GetDisplacement();
    if (!mRecursiveTransform)
        return WidgetContainer::LocalToParent(x + d.mX, y + d.mY);
    // The transform acts about the widget's centre. Example: scale 2, no pivot, width 100, mX 200:
    // local x 0 becomes -50, then -100, then lands at 150.
    const float halfWidth = mWidth * 0.5f;
    const float halfHeight = mHeight * 0.5f;
    const Vector3 q = BuildTransform().GetMatrix().TransformPoint(Vector3{x + d.mX - halfWidth, y + d.mY - halfHeight, 1});
    return FloatPoint{q.x + halfWidth + mX, q.y + halfHeight + mY};
}

FloatPoint DynamicWidget::ParentToLocal(float x, float y) const
{
    const FloatPoint d = GetDisplacement();
    const Matrix4* inverse = mRecursiveTransform ? GetInverseMatrix() : nullptr;
    // A flattened transform (zero scale) undoes nothing; the plain mapping
    // keeps the point finite.
    if (!inverse)
        return WidgetContainer::ParentToLocal(x - d.mX, y - d.mY);
    const float halfWidth = mWidth * 0.5f;
    const float halfHeight = mHeight * 0.5f;
    // The exact reverse of LocalToParent: displacement, position and half size come off before the
    // inverse, half size goes back on after.
    const Vector3 q = inverse->TransformPoint(Vector3{x - d.mX - halfWidth - mX, y - d.mY - halfHeight - mY, 1});
    return FloatPoint{q.x + halfWidth, q.y + halfHeight};
}

void DynamicWidget::Draw(Graphics* g)
{
    // A frame outside the image's cels has no picture to draw.
    if (!mImage || mOpacity == 0 || mFrames.mFrame < 0 || mFrames.mFrame >= CelCount())
        return;
    const ClipEdges clip = GetLocalClip();
    // Clip edges are local, so the rectangle is given in the widget's own coordinates.
    g->ClipRect(clip.mX1, clip.mY1, int(clip.mX2 - clip.mX1), int(clip.mY2 - clip.mY1));
    g->SetDrawMode(mDrawMode);
    g->SetBackFaceCulling(mCull);
    if (mShader) {
        for (const auto& [name, value] : mShaderConstants) {
            if (const float* location = value.Get())
                mShader->SetFloat(name, *location);
        }
        g->SetShaderEffect(mShader);
    }
    // Opacity dims the whole picture, alpha only its coverage; each whole
    // unit of opacity above 1 adds the picture once more, additively.
    float opacity = mOpacity;
    float alpha = mAlpha;
    for (;;) {
        if (!mRecursiveColor && !(opacity >= 1 && alpha >= 1)) {
            g->SetColor(FadeColor(std::min(opacity, 1.0f), alpha));
            g->SetColorizeImages(true);
        }
        DrawPicture(g);
        if (opacity <= 1)
            break;
        opacity -= 1;
        alpha = 0;
    }
}

void DynamicWidget::DrawPicture(Graphics* g)
{
    // The first matching case wins: a mask, then overlay mode, then a tessellation grid, then a
    // transform, then a plain cel. Under mRecursiveTransform DrawTree has already applied the
    // matrix, so the picture is not transformed again.
    const IntRect cel = mImage->GetCelRect(mFrames.mFrame);
    const float halfWidth = mWidth * 0.5f;
    const float halfHeight = mHeight * 0.5f;
    WidgetTransform& transform = BuildTransform();
    const bool throughTransform = mTransformed && !mRecursiveTransform;
    if (mMaskImage) {
        // An explicit mask rectangle takes precedence over the mask's current cel.
        const FloatRect maskRect = mUseMaskRect ? mMaskRect : FloatRect(mMaskImage->GetCelRect(mMaskFrames.mFrame));
        g->DrawImageWithSecondImage(mImage, 0, 0, FloatRect(cel), mMaskImage, maskRect);
    } else if (mDrawMode == kDrawModeOverlay) {
        if (throughTransform)
            g->DrawImageWithShaderMatrix(mImage, transform.ForDrawing(), FloatRect(cel), halfWidth, halfHeight);
        else
            g->DrawImageWithShader(mImage, 0, 0, FloatRect(cel));
    } else if (mTesselated) {
        g->DrawImageMesh(mImage, cel, transform.ForDrawing(), mTessCols, mTessRows, halfWidth, halfHeight);
    } else if (throughTransform) {
        g->DrawImageTransformedRegion(mImage, transform.ForDrawing(), cel, halfWidth, halfHeight);
    } else {
        g->DrawImageCel(mImage, 0, 0, mFrames.mFrame);
    }
}

void DynamicWidget::DrawTree(FlagsModRecord& record, Graphics* g)
{
    // The displacement moves the widget and its children alike.
    const FloatPoint d = GetDisplacement();
    g->Translate(d.mX, d.mY);
    if (mRecursiveTransform) {
        BuildTransform();
        if (mTransformed) {
            // The transform about the widget's centre on screen.
            const FloatPoint centre = LocalToAbsolute(mWidth * 0.5f, mHeight * 0.5f);
            Matrix4 matrix;
            matrix.Translate(-centre.mX, -centre.mY, 0);
            Matrix4::Multiply(matrix, mTransform.GetMatrix(), matrix);
            matrix.Translate(centre.mX, centre.mY, 0);
            g->MultiplyMatrix(matrix);
        }
    }
    if (mRecursiveColor)
        g->MultiplyTint(FadeColor(mOpacity, mAlpha));
    WidgetContainer::DrawTree(record, g);
}

bool DynamicWidget::PixelAt(float x, float y, int* pixelX, int* pixelY)
{
    BuildTransform();
    // Under a recursive transform the point was already undone by ParentToLocal; a non-invertible
    // matrix maps onto no pixel.
    if (mTransformed && !mRecursiveTransform) {
        const Matrix4* inverse = GetInverseMatrix();
        if (!inverse)
            return false;
        const float halfWidth = mWidth * 0.5f;
        const float halfHeight = mHeight * 0.5f;
        const Vector3 q = inverse->TransformPoint(Vector3{x - halfWidth, y - halfHeight, 1});
        x = q.x + halfWidth;
        y = q.y + halfHeight;
    }
    // Rounded down, so a point just left of or above the picture misses it.
    const IntRect cel = mImage->GetCelRect(mFrames.mFrame);
    *pixelX = int(std::floor(x)) + cel.mX;
    *pixelY = int(std::floor(y)) + cel.mY;
    const bool onCel = *pixelX >= cel.mX && *pixelX < cel.mX + cel.mWidth && *pixelY >= cel.mY &&
                       *pixelY < cel.mY + cel.mHeight;
    // A frame past the cels maps outside the image, where there are no pixels to read.
    return onCel && *pixelX < mImage->GetWidth() && *pixelY < mImage->GetHeight();
}

bool DynamicWidget::Contains(float x, float y)
{
    if (!mImage)
        return Widget::Contains(x, y);
    const ClipEdges clip = GetLocalClip();
    // The clip is tested first, so a clipped-away part never reports a hit.
    if (x < clip.mX1 || x >= clip.mX2 || y < clip.mY1 || y >= clip.mY2)
        return false;
    int pixelX = 0;
    int pixelY = 0;
    if (mFrames.mFrame < 0 || !PixelAt(x, y, &pixelX, &pixelY))
        return false;
    const uint32_t* bits = mImage->GetBits();
    // An image without readable pixels counts as hit wherever the cel is.
    if (!bits)
        return true;
    // The top byte of a 32-bit pixel is its alpha; it must exceed the threshold strictly.
    const int pixelAlpha = int(bits[pixelY * mImage->GetWidth() + pixelX] >> 24);
    return pixelAlpha > ClickOpacityThreshold();
}

bool DynamicWidget::Contains(int x, int y)
{
    // x and y are offsets from the position, made absolute here to compare with left and top.
    const int pointX = int(x + mX);
    const int pointY = int(y + mY);
    const FloatPoint d = GetDisplacement();
    int left, top, width, height;
    if (mAngle == 0) {
        // Unrotated, the rectangle is scaled about the centre: width 100 at scale 0.5 covers 25 to
        // 75 from mX.
        left = int(mX + mWidth * (1 - mScaleX) / 2 + d.mX);
        top = int(mY + mHeight * (1 - mScaleY) / 2 + d.mY);
        width = int(mWidth * mScaleX);
        height = int(mHeight * mScaleY);
    } else {
        // Any turn of the picture fits in this square.
        const int side = int(mWidth * mScaleX) + int(mHeight * mScaleY);
        left = int(GetCenterX() + d.mX - side / 2.0f);
        top = int(GetCenterY() + d.mY - side / 2.0f);
        width = side;
        height = side;
    }
    return pointX >= left && pointX < left + width && pointY >= top && pointY < top + height;
}

void DynamicWidget::MouseEnter()
{
    if (mButtonListener)
        mButtonListener->ButtonHoverBegin(mId);
}

void DynamicWidget::MouseLeave()
{
    if (mButtonListener)
        mButtonListener->ButtonHoverEnd(mId);
}

void DynamicWidget::MouseMove(int x, int y)
{
    if (mButtonListener)
        mButtonListener->ButtonHoverMove(mId, x, y);
}

void DynamicWidget::MouseDown(int /*x*/, int /*y*/, int signedCount)
{
    if (mButtonListener)
        mButtonListener->ButtonPress(mId, signedCount);
}

void DynamicWidget::MouseUp(int /*x*/, int /*y*/, int signedCount)
{
    // A click as a button reports one: a left release over the widget
    // while the application is active.
    const bool active = mWidgetManager != nullptr && mWidgetManager->mAppActive;
    // mIsOver keeps a release after dragging off the widget from counting as a click.
    if (mButtonListener && signedCount > 0 && mIsOver && active)
        mButtonListener->ButtonClick(mId);
}

void DynamicWidget::AttachedToContainer(WidgetContainer* container)
{
    // A listener set beforehand is kept; a container that is not a ButtonListener leaves it null.
    if (!mButtonListener)
        mButtonListener = dynamic_cast<ButtonListener*>(container);
}

void DynamicWidget::DetachedFromContainer(WidgetContainer* container)
{
    // The removal listener hears first; the button listener is then cleared so that a later attach
    // picks up the new container.
    if (mListener)
        TellRemoved(mId);
    mButtonListener = nullptr;
    Widget::DetachedFromContainer(container);
}

void DynamicWidget::PlaceAt(float x, float y, float z)
{
    MoveWidget(x, y);
    // Only z enters the matrix; x and y do not, so moving alone leaves the cached transform valid.
    if (mZ != z) {
        mZ = z;
        mTransformDirty = true;
    }
}
