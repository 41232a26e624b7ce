/*
 * Holds a rendered frame against a stored golden PNG by shrinking the frame to per-block averages
 * and measuring how far each block is from the golden. Compare is the entry point. With the update
 * variable set it hands off to Update, which writes the shrunk frame as the new golden. Otherwise
 * it loads the golden, checks its size, counts outlier blocks and the mean difference, and on
 * failure gives the frame and a Difference picture to the keeper and names where they went. Update
 * and Compare both use Shrink, so a golden and a frame are averaged the same way.
 */
#include "tests/content/GoldenImage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "graphics/ImageData.h"
#include "graphics/ImageFileLoader.h"
#include "graphics/PngFile.h"
#include "platform/FileSystem.h"

namespace testing_support {
namespace {

// A block further than this from the golden in any channel is an outlier;
// at most one block in kOutlierShare may be one, and the mean difference
// over every channel of every block stays under kMeanLimit.
constexpr int kOutlierDifference = 24;
// The share is a divisor, so 320 x 180 = 57,600 blocks allow 57600 / 1000 = 57 outliers, with
// integer division dropping the rest.
constexpr int kOutlierShare = 1000;
// Compared with <=, so a mean of exactly 2.0 still passes.
constexpr double kMeanLimit = 2.0;

// Channel 0 is bits 16..23, 1 is bits 8..15 and 2 is bits 0..7, so for 0xFF8040C0 channel 1 gives
// 0x40. The top byte is never read.
int Channel(uint32_t pixel, int channel)
{
    return int((pixel >> (16 - 8 * channel)) & 0xFF);
}

// The blocks far from the golden, in screen pixels.
struct Region {
    // The bounds start inverted, with left and top far out and right and bottom at -1, so the
    // first Add sets all four. Describe means something only after at least one Add.
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;

    // Widens the box to take in the size x size square at (x, y). Right and bottom are inclusive,
    // so a block at 8 of size 4 reaches 11.
    void Add(int x, int y, int size)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + size - 1);
        bottom = std::max(bottom, y + size - 1);
    }
    std::string Describe() const
    {
        return "x " + std::to_string(left) + ".." + std::to_string(right) + ", y " + std::to_string(top) + ".." +
               std::to_string(bottom);
    }
};

// Makes a keeper that writes each picture to folder/name.png, making the folder first. It gives an
// empty path when the PNG write fails, which Compare reports as pictures not kept.
GoldenImage::PictureKeeper IntoFolder(std::string folder)
{
    return [folder = std::move(folder)](const Frame& picture, const std::string& name) {
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = std::filesystem::path(folder) / (name + ".png");
        return WriteFramePNG(platform::PathFromNative(path.string()), picture) ? path : std::filesystem::path();
    };
}

} // namespace

// Delegates with a keeper from IntoFolder that writes into outputFolder.
GoldenImage::GoldenImage(std::string name, int scale, std::string outputFolder, std::string goldenFolder)
    : GoldenImage(std::move(name), scale, IntoFolder(std::move(outputFolder)), std::move(goldenFolder))
{
}

GoldenImage::GoldenImage(std::string name, int scale, PictureKeeper keep, std::string goldenFolder)
    : mName(std::move(name)), mScale(scale), mKeep(std::move(keep)), mGoldenFolder(std::move(goldenFolder))
{
}

// The same path is used for loading, for writing and in every message.
std::string GoldenImage::GoldenPath() const
{
    return (std::filesystem::path(mGoldenFolder) / (mName + ".png")).string();
}

// Averages each whole scale x scale block per channel, truncating, and sets the top byte to 0xFF.
// Sizes are divided down, so a strip narrower than a block at the right or bottom is dropped: 1283
// x 721 at scale 4 gives 320 x 180. scale must be positive.
std::vector<uint32_t> GoldenImage::Shrink(const Frame& frame, int scale)
{
    const int smallWidth = frame.width / scale;
    const int smallHeight = frame.height / scale;
    std::vector<uint32_t> small(size_t(smallWidth) * smallHeight);
    for (int y = 0; y < smallHeight; ++y) {
        for (int x = 0; x < smallWidth; ++x) {
            int sums[3] = {0, 0, 0};
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    // Row y * scale + dy and column x * scale + dx of the full frame, whose rows
                    // are frame.width pixels long.
                    const uint32_t pixel = frame.pixels[size_t(y * scale + dy) * frame.width + x * scale + dx];
                    for (int channel = 0; channel < 3; ++channel)
                        sums[channel] += Channel(pixel, channel);
                }
            // Averages truncate, so a channel sum of 2047 over 16 pixels gives 127.
            const int count = scale * scale;
            small[size_t(y) * smallWidth + x] =
                0xFF000000u | uint32_t(sums[0] / count) << 16 | uint32_t(sums[1] / count) << 8 | uint32_t(sums[2] / count);
        }
    }
    return small;
}

