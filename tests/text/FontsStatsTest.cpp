/*
 * Tests LoadFonts, which reads properties/fonts.xml from the working folder into the global font
 * table. In that file, font elements with a path become bitmap fonts, those with a face become
 * system fonts, and alias elements give another name to a font already defined. Each test writes
 * its own XML and then calls LoadFonts, either to build the fonts or only to count the entries.
 * TearDown frees every font, so each test starts with an empty table.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/D3DInterface.h"
#include "resources/FontsStats.h"
#include "tests/graphics/RendererFixture.h"
#include "tests/resources/WorkingFolderTest.h"
#include "text/ImageFont.h"
#include "text/SysFont.h"

namespace {

// "fonts.xml" read in a working folder of its own, with the fixture font
// under "fonts/".
class FontsStatsTest : public testing_support::WorkingFolderTest {
protected:
    void SetUp() override
    {
        WorkingFolderTest::SetUp();
        // Fonts named by path="tiny.txt" are looked for under fonts/, so the descriptor and its
        // image are copied there.
        std::filesystem::create_directories("fonts");
        for (const char* file : {"tiny.txt", "tiny.png"})
            std::filesystem::copy_file(testing_support::FixturePath(std::string("fonts/") + file),
                                       std::string("fonts/") + file);
    }
    void TearDown() override
    {
        // The font table is global, so without this one test's fonts would be seen by the next;
        // AMissingFileGivesNoFonts, for one, expects size 0.
        FreeAllFonts();
        WorkingFolderTest::TearDown();
    }

    int Read(const std::string& xml)
    {
        mFolder.WriteFile("properties/fonts.xml", xml);
        int steps = 0;
        // The callback runs once per XML element read, so the returned count is a progress count
        // and not a font count.
        LoadFonts(false, mRenderer, [&] { ++steps; });
        return steps;
    }

    TestRendererHost mHost;
    D3DInterface mRenderer{&mHost};
};

TEST_F(FontsStatsTest, BuildsBitmapAndSystemFonts)
{
    const int steps = Read("<fonts>"
                           "<font name=\"small\" path=\"tiny.txt\" scale=\"0.5\"/>"
                           "<font name=\"ui\" face=\"DejaVu Sans\" size=\"12\" bold=\"true\" shadow=\"1\""
                           " line-spacing-offset=\"-3\" red=\"10\" alpha=\"20\"/>"
                           "<alias name=\"label\" font=\"ui\"/>"
                           "<alias name=\"orphan\" font=\"later\"/>"
                           "<other/>"
                           "</fonts>");
    EXPECT_EQ(steps, 6);   // every element, the root included

    auto* small = dynamic_cast<ImageFont*>(FontTable().Lookup("small").get());
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(small->IsBatched());
    EXPECT_EQ(small->GetColor(), gColorWhite);
    EXPECT_EQ(small->StringWidth("A"), 3);   // 7 at half scale

    auto* ui = dynamic_cast<SysFont*>(FontTable().Lookup("ui").get());
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->IsBold());
    EXPECT_TRUE(ui->HasShadow());
    // 12 points at 96 dots per inch: 12 * 96 / 72 = 16 pixels.
    EXPECT_EQ(ui->GetPixelSize(), 16);
    EXPECT_EQ(ui->GetLineSpacingOffset(), -3);
    // Channels left out of the element default to 255, so red=10 and alpha=20 give (10, 255, 255,
    // 20).
    EXPECT_EQ(ui->GetColor(), Color::FromRgba(10, 255, 255, 20));

    EXPECT_NE(dynamic_cast<SysFont*>(FontTable().Lookup("label").get()), nullptr);
    // The alias points at "later", a font that is never defined, so the alias is dropped rather
    // than added.
    EXPECT_FALSE(FontTable().Contains("orphan"));

    // The first font is also the default font, as a copy of its own.
    auto defaultFont = FontTable().Lookup("");
    ASSERT_NE(dynamic_cast<ImageFont*>(defaultFont.get()), nullptr);
    EXPECT_NE(defaultFont.get(), small);
}

TEST_F(FontsStatsTest, CountingOnlyCountsFontsAndAliases)
{
    mFolder.WriteFile("properties/fonts.xml",
                      "<fonts><font name=\"a\" path=\"tiny.txt\"/><alias name=\"b\" font=\"a\"/><x/></fonts>");
    // With counting on, the XML is only scanned: the counter holds 2 (one font and one alias, with
    // <x/> ignored) and no font enters the table.
    auto counter = LoadFonts(true, mRenderer, nullptr);
    EXPECT_EQ(counter->GetCount(), 2);
    EXPECT_EQ(FontTable().Size(), 0u);
}

TEST_F(FontsStatsTest, BatchingCanBeSwitchedOff)
{
    Read("<fonts><font name=\"plain\" path=\"tiny.txt\" batch=\"false\"/></fonts>");
    EXPECT_FALSE(FontTable().Lookup("plain")->IsBatched());
}

TEST_F(FontsStatsTest, AMissingFileGivesNoFonts)
{
    // No fonts.xml is written here, so loading finds no file and leaves the table empty without
    // failing the test.
    LoadFonts(false, mRenderer, nullptr);
    EXPECT_EQ(FontTable().Size(), 0u);
}

} // namespace
