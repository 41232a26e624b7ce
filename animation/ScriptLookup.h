#pragma once

#include <memory>
#include <string>

#include "animation/AnimationTable.h"

class Animator;
class Font;
class Image;
class Widget;

// The script, sound, voice or song that the current command's argument
// names (substituted). A name that nothing defines is reported as a script
// problem and gives null or -1, so the command is skipped; an asset that
// failed to load gives -1 without a report (the loader told of it).
ScriptRef FindScriptToRun(Animator& animator, const std::string& argument);
int FindSoundToPlay(Animator& animator, const std::string& argument);
int FindVoiceToPlay(Animator& animator, const std::string& argument);
int FindMusicToPlay(Animator& animator, const std::string& argument);

// The script to start on a new widget of its own; null when there is
// nothing to play. A widget with an empty script would never finish (and so
// never go), so an empty script counts as none.
ScriptRef FindScriptToPlay(Animator& animator, const std::string& argument);
// The font or image the argument names; null, reported, for a name that
// nothing defines. An empty image name is no image, without a report.
std::shared_ptr<Font> FindFontToUse(Animator& animator, const std::string& argument);
std::shared_ptr<Image> FindImageToShow(Animator& animator, const std::string& argument);
// The words the argument gives: a key's localised text unless "lookup" is
// false, with every "[player]" replaced by the current player's name.
std::string FindTextToShow(const Animator& animator, const std::string& argument);
// The widget that new widgets go into; null, reported for the command,
// when the script has none.
Widget* FindLayerToFill(Animator& animator, const char* command);
// Reports that the command found no widget to put what it makes into.
void ReportNowhereToPut(Animator& animator, const char* command);
