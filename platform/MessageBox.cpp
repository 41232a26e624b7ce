#include "platform/MessageBox.h"

#include "platform/BoxProcess.h"
#include "platform/Text8.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {
namespace {

// How long a request may wait for the serving thread to take it up before
// the asking thread shows it itself: a serving thread that polls no more is
// probably waiting for the asking one.
constexpr auto kPickupTimeout = std::chrono::seconds(2);
// The video library's box breaks no line itself, and a box may name a long
// list or a file deep in a long folder: its lines are broken to stay within
// a 1,280-pixel screen even in a font of 15 pixels a character (the X
// server's usual box font takes 7).
constexpr size_t kBoxLineLength = 80;

struct Request {
    std::string_view title;
    std::string_view text;
    MessageBoxIcon icon;
    bool taken = false;
    bool done = false;
};

std::mutex gLock;
std::condition_variable gChanged;
std::deque<Request*> gPending;
std::optional<std::thread::id> gServer;
int gServingCount = 0; // pumps that overlap (one made before the last one goes)
std::mutex gShowLock; // one box at a time

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

bool CanShowWindow()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy"))
        return false;
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

Uint32 SdlFlags(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::Information: return SDL_MESSAGEBOX_INFORMATION;
    case MessageBoxIcon::Warning: return SDL_MESSAGEBOX_WARNING;
    case MessageBoxIcon::Error: return SDL_MESSAGEBOX_ERROR;
    }
    return SDL_MESSAGEBOX_ERROR;
}

// False when no box could be shown, or the program was asked to close while
// it showed.
bool ShowBoxWindow(MessageBoxIcon icon, const std::string& utf8Title, const std::string& utf8Text)
{
    BoxProcessScope boxProcess;
    const bool shown = SDL_ShowSimpleMessageBox(SdlFlags(icon), utf8Title.c_str(), utf8Text.c_str(), nullptr) == 0;
    // The video library's next way of showing a box reports one ended by the
    // close request as closed by its reader.
    return shown && !boxProcess.WasEnded();
}

void Present(std::string_view title, std::string_view text, MessageBoxIcon icon)
{
    std::lock_guard showing(gShowLock);
    if (CanShowWindow() && ShowBoxWindow(icon, Latin1ToUtf8(title), Latin1ToUtf8(WrapWords(text, kBoxLineLength))))
        return;
    WriteMessageBoxText(title, text);
}

// Waits for the serving thread to show the request; false when it did not
// take it up in time (the request is then withdrawn).
bool ShowThroughServer(Request& request, std::unique_lock<std::mutex>& lock)
{
    gPending.push_back(&request);
    if (!gChanged.wait_for(lock, kPickupTimeout, [&] { return request.taken; })) {
        std::erase(gPending, &request);
        return false;
    }
    gChanged.wait(lock, [&] { return request.done; });
    return true;
}

} // namespace

void WriteMessageBoxText(std::string_view title, std::string_view text)
{
    std::fprintf(stderr, "%s: %s\n", Latin1ToUtf8(title).c_str(), Latin1ToUtf8(text).c_str());
    std::fflush(stderr);
}

int ShowMessageBox(std::string_view title, std::string_view text, MessageBoxIcon icon)
{
    std::unique_lock lock(gLock);
    if (gServer && *gServer != std::this_thread::get_id()) {
        Request request{title, text, icon};
        if (ShowThroughServer(request, lock))
            return IDOK;
    }
    lock.unlock();
    Present(title, text, icon);
    return IDOK;
}

void BeginServingMessageBoxes()
{
    std::lock_guard lock(gLock);
    gServer = std::this_thread::get_id();
    ++gServingCount;
}

void EndServingMessageBoxes()
{
    {
        std::lock_guard lock(gLock);
        if (--gServingCount <= 0) {
            gServingCount = 0;
            gServer.reset();
        }
    }
    ServeMessageBoxes(); // those already waiting
}

void ServeMessageBoxes()
{
    std::unique_lock lock(gLock);
    while (!gPending.empty()) {
        Request* request = gPending.front();
        gPending.pop_front();
        request->taken = true;
        gChanged.notify_all();
        lock.unlock();
        Present(request->title, request->text, request->icon);
        lock.lock();
        request->done = true;
        gChanged.notify_all();
    }
}

} // namespace platform
