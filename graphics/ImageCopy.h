#pragma once

#include <memory>

class Image;

// A new image in memory with a copy of the pixels (read back from the
// device where they live there), the size, the cel grid and the name; the
// caller owns it and may draw into it. An image whose pixels cannot be read
// gives a transparent copy of its size.
std::unique_ptr<Image> CopyImage(Image& image);
