#pragma once

#include <string>

using MusicId = int;

// Songs and voice clips by id. This base plays nothing: every operation does
// nothing and every query answers false, for an application that wants no
// music. Offsets are an order (pattern position) for tracker music and a
// byte position for a stream; fades move by their speed once per update tick.
class MusicInterface {
public:
    virtual ~MusicInterface() = default;

    virtual bool LoadMusic(MusicId, const std::string& /*fileName*/) { return false; }
    virtual void PlayMusic(MusicId, int /*offset*/, bool /*noLoop*/) {}
    virtual void StopMusic(MusicId) {}
    virtual void PauseMusic(MusicId) {}
    virtual void ResumeMusic(MusicId) {}
    virtual void StopAllMusic() {}
    virtual void UnloadMusic(MusicId) {}
    virtual void UnloadAllMusic() {}
    virtual void PauseAllMusic() {}
    virtual void ResumeAllMusic() {}
    virtual void FadeIn(MusicId, int /*offset*/, double /*speed*/, bool /*noLoop*/) {}
    virtual void FadeOut(MusicId, bool /*stopWhenFaded*/, double /*speed*/) {}
    virtual void FadeOutAll(bool /*stopWhenFaded*/, double /*speed*/) {}
    virtual void SetSongVolume(MusicId, double /*volume*/) {}
    virtual void SetSongMaxVolume(MusicId, double /*volume*/) {}
    virtual bool IsPlaying(MusicId) { return false; }
    virtual void SetVolume(double /*volume*/) {}
    // The sound output's master level (0..1), for a player whose output
    // does not follow it by itself.
    virtual void SetMasterVolume(double /*volume*/) {}
    virtual void SetMusicAmplify(MusicId, double /*amplification*/) {}
    virtual void Update() {}
};
