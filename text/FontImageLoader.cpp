/*
 * Keeps one process-wide font image loader behind a mutex; the getter returns a copy taken under
 * the lock.
 */
#include "text/FontImageLoader.h"

#include <mutex>

namespace {

std::mutex gLoaderLock;
FontImageLoader gLoader;

} // namespace

void SetFontImageLoader(FontImageLoader loader)
{
    std::lock_guard lock(gLoaderLock);
    gLoader = std::move(loader);
}

FontImageLoader GetFontImageLoader()
{
    std::lock_guard lock(gLoaderLock);
    return gLoader;
}
