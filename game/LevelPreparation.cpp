/*
 * Runs a level's preparation on one worker thread: build the routes, poll until a load is
 * requested or the run is cancelled, then swap in the level's resources. The caller and the thread
 * share mCancel, mLoadRequested, mDone and mFailure. Stop sets the cancel flag and joins the
 * thread, and the destructor calls Stop.
 */
#include "game/LevelPreparation.h"

#include <chrono>
#include <new>
#include <utility>

#include "platform/Thread.h"
#include "resources/AssetCatalogue.h"
#include "simulation/Grid.h"

LevelPreparation::LevelPreparation(int levelIndex, std::string layoutName, ResourceKeySets resources,
                                   AssetCatalogue* catalogue)
    : mLevelIndex(levelIndex), mLayoutName(std::move(layoutName)), mResources(std::move(resources)),
      mCatalogue(catalogue)
{
}

LevelPreparation::~LevelPreparation()
{
    Stop();
}

void LevelPreparation::Start()
{
    // Start does nothing while a thread is still unjoined.
    if (mThread.joinable())
        return;
    mDone = false;
    mThread = platform::StartThread([this] { Run(); });
}

void LevelPreparation::Stop()
{
    // Set before joining, so every step of Prepare sees it and returns.
    mCancel = true;
    if (mThread.joinable())
        mThread.join();
}

void LevelPreparation::Run()
{
    // Uncaught, a failed allocation here would end the program; the intro
    // reports it instead.
    try {
        Prepare();
    } catch (const std::bad_alloc&) {
        mFailure = Failure::OutOfMemory;
    }
    // Reached after a normal return and after an out-of-memory failure alike.
    mDone = true;
}

void LevelPreparation::Prepare()
{
    // Each step returns quickly once cancelled, so a stop never waits long.
    if (Grid::BuildRouteTable(mLevelIndex, mCancel) == RouteBuildResult::TooLarge) {
        mFailure = Failure::RoutesTooLarge;
        return;
    }
    // A cancel also ends this wait, and the swap below then runs with the cancel flag passed to
    // it.
    while (!mLoadRequested && !mCancel)
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
    if (mCatalogue != nullptr)
        mCatalogue->SwapLevelResources(mLayoutName, mResources, mCancel);
}
