#pragma once

class MusicInterface;
class SoundManager;
class SoundPlayer;

// The audio services that scripts play through: effects and shared loops,
// the voice channel and music. Ids below 0 name assets that failed to load;
// the script commands never pass them on.
class ScriptAudio {
public:
    virtual ~ScriptAudio() = default;

    // Once, unless the same effect started no more than minRepeat update
    // steps before.
    virtual void PlaySample(int soundId, int minRepeat) = 0;
    virtual void StopSound(int soundId) = 0;
    virtual void StopAllSounds() = 0;
    virtual bool IsSoundPlaying(int soundId) = 0;
    // Counted: the loop plays until each start has been stopped.
    virtual void StartLoopedSound(int soundId) = 0;
    virtual void StopLoopedSound(int soundId) = 0;
    virtual void PlayVoice(int voiceId) = 0;
    virtual void StopVoice(int voiceId) = 0;
    virtual void StopAllVoices() = 0;
    virtual bool IsVoicePlaying(int voiceId) = 0;
    // Fade steps are volume per update step; 1.0 is at once.
    virtual void FadeInMusic(int musicId, double step, bool loop) = 0;
    virtual void FadeOutMusic(int musicId, double step) = 0;
    virtual void FadeOutAllMusic(double step) = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
};

// The application's audio as scripts reach it: effects through the sound
// player (and the manager for stopping and queries), music and voice through
// their two music interfaces. Any of them may be null: what it would serve
// then does nothing.
class FrameworkScriptAudio : public ScriptAudio {
public:
    FrameworkScriptAudio(SoundManager* sounds, SoundPlayer* player, MusicInterface* music, MusicInterface* voice)
        : mSounds(sounds), mPlayer(player), mMusic(music), mVoice(voice)
    {
    }

    void PlaySample(int soundId, int minRepeat) override;
    void StopSound(int soundId) override;
    void StopAllSounds() override;
    bool IsSoundPlaying(int soundId) override;
    void StartLoopedSound(int soundId) override;
    void StopLoopedSound(int soundId) override;
    void PlayVoice(int voiceId) override;
    void StopVoice(int voiceId) override;
    void StopAllVoices() override;
    bool IsVoicePlaying(int voiceId) override;
    void FadeInMusic(int musicId, double step, bool loop) override;
    void FadeOutMusic(int musicId, double step) override;
    void FadeOutAllMusic(double step) override;
    void PauseMusic() override;
    void ResumeMusic() override;

private:
    SoundManager* mSounds;
    SoundPlayer* mPlayer;
    MusicInterface* mMusic;
    MusicInterface* mVoice;
};

// The audio that scripts use; silent until the application installs its
// own. Installing null brings the silent one back.
ScriptAudio& GetScriptAudio();
void SetScriptAudio(ScriptAudio* audio);
