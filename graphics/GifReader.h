#pragma once

#include <memory>
#include <string>

#include "graphics/ImageData.h"
#include "graphics/ImageSource.h"

// The first image of a GIF87a or GIF89a file. The graphic-control block's
// transparent colour gives 0x00000000 pixels; pixels the data does not reach
// stay 0x00000000 too.
std::unique_ptr<ImageData> LoadGIFImage(const std::string& fileName);
std::unique_ptr<ImageData> ReadGIFImage(ImageSource& source);
