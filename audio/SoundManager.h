#pragma once

#include <string>

#include "audio/SoundInstance.h"

using SoundId = int;

constexpr int kMaxSounds = 1024;
constexpr int kMaxPlayingSounds = 32;

// Plays short sound effects: loaded sounds by id (0..kMaxSounds-1) and up to
// kMaxPlayingSounds instances of them at a time.
class SoundManager {
public:
    virtual ~SoundManager() = default;

    // True when there is an output to play to.
    virtual bool Initialized() = 0;
    // Loads into a free id (searched from the top), or returns the id that
    // already holds this name; -1 when it cannot be loaded.
    virtual SoundId LoadSound(const std::string& fileName) = 0;
    // Empties the id, then loads the file (name without extension) into it.
    virtual bool LoadSound(SoundId id, const std::string& fileName) = 0;
    virtual void ReleaseSound(SoundId id) = 0;
    // The effect volume that multiplies every instance's volume.
    virtual void SetVolume(double volume) = 0;
    // Given to every instance made later; those playing keep theirs.
    virtual bool SetBaseVolume(SoundId id, double volume) = 0;
    virtual bool SetBasePan(SoundId id, int pan) = 0;
    // A new instance that has not started, or null when every channel is
    // busy or the id holds no sound.
    virtual SoundInstance* GetSoundInstance(SoundId id) = 0;
    virtual SoundInstance* FindPlayingInstance(SoundId id) = 0;
    virtual void ReleaseSounds() = 0;
    virtual void ReleaseChannels() = 0;
    // The output's master level, 0..1.
    virtual double GetMasterVolume() = 0;
    virtual void SetMasterVolume(double volume) = 0;
    virtual void StopAllSounds() = 0;
    virtual void StopSound(SoundId id) = 0;
    virtual SoundId GetFreeSoundId() = 0;
    virtual int GetNumSounds() = 0;
};
