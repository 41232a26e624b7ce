#pragma once

#include <memory>
#include <string>

#include "resources/NameTable.h"

class Image;

// The images of "assets.xml" by name; null where a file could not be read.
// Images are shared: the catalogue drops a level's images from the table on
// the level-intro thread while the main thread may still be drawing them, so
// whoever draws an image holds this pointer, and the image goes only when the
// last holder lets go.
NameTable<std::shared_ptr<Image>>& ImageTable();

// The image under the name; a name never loaded is added with null.
std::shared_ptr<Image> LookupImage(const std::string& name);
