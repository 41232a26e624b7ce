#include "game/LevelPreparation.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "audio/MusicInterface.h"
#include "game/data/LevelData.h"
#include "resources/AssetCatalogue.h"
#include "simulation/CellCode.h"
#include "tests/support/CrashStack.h"
#include "tests/support/Watchdog.h"

namespace {

// The sanitizers reserve their shadow memory up front and end the program on
// a failed allocation rather than throwing.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Lowers the address space the process may take to what it takes now plus
// some room, for as long as it lives.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t room)
    {
        getrlimit(RLIMIT_AS, &mSaved);
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit lowered = mSaved;
        lowered.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + room;
        mApplied = pages > 0 && setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &mSaved); }
    bool Applied() const { return mApplied; }

private:
    rlimit mSaved{};
    bool mApplied = false;
};

TEST(LevelPreparationTest, MemoryRunningOutOnItsThreadIsAFailureTheIntroReportsNotTheEndOfTheProgram)
{
    if (kSanitized)
        GTEST_SKIP() << "a sanitized build cannot run with its address space limited";
    // 4096 walkable cells: a route table of 64 MB, the most allowed, and more
    // than the memory left (or than a thread's own heap holds).
    GridRecord layout;
    layout.background = "preparation_field";
    layout.cells = CellColumns(64, std::vector<int>(64, kCellPath));
    gGrids = {layout};
    LevelPreparation preparation(0, layout.background, {}, nullptr);
    {
        const AddressSpaceLimit limit(rlim_t(24) << 20);
        ASSERT_TRUE(limit.Applied());
        preparation.Start();
        preparation.RequestLoad();
        for (int look = 0; look < 3000 && !preparation.IsDone(); ++look)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    gGrids.clear();
    ASSERT_TRUE(preparation.IsDone());
    EXPECT_EQ(preparation.GetFailure(), LevelPreparation::Failure::OutOfMemory);
}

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
