/*
 * Turns a command's argument into the asset it names. The argument is substituted through the
 * animator and looked up in that asset's name table, and a name no table defines is reported
 * together with the script's place. Scripts come from the global animation table. Text goes
 * through localisation and then the player-name substitution. The layer lookup reports when a
 * script has nowhere to put new widgets.
 */
#include "animation/ScriptLookup.h"

#include "animation/Animator.h"
#include "animation/ScriptApplication.h"
#include "animation/ScriptProblems.h"
#include "app/StringUtils.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "resources/SoundTables.h"

namespace {

void ReportMissing(Animator& animator, const char* what, const std::string& name)
{
    ReportScriptProblem(StrFormat("%s \"%s\" not found ", what, name.c_str()) + DescribeScriptPlace(animator));
}

template <typename Value>
Value FindAsset(Animator& animator, const std::string& argument, NameTable<Value>& table, const char* what,
                Value none)
{
    const std::string name = animator.GetParamString(argument);
    // The lookup also lists the name among those never defined, for the
    // content check.
    Value value = table.Lookup(name);
    // A defined name returns whatever its table holds, so an asset that failed to load comes back
    // as -1 here with no report. An undefined name gives the caller's none value after the report.
    if (table.IsDefined(name))
        return value;
    ReportMissing(animator, what, name);
    return none;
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
    return FindAsset(animator, argument, SoundTable(), "Sound", -1);
}

int FindVoiceToPlay(Animator& animator, const std::string& argument)
{
    return FindAsset(animator, argument, VoiceTable(), "Voice", -1);
}

int FindMusicToPlay(Animator& animator, const std::string& argument)
{
    return FindAsset(animator, argument, MusicTable(), "Music", -1);
}

ScriptRef FindScriptToPlay(Animator& animator, const std::string& argument)
{
    ScriptRef script = FindScriptToRun(animator, argument);
    // A script that exists but has an empty body counts as none without a second report; an
    // undefined name was already reported by FindScriptToRun.
    return script && !script->mBody.empty() ? script : nullptr;
}

std::shared_ptr<Font> FindFontToUse(Animator& animator, const std::string& argument)
{
    return FindAsset<std::shared_ptr<Font>>(animator, argument, FontTable(), "Font", nullptr);
}

std::shared_ptr<Image> FindImageToShow(Animator& animator, const std::string& argument)
{
    // Checked before FindAsset so that an empty name gives no image and no report. The argument is
    // substituted twice: once here and once in FindAsset.
    if (animator.GetParamString(argument).empty())
        return nullptr;
    return FindAsset<std::shared_ptr<Image>>(animator, argument, ImageTable(), "Image", nullptr);
}

std::string FindTextToShow(const Animator& animator, const std::string& argument)
{
    std::string text = animator.GetParamString(argument);
    // Empty text skips localisation. The "[player]" replacement runs after the lookup, so a
    // localised string may carry the marker too.
    if (!text.empty() && animator.GetParamBool("lookup", true))
        text = LookupString(text);
    return StringReplaceAll(text, "[player]", GetPlayerName());
}

void ReportNowhereToPut(Animator& animator, const char* command)
{
    const ScriptRef& script = animator.GetCurrentScript();
    ReportScriptProblem(StrFormat("\"%s\" in script \"%s\" has no widget to put its child in", command,
                                  script ? script->mName.c_str() : ""));
}

Widget* FindLayerToFill(Animator& animator, const char* command)
{
    Widget* layer = animator.GetLayer();
    if (layer == nullptr)
        ReportNowhereToPut(animator, command);
    return layer;
}
