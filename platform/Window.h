#pragma once

#include "platform/Video.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;

namespace platform {

struct WindowOptions {
    std::string caption;       // 8-bit text
    int x = 0;                 // client-area origin on the desktop
    int y = 0;
    int clientWidth = 640;
    int clientHeight = 480;
    bool fullScreen = false;   // borderless over the whole desktop, display mode untouched
    bool visible = true;       // false: an invisible window, shown later or never
    bool openGL = true;        // can carry the render device's context
};

struct FrameExtents {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// One top-level window. The video system must be started first.
class Window {
public:
    // Null on failure, with the reason in *error.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Identifies the window in input and window event records.
    uint32_t Id() const;
    void SetCaption(std::string_view caption);
    std::string Caption() const;

    void Show();
    void Hide();
    void Raise();
    void Minimise();
    void Restore();
    bool IsVisible() const;
    bool IsMinimised() const;
    bool IsFullScreen() const;

    // Moves the client area's origin to (x, y) on the desktop.
    void Move(int x, int y);
    ScreenRect ClientRect() const;
    // Pixels the window manager adds around the client area (0 when unknown).
    FrameExtents Frame() const;

    // For the platform's own OpenGL and event code.
    SDL_Window* Handle() const { return mWindow; }

private:
    explicit Window(SDL_Window* window) : mWindow(window) {}

    SDL_Window* mWindow;
};

} // namespace platform
