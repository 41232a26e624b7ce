#pragma once

#include <string>

#include "resources/NameTable.h"

// Ids of the sound effects, voice clips and songs by asset name. The asset
// catalogue fills them; everything else looks names up here.
NameTable<int>& SoundTable();
NameTable<int>& VoiceTable();
NameTable<int>& MusicTable();

// The sound buttons and check boxes make when pressed: the framework's click.
constexpr const char* kClickSound = "Button";

// The id under the name; a name never loaded is added with 0 (the first
// sound's id, as the data files expect).
int LookupSound(const std::string& name);
int LookupVoice(const std::string& name);
int LookupMusic(const std::string& name);
