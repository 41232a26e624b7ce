#pragma once

#include <spawn.h>

namespace platform {

// The attributes every program that this one starts through posix_spawn is
// started with: SIGPIPE, which this program ignores (see PipeSignal.h),
// with its default disposition, as a shell would start the program.
class SpawnAttributes {
public:
    SpawnAttributes();
    ~SpawnAttributes();
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* Get() const { return &mAttributes; }

private:
    posix_spawnattr_t mAttributes;
};

} // namespace platform
