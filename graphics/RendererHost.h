#pragma once

#include "graphics/Geometry.h"

#include <string>

class Image;

// What the renderer needs of the application that owns it.
class RendererHost {
public:
    virtual ~RendererHost() = default;

    // Size of the draw buffer.
    virtual int GetAppWidth() const = 0;
    virtual int GetAppHeight() const = 0;
    // Nothing is drawn into the screen while minimized.
    virtual bool IsMinimizedNow() const = 0;
    // The refresh rate cannot pace frames.
    virtual void SetVSyncBroken() = 0;
    // Keeps the last renderer failure ("Vero3D\RuntimeError").
    virtual void RecordRuntimeError(const std::string& text) = 0;
    // Where the draw buffer is shown, to map mouse positions back into it.
    virtual void SetMouseRemapRects(const IntRect& source, const IntRect& presentation) = 0;
    // The application's own set of live images.
    virtual void AddMemoryImage(Image* image) = 0;
    virtual void RemoveMemoryImage(Image* image) = 0;
    // Whether the host can draw its whole frame afresh into the draw buffer
    // whenever asked. Only then may the draw buffer be the window's back
    // buffer (where that shows it 1:1), since a present leaves the back
    // buffer's content undefined.
    virtual bool CanRedrawFrame() const { return false; }
    // Draws the whole frame into the draw buffer now; false when it cannot
    // at the moment (within a frame being drawn, for one).
    virtual bool RedrawFrame() { return false; }
    // True while the host draws a frame into the draw buffer: a present
    // asked for meanwhile waits for the frame's own.
    virtual bool IsDrawingFrame() const { return false; }
};
