#pragma once

#include <cstdint>
#include <memory>

#include "audio/SoundInstance.h"
#include "platform/AudioMixer.h"

class DSoundManager;

// The output level, in hundredths of a decibel, of a linear volume: a curve
// that falls to silence below about 0.043.
int VolumeToAttenuation(double volume);
// A rate moved by semitone steps, clamped to what a voice can play.
std::uint32_t PitchedFrequency(std::uint32_t baseFrequency, double steps);

// A sound instance on one mixer voice that shares the loaded sound's data.
// Without a voice it is silent: it stores its settings and never plays.
class DSoundInstance : public SoundInstance {
public:
    DSoundInstance(const DSoundManager* manager, int soundId, std::unique_ptr<platform::Voice> voice);

    void Release() override;
    void SetBaseVolume(double volume) override;
    void SetBasePan(int pan) override;
    void AdjustPitch(double steps) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsReleased() override;
    double GetVolume() override { return mVolume; }

    int SoundId() const { return mSoundId; }
    // Re-reads the manager's effect volume.
    void ApplyVolume();
    // The manager's stop: an auto-release instance stays reclaimable.
    void StopKeepingAutoRelease();

private:
    void ApplyPan();

    const DSoundManager* mSoundManager;
    std::unique_ptr<platform::Voice> mVoice;
    bool mAutoRelease = false;
    bool mHasPlayed = false;
    bool mReleased = false;
    int mSoundId;
    int mBasePan = 0;
    double mBaseVolume = 1.0;
    int mPan = 0;
    double mVolume = 1.0;
    std::uint32_t mDefaultFrequency = platform::AudioMixer::kSampleRate;
};
