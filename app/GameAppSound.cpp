// Effects through the sound player, the voice channel, music, muting and
// the voice volume's setting.
#include "app/GameApp.h"

#include "audio/MusicInterface.h"
#include "audio/SoundPlayer.h"
#include "resources/SoundTables.h"

namespace {

// The music's fades, in volume per update step.
constexpr double kMusicFadeOutSpeed = 0.004;
constexpr double kMusicFadeInSpeed = 0.002;

} // namespace

void GameApp::UpdateTick()
{
    // Stepped once per tick, which is the unit the repeat interval is counted in.
    if (mSoundPlayer)
        mSoundPlayer->Update();
    ZanduAppBase::UpdateTick();
    // Checked every tick, so a waiting notice appears as soon as the game shows and no other
    // notice is open.
    ShowWaitingNotice();
}

void GameApp::PlaySample(SoundId id, int minimumInterval)
{
    if (mSoundPlayer)
        mSoundPlayer->PlaySample(id, minimumInterval);
}

void GameApp::PlaySoundByName(const std::string& name)
{
    // An interval of 0 puts no repeat limit on the sound.
    PlaySample(LookupSound(name), 0);
}

void GameApp::StartLoopedSound(SoundId id)
{
    if (mSoundPlayer)
        mSoundPlayer->StartLoopedSound(id);
}

void GameApp::StopLoopedSound(SoundId id)
{
    if (mSoundPlayer)
        mSoundPlayer->StopLoopedSound(id);
}

void GameApp::StopAllLoopedSounds()
{
    if (mSoundPlayer)
        mSoundPlayer->StopAllLoopedSounds();
}

void GameApp::SetVoiceVolume(double volume)
{
    mVoiceVolume = volume;
    // Muting sends 0 to the channel but keeps mVoiceVolume, so unmuting can restore it.
    if (mVoiceChannel)
        mVoiceChannel->SetVolume(IsMuted() ? 0.0 : volume);
}

void GameApp::PlayVoice(int musicId)
{
    if (mVoiceChannel)
        mVoiceChannel->PlayMusic(musicId, 0, true);
}

void GameApp::PlayMusic(int musicId)
{
    if (!mMusicInterface)
        return;
    // The old music fades out at twice the speed the new piece fades in. From 1.0 that takes 250
    // steps out (0.004) and 500 steps in (0.002).
    mMusicInterface->FadeOutAll(true, kMusicFadeOutSpeed);
    mMusicInterface->FadeIn(musicId, -1, kMusicFadeInSpeed, false);
}

void GameApp::PauseMusic()
{
    if (mMusicInterface)
        mMusicInterface->PauseAllMusic();
}

void GameApp::ResumeMusic()
{
    if (mMusicInterface)
        mMusicInterface->ResumeAllMusic();
}

void GameApp::Mute(bool automatic)
{
    ZanduAppBase::Mute(automatic);
    // Called after the base Mute, so the volume is worked out from the mute state that call
    // leaves.
    SetVoiceVolume(mVoiceVolume);
    if (mVoiceChannel)
        mVoiceChannel->PauseAllMusic();
}

void GameApp::Unmute(bool automatic)
{
    ZanduAppBase::Unmute(automatic);
    // Same order as Mute: the base call first, then the channel gets its volume back and resumes.
    SetVoiceVolume(mVoiceVolume);
    if (mVoiceChannel)
        mVoiceChannel->ResumeAllMusic();
}

void GameApp::ReadFromRegistry()
{
    ZanduAppBase::ReadFromRegistry();
    RegistryReadPercent("VoiceVolume", mVoiceVolume);
}

void GameApp::WriteToRegistry()
{
    ZanduAppBase::WriteToRegistry();
    // The screen saver changes no setting of the game's.
    if (!mScreenSaverMode)
        RegistryWritePercent("VoiceVolume", mVoiceVolume);
}
