#include "platform/Window.h"

#include "platform/Text8.h"

#include <SDL2/SDL.h>

namespace platform {
namespace {

uint32_t CreationFlags(const WindowOptions& options)
{
    uint32_t flags = 0;
    if (options.openGL)
        flags |= SDL_WINDOW_OPENGL;
    if (options.fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!options.visible)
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
    SDL_Window* window = SDL_CreateWindow(Latin1ToUtf8(options.caption).c_str(), options.x, options.y,
                                          options.clientWidth, options.clientHeight, CreationFlags(options));
    if (!window) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(window));
}

Window::~Window()
{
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

FrameExtents Window::Frame() const
{
    FrameExtents frame;
    if (SDL_GetWindowBordersSize(mWindow, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
        frame = {};
    return frame;
}

} // namespace platform
