#pragma once

#include <cstdint>

namespace platform {

// Bytes left for new textures, as far as the desktop tells. Textures here
// live in memory the graphics driver shares with the system (and every
// image tile keeps a copy there), so the free physical memory stands for
// it; 0 when the system does not say.
uint64_t AvailableTextureMemory();

} // namespace platform
