#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

// X11 details of SDL's windows, for the platform layer's own code.
namespace platform {

// The X11 window under an SDL window; 0 when it is no X11 window.
uint64_t X11WindowOf(SDL_Window* window);

// Makes the (unmapped) SDL window a child of another program's window,
// covering it, and tells SDL its new size. False, with the reason, when that
// window does not exist, is the desktop's root window, or the SDL window is
// no X11 window.
bool EmbedInX11Window(SDL_Window* window, uint64_t parent, std::string* error);

// Gives the window a new size where it is. (SDL would also move it to where
// it takes the window to be, which inside another's is somewhere else.)
void ResizeX11Window(SDL_Window* window, int width, int height);

// Lets the X server's own screen saver start again, as far as SDL's
// connection to the server (the one its windows came through) kept it off.
void ResumeX11ScreenSaver(SDL_Window* window);

// SDL hides a window by asking the server to unmap it and waiting for the
// server's word that it did. A window destroyed with the program it was made
// inside gets no such word: this gives it one, before SDL hides the window.
void ExpectX11Unmap(SDL_Window* window);

// Errors the X server reports about this window are expected from now on (it
// may vanish with the program that made it, while requests for it are still
// on their way) and ignored; every other error goes to the handler before.
void TolerateX11Errors(uint64_t window);

} // namespace platform
