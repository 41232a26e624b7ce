#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "resources/PakInterfaceBase.h"

// The process-wide slot through which every reader finds the file layer:
// null until the first interface publishes itself; the first one wins.
PakInterfaceBase* FindPakInterface();
bool PublishPakInterface(PakInterfaceBase* pakInterface);
// Empties the slot if it still holds this interface, so nothing reaches a
// deleted one.
void WithdrawPakInterface(PakInterfaceBase* pakInterface);

// stdio-like access through the published interface, or straight from disk
// when there is none.
PakFile* PakFOpen(const std::string& fileName, const char* mode);
int PakFClose(PakFile* file);
int PakFSeek(PakFile* file, long offset, int origin);
long PakFTell(PakFile* file);
std::size_t PakFRead(void* buffer, std::size_t elementSize, std::size_t count, PakFile* file);
int PakFGetC(PakFile* file);
int PakUnGetC(int character, PakFile* file);
char* PakFGetS(char* buffer, int size, PakFile* file);
int PakFEof(PakFile* file);

// Whether the name opens for reading, from the pack or from disk.
bool DataFileExists(const std::string& fileName);
// The first of the names that exists; empty when none does.
std::string FindDataFile(const std::vector<std::string>& names);
