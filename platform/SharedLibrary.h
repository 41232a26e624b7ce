#pragma once

#include <memory>
#include <string>

namespace platform {

// A shared library loaded at run time; unloaded when the object goes away.
class SharedLibrary {
public:
    // Null when the library cannot be loaded; `error` then says why. A file
    // never written whole, and what is not a plain file, are refused without
    // being loaded.
    static std::unique_ptr<SharedLibrary> Open(const std::string& path, std::string* error = nullptr);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of an exported symbol, null when there is none.
    void* Symbol(const char* name) const;

private:
    explicit SharedLibrary(void* handle) : mHandle(handle) {}

    void* mHandle;
};

} // namespace platform
