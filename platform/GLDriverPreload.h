#pragma once

#include "platform/LibraryPreload.h"

#include <memory>
#include <string>

namespace platform {

// The desktop's OpenGL driver, with the code generator it links, takes
// longer to load than the video system takes to start; loaded on a thread
// of its own from the start, it is in the process by the time the first
// window asks for it. Mesa builds all its drivers into one library that
// each driver's name links to, kept in the "dri" folder beside the system's
// libraries (or where LIBGL_DRIVERS_PATH says, as for Mesa itself); its
// software rasteriser's name is there wherever Mesa is.

// That library's file, empty where there is none.
std::string GLDriverLibraryPath();

// Starts loading it; null where there is none.
std::unique_ptr<LibraryPreload> PreloadGLDriver();

} // namespace platform
