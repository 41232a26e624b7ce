#pragma once

#include <memory>
#include <string>

#include "graphics/ImageData.h"
#include "graphics/ImageSource.h"

// Uncompressed 32-bit true-colour TGA images stored top row first (image
// descriptor 0x28); every other kind is refused.
std::unique_ptr<ImageData> LoadTGAImage(const std::string& fileName);
std::unique_ptr<ImageData> ReadTGAImage(ImageSource& source);
