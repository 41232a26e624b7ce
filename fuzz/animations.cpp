// Reads each input as "animations.xml" in a scratch working folder, loading
// and then counting, and checks that the count matches the loading steps.
// Includes of the input itself are cycles; others name missing files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "animation/AnimationStats.h"
#include "animation/AnimationTable.h"
#include "resources/FatalErrorReport.h"

namespace {

class ScratchFolder {
public:
    ScratchFolder()
        : mPath(std::filesystem::temp_directory_path() /
                ("plenova-fuzz-animations-" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(mPath / "properties");
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }

    const std::filesystem::path& Path() const { return mPath; }

    void WriteScripts(const std::uint8_t* data, std::size_t size) const
    {
        std::ofstream out(mPath / "properties" / "animations.xml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    std::filesystem::path mPath;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Malformed input is the point here; its reports would only flood the log.
    SetFatalErrorHandler([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScratchFolder folder;
    folder.WriteScripts(data, size);
    // The reader reads from the working folder; the fuzzer's own paths may be
    // relative to the one it was started in.
    const std::filesystem::path startFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    AnimationTable table;
    int steps = 0;
    AnimationStats loading(table, false, [&steps] { ++steps; });
    AnimationStats counting(table, true);
    std::filesystem::current_path(startFolder);
    if (counting.GetCount() != steps || loading.GetCount() != steps)
        std::abort();
    return 0;
}
