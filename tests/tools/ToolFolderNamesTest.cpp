// The content tools as the content build runs them, on files in a folder of
// any name: a clone of the game lies wherever its player keeps it, under a
// home or a download folder named in letters of any script, or with a "\"
// in a folder's name.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "graphics/PngFile.h"
#include "platform/FileSystem.h"
#include "tests/support/FolderNames.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// One tool under test: a name used in test names and failure messages, the program to run, a
// function that lays out the tool's inputs under the given folder and returns its command-line
// arguments, and the output paths, relative to that folder, that must exist and be non-empty after
// the run. An empty outputs list leaves only the exit code and the silent run to check.
struct ToolCase {
    const char* tool;
    const char* program;
    // Writes the tool's inputs into the folder and gives its arguments.
    std::function<std::vector<std::string>(const fs::path& folder)> prepare;
    std::vector<std::string> outputs; // what it makes in the folder
};

// gtest picks this overload when it prints a ToolCase parameter, so a failure names the tool
// instead of dumping the bytes of a struct that holds a std::function.
void PrintTo(const ToolCase& c, std::ostream* out)
{
    *out << c.tool;
}

// Missing parent folders are made first, so callers can name nested paths such as work/Button.png.
// Binary mode writes the bytes with no newline translation, and returning the path lets a call sit
// inside an argument list.
fs::path WriteInput(const fs::path& file, const std::string& contents)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
    return file;
}

// A button as the content build draws one: its bottom row is clear.
std::string ButtonPicture()
{
    // The picture is written in a separate temporary folder and read back as bytes, so WriteInput
    // can then place those bytes at any path under the folder being tested.
    TempFolder folder;
    const std::vector<std::uint32_t> pixels = {0xFFC80000, 0xFF646464, 0, 0};
    const fs::path file = folder.Path() / "Button.png";
    EXPECT_TRUE(WritePNGImage(platform::PathFromNative(file.string()), 2, 2, pixels.data()));
    return TempFolder::ReadFile(file);
}

const char* const kGridConstants = R"(<constants>
  <int tag="cols" value="3"/><int tag="rows" value="2"/>
  <real tag="grid_xx" value="32"/><real tag="grid_xy" value="-32"/><real tag="grid_x" value="100"/>
  <real tag="grid_yx" value="16"/><real tag="grid_yy" value="16"/><real tag="grid_y" value="50"/>
</constants>)";

// Each prepare runs after the test has made the folder. Every path argument goes through string(),
// so the tool receives the folder's name in the same form the build would pass it.
const ToolCase kTools[] = {
    {"Fontbake", FONTBAKE_PATH,
     [](const fs::path& folder) {
         // Fontbake is given only an output folder, which must already exist. It writes both files
         // listed below into it.
         fs::create_directories(folder / "fonts");
         return std::vector<std::string>{"--name", "body", "--size", "12", "--out", (folder / "fonts").string()};
     },
     {"fonts/body.png", "fonts/body.txt"}},
    {"Buttonstates", BUTTONSTATES_PATH,
     [](const fs::path& folder) {
         return std::vector<std::string>{WriteInput(folder / "work/Button.png", ButtonPicture()).string(),
                                         (folder / "Button").string()};
     },
     {"ButtonUp.png", "ButtonOver.png", "ButtonDown.png", "ButtonDisabled.png"}},
    {"ArtgenLayout", ARTGEN_PATH,
     [](const fs::path& folder) {
         const fs::path grids =
             WriteInput(folder / "grids.xml", "<grids><level background=\"blue\">BBB AAA</level></grids>");
         const fs::path constants = WriteInput(folder / "constants.xml", kGridConstants);
         return std::vector<std::string>{"layout:blue", (folder / "blue.svg").string(), "--grids", grids.string(),
                                         "--constants", constants.string()};
     },
     {"blue.svg"}},
    {"Soundsynth", SOUNDSYNTH_PATH,
     [](const fs::path& folder) {
         const fs::path recipe =
             WriteInput(folder / "Tick.sfx", "instrument tick\n  wave sine\nend\nnote tick 0 A4 1\n");
         return std::vector<std::string>{recipe.string(), (folder / "Tick.wav").string()};
     },
     {"Tick.wav"}},
    {"Mkpak", MKPAK_PATH,
     [](const fs::path& folder) {
         WriteInput(folder / "stage/properties/config.xml", "<config/>");
         return std::vector<std::string>{(folder / "stage").string(), (folder / "main.pak").string()};
     },
     {"main.pak"}},
    {"Scriptcheck", SCRIPTCHECK_PATH,
     [](const fs::path& folder) {
         // A whole fixture tree is copied so the checker reads many inputs under the unusual name.
         // With no outputs listed, success means exit code 0 and no printed output.
         fs::copy(testing_support::FixturePath("scriptcheck/good"), folder / "data", fs::copy_options::recursive);
         return std::vector<std::string>{(folder / "data").string()};
     },
     {}},
};

// Each tool is paired with each folder name through testing::Combine below.
class ToolFolderNamesTest : public testing::TestWithParam<std::tuple<ToolCase, testing_support::FolderName>> {};

TEST_P(ToolFolderNamesTest, TheToolReadsAndWritesItsFilesThere)
{
    const auto& [tool, folderName] = GetParam();
    TempFolder root;
    // The named folder is one level above the folder the tool works in, so the unusual name
    // appears as a parent in every path the tool reads or writes.
    const fs::path folder = root.Path() / folderName.name / "plenova";
    fs::create_directories(folder);
    const std::vector<std::string> arguments = tool.prepare(folder);

    // The second argument is a separate folder beside the named one, under the same temporary
    // root.
    const testing_support::ProgramResult run =
        testing_support::RunProgram(tool.program, root.Path() / "user", arguments);

    // The tool's output is printed only when the exit code check fails. The next check also
    // requires the run to print nothing.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");
    for (const std::string& output : tool.outputs)
        EXPECT_GT(fs::exists(folder / output) ? fs::file_size(folder / output) : 0, 0u) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolFolderNamesTest,
    testing::Combine(testing::ValuesIn(kTools), testing::ValuesIn(testing_support::kFolderNames)),
    [](const auto& info) {
        // A test name joins the tool, "In" and the folder name's script. gtest rejects duplicate
        // names, so each script value in the list must differ.
        return std::string(std::get<0>(info.param).tool) + "In" + std::get<1>(info.param).script;
    });

} // namespace
