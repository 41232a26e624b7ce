#include "graphics/ImageCopy.h"

#include "graphics/Image.h"

std::unique_ptr<Image> CopyImage(Image& image)
{
    auto copy = std::make_unique<Image>(image.GetRenderer());
    copy->SetName(image.GetName());
    if (const uint32_t* bits = image.GetBits())
        copy->SetBits(bits, image.GetWidth(), image.GetHeight(), false);
    else
        copy->Create(image.GetWidth(), image.GetHeight());
    copy->CopyCelLayout(image);
    return copy;
}
