#pragma once

#include <cstdint>

namespace platform {

// The virtual-key code of an SDL key code (layout-mapped key symbol), or 0
// for a key the program has no code for. SDL names the keypad's keys by
// their digits whatever the NumLock; with it off they are the keys printed
// beside the digits (arrows, Home, Delete...), as the desktop the program
// was written for gives them.
uint32_t VirtualKeyFromKeycode(int32_t keycode, bool numLock);

} // namespace platform
