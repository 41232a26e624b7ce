#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/PakInterface.h"
#include "tests/support/TempFolder.h"
#include "tools/PakBuilder.h"

using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

std::string RunCommand(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, count);
    status = pclose(pipe);
    return output;
}

class MkpakTest : public testing::Test {
protected:
    void SetUp() override
    {
        mSource.WriteFile("properties/config.xml", "<config/>");
        mSource.WriteFile("images/Logo.png", "PNG!");
        mSource.WriteFile("readme.txt", "hello");
        // Unix time 0 is this many 100 ns intervals after 1601.
        fs::last_write_time(mSource.Path() / "readme.txt",
                            std::chrono::file_clock::from_sys(std::chrono::sys_seconds{}));
    }

    std::string PakPath() const { return (mOut.Path() / "main.pak").string(); }

    TempFolder mSource;
    TempFolder mOut;
};

TEST_F(MkpakTest, BuildsAPackThatMounts)
{
    PakBuilder builder;
    ASSERT_TRUE(builder.Collect(mSource.Path())) << builder.ErrorText();
    ASSERT_TRUE(builder.Write(PakPath())) << builder.ErrorText();
    EXPECT_EQ(ListPak(builder.Entries()), "images\\Logo.png\t4\t" + std::to_string(builder.Entries()[0].fileTime) +
                                              "\nproperties\\config.xml\t9\t" +
                                              std::to_string(builder.Entries()[1].fileTime) +
                                              "\nreadme.txt\t5\t116444736000000000\n");

    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile(PakPath()));
    PakFile* file = pak.FOpen("IMAGES/logo.PNG", "rb");
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->entry, nullptr);
    char buffer[8] = {};
    EXPECT_EQ(pak.FRead(buffer, 1, sizeof buffer, file), 4u);
    EXPECT_STREQ(buffer, "PNG!");
    pak.FClose(file);
}

TEST_F(MkpakTest, CommandBuildsAndListsAndSkipsItsOwnOutput)
{
    std::string inside = (mSource.Path() / "main.pak").string();
    int status = 0;
    RunCommand(std::string(MKPAK_PATH) + " " + mSource.Path().string() + " " + inside, status);
    ASSERT_EQ(status, 0);
    std::string listing = RunCommand(std::string(MKPAK_PATH) + " --list " + inside, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(listing.find("properties\\config.xml\t9\t"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("main.pak"), std::string::npos) << listing;
    EXPECT_FALSE(fs::exists(inside + ".tmp"));
}

TEST_F(MkpakTest, ListRefusesADamagedPack)
{
    mOut.WriteFile("bad.pak", "not a pack at all");
    int status = 0;
    RunCommand(std::string(MKPAK_PATH) + " --list " + (mOut.Path() / "bad.pak").string() + " 2>/dev/null", status);
    EXPECT_NE(status, 0);
}

TEST_F(MkpakTest, NamesAreStoredInTheProgramsEightBitText)
{
    mSource.WriteFile("images/Caf\xC3\xA9.png", "PNG!");   // UTF-8 on disk
    PakBuilder builder;
    ASSERT_TRUE(builder.Collect(mSource.Path())) << builder.ErrorText();
    ASSERT_TRUE(builder.Write(PakPath())) << builder.ErrorText();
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
    const Case cases[] = {
        {"letter case", {"images/logo.png"}, {"images/Logo.png", "images/logo.png"}},
        {"folder case", {"IMAGES/x.png", "images/x.png"}, {"IMAGES/x.png", "images/x.png"}},
        {"backslash in a name", {"images\\Logo.png"}, {"images\\Logo.png", "images/Logo.png"}},
        {"not in 8-bit text", {"price\xE2\x82\xAC.txt"}, {"price\xE2\x82\xAC.txt"}},
    };
    for (const Case& c : cases) {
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
    int status = 0;
    const std::string output = RunCommand(std::string(MKPAK_PATH) + " " + mSource.Path().string() + " " + PakPath() +
                                              " 2>&1",
                                          status);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("README.TXT"), std::string::npos) << output;
    EXPECT_NE(output.find("readme.txt"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(PakPath()));
}

TEST_F(MkpakTest, RefusesNamesTooLongForThePack)
{
    mSource.WriteFile(std::string(200, 'd') + "/" + std::string(60, 'f'), "x");
    PakBuilder builder;
    EXPECT_FALSE(builder.Collect(mSource.Path()));
    EXPECT_FALSE(builder.ErrorText().empty());
}

} // namespace
