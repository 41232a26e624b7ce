#pragma once

#include <memory>
#include <string>

#include "platform/SoundBuffer.h"

// Decodes a whole Ogg Vorbis file, read through the pack layer, to 16-bit
// PCM. Null when the file is missing, damaged or not mono or stereo.
std::unique_ptr<platform::SoundBuffer> ReadOggFile(const std::string& path);
