#include "platform/SharedLibrary.h"

#include "platform/FileSystem.h"
#include "platform/LibraryFileCheck.h"

#include <dlfcn.h>

namespace platform {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string& path, std::string* error)
{
    // A bare name is for the loader to look up; a path is checked first.
    // The loader would wait for good on a FIFO, holding its lock meanwhile.
    if (path.find('/') != std::string::npos) {
        const char* refusal = IsNonFile(path)                 ? "it is not a file"
                              : IsIncompleteLibraryFile(path) ? "the file is incomplete"
                                                              : nullptr;
        if (refusal) {
            if (error)
                *error = path + ": " + refusal;
            return nullptr;
        }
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
