#pragma once

#include <string>

// Reports memory blocks that were allocated and never freed. Dormant unless a
// build switches it on and feeds it from its allocation hooks.

void EnableLeakTracking(bool enabled);
// Recorded only while tracking is on.
void RecordAllocation(const void* address, int size, const char* file, int line);
void ForgetAllocation(const void* address);

// Writes "mem_leaks.txt" into the folder (the working folder when empty) and
// the same report to the debug output: every block still recorded, in
// address order, and their total. Does nothing while tracking is off.
void DumpMemoryLeaks(const std::string& folder);
