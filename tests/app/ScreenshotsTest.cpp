/*
 * Tests how screenshots are numbered and saved. The next number follows the highest imageN.png
 * already in the folder, and a save writes the renderer's draw buffer as a PNG under that number,
 * making the folder if it is not there. Without a renderer nothing is written and the path is
 * empty.
 */
#include "app/Screenshots.h"

#include "graphics/PngFile.h"
#include "tests/graphics/RendererFixture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>

namespace {

using testing_support::TempFolder;

TEST(ScreenshotNumberTest, FollowsTheHighestNumberPresent)
{
    struct Case {
        std::vector<std::string> files;
        int expected;
    } const cases[] = {
        {{}, 1},
        {{"image1.png", "image7.png", "other.png", "image.png", "imageX.png", "image9.jpg", "photo12.png"}, 8},
        {{"image3.png", "image02.png"}, 4},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        for (const std::string& file : c.files)
            folder.WriteFile(file, "");
        // Only image followed by digits and .png counts, so in the second case other.png,
        // image.png, imageX.png, image9.jpg and photo12.png are ignored and 7 gives 8; in the
        // third, image3.png stays the highest and 4 follows.
        EXPECT_EQ(NextScreenshotNumber(folder.Path().string()), c.expected) << testing::PrintToString(c.files);
    }
}

class ScreenshotTest : public RendererTest {
protected:
    void SetUp() override { StartRenderer(); }

    std::string Folder() const { return (mFolder.Path() / "_screenshots").string(); }

    TempFolder mFolder;
};

TEST_F(ScreenshotTest, SavesTheDrawBufferUnderTheNextNumber)
{
    Image* drawBuffer = mRenderer->GetDrawBuffer();
    drawBuffer->FillRect({0, 0, 64, 48}, Color(0, 0, 255, 255), Mode(kDrawModeOpaque));
    drawBuffer->FillRect({10, 5, 20, 10}, Color(255, 128, 0, 255), Mode(kDrawModeOpaque));
    const std::vector<uint32_t> shown = ReadDrawBuffer();

    const std::string first = SaveScreenshot(mRenderer.get(), Folder());
    EXPECT_EQ(first, Folder() + "/image1.png");
    std::unique_ptr<ImageData> saved = LoadPNGImage(first);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->GetWidth(), 64);
    ASSERT_EQ(saved->GetHeight(), 48);
    // The saved pixels must match the draw buffer word for word over all 64 by 48.
    EXPECT_EQ(std::vector<uint32_t>(saved->GetBits(), saved->GetBits() + 64 * 48), shown);

    // The second save finds image1.png and takes 2.
    EXPECT_EQ(SaveScreenshot(mRenderer.get(), Folder()), Folder() + "/image2.png");
}

TEST_F(ScreenshotTest, NothingHappensWithoutARenderer)
{
    EXPECT_EQ(SaveScreenshot(nullptr, Folder()), "");
    EXPECT_FALSE(std::filesystem::exists(Folder()));
}

} // namespace
