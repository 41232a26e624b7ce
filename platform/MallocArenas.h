#pragma once

namespace platform {

// Caps the C library's heaps at a few for the whole process. Each thread that
// allocates may otherwise be given a heap of its own that keeps what was
// freed in it, and the loaders, decoders and the driver's threads between
// them would hold tens of megabytes nobody uses. Call at start, before the
// program's threads run.
void LimitMallocArenas();

} // namespace platform
