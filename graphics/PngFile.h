#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/ImageData.h"
#include "graphics/ImageSource.h"

// PNG images through libpng: every colour type and bit depth arrives as
// 8-bit blue, green, red, alpha.
std::unique_ptr<ImageData> LoadPNGImage(const std::string& fileName);
std::unique_ptr<ImageData> ReadPNGImage(ImageSource& source);

// Writes 0xAARRGGBB pixels as an 8-bit RGBA PNG disk file, as they are
// (premultiplied pixels stay premultiplied). False when the file cannot be
// made or written; a partly written file stays.
bool WritePNGImage(const std::string& fileName, int width, int height, const std::uint32_t* pixels);
