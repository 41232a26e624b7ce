#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

class PackedPixels;
class PrefetchedImages;

// Reads the image file (as LoadImageFile with its alpha mask), premultiplies
// it when asked and packs it; null when the file could not be read.
std::unique_ptr<PackedPixels> LoadPackedImage(const std::string& filePath, bool premultiply);

// Decodes the next few image files on worker threads while the caller takes
// them up one by one in the order they were added: the decoding overlaps,
// what is done with each image and in which order stays as it was. The
// files are read through the pack, which serves several readers at once.
class ImageDecodeQueue {
public:
    // Given the packed pixels, or null when the file could not be read.
    using Take = std::function<void(std::unique_ptr<PackedPixels>)>;

    // Files decoded ahead in `prefetched` are taken from there, not decoded again.
    explicit ImageDecodeQueue(PrefetchedImages* prefetched = nullptr);
    // Waits for the decoders still running; their images are not taken up.
    ~ImageDecodeQueue();
    ImageDecodeQueue(const ImageDecodeQueue&) = delete;
    ImageDecodeQueue& operator=(const ImageDecodeQueue&) = delete;

    // Starts decoding the file (as LoadPackedImage); when the queue is full,
    // the oldest image is taken up first.
    void Add(const std::string& filePath, bool premultiply, Take take);
    // Takes up every image added so far.
    void Finish();

private:
    struct Pending {
        std::future<std::unique_ptr<PackedPixels>> mPixels;
        std::thread mDecoder;  // none for an image decoded ahead
        Take mTake;
    };

    void TakeOldest();

    PrefetchedImages* mPrefetched;
    std::size_t mLimit;
    std::deque<Pending> mPending;
};
