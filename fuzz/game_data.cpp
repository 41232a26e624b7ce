// Reads each input as the three level data files, "game.xml", "grids.xml"
// and "levels.xml" in that order, separated by lines "====", then checks the
// data and builds every goal's texts, as the game does before a level starts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzInputFile.h"
#include "game/GameDataCheck.h"
#include "game/data/GameStats.h"
#include "game/data/GameTexts.h"
#include "game/data/GridStats.h"
#include "game/data/LevelData.h"
#include "game/data/LevelStats.h"
#include "game/data/StallData.h"
#include "resources/ConstantTables.h"
#include "resources/FatalErrorReport.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"

namespace {

constexpr std::string_view kSeparator = "\n====\n";

// The next file's text, taken off the front of the input.
std::string_view TakeFile(std::string_view& input)
{
    const size_t end = input.find(kSeparator);
    const std::string_view file = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + kSeparator.size());
    return file;
}

const std::string& WriteFile(FuzzInputFile& file, std::string_view text)
{
    return file.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Malformed input is the point here; its reports would only flood the log.
    SetFatalErrorHandler([](const std::string&) {});
    IntConstantTable().Set("cols", 12);
    IntConstantTable().Set("rows", 10);
    FloatConstantTable().Set("thirst_probability", 0.1f);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile gameFile;
    static FuzzInputFile gridsFile;
    static FuzzInputFile levelsFile;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    ClearStallData();
    gLevels.clear();
    LoadGameStats(WriteFile(gameFile, TakeFile(input)));
    LoadGridStats(WriteFile(gridsFile, TakeFile(input)));
    LoadLevelStats(WriteFile(levelsFile, TakeFile(input)));

    CheckGameData();
    for (const LevelRecord& level : gLevels)
        for (const GoalRecord& goal : level.goals) {
            BuildGoalText(goal, false);
            BuildGoalText(goal, true);
        }
    // Lookups add the names they miss; the next input starts afresh.
    ImageTable().TakeAll();
    StringTable().TakeAll();
    return 0;
}
