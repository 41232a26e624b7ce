#pragma once

#include <cstdint>

namespace platform {

// The virtual-key code of an SDL key code (layout-mapped key symbol), or 0
// for a key the program has no code for.
uint32_t VirtualKeyFromKeycode(int32_t keycode);

} // namespace platform
