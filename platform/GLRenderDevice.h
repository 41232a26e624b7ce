#pragma once

#include "platform/RenderDevice.h"

#include <memory>
#include <string>

namespace platform {

class Window;

// The render device on OpenGL 3.3 core, drawing into the window's context.
// Null on failure, with the reason in *error. The window must outlive the
// device; one device per window at a time.
std::unique_ptr<RenderDevice> CreateGLRenderDevice(Window& window, std::string* error = nullptr);

} // namespace platform
