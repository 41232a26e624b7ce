// mkpak <folder> <out.pak>   builds a pack from every file below the folder
// mkpak --list <pak>         lists a pack's directory, refusing a damaged one
#include <cstdio>
#include <string>
#include <vector>

#include "platform/MappedFile.h"
#include "platform/Text8.h"
#include "resources/PakFormat.h"
#include "tools/PakBuilder.h"

namespace {

int Usage()
{
    std::fputs("usage: mkpak <folder> <out.pak>\n       mkpak --list <pak>\n", stderr);
    return 2;
}

// Exits 1 when the pack cannot be mapped or its directory cannot be read; the listing text is
// converted from Latin-1 to UTF-8 before printing.
int List(const std::string& pakPath)
{
    platform::MappedFile pak;
    std::vector<PakDirectoryEntry> entries;
    if (!pak.Open(pakPath) || !ReadPakDirectory(pak.Data(), pak.Size(), entries)) {
        std::fprintf(stderr, "mkpak: %s is not a readable pack\n", pakPath.c_str());
        return 1;
    }
    std::fputs(platform::Latin1ToUtf8(ListPak(entries)).c_str(), stdout);
    return 0;
}

int Build(const std::string& folder, const std::string& outPath)
{
    PakBuilder builder;
    // Write runs only when Collect succeeds, and ErrorText reports whichever of the two failed.
    if (!builder.Collect(folder, outPath) || !builder.Write(outPath)) {
        std::fprintf(stderr, "mkpak: %s\n", builder.ErrorText().c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return Usage();
    std::string first = argv[1];
    if (first == "--list")
        return List(argv[2]);
    // Any other argument starting with "-" is treated as an unknown option rather than a folder.
    if (!first.empty() && first[0] == '-')
        return Usage();
    return Build(first, argv[2]);
}
