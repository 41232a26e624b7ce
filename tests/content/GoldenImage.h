#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/content/Frame.h"

namespace testing_support {

// A frame held against a small golden image of it: each block of scale x
// scale pixels is averaged, so small rendering differences vanish while a
// missing sprite, another font or a shifted panel moves whole blocks.
//
// The goldens lie in tests/fixtures/goldens. While the look is being worked
// on, run the tests with PLENOVA_UPDATE_GOLDENS=1 to write them anew from
// what is drawn now, look at them, and commit them.
//
// On a mismatch the frame and a picture of where it differs (the frame,
// dimmed, with the differing blocks in red) are kept, in a folder or by
// whoever else keeps them, and the failure names both.
class GoldenImage {
public:
    // Keeps a mismatch's picture under the name given (".png" added): gives
    // the path it is kept at, or an empty one when it is not kept.
    using PictureKeeper = std::function<std::filesystem::path(const Frame& picture, const std::string& name)>;

    // The golden is name + ".png" in the golden folder; the folder of the
    // project's goldens unless another is given. A mismatch's pictures are
    // written into the output folder, or given to the keeper.
    GoldenImage(std::string name, int scale, std::string outputFolder, std::string goldenFolder = PLENOVA_GOLDENS);
    GoldenImage(std::string name, int scale, PictureKeeper keep, std::string goldenFolder = PLENOVA_GOLDENS);

    testing::AssertionResult Compare(const Frame& frame) const;

    // The frame averaged over blocks, as the golden holds it.
    static std::vector<uint32_t> Shrink(const Frame& frame, int scale);

private:
    // As the system names them, for the messages; the program's image
    // functions take them in its 8-bit form.
    std::string GoldenPath() const;
    testing::AssertionResult Update(const Frame& frame) const;
    // The frame dimmed, its blocks that are far from the golden marked.
    Frame Difference(const Frame& frame, const std::vector<bool>& outliers) const;

    std::string mName;
    int mScale;
    PictureKeeper mKeep;
    std::string mGoldenFolder;
};

} // namespace testing_support
