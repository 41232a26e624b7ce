#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// Follows one X11 window over a connection of its own: the size the X server
// gives it, which SDL's own record of it may not match (a full-screen window
// that no window manager enlarged), and whether it still exists. Asking
// never waits for the server: what it reported meanwhile is read.
class X11WindowWatch {
public:
    // Null when there is no X server to ask or no such window.
    static std::unique_ptr<X11WindowWatch> Start(uint64_t window);
    ~X11WindowWatch();
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;

    // The last size known once the window is gone.
    void Size(int* width, int* height);
    bool IsGone();

private:
    struct Connection;
    X11WindowWatch(std::unique_ptr<Connection> connection, uint64_t window, int width, int height);
    void ReadEvents();

    std::unique_ptr<Connection> mConnection;
    uint64_t mWindow;
    int mWidth;
    int mHeight;
    bool mGone = false;
};

} // namespace platform
