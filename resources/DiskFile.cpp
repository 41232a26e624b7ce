#include "resources/DiskFile.h"

#include "platform/FileSystem.h"

PakFile* DiskFOpen(const std::string& fileName, const char* mode)
{
    std::FILE* stream = platform::OpenFile(fileName, mode);
    if (!stream)
        return nullptr;
    PakFile* file = new PakFile;
    file->stream = stream;
    return file;
}

int DiskFClose(PakFile* file)
{
    int result = std::fclose(file->stream);
    delete file;
    return result;
}

int DiskFSeek(PakFile* file, long offset, int origin)
{
    return std::fseek(file->stream, offset, origin);
}

long DiskFTell(PakFile* file)
{
    return std::ftell(file->stream);
}

std::size_t DiskFRead(void* buffer, std::size_t elementSize, std::size_t count, PakFile* file)
{
    return std::fread(buffer, elementSize, count, file->stream);
}

int DiskFGetC(PakFile* file)
{
    return std::fgetc(file->stream);
}

// stdio keeps only one pushed-back character and would hand back the pushed
// value rather than the file's byte; readers give back several bytes in a row
// and expect to read the file again, as a pack entry does.
int DiskUnGetC(int character, PakFile* file)
{
    long position = std::ftell(file->stream);
    if (position > 0)
        std::fseek(file->stream, position - 1, SEEK_SET);
    return character;
}

char* DiskFGetS(char* buffer, int size, PakFile* file)
{
    return std::fgets(buffer, size, file->stream);
}

int DiskFEof(PakFile* file)
{
    return std::feof(file->stream);
}
