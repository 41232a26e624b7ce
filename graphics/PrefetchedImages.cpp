/*
 * Decodes a list of image files on a thread started at construction and hands each result out
 * once. That thread calls the list function and fills the map through DecodeAll; Take and the
 * destructor join it before touching the map.
 */
#include "graphics/PrefetchedImages.h"

#include "graphics/ImageDecodeQueue.h"
#include "graphics/PackedPixels.h"
#include "platform/Thread.h"

namespace {

PrefetchedImages::Decoded DecodeAll(std::vector<PrefetchedImages::File> files)
{
    PrefetchedImages::Decoded decoded;
    ImageDecodeQueue queue;
    for (PrefetchedImages::File& file : files) {
        // A path listed twice with one flag keeps the first result emplaced, since emplace leaves
        // an existing key alone.
        auto key = std::make_pair(std::move(file.mPath), file.mPremultiply);
        queue.Add(key.first, key.second,
                  [&decoded, key](std::unique_ptr<PackedPixels> pixels) { decoded.emplace(key, std::move(pixels)); });
    }
    queue.Finish();
    return decoded;
}

} // namespace

PrefetchedImages::PrefetchedImages(FileList list)
    // The program's own thread, so a fault while decoding still gives a crash report.
    : mDecoder(platform::StartThread([this, list = std::move(list)] { mDecoded = DecodeAll(list()); }))
{
}

PrefetchedImages::~PrefetchedImages()
{
    if (mDecoder.joinable())
        mDecoder.join();
}

bool PrefetchedImages::Take(const std::string& path, bool premultiply, std::unique_ptr<PackedPixels>* pixels)
{
    if (mDecoder.joinable())
        mDecoder.join();
    auto found = mDecoded.find({path, premultiply});
    if (found == mDecoded.end())
        return false;
    *pixels = std::move(found->second);
    // Erasing after the move makes a second Take of the same key return false.
    mDecoded.erase(found);
    return true;
}
