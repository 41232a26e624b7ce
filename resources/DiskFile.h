#pragma once

#include <cstddef>
#include <string>

#include "resources/PakInterfaceBase.h"

// The file layer's operations on files that come from disk, used by the pack
// interface for names it does not hold and by the client functions when no
// interface exists. They behave as the runtime library's, except that names
// are program paths (8-bit, "\" or "/") and UnGetC steps back as on a pack entry.
PakFile* DiskFOpen(const std::string& fileName, const char* mode);
int DiskFClose(PakFile* file);
int DiskFSeek(PakFile* file, long offset, int origin);
long DiskFTell(PakFile* file);
std::size_t DiskFRead(void* buffer, std::size_t elementSize, std::size_t count, PakFile* file);
int DiskFGetC(PakFile* file);
int DiskUnGetC(int character, PakFile* file);
char* DiskFGetS(char* buffer, int size, PakFile* file);
int DiskFEof(PakFile* file);
