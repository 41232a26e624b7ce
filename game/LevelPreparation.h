#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "resources/ResourceKeySets.h"

class AssetCatalogue;

// The work done for a level while its intro is read, on a thread of its
// own: the walking routes of the level's layout first; then, once asked,
// the level's own images and sounds (those of other levels go). The intro
// asks for the resources, polls for the end, and stops the thread when it
// leaves; the flags between the two threads are atomics, each with one
// writer.
class LevelPreparation {
public:
    // Why the level cannot be played.
    enum class Failure {
        None,
        // The layout's route table would pass its memory limit.
        RoutesTooLarge,
        // Memory ran out on the thread.
        OutOfMemory,
    };

    // Without a catalogue no resources are loaded.
    LevelPreparation(int levelIndex, std::string layoutName, ResourceKeySets resources, AssetCatalogue* catalogue);
    // Stops the thread and waits for it.
    ~LevelPreparation();
    LevelPreparation(const LevelPreparation&) = delete;
    LevelPreparation& operator=(const LevelPreparation&) = delete;

    void Start();
    // The resources may load now.
    void RequestLoad() { mLoadRequested = true; }
    bool IsLoadRequested() const { return mLoadRequested; }
    // True before the thread starts and once it has finished or stopped.
    bool IsDone() const { return mDone; }
    // Final once done.
    Failure GetFailure() const { return mFailure; }
    // Tells the thread to stop wherever it is and waits until it has.
    void Stop();
    // Stop was called: what the thread left may be half made.
    bool IsStopped() const { return mCancel; }

    // How long the thread sleeps between looks at the load request.
    static constexpr int kPollMilliseconds = 20;

private:
    void Run();
    void Prepare();

    int mLevelIndex;
    std::string mLayoutName;
    ResourceKeySets mResources;
    AssetCatalogue* mCatalogue;
    std::atomic<bool> mLoadRequested{false};
    // Held true until the thread starts, so stopping before that never waits.
    std::atomic<bool> mDone{true};
    std::atomic<bool> mCancel{false};
    std::atomic<Failure> mFailure{Failure::None};
    std::thread mThread;
};
