/*
 * These tests cover ImageDecodeQueue: Add takes a file path, a flag and a callback that receives
 * the decoded PackedPixels, or null when the file cannot be read. The callbacks run in the order
 * the files were added, and the second test shows they run only inside Finish, not inside Add. A
 * Finish with nothing pending does nothing, so it can be called again safely. The last test
 * installs an OpenRecordingPak to check that every file the decoders open is opened on a thread
 * that has a crash stack.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/PackedPixels.h"
#include "graphics/ImageDecodeQueue.h"
#include "resources/PakClient.h"
#include "tests/graphics/ImagePixels.h"
#include "tests/graphics/OpenRecordingPak.h"

using testing_support::ImageFixture;

namespace {

// One callback delivery, recorded in order so it can be compared with the list of names added.
struct Taken {
    std::string mName;
    int mWidth;  // 0 for a file that could not be read
};

// More files than decoders run at once, good and bad mixed: each is taken up
// once, in the order added, with its own pixels or none.
TEST(ImageDecodeQueueTest, TakesEveryImageUpInTheOrderAdded)
{
    // Ten files, including a repeated rgba.png and three unreadable ones, so order and failure
    // handling are both exercised.
    const std::vector<std::string> names = {"rgba.png", "truncated.png", "grey.jpg",  "missing.png", "top_left.tga",
                                            "rgba.png", "plain87.gif",   "empty.jpg", "grey.png",    "rgb.jpg"};
    std::vector<Taken> taken;
    ImageDecodeQueue queue;
    for (const std::string& name : names)
        queue.Add(ImageFixture(name), true, [&taken, name](std::unique_ptr<PackedPixels> pixels) {
            taken.push_back({name, pixels ? pixels->GetWidth() : 0});
        });
    queue.Finish();

    ASSERT_EQ(taken.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(taken[i].mName, names[i]);
        // Only these three fixtures are expected to fail. Every other file must yield a positive
        // width.
        const bool readable = names[i] != "truncated.png" && names[i] != "missing.png" && names[i] != "empty.jpg";
        EXPECT_EQ(taken[i].mWidth > 0, readable) << names[i];
    }
}

TEST(ImageDecodeQueueTest, FinishingAnEmptyQueueTakesNothing)
{
    ImageDecodeQueue queue;
    queue.Finish();
    int taken = 0;
    // Adding after an earlier Finish must not call back at once. The count stays 0 until the next
    // Finish, and a further Finish must not deliver the image again.
    queue.Add(ImageFixture("rgba.png"), true, [&taken](std::unique_ptr<PackedPixels>) { ++taken; });
    EXPECT_EQ(taken, 0);
    queue.Finish();
    queue.Finish();
    EXPECT_EQ(taken, 1);
}

TEST(ImageDecodeQueueTest, DecodersRunWithACrashStack)
{
    testing_support::OpenRecordingPak pak;
    // While it exists, the recording pak is the interface FindPakInterface returns, so the
    // decoders' file opens go through it.
    ASSERT_EQ(FindPakInterface(), &pak);
    ImageDecodeQueue queue;
    int taken = 0;
    for (const char* name : {"rgba.png", "grey.jpg"})
        queue.Add(ImageFixture(name), true, [&taken](std::unique_ptr<PackedPixels> pixels) { taken += pixels != nullptr; });
    queue.Finish();
    EXPECT_EQ(taken, 2);
    const std::vector<bool> opened = pak.OpenedWithStack();
    // Two or more opens are allowed, since a decoder may open more than its one file. What matters
    // is that none of them lacked a crash stack.
    EXPECT_GE(opened.size(), 2u);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), false), 0);
}

} // namespace
