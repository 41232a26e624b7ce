#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/ImageData.h"
#include "graphics/ImageSource.h"

// JPEG images through libjpeg: colour files give opaque 0xFFRRGGBB pixels,
// greyscale files 0xFFgggggg. Files of four components (CMYK) are refused.
std::unique_ptr<ImageData> LoadJPEGImage(const std::string& fileName);
std::unique_ptr<ImageData> ReadJPEGImage(ImageSource& source);

// Writes the red, green and blue of 0xAARRGGBB pixels as a JPEG disk file of
// quality 80; alpha is dropped. False when the file cannot be made or
// written; a partly written file stays.
bool WriteJPEGImage(const std::string& fileName, int width, int height, const std::uint32_t* pixels);
