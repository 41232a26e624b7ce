/*
 * Drives one mixer voice, combining base and own settings (and, for volume, the manager's effect
 * volume) and reapplying them whenever any part changes. Pitch is always set from the voice's rate
 * read at construction, so steps never accumulate. Play, Stop and IsReleased share the flags
 * through which a finished auto-release instance releases itself when polled.
 */
#include "audio/DSoundInstance.h"

#include <algorithm>
#include <cmath>

#include "audio/DSoundManager.h"

namespace {

constexpr int kAudibleFloor = -2000;
constexpr double kLevelBound = 10000.0;
constexpr double kSemitone = 1.0594630943592953;

} // namespace

int VolumeToAttenuation(double volume)
{
    // Zero, negative and NaN volumes all take this branch.
    if (!(volume > 0.0))
        return platform::kSilentVolume;
    // Bounded before the conversion so that no volume overflows an int; any
    // level above 0 is refused by the voice anyway.
    const double level = std::min((std::log10(9.0 * volume + 1.0) - 1.0) * 2333.0, kLevelBound);
    // Truncates toward zero: 0.5 gives (log10(5.5) - 1) * 2333, about -605.6, so -605; 1.0 gives
    // exactly 0.
    const int attenuation = static_cast<int>(level);
    // A volume of about 0.043 gives roughly -2001, under the floor, so it is silent.
    return attenuation < kAudibleFloor ? platform::kSilentVolume : attenuation;
}

std::uint32_t PitchedFrequency(std::uint32_t baseFrequency, double steps)
{
    // E.g. a base of 22050 at 12 steps gives 44100 before the clamp.
    const double frequency = baseFrequency * std::pow(kSemitone, steps);
    return static_cast<std::uint32_t>(
        std::clamp(frequency, double(platform::kMinVoiceFrequency), double(platform::kMaxVoiceFrequency)));
}

DSoundInstance::DSoundInstance(const DSoundManager* manager, int soundId, std::unique_ptr<platform::Voice> voice)
    : mSoundManager(manager), mVoice(std::move(voice)), mSoundId(soundId)
{
    if (mVoice)
        mDefaultFrequency = mVoice->Frequency();
    // The manager must be non-null whenever there is a voice, since ApplyVolume reads its effect
    // volume.
    ApplyVolume();
}

void DSoundInstance::ApplyVolume()
{
    // A level the voice refuses (a product above 1) leaves the old one, as
    // the sound code has always expected.
    if (mVoice)
        mVoice->SetVolume(VolumeToAttenuation(mBaseVolume * mVolume * mSoundManager->EffectVolume()));
}

void DSoundInstance::ApplyPan()
{
    if (mVoice)
        mVoice->SetPan(mBasePan + mPan);
}

void DSoundInstance::Release()
{
    Stop();
    mReleased = true;
}

void DSoundInstance::SetBaseVolume(double volume)
{
    mBaseVolume = volume;
    ApplyVolume();
}

void DSoundInstance::SetBasePan(int pan)
{
    mBasePan = pan;
    ApplyPan();
}

void DSoundInstance::AdjustPitch(double steps)
{
    if (mVoice)
        mVoice->SetFrequency(PitchedFrequency(mDefaultFrequency, steps));
}

void DSoundInstance::SetVolume(double volume)
{
    mVolume = volume;
    ApplyVolume();
}

void DSoundInstance::SetPan(int pan)
{
    mPan = pan;
    ApplyPan();
}

bool DSoundInstance::Play(bool looping, bool autoRelease)
{
    // Stop rewinds and clears mAutoRelease, so it must run before the flag is set below.
    Stop();
    mHasPlayed = true;
    mAutoRelease = autoRelease;
    if (!mVoice)
        return false;
    mVoice->Play(looping);
    return true;
}

void DSoundInstance::Stop()
{
    if (mVoice) {
        mVoice->Stop();
        mVoice->SetPosition(0);
    }
    mAutoRelease = false;
}

void DSoundInstance::StopKeepingAutoRelease()
{
    const bool autoRelease = mAutoRelease;
    Stop();
    mAutoRelease = autoRelease;
}

bool DSoundInstance::IsPlaying()
{
    return mHasPlayed && mVoice && mVoice->IsPlaying();
}

bool DSoundInstance::IsReleased()
{
    // A stopped auto-release instance that has played is released on the first poll after it ends.
    if (!mReleased && mAutoRelease && mHasPlayed && !IsPlaying())
        Release();
    return mReleased;
}
