/*
 * Sends every file call to the published pack interface when there is one, and to the disk
 * functions otherwise. The interface pointer is atomic. Publishing succeeds only into an empty
 * slot, and withdrawing clears the slot only while it still holds that same interface. Each call
 * reads the pointer again, so publishing or withdrawing between an open and a close changes which
 * side handles that file.
 */
#include "resources/PakClient.h"

#include <atomic>

#include "resources/DiskFile.h"

namespace {

std::atomic<PakInterfaceBase*> gPakInterfaceP{nullptr};

} // namespace

PakInterfaceBase* FindPakInterface()
{
    return gPakInterfaceP.load(std::memory_order_acquire);
}

bool PublishPakInterface(PakInterfaceBase* pakInterface)
{
    PakInterfaceBase* empty = nullptr;
    // Returns false and changes nothing when another interface is already published.
    return gPakInterfaceP.compare_exchange_strong(empty, pakInterface, std::memory_order_acq_rel);
}

void WithdrawPakInterface(PakInterfaceBase* pakInterface)
{
    // If a different interface is in place it is left alone, because the exchange writes only when
    // the slot still holds this one.
    gPakInterfaceP.compare_exchange_strong(pakInterface, nullptr, std::memory_order_acq_rel);
}

PakFile* PakFOpen(const std::string& fileName, const char* mode)
{
    PakInterfaceBase* pak = FindPakInterface();
    return pak ? pak->FOpen(fileName, mode) : DiskFOpen(fileName, mode);
}

int PakFClose(PakFile* file)
{
    PakInterfaceBase* pak = FindPakInterface();
    return pak ? pak->FClose(file) : DiskFClose(file);
}

int PakFSeek(PakFile* file, long offset, int origin)
{
    PakInterfaceBase* pak = FindPakInterface();
    return pak ? pak->FSeek(file, offset, origin) : DiskFSeek(file, offset, origin);
}

long PakFTell(PakFile* file)
{
    PakInterfaceBase* pak = FindPakInterface();
    return pak ? pak->FTell(file) : DiskFTell(file);
}

std::size_t PakFRead(void* buffer, std::size_t elementSize, std::size_t count, PakFile* file)
{
    PakInterfaceBase* pak = FindPakInterface();
    return pak ? pak->FRead(buffer, elementSize, count, file) : DiskFRead(buffer, elementSize, count, file);
}

int PakFGetC(PakFile* file)
{
    PakInterfaceBase* pak = FindPakInterface();
    return pak ? pak->FGetC(file) : DiskFGetC(file);
}

int PakUnGetC(int character, PakFile* file)
{
    PakInterfaceBase* pak = FindPakInterface();
    return pak ? pak->UnGetC(character, file) : DiskUnGetC(character, file);
}

char* PakFGetS(char* buffer, int size, PakFile* file)
{
    PakInterfaceBase* pak = FindPakInterface();
    return pak ? pak->FGetS(buffer, size, file) : DiskFGetS(buffer, size, file);
}

int PakFEof(PakFile* file)
{
    PakInterfaceBase* pak = FindPakInterface();
    return pak ? pak->FEof(file) : DiskFEof(file);
}

bool DataFileExists(const std::string& fileName)
{
    // A file exists here if it opens for reading, whether from a pack or from disk.
    PakFile* file = PakFOpen(fileName, "rb");
    if (file == nullptr)
        return false;
    PakFClose(file);
    return true;
}

std::string FindDataFile(const std::vector<std::string>& names)
{
    // The names are tried in list order, and the first one that opens wins.
    for (const std::string& name : names)
        if (DataFileExists(name))
            return name;
    // Returns an empty string when none of the names opens.
    return {};
}
