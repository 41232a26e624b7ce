// The program itself over the built content with one thing missing or
// damaged: where the game cannot run it ends with its fatal-error box (its
// text on the error output without a display) and exit code 1; where it can
// go on it logs the problem once and plays on. Either way the message names
// the file, and the run never crashes or hangs.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/stat.h>

#include "resources/PakFormat.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// The program's folder as an install leaves it: the program, its music
// module, and the data (the pack, or the data folder it was built from).
enum class Data { Pack, Folder };

// One damaged install: the name doubles as the test's suffix through the name generators below,
// data picks which form the install takes, and fatal picks both the exit code expected and whether
// the run is stopped early.
struct DamageCase {
    const char* name;
    Data data;
    // Runs on the install folder after all of its files are copied in, so it may remove or replace
    // any of them, the program and bass.so included.
    std::function<void(const fs::path& folder)> damage;
    // True when the program must end on its own with exit code 1; false when it must play on and
    // exit with 0 once asked to close.
    bool fatal;
    // Texts the output holds, the box's caption first where it is fatal;
    // "<folder>" stands for the program's folder.
    std::vector<std::string> message;
};

// Lets gtest print a case by its name alone instead of a byte dump of the struct, which the
// std::function member would make unreadable.
void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.name;
}

// The whole file as one byte string.
std::string Read(const fs::path& file)
{
    return TempFolder::ReadFile(file);
}

// Replaces the file's contents with exactly these bytes, creating the file if it is not there;
// binary mode keeps every byte as given, and an empty string leaves a zero-length file, which the
// Empty case needs.
void Write(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Changes the pack's bytes, which are stored scrambled.
void ChangePack(const fs::path& folder, const std::function<void(std::string&)>& change)
{
    // The change gets the raw, still scrambled bytes of the whole pack in memory, so any byte it
    // reads or sets by value has to pass through kPakScrambleByte, as SetPlainByte does.
    std::string bytes = Read(folder / "main.pak");
    change(bytes);
    Write(folder / "main.pak", bytes);
}

// Stores a byte whose plain value is value: XOR with the same byte undoes itself, so reading it
// back with XOR, as the ASizePastTheEnd case reads the name length, gives value again.
void SetPlainByte(std::string& bytes, std::size_t at, std::uint8_t value)
{
    bytes[at] = static_cast<char>(value ^ kPakScrambleByte);
}

// Deletes one file under the install; fs::remove reports a path that is already gone by returning
// false, not by throwing.
std::function<void(const fs::path&)> Remove(const std::string& file)
{
    return [file](const fs::path& folder) { fs::remove(folder / file); };
}

// Captures the name and the bytes by value, since the returned damage runs after the case's
// temporaries are gone.
std::function<void(const fs::path&)> Overwrite(const std::string& file, const std::string& bytes)
{
    return [file, bytes](const fs::path& folder) { Write(folder / file, bytes); };
}

// Changes only the first place the search text appears.
std::function<void(const fs::path&)> ReplaceIn(const std::string& file, const std::string& search,
                                               const std::string& replacement)
{
    return [=](const fs::path& folder) {
        std::string text = Read(folder / file);
        const std::size_t at = text.find(search);
        // A failed ASSERT here only returns from this lambda, leaving the file as it was; the test
        // body catches that through HasFatalFailure before the program is run.
        ASSERT_NE(at, std::string::npos) << search;
        Write(folder / file, text.replace(at, search.size(), replacement));
    };
}

// A FIFO or a socket in the file's place: opening a FIFO for reading would
// wait for a writer, and a socket cannot be opened at all.
std::function<void(const fs::path&)> PutANode(const std::string& file, mode_t kind)
{
    // The path must be free first, because mknod refuses a path that already exists; the node is
    // made readable and writable by its owner only.
    return [file, kind](const fs::path& folder) {
        fs::remove(folder / file);
        // The device number 0 matters only for device nodes, not for the FIFO and socket kinds
        // passed in here.
        ASSERT_EQ(mknod((folder / file).c_str(), kind | 0600, 0), 0) << file;
    };
}

// Every case using this expects the same message as for a file that is not there or not a plain
// file.
std::function<void(const fs::path&)> PutAFifo(const std::string& file)
{
    return PutANode(file, S_IFIFO);
}

std::function<void(const fs::path&)> PutASocket(const std::string& file)
{
    return PutANode(file, S_IFSOCK);
}

// Takes the text by value and returns the copy with every placeholder filled in, e.g.
// "<folder>/bass.so" with a folder of /tmp/x/game becomes "/tmp/x/game/bass.so".
std::string InFolder(std::string text, const fs::path& folder)
{
    const std::string placeholder = "<folder>";
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder))
        text.replace(at, placeholder.size(), folder.string());
    return text;
}

