/*
 * Decodes image files into packed pixels on a bounded number of worker threads and hands each
 * result to its callback in the order the files were added. Add starts a thread, or wraps a
 * prefetched result in a ready future. TakeOldest joins the front entry and passes its future's
 * value to the callback, and Finish drains the deque that way. The destructor only joins, so
 * unfinished results are dropped without their callbacks.
 */
#include "graphics/ImageDecodeQueue.h"

#include <algorithm>
#include <thread>

#include "graphics/ImageData.h"
#include "graphics/ImageFileLoader.h"
#include "graphics/PackedPixels.h"
#include "graphics/PrefetchedImages.h"
#include "graphics/Premultiply.h"
#include "platform/Thread.h"

namespace {

// A few decoders at most: the main thread keeps drawing meanwhile, and every
// image in flight holds its pixels.
std::size_t DecoderCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    // Two cores are left for the rest of the program: 8 cores give 6, clamped to 4; 4 give 2; and
    // 2, 1 or an unknown count (0) give 1.
    return std::clamp<std::size_t>(cores > 2 ? cores - 2 : 1, 1, 4);
}

} // namespace

std::unique_ptr<PackedPixels> LoadPackedImage(const std::string& filePath, bool premultiply)
{
    const std::unique_ptr<ImageData> image = LoadImageFile(filePath, true);
    if (!image)
        return nullptr;
    if (premultiply)
        PremultiplyPixels(image->GetBits(), std::size_t(image->GetWidth()) * image->GetHeight());
    return std::make_unique<PackedPixels>(image->GetBits(), image->GetWidth(), image->GetHeight());
}

ImageDecodeQueue::ImageDecodeQueue(PrefetchedImages* prefetched) : mPrefetched(prefetched), mLimit(DecoderCount()) {}

ImageDecodeQueue::~ImageDecodeQueue()
{
    for (Pending& pending : mPending)
        if (pending.mDecoder.joinable())
            pending.mDecoder.join();
}

void ImageDecodeQueue::Add(const std::string& filePath, bool premultiply, Take take)
{
    std::unique_ptr<PackedPixels> decoded;
    if (mPrefetched && mPrefetched->Take(filePath, premultiply, &decoded)) {
        std::promise<std::unique_ptr<PackedPixels>> ready;
        ready.set_value(std::move(decoded));
        // A prefetched file needs no thread, yet its entry still counts toward the limit seen by
        // later Adds.
        mPending.push_back({ready.get_future(), std::thread(), std::move(take)});
        return;
    }
    // This blocks on the oldest decode, so no more than mLimit entries are pending once the new
    // one is pushed.
    if (mPending.size() >= mLimit)
        TakeOldest();
    // The decoders are the program's own threads, so a fault in a decoder
    // still gives a crash report.
    auto decode = std::make_shared<std::packaged_task<std::unique_ptr<PackedPixels>()>>(
        [filePath, premultiply] { return LoadPackedImage(filePath, premultiply); });
    std::future<std::unique_ptr<PackedPixels>> pixels = decode->get_future();
    mPending.push_back({std::move(pixels), platform::StartThread([decode] { (*decode)(); }), std::move(take)});
}

void ImageDecodeQueue::Finish()
{
    while (!mPending.empty())
        TakeOldest();
}

void ImageDecodeQueue::TakeOldest()
{
    Pending oldest = std::move(mPending.front());
    mPending.pop_front();
    if (oldest.mDecoder.joinable())
        oldest.mDecoder.join();
    // Joining first guarantees the decoder is done; get() rethrows any exception LoadPackedImage
    // threw, here on the caller's thread.
    oldest.mTake(oldest.mPixels.get());
}
