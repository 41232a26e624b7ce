#pragma once

#include <memory>

class Image;

// A new image in memory with a copy of the pixels (read back from the
// device where they live there), the size, the cel grid and the name; the
// caller owns it and may draw into it. An image whose pixels cannot be read
// gives a transparent copy of its size.
std::unique_ptr<Image> CopyImage(Image& image);

// A new image of the picture's width and the given height, for a panel that
// fits what stands on it: the picture's top and bottom halves as they are
// (the shorter image's halves where it is shorter), and the picture's middle
// row repeated between them where it is taller. A panel's art keeps its
// middle rows plain, so nothing shows the seam. An image whose pixels
// cannot be read gives a transparent image of that size.
std::unique_ptr<Image> FitImageToHeight(Image& image, int height);