// A fresh fixture is made for each case, so each install lives in its own temporary folder and no
// case sees another's damage.
class DamagedContentRun : public ::testing::TestWithParam<DamageCase> {
protected:
    // The program's folder with the case's data, damaged.
    fs::path Install()
    {
        // The game folder sits beside the user folder handed to the run, both under the same
        // temporary root, so the run's user files never land in the install.
        const fs::path folder = mFolder.Path() / "game";
        fs::create_directories(folder);
        // The Folder form copies the staged data tree whole; the Pack form copies only main.pak.
        if (GetParam().data == Data::Folder)
            fs::copy(PLENOVA_CONTENT_STAGE, folder, fs::copy_options::recursive);
        else
            fs::copy_file(PLENOVA_CONTENT_PAK, folder / "main.pak");
        // The program and the music module are copied under the names the expected messages use,
        // plenova and bass.so.
        fs::copy_file(PLENOVA_EXECUTABLE, folder / "plenova");
        fs::copy_file(MUSIC_MODULE_PATH, folder / "bass.so");
        // Damage comes last, after every file is in place.
        GetParam().damage(folder);
        return folder;
    }

    TempFolder mFolder;
};

TEST_P(DamagedContentRun, TheMessageNamesTheFileAndTheRunEndsCleanly)
{
    const DamageCase& c = GetParam();
    const fs::path folder = Install();
    // Stops here when a damage lambda failed, so the program is never run over an install that was
    // not damaged as planned.
    ASSERT_FALSE(HasFatalFailure());
    // A run that can go on is asked to close once it has said what is wrong.
    const std::string firstText = InFolder(c.message.front(), folder);
    testing_support::ProgramOptions options;
    // Offscreen video and dummy audio let the program start without a display or a sound device.
    options.environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    if (!c.fatal)
        options.closeWhenOutputHas = firstText;

    const testing_support::ProgramResult run =
        testing_support::RunProgram((folder / "plenova").string(), mFolder.Path() / "user", options);

    // A hang shows as timedOut and a crash as a nonzero signal; for a non-fatal case, exit code 0
    // is the close asked for through closeWhenOutputHas.
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.signal, 0) << run.output;
    EXPECT_EQ(run.exitCode, c.fatal ? 1 : 0) << run.output;
    // Every text must appear somewhere in the output, in any order; several cases give only the
    // start of a message, or its start and end, because the rest depends on the pack's contents.
    for (const std::string& text : c.message)
        EXPECT_NE(run.output.find(InFolder(text, folder)), std::string::npos) << text << "\n" << run.output;
}

// The second text of the five cases where the pack cannot be opened at all: the program then also
// reports the eight data files it cannot find.
const std::string kNoPackData = "Can't find the data files properties/assets.xml, properties/fonts.xml, "
                                "properties/constants.xml, properties/animations.xml, properties/game.xml, "
                                "properties/grids.xml, properties/levels.xml and properties/localization.xml.";