// Overwrites the golden with the shrunk frame, at the size Compare will later expect.
testing::AssertionResult GoldenImage::Update(const Frame& frame) const
{
    const std::vector<uint32_t> small = Shrink(frame, mScale);
    if (!WritePNGImage(platform::PathFromNative(GoldenPath()), frame.width / mScale, frame.height / mScale,
                       small.data()))
        return testing::AssertionFailure() << GoldenPath() << " could not be written";
    return testing::AssertionSuccess();
}

testing::AssertionResult GoldenImage::Compare(const Frame& frame) const
{
    // Any value of the variable, even an empty one, turns Compare into a rewrite that succeeds
    // when the file is written.
    if (std::getenv("PLENOVA_UPDATE_GOLDENS") != nullptr)
        return Update(frame);
    const int width = frame.width / mScale;
    const int height = frame.height / mScale;
    const std::unique_ptr<ImageData> expected = LoadImageFile(platform::PathFromNative(GoldenPath()), true);
    if (expected == nullptr)
        return testing::AssertionFailure() << GoldenPath() << " is missing: run with PLENOVA_UPDATE_GOLDENS=1 to make it";
    // This size check also makes the golden's bits line up index by index with small below.
    if (expected->GetWidth() != width || expected->GetHeight() != height)
        return testing::AssertionFailure() << GoldenPath() << " is " << expected->GetWidth() << " x "
                                           << expected->GetHeight() << ", not " << width << " x " << height;

    const std::vector<uint32_t> small = Shrink(frame, mScale);
    std::vector<bool> outliers(small.size());
    int outlierCount = 0;
    double total = 0;
    Region region;
    for (size_t i = 0; i < small.size(); ++i) {
        int worst = 0;
        for (int channel = 0; channel < 3; ++channel) {
            // A block's worst channel decides whether it is an outlier, while all three
            // differences go into the total. A block off by 30, 0 and 0 is an outlier and adds 30.
            const int difference = std::abs(Channel(small[i], channel) - Channel(expected->GetBits()[i], channel));
            worst = std::max(worst, difference);
            total += difference;
        }
        if (worst > kOutlierDifference) {
            outliers[i] = true;
            ++outlierCount;
            // Block index to screen pixels: with width 320 and scale 4, block 321 is column 1, row
            // 1, so pixels 4..7 in both x and y.
            region.Add(int(i % size_t(width)) * mScale, int(i / size_t(width)) * mScale, mScale);
        }
    }
    // The mean is over every channel of every block, so a total of 345,600 over 57,600 blocks is
    // 345600 / 172800 = 2.0.
    const double mean = total / double(small.size() * 3);
    if (outlierCount <= int(small.size()) / kOutlierShare && mean <= kMeanLimit)
        return testing::AssertionSuccess();

    // Pictures are kept only on failure: the full-size frame and its difference, both named after
    // the golden.
    const std::filesystem::path actual = mKeep(frame, mName + "_actual");
    const std::filesystem::path difference = mKeep(Difference(frame, outliers), mName + "_difference");
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << mName << " differs from " << GoldenPath() << ": " << outlierCount << " of " << small.size()
            << " blocks far off, mean difference " << mean << ".";
    if (outlierCount > 0)
        failure << " The far blocks lie within " << region.Describe() << ".";
    // If either keep failed, neither path is named.
    if (actual.empty() || difference.empty())
        failure << " Its pictures could not be kept";
    else
        failure << " See " << actual.string() << " and " << difference.string();
    return failure << "; if the new look is right, run with PLENOVA_UPDATE_GOLDENS=1.";
}

// Draws the full-size frame at a quarter of its brightness, with 0xC0 added to the red channel of
// every pixel in an outlier block.
Frame GoldenImage::Difference(const Frame& frame, const std::vector<bool>& outliers) const
{
    const int width = frame.width / mScale;
    Frame picture{frame.width, frame.height, std::vector<uint32_t>(frame.pixels.size())};
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const size_t at = size_t(y) * frame.width + x;
            // Shifting right by 2 quarters each channel, and the mask drops the bits that slid in
            // from the channel above, so 0xFF8040C0 becomes 0x00201030.
            const uint32_t dimmed = (frame.pixels[at] >> 2) & 0x003F3F3Fu;
            const int blockX = x / mScale;
            const int blockY = y / mScale;
            // Pixels in the strip that Shrink dropped lie outside every block. A column past width
            // blocks, or a row past the last block, is never marked.
            const bool far = blockX < width && size_t(blockY) * width + blockX < outliers.size() &&
                             outliers[size_t(blockY) * width + blockX];
            // Dimmed red is at most 0x3F, so adding 0xC0 tops out at 0xFF without carrying into
            // the top byte.
            picture.pixels[at] = 0xFF000000u | dimmed | (far ? 0x00C00000u : 0u);
        }
    return picture;
}

} // namespace testing_support
