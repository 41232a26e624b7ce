#include "animation/ScriptLookup.h"

#include "animation/Animator.h"
#include "animation/ScriptProblems.h"
#include "app/StringUtils.h"
#include "resources/SoundTables.h"

namespace {

void ReportMissing(Animator& animator, const char* what, const std::string& name)
{
    const AnimationCommand* command = animator.GetCurrentCommand();
    const ScriptRef& script = animator.GetCurrentScript();
    ReportScriptProblem(StrFormat("%s \"%s\" not found (\"%s\" in script \"%s\")", what, name.c_str(),
                                  command ? command->mName.c_str() : "", script ? script->mName.c_str() : ""));
}

int FindAsset(Animator& animator, const std::string& argument, NameTable<int>& table, const char* what)
{
    const std::string name = animator.GetParamString(argument);
    // The lookup also lists the name among those never defined, for the
    // content check.
    const int id = table.Lookup(name);
    if (table.IsDefined(name))
        return id;
    ReportMissing(animator, what, name);
    return -1;
}

} // namespace

ScriptRef FindScriptToRun(Animator& animator, const std::string& argument)
{
    const std::string name = animator.GetParamString(argument);
    if (ScriptRef script = GlobalAnimationTable().FindDefined(name))
        return script;
    ReportMissing(animator, "Script", name);
    return nullptr;
}

int FindSoundToPlay(Animator& animator, const std::string& argument)
{
    return FindAsset(animator, argument, SoundTable(), "Sound");
}

int FindVoiceToPlay(Animator& animator, const std::string& argument)
{
    return FindAsset(animator, argument, VoiceTable(), "Voice");
}

int FindMusicToPlay(Animator& animator, const std::string& argument)
{
    return FindAsset(animator, argument, MusicTable(), "Music");
}
