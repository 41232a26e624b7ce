#pragma once

#include <string>

#include "animation/AnimationTable.h"

class Animator;

// The script, sound, voice or song that the current command's argument
// names (substituted). A name that nothing defines is reported as a script
// problem and gives null or -1, so the command is skipped; an asset that
// failed to load gives -1 without a report (the loader told of it).
ScriptRef FindScriptToRun(Animator& animator, const std::string& argument);
int FindSoundToPlay(Animator& animator, const std::string& argument);
int FindVoiceToPlay(Animator& animator, const std::string& argument);
int FindMusicToPlay(Animator& animator, const std::string& argument);
