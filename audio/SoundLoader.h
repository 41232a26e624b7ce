#pragma once

#include <memory>
#include <string>

#include "platform/SoundBuffer.h"

// The sound of a name without extension, from the first source that reads:
// its cached WAV, name + ".wav", ".ogg", ".au". A sound decoded from Ogg
// Vorbis or AU is written to the cache for the next run. Null when no
// source reads.
std::unique_ptr<platform::SoundBuffer> LoadSoundFile(const std::string& name);
