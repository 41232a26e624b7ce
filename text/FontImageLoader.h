#pragma once

#include <functional>
#include <string>

class Image;

// Where font layers get their glyph images: the image under the name, loaded
// from the path when it is not there yet. The asset catalogue points this at
// the image table while it lives, so fonts naming one image share it; while
// none is installed, each font data loads and keeps its own images.
using FontImageLoader = std::function<Image*(const std::string& name, const std::string& path)>;

void SetFontImageLoader(FontImageLoader loader);
FontImageLoader GetFontImageLoader();
