/*
 * Throttles one-shot effects by the tick counter that Update advances, and reference-counts
 * looping sounds, each loop holding one manager instance until its count falls to zero.
 */
#include "audio/SoundPlayer.h"

SoundPlayer::SoundPlayer(SoundManager* soundManager) : mSoundManager(soundManager) {}

void SoundPlayer::PlaySample(SoundId id, int minimumInterval)
{
    const auto last = mLastPlayTick.find(id);
    // With minimumInterval 5 and a play at tick 10, requests through tick 15 are dropped and tick
    // 16 plays.
    if (last != mLastPlayTick.end() && mTickCount - last->second <= minimumInterval)
        return;
    if (SoundInstance* instance = mSoundManager->GetSoundInstance(id))
        instance->Play(false, true);
    mLastPlayTick[id] = mTickCount;
}

void SoundPlayer::StartLoopedSound(SoundId id)
{
    const auto loop = mLoopingSounds.find(id);
    if (loop != mLoopingSounds.end()) {
        ++loop->second.useCount;
        return;
    }
    SoundInstance* instance = mSoundManager->GetSoundInstance(id);
    // No entry is kept, so a matching stop later finds nothing and returns.
    if (!instance)
        return;
    instance->Play(true, false);
    mLoopingSounds[id] = {instance, 1};
}

void SoundPlayer::StopLoopedSound(SoundId id)
{
    const auto loop = mLoopingSounds.find(id);
    if (loop == mLoopingSounds.end() || --loop->second.useCount > 0)
        return;
    loop->second.instance->Release();
    mLoopingSounds.erase(loop);
}

void SoundPlayer::StopAllLoopedSounds()
{
    for (auto& [id, loop] : mLoopingSounds)
        loop.instance->Release();
    mLoopingSounds.clear();
}
