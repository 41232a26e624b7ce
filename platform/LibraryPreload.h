#pragma once

#include "platform/SharedLibrary.h"

#include <memory>
#include <string>
#include <thread>

namespace platform {

// Loads a shared library, and the libraries it needs, on a thread of its
// own while the caller goes on; whoever opens it later finds it loaded. The
// library stays loaded at least as long as this object. A library that does
// not load is left to whoever opens it to report.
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

} // namespace platform
