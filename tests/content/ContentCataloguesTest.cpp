/*
 * Checks the built content through the readers of the LoadedContentTest fixture. The first test
 * reads the configuration on its own; the others first call LoadEverything and then look up the
 * image, sound, font, constant, string and hot-spot tables by name. A missing entry is turned into
 * a value that fails its check, so an absent name and an empty entry are reported alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/ConstantTables.h"
#include "tests/content/LoadedContent.h"
#include "text/Font.h"

namespace {

// Every reader of the program over the built content.
class ContentCataloguesTest : public testing_support::LoadedContentTest {};

TEST_F(ContentCataloguesTest, ConfigurationNamesTheGameAndVersionsItsData)
{
    // These starting values can never pass the checks below, so passing proves that ConfigStats
    // wrote both of them.
    int dataVersion = 0;
    std::string title = "Product";
    ConfigStats config(dataVersion, title, true);
    // gtest streams the message only when the expectation fails, so front() is read only when
    // there is at least one error.
    EXPECT_TRUE(mContent.Errors().empty()) << mContent.Errors().front();
    EXPECT_EQ(title, "Plenova");
    EXPECT_GT(dataVersion, 0);
}

TEST_F(ContentCataloguesTest, EveryDataFileReadsWithoutAnError)
{
    LoadEverything();
    EXPECT_TRUE(mContent.Errors().empty()) << mContent.Errors().front();
    EXPECT_EQ(mSteps, mCounted) << "the loading pass takes the steps the counting pass counted";
}

TEST_F(ContentCataloguesTest, EveryAssetLoads)
{
    LoadEverything();
    const auto images = ImageTable().Entries();
    EXPECT_FALSE(images.empty());
    for (const auto& [name, image] : images)
        EXPECT_NE(image, nullptr) << name;
    const auto sounds = SoundTable().Entries();
    EXPECT_FALSE(sounds.empty());
    for (const auto& [name, id] : sounds)
        EXPECT_GE(id, 0) << name;
    // The catalogue lists, for images and for sounds, the names that were asked for but have no
    // definition.
    const UndefinedAssetNames undefined = mCatalogue.ListUndefinedNames();
    EXPECT_TRUE(undefined.mImages.empty() && undefined.mSounds.empty()) << "asked for and never defined";
}

// What the framework itself asks for by name: the start-up screens, the
// cursors, buttons, dialogs, the board's pause text and the tuning values.
TEST_F(ContentCataloguesTest, TheNamesTheFrameworkAsksForExist)
{
    LoadEverything();
    for (const char* name : {"S", "U", "U_Tilt", "N", "N_Tilt", "Y", "Ball", "Trail", "createdby", "KovatroTM",
                             "custom_pointer", "custom_hand", "custom_dragging", "custom_text", "custom_no",
                             "ButtonUp", "ButtonOver", "ButtonDown", "ButtonDisabled", "Dialog"})
        EXPECT_NE(ImageTable().Find(name).value_or(nullptr), nullptr) << "image " << name;
    for (const char* name : {"whoosh", "bounce", "land", "Highlight", "Button"})
        EXPECT_GE(SoundTable().Find(name).value_or(-1), 0) << "sound " << name;
    for (const char* name : {"", "button", "menu", "large", "title", "heading", "body", "small"})
        EXPECT_NE(FontTable().Find(name).value_or(nullptr), nullptr) << "font \"" << name << "\"";
    for (const char* name : {"opacity_threshold", "logging"})
        EXPECT_TRUE(IntConstantTable().Contains(name)) << "int " << name;
    for (const char* name : {"dialog_fade_speed", "button_fade_in", "button_fade_out"})
        EXPECT_GT(FloatConstantTable().Find(name).value_or(0), 0) << "real " << name;
    for (const char* name : {"paused", "quit_title", "quit_text", "quit_confirm", "quit_cancel"})
        EXPECT_FALSE(StringTable().Find(name).value_or("").empty()) << "text " << name;
    for (const char* name : {"custom_pointer", "custom_hand", "custom_dragging", "custom_text", "custom_no"})
        EXPECT_TRUE(CursorHotSpotTable().Contains(name)) << "hot spot " << name;
}

} // namespace
