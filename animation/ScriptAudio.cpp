/*
 * Routes script sound, voice and music requests through one global ScriptAudio. That global starts
 * as a silent implementation, so GetScriptAudio never dereferences null. FrameworkScriptAudio
 * forwards each request to one of four held members: a sound player, a sound manager, a voice
 * interface or a music interface. Each method checks its member first and does nothing when it is
 * null. The queries then answer false.
 */
#include "animation/ScriptAudio.h"

#include "audio/MusicInterface.h"
#include "audio/SoundManager.h"
#include "audio/SoundPlayer.h"

namespace {

// Plays nothing; nothing plays.
class SilentScriptAudio : public ScriptAudio {
public:
    // Every request is ignored, and both queries answer false, so scripts behave as if all sound
    // were over.
    void PlaySample(int, int) override {}
    void StopSound(int) override {}
    void StopAllSounds() override {}
    bool IsSoundPlaying(int) override { return false; }
    void StartLoopedSound(int) override {}
    void StopLoopedSound(int) override {}
    void PlayVoice(int) override {}
    void StopVoice(int) override {}
    void StopAllVoices() override {}
    bool IsVoicePlaying(int) override { return false; }
    void FadeInMusic(int, double, bool) override {}
    void FadeOutMusic(int, double) override {}
    void FadeOutAllMusic(double) override {}
    void PauseMusic() override {}
    void ResumeMusic() override {}
};

SilentScriptAudio gSilentAudio;
ScriptAudio* gScriptAudio = &gSilentAudio;

} // namespace

ScriptAudio& GetScriptAudio()
{
    return *gScriptAudio;
}

void SetScriptAudio(ScriptAudio* audio)
{
    // Passing null restores the silent implementation, so the global pointer is never null.
    gScriptAudio = audio ? audio : &gSilentAudio;
}

void FrameworkScriptAudio::PlaySample(int soundId, int minRepeat)
{
    if (mPlayer)
        mPlayer->PlaySample(soundId, minRepeat);
}

void FrameworkScriptAudio::StopSound(int soundId)
{
    if (mSounds)
        mSounds->StopSound(soundId);
}

void FrameworkScriptAudio::StopAllSounds()
{
    if (mSounds)
        mSounds->StopAllSounds();
}

bool FrameworkScriptAudio::IsSoundPlaying(int soundId)
{
    // A sound counts as playing only while the manager finds a playing instance of that id.
    return mSounds && mSounds->FindPlayingInstance(soundId) != nullptr;
}

void FrameworkScriptAudio::StartLoopedSound(int soundId)
{
    if (mPlayer)
        mPlayer->StartLoopedSound(soundId);
}

void FrameworkScriptAudio::StopLoopedSound(int soundId)
{
    if (mPlayer)
        mPlayer->StopLoopedSound(soundId);
}

void FrameworkScriptAudio::PlayVoice(int voiceId)
{
    // Voices are played by id through their own music-style interface, apart from the music.
    if (mVoice)
        mVoice->PlayMusic(voiceId, 0, true);
}

void FrameworkScriptAudio::StopVoice(int voiceId)
{
    if (mVoice)
        mVoice->StopMusic(voiceId);
}

void FrameworkScriptAudio::StopAllVoices()
{
    if (mVoice)
        mVoice->StopAllMusic();
}

bool FrameworkScriptAudio::IsVoicePlaying(int voiceId)
{
    return mVoice && mVoice->IsPlaying(voiceId);
}

void FrameworkScriptAudio::FadeInMusic(int musicId, double step, bool loop)
{
    // An order offset of -1: the song's own start, as the program's music does.
    if (mMusic)
        mMusic->FadeIn(musicId, -1, step, !loop);
}

void FrameworkScriptAudio::FadeOutMusic(int musicId, double step)
{
    if (mMusic)
        mMusic->FadeOut(musicId, true, step);
}

void FrameworkScriptAudio::FadeOutAllMusic(double step)
{
    if (mMusic)
        mMusic->FadeOutAll(true, step);
}

void FrameworkScriptAudio::PauseMusic()
{
    if (mMusic)
        mMusic->PauseAllMusic();
}

void FrameworkScriptAudio::ResumeMusic()
{
    if (mMusic)
        mMusic->ResumeAllMusic();
}
