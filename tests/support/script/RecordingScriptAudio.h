#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "animation/ScriptAudio.h"

// Audio that plays nothing and writes down what it was asked, one line per
// call ("sound 3 delay 0", "loop-start 4", "fade-in 2 step 1.000000 loop"),
// and keeps what a real service would report: the effects and clips playing
// (until the test finishes them) and the looping sounds with their counts.
class RecordingScriptAudio : public ScriptAudio {
public:
    void PlaySample(int soundId, int minRepeat) override;
    void StopSound(int soundId) override;
    void StopAllSounds() override;
    bool IsSoundPlaying(int soundId) override { return mPlayingSounds.count(soundId) != 0; }
    void StartLoopedSound(int soundId) override;
    void StopLoopedSound(int soundId) override;
    void PlayVoice(int voiceId) override;
    void StopVoice(int voiceId) override;
    void StopAllVoices() override;
    bool IsVoicePlaying(int voiceId) override { return mPlayingVoices.count(voiceId) != 0; }
    void FadeInMusic(int musicId, double step, bool loop) override;
    void FadeOutMusic(int musicId, double step) override;
    void FadeOutAllMusic(double step) override;
    void PauseMusic() override;
    void ResumeMusic() override;

    // The effect or clip has played to its end.
    void FinishSound(int soundId) { mPlayingSounds.erase(soundId); }
    void FinishVoice(int voiceId) { mPlayingVoices.erase(voiceId); }
    // Starts of the looping sound not yet stopped, over every script.
    int LoopCount(int soundId) const;

    std::vector<std::string> mCalls;
    std::set<int> mPlayingSounds;
    std::set<int> mPlayingVoices;
    std::map<int, int> mLoops;
};
