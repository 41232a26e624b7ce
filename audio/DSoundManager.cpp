/*
 * Holds sound buffers by id, with their names and base pan and volume, under mSoundsLock so
 * loading threads can publish while the main thread plays; the channel array that owns every
 * instance is used without the lock. GetSoundInstance takes a free channel, copies the id's buffer
 * and base settings under the lock and builds an instance on a new voice. Instances read the
 * effect volume back from here, and SetVolume reapplies it to all of them.
 */
#include "audio/DSoundManager.h"

#include <algorithm>

#include "audio/SoundLoader.h"
#include "platform/Clock.h"

namespace {

constexpr std::uint32_t kSweepIntervalMs = 1000;

bool IsValidId(SoundId id)
{
    return id >= 0 && id < kMaxSounds;
}

} // namespace

DSoundManager::DSoundManager(platform::AudioMixer* mixer) : mMixer(mixer)
{
    // The per-id settings start at full volume and centre pan, which new instances copy.
    mBaseVolumes.fill(1.0);
    mBasePans.fill(0);
}

DSoundManager::~DSoundManager()
{
    ReleaseChannels();
    ReleaseSounds();
}

SoundId DSoundManager::LoadSound(const std::string& fileName)
{
    SoundId freeId = -1;
    {
        std::lock_guard lock(mSoundsLock);
        // A name already held, whether loaded or only reserved, returns its id.
        const auto named = std::find(mSourceFileNames.begin(), mSourceFileNames.end(), fileName);
        if (named != mSourceFileNames.end())
            return SoundId(named - mSourceFileNames.begin());
        // Takes the highest id with neither a buffer nor a name: with 1023 and 1022 in use, it
        // picks 1021.
        for (SoundId id = kMaxSounds - 1; id >= 0 && freeId < 0; --id) {
            if (!mSourceSounds[id] && mSourceFileNames[id].empty())
                freeId = id;
        }
        // Reserved by name at once, so that two loading threads never pick
        // the same free id.
        if (freeId >= 0)
            mSourceFileNames[freeId] = fileName;
    }
    if (freeId < 0)
        return -1;
    return LoadSound(freeId, fileName) ? freeId : -1;
}

bool DSoundManager::LoadSound(SoundId id, const std::string& fileName)
{
    if (!IsValidId(id))
        return false;
    // Emptying first means a failed load leaves the id without a sound rather than with its old
    // one.
    ReleaseSound(id);
    // Without a mixer the id counts as loaded but holds no buffer.
    if (!mMixer)
        return true;
    {
        std::lock_guard lock(mSoundsLock);
        // Set here too for callers that load by id directly.
        mSourceFileNames[id] = fileName;
    }
    // Decoding runs unlocked; the sound is published only once complete.
    std::shared_ptr<const platform::SoundBuffer> sound = LoadSoundFile(fileName);
    std::lock_guard lock(mSoundsLock);
    if (!sound) {
        // The name stays only with a loaded sound, so that loading it again
        // by name cannot answer with an id that plays nothing.
        mSourceFileNames[id].clear();
        return false;
    }
    mSourceSounds[id] = std::move(sound);
    return true;
}

void DSoundManager::ReleaseSound(SoundId id)
{
    if (!IsValidId(id))
        return;
    std::lock_guard lock(mSoundsLock);
    if (!mSourceSounds[id])
        return;
    // Instances still playing keep their own share of the data.
    mSourceSounds[id].reset();
    mSourceFileNames[id].clear();
}

void DSoundManager::SetVolume(double volume)
{
    mVolume = volume;
    for (const auto& instance : mPlayingSounds) {
        if (instance)
            instance->ApplyVolume();
    }
}

bool DSoundManager::SetBaseVolume(SoundId id, double volume)
{
    if (!IsValidId(id))
        return false;
    std::lock_guard lock(mSoundsLock);
    mBaseVolumes[id] = volume;
    return true;
}

bool DSoundManager::SetBasePan(SoundId id, int pan)
{
    if (!IsValidId(id))
        return false;
    std::lock_guard lock(mSoundsLock);
    mBasePans[id] = pan;
    return true;
}

