#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "audio/DSoundInstance.h"
#include "audio/SoundManager.h"
#include "platform/AudioMixer.h"
#include "platform/SoundBuffer.h"

// The sound manager on the software mixer. Sounds are loaded on loading
// threads while the main thread plays them; instances and channels belong to
// the main thread.
class DSoundManager : public SoundManager {
public:
    // Plays through the mixer, which must outlive the manager. Without one
    // the manager loads nothing and hands out silent instances.
    explicit DSoundManager(platform::AudioMixer* mixer);
    ~DSoundManager() override;
    DSoundManager(const DSoundManager&) = delete;
    DSoundManager& operator=(const DSoundManager&) = delete;

    bool Initialized() override { return mMixer != nullptr; }
    SoundId LoadSound(const std::string& fileName) override;
    bool LoadSound(SoundId id, const std::string& fileName) override;
    void ReleaseSound(SoundId id) override;
    void SetVolume(double volume) override;
    bool SetBaseVolume(SoundId id, double volume) override;
    bool SetBasePan(SoundId id, int pan) override;
    SoundInstance* GetSoundInstance(SoundId id) override;
    SoundInstance* FindPlayingInstance(SoundId id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    double GetMasterVolume() override;
    void SetMasterVolume(double volume) override;
    void StopAllSounds() override;
    void StopSound(SoundId id) override;
    SoundId GetFreeSoundId() override;
    int GetNumSounds() override;

    // The effect volume every instance multiplies in.
    double EffectVolume() const { return mVolume; }

private:
    // A channel that is free or whose instance was released; -1 when none.
    int FindFreeChannel();
    void SweepReleasedChannels();

    std::mutex mSoundsLock;
    std::array<std::shared_ptr<const platform::SoundBuffer>, kMaxSounds> mSourceSounds;
    std::array<std::string, kMaxSounds> mSourceFileNames;
    std::array<double, kMaxSounds> mBaseVolumes;
    std::array<int, kMaxSounds> mBasePans;
    std::array<std::unique_ptr<DSoundInstance>, kMaxPlayingSounds> mPlayingSounds;
    double mVolume = 1.0;
    std::uint32_t mLastReleaseTick = 0;
    platform::AudioMixer* mMixer;
};
