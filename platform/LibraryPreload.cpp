#include "platform/LibraryPreload.h"

#include "platform/Thread.h"

#include <utility>

namespace platform {

LibraryPreload::LibraryPreload(std::string path)
    : mLoader(StartThread([this, path = std::move(path)] { mLibrary = SharedLibrary::Open(path); }))
{
}

LibraryPreload::~LibraryPreload()
{
    Wait();
}

bool LibraryPreload::Wait()
{
    if (mLoader.joinable())
        mLoader.join();
    return mLibrary != nullptr;
}

} // namespace platform
