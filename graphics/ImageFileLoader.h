#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/ImageData.h"

// Loads an image by name. A name with an extension is read only by the
// reader of exactly that extension (".png", ".jpg", ".gif", ".tga", ".j2k",
// ".jp2"); a name without one is tried with each extension in that order.
// With lookForAlpha, a mask image named "_" + file name beside it (else the
// name + "_") gives the alpha: its blue channel becomes the colour image's
// alpha when both are the same size; with no colour image the mask turns
// into white pixels of that alpha. Null when nothing could be read.
std::unique_ptr<ImageData> LoadImageFile(const std::string& fileName, bool lookForAlpha);

// The files LoadImageFile tries for the name, in order (its alpha mask aside).
std::vector<std::string> ImageFileCandidates(const std::string& fileName);

// No JPEG-2000 decoder is available here: such files give no image.
std::unique_ptr<ImageData> LoadJPEG2000Image(const std::string& fileName);
