// The anchor of the idle and start-up benchmarks: about the least an SDL
// program with an OpenGL window does. A 1,280 x 720 window with an OpenGL 3.3
// core context (as our renderer asks for), cleared and presented at once and
// then once a second, waiting on the desktop's events in between. SDL and
// OpenGL only.
//
// Usage: gl_window_peer SECONDS
//   After its first present it prints "first_frame_ms T peak_mb M" (T on
//   the monotonic clock, in ms) and flushes; then it presents once a second
//   until SECONDS have passed (0: it ends after the first present).
#include <SDL2/SDL.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using ClearColorFunction = void (*)(float, float, float, float);
using ClearFunction = void (*)(unsigned);
constexpr unsigned kColorBufferBit = 0x00004000;

double MonotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gl_window_peer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("gl_window_peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    auto clearColor = reinterpret_cast<ClearColorFunction>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<ClearFunction>(SDL_GL_GetProcAddress("glClear"));
    if (!context || !clearColor || !clear) {
        std::fprintf(stderr, "gl_window_peer: no OpenGL window: %s\n", SDL_GetError());
        return 1;
    }
    const auto present = [&] {
        clearColor(0.1f, 0.3f, 0.2f, 1.0f);
        clear(kColorBufferBit);
        SDL_GL_SwapWindow(window);
    };
    present();
    std::printf("first_frame_ms %.3f peak_mb %.1f\n", MonotonicMilliseconds(), PeakMegabytes());
    std::fflush(stdout);

    const Uint32 start = SDL_GetTicks();
    Uint32 nextPresent = start + 1000;
    bool running = seconds > 0;
    while (running) {
        const Uint32 now = SDL_GetTicks();
        if (now - start >= Uint32(seconds) * 1000)
            break;
        if (SDL_TICKS_PASSED(now, nextPresent)) {
            present();
            nextPresent += 1000;
            continue;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, int(nextPresent - now)) && event.type == SDL_QUIT)
            running = false;
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
