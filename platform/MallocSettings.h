#pragma once

namespace platform {

// Sets how the C library's allocator keeps memory, for the whole process.
// Call at start, before the program's threads run.
//
// Its heaps are capped at a few: each thread that allocates may otherwise be
// given a heap of its own that keeps what was freed in it, and the loaders,
// decoders and the driver's threads between them would hold tens of
// megabytes nobody uses.
//
// Memory freed at the top of a heap is kept for the next frame rather than
// given back at once: a frame allocates and frees megabytes (the software
// rasteriser's bins, the draw lists), and memory handed back is paid for
// again in page faults on every frame.
//
// The main heap takes its address space ahead of need and asks the kernel for
// large pages there, so fresh memory costs one fault per 2 MB.
void ConfigureMalloc();

} // namespace platform
