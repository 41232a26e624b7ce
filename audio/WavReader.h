#pragma once

#include <memory>
#include <string>

#include "platform/SoundBuffer.h"

// Reads a RIFF WAVE file of PCM samples through the pack layer. Besides
// "fmt " and "data" it honours two chunks of our own: "dep " (valid only while
// a named file keeps the stored write time) and "xor " (a byte XORed over the
// samples). Without a "fmt " chunk the samples are 22,050 Hz mono 16-bit.
// Null when the file is missing, damaged, stale or of another format.
std::unique_ptr<platform::SoundBuffer> ReadWAVFile(const std::string& path);
