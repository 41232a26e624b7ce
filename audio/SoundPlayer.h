#pragma once

#include <map>

#include "audio/SoundManager.h"

// The game's front of the sound manager: keeps one effect from starting
// again within a number of update ticks, and shares looping sounds among
// several users by counting them.
class SoundPlayer {
public:
    // The manager (not owned) must outlive the player.
    explicit SoundPlayer(SoundManager* soundManager);
    virtual ~SoundPlayer() = default;

    // Once per update tick.
    void Update() { ++mTickCount; }
    // Plays the sound once unless it was asked for no more than
    // `minimumInterval` ticks ago; a request counts even when the manager had
    // no channel for it.
    void PlaySample(SoundId id, int minimumInterval);
    void StartLoopedSound(SoundId id);
    // The loop stops when its last user stops it.
    void StopLoopedSound(SoundId id);
    void StopAllLoopedSounds();

private:
    struct Loop {
        SoundInstance* instance;
        int useCount;
    };

    SoundManager* mSoundManager;
    std::map<SoundId, int> mLastPlayTick;
    std::map<SoundId, Loop> mLoopingSounds;
    int mTickCount = 0;
};
