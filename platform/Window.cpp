/*
 * Wraps one SDL window as a Window object that SDL can lead back to through window data,
 * optionally embedded in a foreign X11 window. Create makes the SDL window. The constructor links
 * it and starts a watch on its X11 id when there is one. Embed reparents the window into the host
 * and starts a second watch, which FollowHost and IsGone consult. The destructor undoes these
 * steps in reverse: watches first, then hiding, then forgetting the id and destroying the window.
 */
#include "platform/Window.h"

#include "platform/Text8.h"
#include "platform/LostDisplay.h"
#include "platform/X11Window.h"
#include "platform/X11WindowWatch.h"

#include <SDL2/SDL.h>

namespace platform {
namespace {

// Each SDL window carries the Window made around it.
constexpr const char* kWindowDataKey = "platform::Window";

uint32_t CreationFlags(const WindowOptions& options)
{
    uint32_t flags = 0;
    if (options.openGL)
        flags |= SDL_WINDOW_OPENGL;
    // A window made inside another is shown once it is there.
    if (options.fullScreen && options.parent == 0)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // An embedded window stays hidden until Embed has placed it; Create then shows it if asked.
    if (!options.visible || options.parent != 0)
        flags |= SDL_WINDOW_HIDDEN;
    return flags;
}

} // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error)
{
    if (!IsVideoStarted()) {
        if (error)
            *error = "video is not started";
        return nullptr;
    }
    // The caption is Latin-1 and is converted for SDL, which takes UTF-8.
    SDL_Window* window = SDL_CreateWindow(Latin1ToUtf8(options.caption).c_str(), options.x, options.y,
                                          options.clientWidth, options.clientHeight, CreationFlags(options));
    if (!window) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    // Held from here on, so that a failed Embed destroys the SDL window through the destructor.
    std::unique_ptr<Window> created(new Window(window));
    if (options.parent == 0)
        return created;
    if (!created->Embed(options.parent, error))
        return nullptr;
    if (options.visible)
        created->Show();
    return created;
}

Window::Window(SDL_Window* window) : mWindow(window)
{
    // Stored first, so FromId finds this object for any event of the window.
    SDL_SetWindowData(window, kWindowDataKey, this);
    if (const uint64_t id = X11WindowOf(window)) {
        mWatch = X11WindowWatch::Start(id);
        // Only windows with an X11 id get a watch and are noted; for others, DrawableSize asks SDL
        // instead.
        NoteProgramWindow(id);
    }
}

bool Window::Embed(uint64_t parent, std::string* error)
{
    std::string reason;
    if (!EmbedInX11Window(mWindow, parent, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    mParentWatch = X11WindowWatch::Start(parent);
    if (!mParentWatch) {
        if (error)
            *error = "the window " + std::to_string(parent) + " cannot be followed";
        return false;
    }
    // The host's size at embedding is remembered, so FollowHost acts only on later changes.
    mParentWatch->Size(&mHostWidth, &mHostHeight);
    return true;
}

Window* Window::FromId(uint32_t id)
{
    SDL_Window* window = SDL_GetWindowFromID(id);
    // Null for an unknown id or for an SDL window not made by this class.
    return window ? static_cast<Window*>(SDL_GetWindowData(window, kWindowDataKey)) : nullptr;
}

Window::~Window()
{
    // The watches' connections go before the window they follow.
    mWatch.reset();
    // Hidden while the host watch still exists, so Hide can announce the expected unmap.
    if (IsEmbedded() && IsVisible())
        Hide();
    mParentWatch.reset();
    if (const uint64_t id = X11WindowOf(mWindow))
        ForgetProgramWindow(id);
    SDL_DestroyWindow(mWindow);
}

uint32_t Window::Id() const
{
    return SDL_GetWindowID(mWindow);
}

void Window::SetCaption(std::string_view caption)
{
    SDL_SetWindowTitle(mWindow, Latin1ToUtf8(caption).c_str());
}

std::string Window::Caption() const
{
    return Utf8ToLatin1(SDL_GetWindowTitle(mWindow));
}

void Window::Show()
{
    SDL_ShowWindow(mWindow);
}

void Window::Hide()
{
    // The window may be gone with its host's.
    if (IsEmbedded() && IsVisible())
        ExpectX11Unmap(mWindow);
    SDL_HideWindow(mWindow);
}

void Window::Raise()
{
    SDL_RaiseWindow(mWindow);
}

void Window::Minimise()
{
    SDL_MinimizeWindow(mWindow);
}

void Window::Restore()
{
    SDL_RestoreWindow(mWindow);
}

bool Window::IsVisible() const
{
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_SHOWN) != 0;
}

bool Window::IsMinimised() const
{
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED) != 0;
}

bool Window::IsFullScreen() const
{
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool Window::HasInputFocus() const
{
    // Without a desktop nothing else takes focus, so focus is always reported as held.
    return !HasDesktop() || (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool Window::IsGone() const
{
    return mParentWatch && mParentWatch->IsGone();
}

void Window::FollowHost()
{
    if (!mParentWatch)
        return;
    int width = 0;
    int height = 0;
    mParentWatch->Size(&width, &height);
    // When the host size is unchanged, no resize is sent.
    if (width == mHostWidth && height == mHostHeight)
        return;
    mHostWidth = width;
    mHostHeight = height;
    ResizeX11Window(mWindow, width, height);
}

void Window::AllowScreenSaver(bool allow)
{
    if (!allow) {
        SDL_DisableScreenSaver();
        return;
    }
    // Read before enabling, since afterwards the flag would always show the saver as allowed.
    const bool keptOff = !IsScreenSaverAllowed();
    SDL_EnableScreenSaver();
    // SDL lets the X server's saver go only through the desktop's session
    // bus; without one the server goes on holding it off for SDL.
    if (keptOff)
        ResumeX11ScreenSaver(mWindow);
}

void Window::Move(int x, int y)
{
    SDL_SetWindowPosition(mWindow, x, y);
}

ScreenRect Window::ClientRect() const
{
    ScreenRect rect;
    SDL_GetWindowPosition(mWindow, &rect.x, &rect.y);
    SDL_GetWindowSize(mWindow, &rect.width, &rect.height);
    return rect;
}

void Window::DrawableSize(int* width, int* height) const
{
    // The watch's size is preferred whenever the window has an X11 id.
    if (mWatch)
        mWatch->Size(width, height);
    else
        SDL_GL_GetDrawableSize(mWindow, width, height);
}

FrameExtents Window::Frame() const
{
    FrameExtents frame;
    if (SDL_GetWindowBordersSize(mWindow, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
        frame = {};
    return frame;
}

} // namespace platform
