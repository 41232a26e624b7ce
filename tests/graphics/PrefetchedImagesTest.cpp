// Image files decoded ahead are taken once each, as asked, in place of
// decoding them again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/ImageDecodeQueue.h"
#include "graphics/PackedPixels.h"
#include "graphics/PrefetchedImages.h"
#include "tests/graphics/ImagePixels.h"
#include "tests/graphics/OpenRecordingPak.h"

using testing_support::ImageFixture;

namespace {

// Unpacks the image into a vector, so that two images can be compared word by word.
std::vector<uint32_t> Unpacked(const PackedPixels& pixels)
{
    std::vector<uint32_t> words(size_t(pixels.GetWidth()) * pixels.GetHeight());
    pixels.Unpack(words.data());
    return words;
}

TEST(PrefetchedImagesTest, EachFileIsTakenOnceAndOnlyAsItWasDecoded)
{
    // The constructor takes a callable that lists the files to decode ahead, each with its
    // premultiply flag.
    PrefetchedImages prefetched([] {
        return std::vector<PrefetchedImages::File>{
            {ImageFixture("rgba.png"), true}, {ImageFixture("grey.png"), false}, {ImageFixture("missing.png"), true}};
    });
    struct Case {
        const char* name;
        bool premultiply;
        bool taken;
        bool readable;
    };
    // Take returns true only for a listed file with the same premultiply flag that has not yet
    // been taken. An unreadable file counts as taken, but yields no pixels.
    const Case cases[] = {
        {"rgba.png", true, true, true},
        {"rgba.png", true, false, false},    // taken already
        {"grey.png", true, false, false},    // decoded without premultiplying
        {"grey.png", false, true, true},
        {"missing.png", true, true, false},  // taken, as unreadable
        {"rgb.jpg", true, false, false},     // never listed
    };
    for (const Case& c : cases) {
        std::unique_ptr<PackedPixels> pixels;
        EXPECT_EQ(prefetched.Take(ImageFixture(c.name), c.premultiply, &pixels), c.taken) << c.name;
        ASSERT_EQ(pixels != nullptr, c.readable) << c.name;
        if (pixels) {
            // A fresh decode with the same flag must match what was decoded ahead, both in size
            // and in every word.
            const std::unique_ptr<PackedPixels> decodedHere = LoadPackedImage(ImageFixture(c.name), c.premultiply);
            ASSERT_TRUE(decodedHere);
            EXPECT_EQ(pixels->GetWidth(), decodedHere->GetWidth()) << c.name;
            EXPECT_EQ(Unpacked(*pixels), Unpacked(*decodedHere)) << c.name;
        }
    }
}

// Images decoded ahead keep their place among those the queue decodes itself,
// and their files are read once in all.
TEST(PrefetchedImagesTest, AQueueTakesUpImagesDecodedAheadInTheirPlace)
{
    // Records every open, to check below that files decoded ahead are not read again.
    testing_support::OpenRecordingPak pak;
    PrefetchedImages prefetched([] {
        return std::vector<PrefetchedImages::File>{{ImageFixture("grey.png"), true}, {ImageFixture("rgb.jpg"), true}};
    });
    const std::vector<std::string> names = {"rgba.png", "grey.png", "top_left.tga", "rgb.jpg", "grey.jpg"};
    std::vector<std::string> taken;
    {
        // The queue is given the prefetched set, and the block ends the queue before the open
        // counts are checked.
        ImageDecodeQueue queue(&prefetched);
        for (const std::string& name : names)
            queue.Add(ImageFixture(name), true, [&taken, name](std::unique_ptr<PackedPixels> pixels) {
                if (pixels)
                    taken.push_back(name);
            });
        queue.Finish();
    }
    // Files decoded ahead are delivered among the others in the order added.
    EXPECT_EQ(taken, names);
    for (const std::string& name : names)
        EXPECT_EQ(pak.Opened(ImageFixture(name)), 1) << name;
}

} // namespace