// These cases damage only main.pak; the generator makes each case's name the last part of the test
// name, e.g. Pack/DamagedContentRun.TheMessageNamesTheFileAndTheRunEndsCleanly/Missing.
INSTANTIATE_TEST_SUITE_P(
    Pack, DamagedContentRun,
    ::testing::Values(
        DamageCase{"Missing", Data::Pack, Remove("main.pak"), true,
                   {"FATAL ERROR: Can't open the pack <folder>/main.pak: there is no such file.\n", kNoPackData}},
        DamageCase{"Empty", Data::Pack, Overwrite("main.pak", ""), true,
                   {"FATAL ERROR: Can't open the pack <folder>/main.pak: it is empty.\n", kNoPackData}},
        DamageCase{"AFolderInItsPlace", Data::Pack,
                   [](const fs::path& folder) {
                       // A folder by the pack's name, so the open must fail as not a file rather
                       // than as missing.
                       fs::remove(folder / "main.pak");
                       fs::create_directory(folder / "main.pak");
                   },
                   true, {"FATAL ERROR: Can't open the pack <folder>/main.pak: it is not a file.\n", kNoPackData}},
        DamageCase{"AFifoInItsPlace", Data::Pack, PutAFifo("main.pak"), true,
                   {"FATAL ERROR: Can't open the pack <folder>/main.pak: it is not a file.\n", kNoPackData}},
        DamageCase{"ASocketInItsPlace", Data::Pack, PutASocket("main.pak"), true,
                   {"FATAL ERROR: Can't open the pack <folder>/main.pak: it is not a file.\n", kNoPackData}},
        DamageCase{"HeaderCutShort", Data::Pack,
                   [](const fs::path& folder) { ChangePack(folder, [](std::string& bytes) { bytes.resize(5); }); },
                   true, {"FATAL ERROR: The pack <folder>/main.pak is damaged: it is 5 bytes long, too short for the pack header.\n"}},
        DamageCase{"ForeignMark", Data::Pack,
                   [](const fs::path& folder) {
                       // Writes a foreign four-byte mark raw over the first four bytes, where the
                       // pack mark belongs.
                       ChangePack(folder, [](std::string& bytes) { bytes.replace(0, 4, "PK\x03\x04"); });
                   },
                   true, {"FATAL ERROR: The pack <folder>/main.pak is damaged: it does not begin with the pack mark.\n"}},
        DamageCase{"WipedToZeros", Data::Pack,
                   [](const fs::path& folder) {
                       // The length stays the same, and the message expected is the one for a
                       // wrong mark.
                       ChangePack(folder, [](std::string& bytes) { bytes.assign(bytes.size(), '\0'); });
                   },
                   true, {"FATAL ERROR: The pack <folder>/main.pak is damaged: it does not begin with the pack mark.\n"}},
        DamageCase{"OtherVersion", Data::Pack,
                   [](const fs::path& folder) {
                       // Byte 4, right after the four-byte mark, holds the version; its plain
                       // value is set to 2, which is refused.
                       ChangePack(folder, [](std::string& bytes) { SetPlainByte(bytes, 4, 2); });
                   },
                   true,
                   {"FATAL ERROR: The pack <folder>/main.pak is damaged: it is a pack of version 2; only version 0 can be "
                    "read.\n"}},
        DamageCase{"DirectoryCutShort", Data::Pack,
                   [](const fs::path& folder) { ChangePack(folder, [](std::string& bytes) { bytes.resize(60); }); },
                   true, {"FATAL ERROR: The pack <folder>/main.pak is damaged: its directory breaks off in entry "}},
        DamageCase{"ContentsCutShort", Data::Pack,
                   [](const fs::path& folder) {
                       // Only the last 1000 bytes go, so the directory still reads and some
                       // entry's contents run past the new end; the message is checked in two
                       // pieces around the entry's name.
                       ChangePack(folder, [](std::string& bytes) { bytes.resize(bytes.size() - 1000); });
                   },
                   true, {"FATAL ERROR: The pack <folder>/main.pak is damaged: the contents of \"", "run past its end: it is cut short.\n"}},
        DamageCase{"ASizePastTheEnd", Data::Pack,
                   [](const fs::path& folder) {
                       // The size is read as plain bytes, so each 0xFF is written scrambled
                       // through SetPlainByte.
                       ChangePack(folder, [](std::string& bytes) {
                           // The first entry: flags, name length, name, then its size.
                           const std::size_t nameLength = static_cast<std::uint8_t>(bytes[9] ^ kPakScrambleByte);
                           // With the name length read back from byte 9, a 12-byte name puts the
                           // size at bytes 22 to 25, all four set to plain 0xFF.
                           for (std::size_t i = 0; i < 4; ++i)
                               SetPlainByte(bytes, 10 + nameLength + i, 0xFF);
                       });
                   },
                   true, {"FATAL ERROR: The pack <folder>/main.pak is damaged: the contents of \"", "run past its end"}}),
    [](const auto& info) { return std::string(info.param.name); });

