// Preloaded into a program (LD_PRELOAD), holds for good every open of a file
// whose name ends in the text HOLD_OPEN names, as the open of a file on a
// network share that no longer answers stands still. Signals are handled
// meanwhile; the open goes on holding after them.
#include "LoadMark.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <string_view>

namespace {

using OpenFunction = int (*)(const char*, int, ...);

int OpenUnlessHeld(const char* path, int flags, mode_t mode)
{
    const char* held = std::getenv("HOLD_OPEN");
    if (held != nullptr && *held != '\0' && path != nullptr && std::string_view(path).ends_with(held))
        for (;;)
            pause();
    static const auto next = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "open"));
    return next(path, flags, mode);
}

} // namespace

// The mode is passed only where the open may make the file.
extern "C" int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    return OpenUnlessHeld(path, flags, mode);
}

// The large-file name of the same call.
extern "C" int open64(const char* path, int flags, ...) __attribute__((alias("open")));
