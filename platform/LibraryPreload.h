#pragma once

#include "platform/SharedLibrary.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace platform {

// Loads a shared library, and the libraries it needs, on a thread of its
// own while the caller goes on; whoever opens it later finds it loaded. The
// library stays loaded at least as long as this object, whose end waits for
// the load however long it takes. A library that does not load is left to
// whoever opens it to report.
class LibraryPreload {
public:
    explicit LibraryPreload(std::string path);
    ~LibraryPreload();
    LibraryPreload(const LibraryPreload&) = delete;
    LibraryPreload& operator=(const LibraryPreload&) = delete;

    // Waits for the load; true when the library loaded.
    bool Wait();

private:
    std::unique_ptr<SharedLibrary> mLibrary;
    std::thread mLoader;
};

// Until a library's load has ended the process cannot run its clean-up: the
// exit handlers that the library's constructors have registered so far would
// run while the loader goes on with the rest of them. Waits until no library
// of a LibraryPreload is loading any more, for as long as their loads go on;
// false once they have stood still for the given time (their threads have
// had no processor time), as a load that hangs does. A slow load on a busy
// machine goes on.
bool WaitForLibraryLoads(std::chrono::milliseconds stillness);

// Waits until a library of a LibraryPreload is loading, for as long as the
// caller still wants one (asked whenever it looks); true when one is.
bool WaitForALibraryLoad(const std::function<bool()>& stillWanted);

} // namespace platform
