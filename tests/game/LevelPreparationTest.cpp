#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "audio/MusicInterface.h"
#include "game/LevelPreparation.h"
#include "resources/AssetCatalogue.h"
#include "tests/support/CrashStack.h"
#include "tests/support/Watchdog.h"

namespace {

// A voice channel that notes, for each clip it is asked to load, whether
// the loading thread has a crash stack.
class CrashStackRecordingVoices : public MusicInterface {
public:
    bool LoadMusic(MusicId, const std::string&) override
    {
        mLoadedWithStack.push_back(testing_support::CallingThreadHasCrashStack());
        return false;
    }

    std::vector<bool> mLoadedWithStack;
};

TEST(LevelPreparationTest, ItsThreadRunsWithACrashStack)
{
    CrashStackRecordingVoices voices;
    AssetServices services;
    services.mVoiceChannel = &voices;
    AssetCatalogue catalogue(services);
    catalogue.DeferVoice("welcome", "voices/welcome");
    ResourceKeySets wanted;
    wanted.mVoiceKeys = {"welcome"};

    LevelPreparation preparation(0, "meadow", wanted, &catalogue);
    preparation.Start();
    preparation.RequestLoad();
    {
        testing_support::Watchdog watchdog(std::chrono::seconds(30), "the level preparation never ended");
        while (!preparation.IsDone())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(voices.mLoadedWithStack.empty());
    EXPECT_EQ(std::count(voices.mLoadedWithStack.begin(), voices.mLoadedWithStack.end(), false), 0);
}

} // namespace
