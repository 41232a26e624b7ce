#pragma once

#include <string>

#include "platform/SoundBuffer.h"

// Sounds decoded from Ogg Vorbis or AU are kept as plain WAV files in the
// folder "cached" of the application data folder, so later runs skip the
// decoding.

// The cache file of a sound name (without extension). Empty for names that
// are not plainly relative (absolute, with a drive, of 2 characters or fewer,
// or climbing out with "..") and while there is no data folder: those sounds
// are never cached.
std::string CachedSoundPath(const std::string& name);

// Writes the sound as a canonical 44-byte-header WAV file on disk; false when
// nothing could be written.
bool WriteCachedWAVFile(const platform::SoundBuffer& sound, const std::string& cachePath);
