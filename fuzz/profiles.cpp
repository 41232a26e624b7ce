// Reads each input as "profiles.xml". Whatever the file holds, what was read
// must write out and read back whole and unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzInputFile.h"
#include "game/data/ProfilesFile.h"
#include "resources/FatalErrorReport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Malformed input is the point here; its reports would only flood the log.
    SetFatalErrorHandler([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile input;
    ProfilesData read;
    ReadProfilesFile(input.Write(data, size), read);
    const std::string text = WriteProfilesText(read);

    ProfilesData readBack;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (ReadProfilesFile(input.Write(bytes, text.size()), readBack) != ProfilesFileState::Whole)
        std::abort();
    if (WriteProfilesText(readBack) != text)
        std::abort();
    return 0;
}
