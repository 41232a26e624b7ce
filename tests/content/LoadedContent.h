#pragma once

#include "animation/AnimationStats.h"
#include "animation/AnimationTable.h"
#include "audio/DSoundManager.h"
#include "audio/MusicInterface.h"
#include "game/data/GameStats.h"
#include "game/data/GridStats.h"
#include "game/data/LevelData.h"
#include "game/data/LevelStats.h"
#include "game/data/MyLocalization.h"
#include "game/data/StallData.h"
#include "graphics/D3DInterface.h"
#include "platform/AudioMixer.h"
#include "resources/AssetCatalogue.h"
#include "resources/Assets.h"
#include "resources/ConfigStats.h"
#include "resources/Constants.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "resources/SoundTables.h"
#include "tests/content/BuiltContent.h"
#include "tests/content/DeferredImages.h"
#include "tests/graphics/RendererFixture.h"

namespace testing_support {

// Every reader of the program over the built content, with images kept as
// plain pixels (no device) and sounds on a mixer that plays nowhere.
class LoadedContentTest : public BuiltContentTest {
protected:
    void SetUp() override
    {
        BuiltContentTest::SetUp();
        ImageTable().TakeAll();
        SoundTable().TakeAll();
    }
    void TearDown() override
    {
        FreeAllFonts();
        ClearStallData();
        gGrids.clear();
        gLevels.clear();
    }

    // As the program does at start-up and on its loading thread, up to the
    // game's own data.
    void LoadEverything()
    {
        int dataVersion = 0;
        std::string title;
        ConfigStats config(dataVersion, title, true);
        mCounted = LoadAssets(mCatalogue, true);
        LoadAssets(mCatalogue, false);
        LoadDeferredImages(mCatalogue);
        LoadFonts(false, mRenderer, {});
        LoadConstants();
        Localization localization;
        localization.LoadPropertiesFile("localization.xml");
        AnimationStats animations(GlobalAnimationTable(), false);
    }

    // Then the game's data, in the game's order, from the folder given
    // ("properties/" in the pack, or a folder of changed copies).
    void LoadGameData(const std::string& folder = "properties/")
    {
        ClearStallData();
        LoadGameStats(folder + "game.xml");
        LoadGridStats(folder + "grids.xml");
        gLevels.clear();
        LoadLevelStats(folder + "levels.xml");
        LoadMyLocalization(folder + "localization.xml");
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

} // namespace testing_support
