#pragma once

#include <string>

#include "tools/soundsynth/SoundSynth.h"

// Writes the sound as a 16-bit PCM WAV file; false when the file cannot be
// written whole.
bool WriteWavFile(const std::string& path, const RenderedSound& sound);
