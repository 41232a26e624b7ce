/*
 * Finds the software rasteriser's driver file and, when there is one, starts loading it in
 * advance. The folders searched come from LIBGL_DRIVERS_PATH when it is set and not empty, and
 * otherwise are the "dri" folder beside the folder that holds the C library. The first searched
 * folder that holds a regular file of that name decides the result.
 */
#include "platform/GLDriverPreload.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

namespace platform {

namespace {

constexpr const char* kDriverFileName = "swrast_dri.so";

// Mesa's own default: the folder of the system's libraries, where the C
// library is.
std::filesystem::path SystemLibraryFolder()
{
    Dl_info info{};
    // dladdr reports the file of the shared object that defines fopen. If that lookup fails, the
    // empty path makes DriverFolders return no folders, so no driver is found.
    if (dladdr(reinterpret_cast<void*>(&std::fopen), &info) == 0 || info.dli_fname == nullptr)
        return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}

std::vector<std::filesystem::path> DriverFolders()
{
    if (const char* listed = std::getenv("LIBGL_DRIVERS_PATH"); listed != nullptr && *listed != '\0') {
        std::vector<std::filesystem::path> folders;
        std::istringstream list(listed);
        // Splits the list at each ':' and drops empty entries, so "a::b:" yields the two folders a
        // and b, in that order.
        for (std::string folder; std::getline(list, folder, ':');)
            if (!folder.empty())
                folders.emplace_back(folder);
        return folders;
    }
    const std::filesystem::path system = SystemLibraryFolder();
    if (system.empty())
        return {};
    return {system / "dri"};
}

} // namespace

std::string GLDriverLibraryPath()
{
    for (const std::filesystem::path& folder : DriverFolders()) {
        const std::filesystem::path file = folder / kDriverFileName;
        std::error_code error;
        // The error_code overload turns a missing or unreadable folder into "no file here" instead
        // of an exception, and the search goes on to the next folder.
        if (std::filesystem::is_regular_file(file, error))
            return file.string();
    }
    return {};
}

std::unique_ptr<LibraryPreload> PreloadGLDriver()
{
    const std::string path = GLDriverLibraryPath();
    if (path.empty())
        return nullptr;
    return std::make_unique<LibraryPreload>(path);
}

} // namespace platform
