#pragma once

#include "widgets/Widget.h"

class Image;
class SliderListener;

// A value from 0 to 1, set by dragging a thumb image along a track image or
// by pressing the track. Horizontal unless told otherwise; a vertical slider
// does along y what a horizontal one does along x. Images are not owned.
class Slider : public Widget {
public:
    Slider(Image* track, Image* thumb, SliderListener* listener);

    void Draw(Graphics* g) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    // Every button presses the slider.
    void MouseDown(int x, int y, int signedCount) override;
    using Widget::MouseDown;
    // Called for every release.
    void MouseUp(int x, int y) override;
    using Widget::MouseUp;
    void MouseDrag(int x, int y) override;

    // Clamped to 0..1; the listener is not told.
    virtual void SetValue(double value);

    SliderListener* mListener;
    double mValue = 0.0;
    Image* mTrackImage;
    Image* mThumbImage;
    bool mDragging = false;
    bool mMoved = false;
    int mDragOffsetX = 0;
    int mDragOffsetY = 0;
    bool mHorizontal = true;
    bool mJumpOnClick = true;

private:
    // Measures along the slider's direction.
    int Along(int x, int y) const { return mHorizontal ? x : y; }
    int Length() const { return mHorizontal ? mWidth : mHeight; }
    int ThumbLength() const;
    // The room the thumb moves in: the length less the thumb's.
    int Travel() const { return Length() - ThumbLength(); }
    int ThumbPosition() const;
    bool OnThumb(int position) const;
    int& DragOffset() { return mHorizontal ? mDragOffsetX : mDragOffsetY; }
    void SetCursor(int cursor);
    void NotifyChanged();
    void NotifySettled();
};
