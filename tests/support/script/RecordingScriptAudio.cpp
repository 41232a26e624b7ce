/*
 * Each ScriptAudio call adds one formatted line to mCalls. Effects, clips and loops also update
 * the state that the query methods read back. Sounds and voices are sets, so playing an id twice
 * and stopping it once leaves it stopped. Loops are counted per id, so each start needs its own
 * stop.
 */
#include "tests/support/script/RecordingScriptAudio.h"

#include "app/StringUtils.h"

void RecordingScriptAudio::PlaySample(int soundId, int minRepeat)
{
    mCalls.push_back(StrFormat("sound %d delay %d", soundId, minRepeat));
    // Playing an id that is already playing leaves the set unchanged.
    mPlayingSounds.insert(soundId);
}

void RecordingScriptAudio::StopSound(int soundId)
{
    mCalls.push_back(StrFormat("stop-sound %d", soundId));
    mPlayingSounds.erase(soundId);
}

void RecordingScriptAudio::StopAllSounds()
{
    mCalls.push_back("stop-sounds");
    // Only one-shot effects are cleared; looping sounds keep their counts.
    mPlayingSounds.clear();
}

void RecordingScriptAudio::StartLoopedSound(int soundId)
{
    mCalls.push_back(StrFormat("loop-start %d", soundId));
    // operator[] creates a count of zero for a new id before the increment.
    ++mLoops[soundId];
}

void RecordingScriptAudio::StopLoopedSound(int soundId)
{
    mCalls.push_back(StrFormat("loop-stop %d", soundId));
    // As the sound player does: a stop for a loop that is not playing is ignored.
    auto loop = mLoops.find(soundId);
    // An entry is erased when it reaches zero, so the map holds only live loops. Two starts need
    // two stops before LoopCount returns 0.
    if (loop != mLoops.end() && --loop->second == 0)
        mLoops.erase(loop);
}

int RecordingScriptAudio::LoopCount(int soundId) const
{
    auto loop = mLoops.find(soundId);
    return loop == mLoops.end() ? 0 : loop->second;
}

void RecordingScriptAudio::PlayVoice(int voiceId)
{
    mCalls.push_back(StrFormat("voice %d", voiceId));
    mPlayingVoices.insert(voiceId);
}

void RecordingScriptAudio::StopVoice(int voiceId)
{
    mCalls.push_back(StrFormat("stop-voice %d", voiceId));
    mPlayingVoices.erase(voiceId);
}

void RecordingScriptAudio::StopAllVoices()
{
    mCalls.push_back("stop-voices");
    mPlayingVoices.clear();
}

void RecordingScriptAudio::FadeInMusic(int musicId, double step, bool loop)
{
    // %f prints six decimals, so a step of 1 appears as "1.000000".
    mCalls.push_back(StrFormat("fade-in %d step %f%s", musicId, step, loop ? " loop" : ""));
}

void RecordingScriptAudio::FadeOutMusic(int musicId, double step)
{
    mCalls.push_back(StrFormat("fade-out %d step %f", musicId, step));
}

void RecordingScriptAudio::FadeOutAllMusic(double step)
{
    mCalls.push_back(StrFormat("fade-out-all step %f", step));
}

void RecordingScriptAudio::PauseMusic()
{
    mCalls.push_back("pause-music");
}

void RecordingScriptAudio::ResumeMusic()
{
    mCalls.push_back("resume-music");
}
