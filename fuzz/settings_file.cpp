// Reads the user settings file from arbitrary bytes: whatever it holds, the
// reader must neither crash nor read past its data.
#include "platform/SettingsStore.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A private folder for the run, removed when the fuzzer ends.
struct ScratchFolder {
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "plenova-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::filesystem::path path;
};

const std::filesystem::path& Folder()
{
    static const ScratchFolder folder;
    return folder.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::SettingsStore store(Folder());
    {
        std::ofstream out(store.FilePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    uint32_t number = 0;
    std::string text;
    store.ReadDWord("SOFTWARE\\Kovatro\\Plenova", "MusicVolume", number);
    store.ReadString("SOFTWARE\\Kovatro\\Plenova\\Vero3D", "RuntimeError", text);
    store.ReadString("SOFTWARE\\Kovatro\\Plenova", "Vero3D\\RuntimeError", text);
    return 0;
}
