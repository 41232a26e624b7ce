#include "platform/SharedLibrary.h"

#include "platform/LibraryFileCheck.h"

#include <dlfcn.h>

namespace platform {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string& path, std::string* error)
{
    // A bare name is for the loader to look up; a path is checked first.
    if (path.find('/') != std::string::npos && IsIncompleteLibraryFile(path)) {
        if (error)
            *error = path + ": the file is incomplete";
        return nullptr;
    }
    // Local binding keeps the library's symbols from standing in for ours.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) {
            const char* reason = dlerror();
            *error = reason ? reason : "cannot load " + path;
        }
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary()
{
    dlclose(mHandle);
}

void* SharedLibrary::Symbol(const char* name) const
{
    return dlsym(mHandle, name);
}

} // namespace platform
