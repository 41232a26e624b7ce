#pragma once

#include "platform/Video.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;

namespace platform {

class X11WindowWatch;

struct WindowOptions {
    std::string caption;       // 8-bit text
    int x = 0;                 // client-area origin on the desktop
    int y = 0;
    int clientWidth = 640;
    int clientHeight = 480;
    bool fullScreen = false;   // borderless over the whole desktop, display mode untouched
    bool visible = true;       // false: an invisible window, shown later or never
    bool openGL = true;        // can carry the render device's context
    // The desktop's number of another program's window to draw inside,
    // covering it (X11 only); 0 for a window of its own.
    uint64_t parent = 0;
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
    // The window with that identity, or null.
    static Window* FromId(uint32_t id);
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
    // Whether the window has the keyboard. Without a desktop (the off-screen
    // driver) nothing else can have it, so a window always has.
    bool HasInputFocus() const;
    // Made inside another program's window.
    bool IsEmbedded() const { return mParentWatch != nullptr; }
    // The window it was made inside is gone, and took this one with it.
    bool IsGone() const;
    // Made inside another program's window: covers it again once that window
    // has changed its size. Called regularly, as the host may resize at any time.
    void FollowHost();

    // Whether the desktop's screen saver may start while the program runs:
    // for the whole program, which the video system starts with the saver
    // kept off. Asked through a window, because the desktop keeps the saver
    // off for the connection the windows came through.
    void AllowScreenSaver(bool allow);

    // Moves the client area's origin to (x, y) on the desktop.
    void Move(int x, int y);
    ScreenRect ClientRect() const;
    // Pixels the window manager adds around the client area (0 when unknown).
    FrameExtents Frame() const;
    // The pixels the window really has to draw on. Under X11 without a window
    // manager a full-screen window keeps the size it was made with, whatever
    // SDL takes it to be. Main thread only.
    void DrawableSize(int* width, int* height) const;

    // For the platform's own OpenGL and event code.
    SDL_Window* Handle() const { return mWindow; }

private:
    explicit Window(SDL_Window* window);
    bool Embed(uint64_t parent, std::string* error);

    SDL_Window* mWindow;
    // X11 only: this window as the X server has it, and the window it is inside.
    std::unique_ptr<X11WindowWatch> mWatch;
    std::unique_ptr<X11WindowWatch> mParentWatch;
    // The host's size this window was last given.
    int mHostWidth = 0;
    int mHostHeight = 0;
};

} // namespace platform
