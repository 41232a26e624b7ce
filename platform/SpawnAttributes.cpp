/*
 * Builds one posix_spawn attribute set that resets SIGPIPE to its default in the child; the
 * destructor releases it.
 */
#include "platform/SpawnAttributes.h"

#include <signal.h>

namespace platform {

SpawnAttributes::SpawnAttributes()
{
    posix_spawnattr_init(&mAttributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&mAttributes, &defaults);
    // The signals listed by setsigdefault take effect only with this flag set.
    posix_spawnattr_setflags(&mAttributes, POSIX_SPAWN_SETSIGDEF);
}

SpawnAttributes::~SpawnAttributes()
{
    posix_spawnattr_destroy(&mAttributes);
}

} // namespace platform
