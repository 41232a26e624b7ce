/*
 * Draws a track image with a thumb image over it, horizontally or vertically, and turns mouse
 * input into a value from 0 to 1. A press on the thumb starts a drag that keeps the grab offset; a
 * press elsewhere can jump the value there. Listeners hear each change, and a settled value after
 * a jump or a drag that moved.
 */
#include "widgets/Slider.h"

#include "app/ZanduAppBase.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "widgets/SliderListener.h"

namespace {

// A value that is not a number reads as 0, so the thumb's place stays a
// whole pixel on the track.
double ClampToUnit(double value)
{
    // The negated test sends NaN as well as negatives to 0.
    if (!(value > 0.0))
        return 0.0;
    return value < 1.0 ? value : 1.0;
}

} // namespace

Slider::Slider(Image* track, Image* thumb, SliderListener* listener)
    : mListener(listener), mTrackImage(track), mThumbImage(thumb)
{
}

int Slider::ThumbLength() const
{
    if (mThumbImage == nullptr)
        return 0;
    return mHorizontal ? mThumbImage->GetWidth() : mThumbImage->GetHeight();
}

int Slider::ThumbPosition() const
{
    // Pixel offset of the thumb along the track, truncated toward 0.
    return static_cast<int>(Travel() * mValue);
}

bool Slider::OnThumb(int position) const
{
    const int thumb = ThumbPosition();
    return position >= thumb && position < thumb + ThumbLength();
}

void Slider::Draw(Graphics* g)
{
    if (mTrackImage != nullptr)
        g->DrawImage(mTrackImage, (mWidth - mTrackImage->GetWidth()) / 2, (mHeight - mTrackImage->GetHeight()) / 2);
    if (mThumbImage == nullptr)
        return;
    if (mHorizontal)
        g->DrawImage(mThumbImage, ThumbPosition(), (mHeight - mThumbImage->GetHeight()) / 2);
    else
        g->DrawImage(mThumbImage, (mWidth - mThumbImage->GetWidth()) / 2, ThumbPosition());
}

void Slider::MouseMove(int x, int y)
{
    SetCursor(OnThumb(Along(x, y)) ? CURSOR_DRAGGING : CURSOR_POINTER);
}

void Slider::MouseLeave()
{
    if (!mDragging)
        SetCursor(CURSOR_POINTER);
}

void Slider::MouseDown(int x, int y, int /*signedCount*/)
{
    const int position = Along(x, y);
    if (OnThumb(position)) {
        SetCursor(CURSOR_DRAGGING);
        // Remembers where on the thumb it was grabbed, so dragging does not jump the thumb.
        DragOffset() = position - ThumbPosition();
        mDragging = true;
        mMoved = false;
        return;
    }
    // A slider of no length has no place to jump to.
    if (mJumpOnClick && Length() > 0) {
        SetValue(static_cast<double>(position) / Length());
        NotifyChanged();
        NotifySettled();
    }
    mMoved = false;
}

void Slider::MouseDrag(int x, int y)
{
    // A thumb that fills the track has no room to move in.
    if (!mDragging || Travel() <= 0)
        return;
    // E.g. a travel of 100, the pointer at 70 and a grab offset of 5 give 0.65.
    const double value = ClampToUnit(static_cast<double>(Along(x, y) - DragOffset()) / Travel());
    if (value == mValue)
        return;
    mValue = value;
    NotifyChanged();
    mMoved = true;
    MarkDirty();
}

void Slider::MouseUp(int /*x*/, int /*y*/)
{
    // Read before mDragging is cleared; a click off the thumb, or a drag that never changed the
    // value, is not reported settled.
    const bool wasMoved = mDragging && mMoved;
    mDragging = false;
    SetCursor(CURSOR_POINTER);
    NotifyChanged();
    if (wasMoved)
        NotifySettled();
}

void Slider::SetValue(double value)
{
    mValue = ClampToUnit(value);
    MarkDirty();
}

void Slider::SetCursor(int cursor)
{
    if (ZanduAppBase* application = GetApplication())
        application->SetCursorNumber(cursor);
}

void Slider::NotifyChanged()
{
    if (mListener != nullptr)
        mListener->SliderChanged(mId, mValue);
}

void Slider::NotifySettled()
{
    if (mListener != nullptr)
        mListener->SliderSettled(mId, mValue);
}
