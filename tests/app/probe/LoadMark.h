#pragma once

// Included once in each library that tests preload: as it is loaded, the
// library marks beside itself ("<its path>.loaded") that it was, so a test
// can tell a run it was preloaded into from one whose loader refused it, as
// the loader does for a path that LD_PRELOAD cannot name.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

[[gnu::constructor]] void MarkLoaded()
{
    Dl_info self;
    if (dladdr(reinterpret_cast<void*>(&MarkLoaded), &self) == 0 || self.dli_fname == nullptr)
        return;
    const int mark = open((std::string(self.dli_fname) + ".loaded").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (mark >= 0)
        close(mark);
}

} // namespace