void DSoundManager::SweepReleasedChannels()
{
    const std::uint32_t now = platform::GetClock().TickCount();
    // Unsigned subtraction stays right across tick wraparound: a last tick of 4294967000 and now
    // 500 give 796, so no sweep yet. Exactly 1000 ms does not sweep either.
    if (now - mLastReleaseTick <= kSweepIntervalMs)
        return;
    for (auto& instance : mPlayingSounds) {
        if (instance && instance->IsReleased())
            instance.reset();
    }
    mLastReleaseTick = now;
}

int DSoundManager::FindFreeChannel()
{
    SweepReleasedChannels();
    for (int channel = 0; channel < kMaxPlayingSounds; ++channel) {
        std::unique_ptr<DSoundInstance>& instance = mPlayingSounds[channel];
        // Checked again because the sweep may have been skipped by its interval; the lowest free
        // index wins.
        if (!instance || instance->IsReleased()) {
            instance.reset();
            return channel;
        }
    }
    return -1;
}

SoundInstance* DSoundManager::GetSoundInstance(SoundId id)
{
    if (!IsValidId(id))
        return nullptr;
    const int channel = FindFreeChannel();
    if (channel < 0)
        return nullptr;
    std::shared_ptr<const platform::SoundBuffer> sound;
    int basePan;
    double baseVolume;
    {
        std::lock_guard lock(mSoundsLock);
        sound = mSourceSounds[id];
        basePan = mBasePans[id];
        baseVolume = mBaseVolumes[id];
    }
    // The channel may already have been emptied by FindFreeChannel; it simply stays empty.
    if (mMixer && !sound)
        return nullptr;
    // Without a mixer the instance gets no voice and stays silent.
    auto instance = std::make_unique<DSoundInstance>(this, id, mMixer ? mMixer->CreateVoice(sound) : nullptr);
    instance->SetBasePan(basePan);
    instance->SetBaseVolume(baseVolume);
    mPlayingSounds[channel] = std::move(instance);
    // The manager keeps ownership; the pointer lives until the channel is reclaimed or all
    // channels are released.
    return mPlayingSounds[channel].get();
}

SoundInstance* DSoundManager::FindPlayingInstance(SoundId id)
{
    for (const auto& instance : mPlayingSounds) {
        if (instance && instance->SoundId() == id && instance->IsPlaying())
            return instance.get();
    }
    return nullptr;
}

void DSoundManager::ReleaseSounds()
{
    std::lock_guard lock(mSoundsLock);
    for (auto& sound : mSourceSounds)
        sound.reset();
}

void DSoundManager::ReleaseChannels()
{
    for (auto& instance : mPlayingSounds)
        instance.reset();
}

double DSoundManager::GetMasterVolume()
{
    // Without an output nothing is attenuated.
    if (!mMixer)
        return 1.0;
    return mMixer->MasterLevel() / double(platform::AudioMixer::kFullMasterLevel);
}

void DSoundManager::SetMasterVolume(double volume)
{
    if (mMixer) {
        // Out-of-range volumes are clamped, and the product is truncated to a whole level.
        const double level = std::clamp(volume, 0.0, 1.0) * platform::AudioMixer::kFullMasterLevel;
        mMixer->SetMasterLevel(static_cast<std::uint16_t>(level));
    }
}

void DSoundManager::StopAllSounds()
{
    for (const auto& instance : mPlayingSounds) {
        if (instance)
            instance->StopKeepingAutoRelease();
    }
}

void DSoundManager::StopSound(SoundId id)
{
    for (const auto& instance : mPlayingSounds) {
        if (instance && instance->SoundId() == id)
            instance->StopKeepingAutoRelease();
    }
}

SoundId DSoundManager::GetFreeSoundId()
{
    std::lock_guard lock(mSoundsLock);
    // Lowest id with no buffer, ignoring reserved names, unlike the top-down search in LoadSound.
    const auto empty = std::find(mSourceSounds.begin(), mSourceSounds.end(), nullptr);
    return empty == mSourceSounds.end() ? -1 : SoundId(empty - mSourceSounds.begin());
}

int DSoundManager::GetNumSounds()
{
    std::lock_guard lock(mSoundsLock);
    // Counts published buffers only, so ids still decoding are not included.
    return int(std::count_if(mSourceSounds.begin(), mSourceSounds.end(), [](const auto& sound) { return sound != nullptr; }));
}
