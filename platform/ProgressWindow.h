#pragma once

#include "platform/Video.h"
#include "platform/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FontRasterizer;

// A font of a small window, by face name; a missing face falls back to the
// desktop's usual one.
struct WindowFont {
    std::string face;
    int pixelSize = 12;
    bool bold = false;
};

struct ProgressWindowOptions {
    std::string caption;       // 8-bit text, as every text here
    int x = 64;                // client-area origin on the desktop
    int y = 64;
    int clientWidth = 240;
    int clientHeight = 64;
    std::string text;
    ScreenRect textRect;
    WindowFont textFont;
    std::string buttonLabel;
    ScreenRect buttonRect;
    WindowFont buttonFont;
};

// A small window of its own for a wait outside the program's renderer (the
// crash reporter's upload): one line of text that the waiting side changes,
// and one push button that asks to stop the wait, as the close box does.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;

    virtual void SetText(std::string_view text) = 0;
    // Handles what happened to the window since the last call; true once its
    // button was clicked or its close box pressed.
    virtual bool PollCancel() = 0;
};

// The progress window on the desktop, drawn by the program itself on the
// window's own surface. It handles only its own events, so it must be the
// only window of its process.
class DesktopProgressWindow final : public ProgressWindow {
public:
    // Starts the video system when needed; null when no window can be made.
    static std::unique_ptr<DesktopProgressWindow> Open(const ProgressWindowOptions& options);
    ~DesktopProgressWindow() override;

    void SetText(std::string_view text) override;
    bool PollCancel() override;

    const Window& GetWindow() const { return *mWindow; }
    // The client area as shown, 0xAARRGGBB from the top row down.
    std::vector<std::uint32_t> ReadPixels() const;

private:
    DesktopProgressWindow(const ProgressWindowOptions& options, std::unique_ptr<Window> window);
    // True when the button's look changed.
    bool HandleMouse(int x, int y, bool down, bool up);
    void Redraw();

    ProgressWindowOptions mOptions;
    std::unique_ptr<Window> mWindow;
    std::unique_ptr<FontRasterizer> mTextFont;
    std::unique_ptr<FontRasterizer> mButtonFont;
    bool mButtonHeld = false;    // the left button went down on it and is still down
    bool mPointerOnButton = false;
    bool mCancelled = false;
};

} // namespace platform
