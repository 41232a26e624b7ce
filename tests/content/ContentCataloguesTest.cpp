#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "animation/AnimationTable.h"
#include "animation/AnimationStats.h"
#include "audio/DSoundManager.h"
#include "audio/MusicInterface.h"
#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "platform/AudioMixer.h"
#include "resources/AssetCatalogue.h"
#include "resources/Assets.h"
#include "resources/ConfigStats.h"
#include "resources/ConstantTables.h"
#include "resources/Constants.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "resources/SoundTables.h"
#include "tests/content/BuiltContent.h"
#include "tests/graphics/RendererFixture.h"
#include "text/Font.h"

namespace {

// Every reader of the program over the built content, with images kept as
// plain pixels (no device) and sounds on a mixer that plays nowhere.
class ContentCataloguesTest : public testing_support::BuiltContentTest {
protected:
    void SetUp() override
    {
        BuiltContentTest::SetUp();
        ImageTable().TakeAll();
        SoundTable().TakeAll();
    }
    void TearDown() override { FreeAllFonts(); }

    // As the program does at start-up and on its loading thread.
    void LoadEverything()
    {
        int dataVersion = 0;
        std::string title;
        ConfigStats config(dataVersion, title);
        mCounted = LoadAssets(mCatalogue, true);
        LoadAssets(mCatalogue, false);
        LoadFonts(false, mRenderer, {});
        LoadConstants();
        Localization localization;
        localization.LoadPropertiesFile("localization.xml");
        AnimationStats animations(GlobalAnimationTable(), false);
    }

    TestRendererHost mHost;
    D3DInterface mRenderer{&mHost};
    platform::AudioMixer mMixer;
    DSoundManager mSounds{&mMixer};
    MusicInterface mMusic;
    MusicInterface mVoices;
    int mCounted = 0;
    int mSteps = 0;
    // Last: it frees its images before the renderer goes.
    AssetCatalogue mCatalogue{AssetServices{&mRenderer, &mSounds, &mMusic, &mVoices, [this] { ++mSteps; }}};
};

TEST_F(ContentCataloguesTest, ConfigurationNamesTheGameAndVersionsItsData)
{
    int dataVersion = 0;
    std::string title = "Product";
    ConfigStats config(dataVersion, title);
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
    const UndefinedAssetNames undefined = mCatalogue.ListUndefinedNames();
    EXPECT_TRUE(undefined.mImages.empty() && undefined.mSounds.empty()) << "asked for and never defined";
}

// A name that the program's code asks for, as a names file lists it.
struct AskedName {
    std::string mWhere;  // "file:line"
    std::string mKind;
    std::string mName;
};

// Every "kind name" line of the names files beside this test.
std::vector<AskedName> ReadAskedNames()
{
    std::vector<AskedName> names;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(PLENOVA_CONTENT_NAMES))
        if (entry.path().extension() == ".names")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::istringstream lines(testing_support::TempFolder::ReadFile(file));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            std::istringstream words(line);
            AskedName asked{file.filename().string() + ":" + std::to_string(number), "", ""};
            if (!(words >> asked.mKind) || asked.mKind[0] == '#')
                continue;
            words >> asked.mName;
            if (asked.mName == "\"\"")
                asked.mName.clear();
            names.push_back(asked);
        }
    }
    return names;
}

bool IsInContent(const AskedName& asked)
{
    const std::string& name = asked.mName;
    if (asked.mKind == "image")
        return ImageTable().Find(name).value_or(nullptr) != nullptr;
    if (asked.mKind == "sound")
        return SoundTable().Find(name).value_or(-1) >= 0;
    if (asked.mKind == "voice")
        return VoiceTable().Find(name).value_or(-1) >= 0;
    if (asked.mKind == "music")
        return MusicTable().Find(name).value_or(-1) >= 0;
    if (asked.mKind == "font")
        return FontTable().Find(name).value_or(nullptr) != nullptr;
    if (asked.mKind == "text")
        return !StringTable().Find(name).value_or("").empty();
    if (asked.mKind == "int")
        return IntConstantTable().IsDefined(name);
    if (asked.mKind == "real")
        return FloatConstantTable().IsDefined(name);
    if (asked.mKind == "color")
        return ColorConstantTable().IsDefined(name);
    if (asked.mKind == "script")
        return IsAnimationDefined(name);
    if (asked.mKind == "hotspot")
        return CursorHotSpotTable().Contains(name);
    if (asked.mKind == "file") {
        const std::vector<std::string> files = testing_support::BuiltContentFiles();
        return std::find(files.begin(), files.end(), name) != files.end();
    }
    ADD_FAILURE() << asked.mWhere << ": no kind \"" << asked.mKind << "\"";
    return true;
}

// What the code asks for by name (the start-up screens, cursors, buttons,
// dialogs, fonts, texts, tuning values, scripts) is listed by each part of
// the program in a names file; every name listed is in the built content.
TEST_F(ContentCataloguesTest, EveryNameTheCodeAsksForExists)
{
    LoadEverything();
    const std::vector<AskedName> names = ReadAskedNames();
    ASSERT_FALSE(names.empty());
    for (const AskedName& asked : names)
        EXPECT_TRUE(IsInContent(asked)) << asked.mWhere << ": no " << asked.mKind << " \"" << asked.mName << "\"";
}

} // namespace
