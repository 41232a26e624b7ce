/*
 * Tests the pack builder both as the PakBuilder class and as the mkpak program, which runs from a
 * linked copy in a folder whose name needs quoting. Packs it writes are mounted with PakInterface
 * to show that the runtime finds an entry asked for with other letter case and forward slashes.
 * Other tests cover refusals: names that clash by case, backslashes, text outside the 8-bit set
 * and over-long paths, and they check that a refused run leaves no pack.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/PakInterface.h"
#include "tests/support/FolderNames.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tools/PakBuilder.h"

using testing_support::kShellSignsFolder;
using testing_support::ProgramResult;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

class MkpakTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The contents are 9, 4 and 5 bytes long, which are the sizes the listings check.
        mSource.WriteFile("properties/config.xml", "<config/>");
        mSource.WriteFile("images/Logo.png", "PNG!");
        mSource.WriteFile("readme.txt", "hello");
        // Unix time 0 is this many 100 ns intervals after 1601.
        fs::last_write_time(mSource.Path() / "readme.txt",
                            std::chrono::file_clock::from_sys(std::chrono::sys_seconds{}));
    }

    std::string PakPath() const { return (mOut.Path() / "main.pak").string(); }

    // The tool as the content build runs it, from a folder whose name a
    // command line would have to quote.
    ProgramResult RunMkpak(std::vector<std::string> arguments) const
    {
        return testing_support::RunProgram(mMkpak, mTool.Path() / "user", std::move(arguments));
    }

    TempFolder mSource{kShellSignsFolder.name};
    // Where the program reads packs by its 8-bit paths, which cannot name every letter.
    TempFolder mOut;
    TempFolder mTool{kShellSignsFolder.name};
    const std::string mMkpak = testing_support::LinkedCopy(MKPAK_PATH, mTool.Path()).string();
};

TEST_F(MkpakTest, BuildsAPackThatMounts)
{
    PakBuilder builder;
    ASSERT_TRUE(builder.Collect(mSource.Path())) << builder.ErrorText();
    ASSERT_TRUE(builder.Write(PakPath())) << builder.ErrorText();
    // Entries come sorted with backslash separators, one tab-separated line each of name, size and
    // time. Only readme.txt has a fixed time, set in SetUp, so the other two times are read from
    // the entries.
    EXPECT_EQ(ListPak(builder.Entries()), "images\\Logo.png\t4\t" + std::to_string(builder.Entries()[0].fileTime) +
                                              "\nproperties\\config.xml\t9\t" +
                                              std::to_string(builder.Entries()[1].fileTime) +
                                              "\nreadme.txt\t5\t116444736000000000\n");

    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile(PakPath()));
    // Asked for with forward slashes and other letter case, and still found.
    PakFile* file = pak.FOpen("IMAGES/logo.PNG", "rb");
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->entry, nullptr);
    // Zero-filled and larger than the 4-byte file, so the read stops short and the buffer stays
    // terminated for EXPECT_STREQ.
    char buffer[8] = {};
    EXPECT_EQ(pak.FRead(buffer, 1, sizeof buffer, file), 4u);
    EXPECT_STREQ(buffer, "PNG!");
    pak.FClose(file);
}

TEST_F(MkpakTest, CommandBuildsAndListsAndSkipsItsOwnOutput)
{
    // The pack is written inside the folder it packs, so the listing must not contain it, and no
    // .tmp file may remain beside it.
    std::string inside = (mSource.Path() / "main.pak").string();
    const ProgramResult build = RunMkpak({mSource.Path().string(), inside});
    ASSERT_EQ(build.exitCode, 0) << build.output;
    const ProgramResult listing = RunMkpak({"--list", inside});
    EXPECT_EQ(listing.exitCode, 0);
    EXPECT_NE(listing.output.find("properties\\config.xml\t9\t"), std::string::npos) << listing.output;
    EXPECT_EQ(listing.output.find("main.pak"), std::string::npos) << listing.output;
    EXPECT_FALSE(fs::exists(inside + ".tmp"));
}

TEST_F(MkpakTest, ListRefusesADamagedPack)
{
    mOut.WriteFile("bad.pak", "not a pack at all");
    EXPECT_NE(RunMkpak({"--list", (mOut.Path() / "bad.pak").string()}).exitCode, 0);
}

TEST_F(MkpakTest, NamesAreStoredInTheProgramsEightBitText)
{
    mSource.WriteFile("images/Caf\xC3\xA9.png", "PNG!");   // UTF-8 on disk
    PakBuilder builder;
    ASSERT_TRUE(builder.Collect(mSource.Path())) << builder.ErrorText();
    ASSERT_TRUE(builder.Write(PakPath())) << builder.ErrorText();
    // Sorts first, as C comes before L; the two UTF-8 bytes on disk become the single byte 0xE9.
    EXPECT_EQ(builder.Entries()[0].name, "images\\Caf\xE9.png");

    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile(PakPath()));
    // The program names it in 8-bit text, and finds it in the pack.
    PakFile* file = pak.FOpen("IMAGES/caf\xE9.png", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_NE(file->entry, nullptr);
    pak.FClose(file);
}

TEST_F(MkpakTest, RefusesNamesThePackCannotTellApartOrHold)
{
    struct Case {
        const char* name;
        std::vector<const char*> files;
        std::vector<const char*> named;   // what the message must name
    };
    // The backslash case expects the message to name both the odd name and the slash path it would
    // collide with.
    const Case cases[] = {
        {"letter case", {"images/logo.png"}, {"images/Logo.png", "images/logo.png"}},
        {"folder case", {"IMAGES/x.png", "images/x.png"}, {"IMAGES/x.png", "images/x.png"}},
        {"backslash in a name", {"images\\Logo.png"}, {"images\\Logo.png", "images/Logo.png"}},
        {"not in 8-bit text", {"price\xE2\x82\xAC.txt"}, {"price\xE2\x82\xAC.txt"}},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so files from earlier cases add no clashes; each folder
        // holds images/Logo.png for the clash cases to meet.
        TempFolder source;
        source.WriteFile("images/Logo.png", "PNG!");
        for (const char* file : c.files)
            source.WriteFile(file, "x");
        PakBuilder builder;
        EXPECT_FALSE(builder.Collect(source.Path())) << c.name;
        for (const char* named : c.named)
            EXPECT_NE(builder.ErrorText().find(named), std::string::npos) << c.name << ": " << builder.ErrorText();
    }
}

TEST_F(MkpakTest, CommandSaysWhyItRefusesAndLeavesNoPack)
{
    mSource.WriteFile("README.TXT", "shouting");
    const ProgramResult run = RunMkpak({mSource.Path().string(), PakPath()});
    EXPECT_NE(run.exitCode, 0);
    // README.TXT clashes with readme.txt from SetUp, and the message must name both.
    EXPECT_NE(run.output.find("README.TXT"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("readme.txt"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(PakPath()));
}

TEST_F(MkpakTest, RefusesNamesTooLongForThePack)
{
    // A path of 200 + 1 + 60 = 261 characters, which Collect must refuse with some message.
    mSource.WriteFile(std::string(200, 'd') + "/" + std::string(60, 'f'), "x");
    PakBuilder builder;
    EXPECT_FALSE(builder.Collect(mSource.Path()));
    EXPECT_FALSE(builder.ErrorText().empty());
}

} // namespace
