/*
 * Turns an image name into decoded pixels by trying the readers of kReaders in order, or only the
 * one matching the name's extension when it has one. It can also lay a separate grey mask file
 * over the result as its alpha. A mask found without a colour image becomes a white image whose
 * alpha is the mask. ImageFileCandidates lists the same file names the loader would try.
 */
#include "graphics/ImageFileLoader.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "app/PathUtils.h"
#include "graphics/GifReader.h"
#include "graphics/JpegFile.h"
#include "graphics/PngFile.h"
#include "graphics/TgaReader.h"

namespace {

struct ExtensionReader {
    const char* extension;
    std::unique_ptr<ImageData> (*load)(const std::string& fileName);
};

// The order in which a name without an extension is tried.
constexpr ExtensionReader kReaders[] = {
    {".png", LoadPNGImage}, {".jpg", LoadJPEGImage},     {".gif", LoadGIFImage},
    {".tga", LoadTGAImage}, {".j2k", LoadJPEG2000Image}, {".jp2", LoadJPEG2000Image},
};

struct SplitName {
    std::string base;
    std::string extension; // with its ".", empty when there is none
};

// A "." inside a folder name ("a.b/c") starts no extension.
SplitName SplitExtension(const std::string& fileName)
{
    const std::size_t fileStart = fileName.size() - GetFileName(fileName).size();
    const std::size_t dot = fileName.rfind('.');
    // For "images/tree.png" this gives base "images/tree" and extension ".png"; a name with no dot
    // in its last part keeps its whole text as base.
    if (dot == std::string::npos || dot < fileStart)
        return {fileName, ""};
    return {fileName.substr(0, dot), fileName.substr(dot)};
}

bool Tries(const SplitName& name, const ExtensionReader& reader)
{
    // The comparison is exact, so ".PNG" matches no reader and nothing is tried.
    return name.extension.empty() || name.extension == reader.extension;
}

std::unique_ptr<ImageData> LoadColourImage(const SplitName& name)
{
    for (const ExtensionReader& reader : kReaders) {
        if (!Tries(name, reader))
            continue;
        if (auto image = reader.load(name.base + reader.extension))
            return image;
    }
    return nullptr;
}

// "images/_tree" first, then "images/tree_".
std::unique_ptr<ImageData> LoadAlphaMask(const std::string& base)
{
    const std::string fileName = GetFileName(base);
    const std::string folder = base.substr(0, base.size() - fileName.size());
    // Masks are loaded with lookForAlpha false, so a mask never looks for a mask of its own; the
    // mask name is built from the base, so it may carry any of the reader extensions.
    if (auto mask = LoadImageFile(folder + "_" + fileName, false))
        return mask;
    return LoadImageFile(base + "_", false);
}

void TakeAlphaFromMask(ImageData& colour, const ImageData& mask)
{
    // A mask of another size is ignored, and the colour image keeps its own alpha.
    if (colour.GetWidth() != mask.GetWidth() || colour.GetHeight() != mask.GetHeight())
        return;
    const std::size_t count = static_cast<std::size_t>(colour.GetWidth()) * colour.GetHeight();
    std::uint32_t* pixels = colour.GetBits();
    const std::uint32_t* alpha = mask.GetBits();
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = (pixels[i] & 0x00FFFFFFu) | (alpha[i] & 0xFFu) << 24;
}

void TurnMaskWhite(ImageData& mask)
{
    const std::size_t count = static_cast<std::size_t>(mask.GetWidth()) * mask.GetHeight();
    std::uint32_t* pixels = mask.GetBits();
    // The blue byte moves up into alpha and the colour turns white: 0xFF3366CC becomes 0xCCFFFFFF.
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = pixels[i] << 24 | 0x00FFFFFFu;
}

} // namespace

std::vector<std::string> ImageFileCandidates(const std::string& fileName)
{
    const SplitName name = SplitExtension(fileName);
    std::vector<std::string> candidates;
    for (const ExtensionReader& reader : kReaders)
        if (Tries(name, reader))
            candidates.push_back(name.base + reader.extension);
    return candidates;
}

std::unique_ptr<ImageData> LoadJPEG2000Image(const std::string&)
{
    return nullptr;
}

std::unique_ptr<ImageData> LoadImageFile(const std::string& fileName, bool lookForAlpha)
{
    const SplitName name = SplitExtension(fileName);
    std::unique_ptr<ImageData> colour = LoadColourImage(name);
    if (!lookForAlpha)
        return colour;
    std::unique_ptr<ImageData> mask = LoadAlphaMask(name.base);
    // Without a mask, the colour result comes back as it is, null or not.
    if (!mask)
        return colour;
    if (!colour) {
        TurnMaskWhite(*mask);
        return mask;
    }
    TakeAlphaFromMask(*colour, *mask);
    return colour;
}
