#pragma once

#include "app/CritSect.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class D3DInterface;
class Image;

// Developer dump of every image held in memory: full-size PNG files, 64 x 64
// JPEG thumbnails and a page that lists them by memory use, largest first.

// Bytes one image holds in each of its forms.
struct ImageMemory {
    int bits = 0;      // CPU pixels, or the compressed cels of a single-frame image
    int surface = 0;   // the surface drawn into
    int texture = 0;   // the texture tiles
    int Total() const { return bits + surface + texture; }
};

ImageMemory MeasureImageMemory(const Image& image);

// A 64 x 64 thumbnail: each of its pixels is the source pixel under its centre.
std::vector<uint32_t> MakeDumpThumbnail(const uint32_t* pixels, int width, int height);

// The application data folder + "_dump".
std::string ImageDumpFolder();

// Shows the written page; the default hands it to the desktop's viewer.
using DumpPageOpener = std::function<bool(const std::string& pagePath)>;
bool OpenInDefaultViewer(const std::string& pagePath);

// Empties the dump folder and writes "imagelist.html" with "img%04d.png" and
// "thumb%04d.jpg" for every image of the set except the renderer's own,
// then opens the page. The set is the application's live images, guarded by
// imageLock; the renderer's device lock is taken first, as everywhere. False
// when the folder or the page cannot be written.
bool WriteImageDump(D3DInterface& renderer, const std::set<Image*>& images, CritSect& imageLock,
                    const std::string& dumpFolder = ImageDumpFolder(),
                    const DumpPageOpener& openPage = OpenInDefaultViewer);
