#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/SoundBuffer.h"

// One 8-bit mu-law byte as a 16-bit sample.
std::int16_t MuLawToLinear(std::uint8_t byte);

// Reads a ".snd" (AU) file of 8-bit mu-law samples, expanded to 16 bits, or
// of 8-bit linear samples, through the pack layer. Null when the file is
// missing, damaged or of another encoding.
std::unique_ptr<platform::SoundBuffer> ReadAUFile(const std::string& path);
