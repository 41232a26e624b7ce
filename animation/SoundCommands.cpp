/*
 * Registers the sound, voice and music commands of scripts. Each named handler finds its asset
 * from the "name" argument, skips the call when the id is negative, and forwards the call to the
 * installed ScriptAudio. Looped sounds go through the animator instead, so that a script can only
 * stop its own loops. Every handler returns Done, so no command waits on audio.
 */
#include "animation/SoundCommands.h"

#include "animation/AnimationDefinition.h"
#include "animation/Animator.h"
#include "animation/AnimatorCommands.h"
#include "animation/ScriptAudio.h"
#include "animation/ScriptLookup.h"
#include "animation/ScriptProblems.h"
#include "app/StringUtils.h"

namespace {

// Volume steps per update step.
constexpr float kMusicFadeIn = 0.002f;
constexpr float kMusicFadeOut = 0.004f;

// A fade of 0 or less is no fade: the change happens at once.
double FadeStep(const Animator& animator, float defaultStep)
{
    // The default applies only when "fade" is absent. Without it, a fade-in takes 1/0.002 = 500
    // steps and a fade-out takes 250. A "fade" of 0 or -1 gives 1.0, which acts at once.
    const float step = animator.GetParamFloat("fade", defaultStep);
    return step > 0.0f ? step : 1.0;
}

using AudioCall = void (*)(Animator&, int id);

// A command on the sound (or voice, or song) its "name" argument names;
// nothing when that cannot play.
template <int (*Find)(Animator&, const std::string&), AudioCall Call>
CommandOutcome OnNamedAsset(Animator& animator, const AnimationCommand&, Widget*)
{
    // Find has already reported an undefined name. A negative id also covers a defined asset that
    // failed to load, and that asset gets no call.
    const int id = Find(animator, "name");
    if (id >= 0)
        Call(animator, id);
    return CommandOutcome::Done;
}

template <void (ScriptAudio::*Call)()>
CommandOutcome OnAudio(Animator&, const AnimationCommand&, Widget*)
{
    (GetScriptAudio().*Call)();
    return CommandOutcome::Done;
}

void PlaySample(Animator& animator, int id)
{
    // Example: a "delay" of 10 skips the effect when it started within the last 10 update steps;
    // the default of 0 only skips a start in the same step.
    GetScriptAudio().PlaySample(id, animator.GetParamInt("delay", 0));
}

void StopSound(Animator&, int id)
{
    GetScriptAudio().StopSound(id);
}

void PlayVoice(Animator&, int id)
{
    GetScriptAudio().PlayVoice(id);
}

void StopVoice(Animator&, int id)
{
    GetScriptAudio().StopVoice(id);
}

void StartSoundLoop(Animator& animator, int id)
{
    animator.StartSoundLoop(id);
}

// Only a loop this script started is stopped, so a script cannot end a
// loop that another one keeps running.
void StopSoundLoop(Animator& animator, int id)
{
    // False means this script has no such loop running. The loop is left playing and the command
    // only reports.
    if (animator.StopSoundLoop(id))
        return;
    const ScriptRef& script = animator.GetCurrentScript();
    ReportScriptProblem(StrFormat("\"stop-soundloop\" of \"%s\" in script \"%s\", which started no such loop",
                                  animator.GetParamString("name").c_str(), script ? script->mName.c_str() : ""));
}

void FadeOutSong(Animator& animator, int id)
{
    GetScriptAudio().FadeOutMusic(id, FadeStep(animator, kMusicFadeOut));
}

CommandOutcome PlayMusic(Animator& animator, const AnimationCommand&, Widget*)
{
    // "sole", true by default, first fades out every song at the fixed fade-out rate, not at the
    // "fade" argument. This happens even when the new name then finds nothing.
    if (animator.GetParamBool("sole", true))
        GetScriptAudio().FadeOutAllMusic(kMusicFadeOut);
    const int id = FindMusicToPlay(animator, "name");
    if (id >= 0)
        GetScriptAudio().FadeInMusic(id, FadeStep(animator, kMusicFadeIn), animator.GetParamBool("loop", true));
    return CommandOutcome::Done;
}

CommandOutcome StopMusic(Animator& animator, const AnimationCommand& command, Widget* target)
{
    // With a name, only that song fades out; without one, all music fades at the same step.
    if (animator.HasParam("name"))
        return OnNamedAsset<FindMusicToPlay, FadeOutSong>(animator, command, target);
    GetScriptAudio().FadeOutAllMusic(FadeStep(animator, kMusicFadeOut));
    return CommandOutcome::Done;
}

} // namespace

void RegisterSoundCommands(AnimatorCommands& commands)
{
    // The pause, resume and stop-all commands take no arguments; the others list "name" plus their
    // own options.
    const ArgumentSpec name{"name"};
    const auto general = DispatchGroup::General;
    commands.Register(general, "sound", OnNamedAsset<FindSoundToPlay, PlaySample>, {name, {"delay"}});
    commands.Register(general, "stop-sound", OnNamedAsset<FindSoundToPlay, StopSound>, {name});
    commands.Register(general, "stop-sounds", OnAudio<&ScriptAudio::StopAllSounds>);
    commands.Register(general, "voice", OnNamedAsset<FindVoiceToPlay, PlayVoice>, {name});
    commands.Register(general, "stop-voice", OnNamedAsset<FindVoiceToPlay, StopVoice>, {name});
    commands.Register(general, "stop-voices", OnAudio<&ScriptAudio::StopAllVoices>);
    commands.Register(general, "play-music", PlayMusic, {name, {"sole"}, {"fade"}, {"loop"}});
    commands.Register(general, "stop-music", StopMusic, {name, {"fade"}});
    commands.Register(general, "pause-music", OnAudio<&ScriptAudio::PauseMusic>);
    commands.Register(general, "resume-music", OnAudio<&ScriptAudio::ResumeMusic>);
    commands.Register(general, "start-soundloop", OnNamedAsset<FindSoundToPlay, StartSoundLoop>, {name});
    commands.Register(general, "stop-soundloop", OnNamedAsset<FindSoundToPlay, StopSoundLoop>, {name});
}