// These cases use the unpacked data folder so single files can be removed or edited; the first
// four and NoLevelDescribed are fatal, and the rest log the problem and play on.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedContentRun,
    ::testing::Values(
        DamageCase{"GameDataMissing", Data::Folder, Remove("properties/game.xml"), true,
                   {"FATAL ERROR: Can't find the data file properties/game.xml."}},
        DamageCase{"GameDataAFifo", Data::Folder, PutAFifo("properties/game.xml"), true,
                   {"FATAL ERROR: Can't find the data file properties/game.xml."}},
        DamageCase{"LevelsMissing", Data::Folder, Remove("properties/levels.xml"), true,
                   {"FATAL ERROR: Can't find the data file properties/levels.xml."}},
        DamageCase{"GridsMissing", Data::Folder, Remove("properties/grids.xml"), true,
                   {"FATAL ERROR: Can't find the data file properties/grids.xml."}},
        DamageCase{"NoLevelDescribed", Data::Folder, Overwrite("properties/levels.xml", "<levels/>"), true,
                   {"FATAL ERROR: No level of the game can be played.\ngrids.xml describes 8 levels and levels.xml "
                    "0; only the first 0 can be played\n"}},
        DamageCase{"OneLevelRefused", Data::Folder, ReplaceIn("properties/levels.xml", "time=\"48000\"", "time=\"0\""),
                   false, {"Level 1 in levels.xml has time 0; it needs a time above 0\n"}},
        DamageCase{"FontDescriptorMissing", Data::Folder, Remove("fonts/heading.txt"), false,
                   {"Can't find the font descriptor fonts/heading.txt\n"}},
        DamageCase{"FontDescriptorDamaged", Data::Folder, Overwrite("fonts/title.txt", "CreateLayer (Main;\n"), false,
                   {"Font Descriptor Error in fonts/title.txt: Unterminated List on Line "}},
        DamageCase{"ImageMissing", Data::Folder, Remove("images/persons/male_a_walk01.png"), false,
                   {"Can't find the image \"male_a_walk01\": there is no file images/persons/male_a_walk01.png, "}},
        DamageCase{"ImageDamaged", Data::Folder, Overwrite("images/ui/ButtonUp.png", "not a picture"), false,
                   {"Can't load the image \"ButtonUp\": the file images/ui/ButtonUp.png is damaged\n"}},
        DamageCase{"SoundMissing", Data::Folder, Remove("sounds/cash.ogg"), false,
                   {"Can't find the sound \"cash\": there is no file sounds/cash.wav, sounds/cash.ogg or "
                    "sounds/cash.au\n"}},
        DamageCase{"SongMissing", Data::Folder, Remove("music/FairTrack.ogg"), false,
                   {"Can't find the song \"FairTrack\": there is no file music/FairTrack.ogg\n"}},
        DamageCase{"SongDamaged", Data::Folder, Overwrite("music/MenuTheme.ogg", "OggS and no more"), false,
                   {"Can't load the song \"MenuTheme\": the file music/MenuTheme.ogg is damaged\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

// These cases use the pack and damage only bass.so; their messages begin with "Error:" rather than
// the fatal box's caption, yet all four still expect exit code 1.
INSTANTIATE_TEST_SUITE_P(
    MusicModule, DamagedContentRun,
    ::testing::Values(DamageCase{"Missing", Data::Pack, Remove("bass.so"), true, {"Error: Can't find <folder>/bass.so."}},
                      DamageCase{"Damaged", Data::Pack, Overwrite("bass.so", "not a module"), true,
                                 {"Error: Can't load <folder>/bass.so: "}},
                      DamageCase{"AFifoInItsPlace", Data::Pack, PutAFifo("bass.so"), true,
                                 {"Error: Can't load <folder>/bass.so: <folder>/bass.so: it is not a file"}},
                      DamageCase{"ASocketInItsPlace", Data::Pack, PutASocket("bass.so"), true,
                                 {"Error: Can't load <folder>/bass.so: <folder>/bass.so: it is not a file"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
