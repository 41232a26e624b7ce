// The developer's overlay (frames per second, mouse position) and the video
// report, on the headless application with a fake clock.
#include "app/DebugOverlay.h"
#include "app/PathUtils.h"
#include "graphics/D3DInterface.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "platform/WindowMessage.h"
#include "tests/app/HeadlessApp.h"
#include "tests/support/TempFolder.h"
#include "widgets/WidgetManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;
using testing_support::HeadlessApp;
using testing_support::HeadlessAppTest;

using testing_support::kHeadlessHeight;
using testing_support::kHeadlessWidth;
constexpr uint32_t kOpaqueBlack = 0xFF000000;

class DebugOverlayTest : public HeadlessAppTest {
protected:
    DebugOverlayTest()
    {
        mApp.Init();
        mApp.mDebugKeysEnabled = true;
    }

    void PressDebugKey(int key, bool shift = false)
    {
        if (shift)
            mApp.mWidgetManager->OnKeyDown(VK_SHIFT);
        mApp.HandleDebugKey(key);
        if (shift)
            mApp.mWidgetManager->OnKeyUp(VK_SHIFT);
    }

    // One frame after the given time, drawn whether or not a widget asked.
    void Frame(uint32_t milliseconds = 0)
    {
        mClock.Advance(milliseconds);
        mApp.mForceRedraw = true;
        mApp.RedrawScreen();
    }

    std::string OverlayText() const { return mApp.mDebugOverlay ? mApp.mDebugOverlay->GetText() : ""; }

    HeadlessApp mApp;
};

TEST_F(DebugOverlayTest, FramesPerSecondStartAtZeroAndShowTheRateAfterASecond)
{
    PressDebugKey(VK_F3);
    ASSERT_TRUE(mApp.mShowOverlay);
    Frame();
    EXPECT_EQ(OverlayText(), "FPS: 0");

    for (int i = 0; i < 49; ++i)
        Frame(20);
    EXPECT_EQ(OverlayText(), "FPS: 0");   // not a second yet
    Frame(20);
    EXPECT_EQ(OverlayText(), "FPS: 50");

    // 25 frames of 40 ms make the next second: 25 a second.
    for (int i = 0; i < 30; ++i)
        Frame(40);
    EXPECT_EQ(OverlayText(), "FPS: 25");

    // Off and on again starts the count afresh.
    PressDebugKey(VK_F3);
    EXPECT_FALSE(mApp.mShowOverlay);
    PressDebugKey(VK_F3);
    Frame(20);
    EXPECT_EQ(OverlayText(), "FPS: 0");
    EXPECT_EQ(mApp.mDebugOverlay->GetFramesPerSecond(), 0);
}

TEST_F(DebugOverlayTest, ShiftF3ShowsTheMousePositionThenTheRateAgain)
{
    mApp.mWidgetManager->OnMouseMove(123, 45);
    PressDebugKey(VK_F3, true);
    EXPECT_TRUE(mApp.mShowOverlay);
    EXPECT_EQ(mApp.mOverlayKind, 1);
    Frame();
    EXPECT_EQ(OverlayText(), "123,45");

    mApp.mWidgetManager->OnMouseMove(7, 200);
    Frame(10);
    EXPECT_EQ(OverlayText(), "7,200");

    PressDebugKey(VK_F3, true);
    EXPECT_EQ(mApp.mOverlayKind, 0);
    Frame(10);
    EXPECT_EQ(OverlayText(), "FPS: 0");
}

TEST_F(DebugOverlayTest, OverlayIsDrawnTenPixelsInsideTheLowerRightCorner)
{
    PressDebugKey(VK_F3);
    Frame();
    const Image* overlay = mApp.mDebugOverlay->GetImage();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetWidth(), 50);

    std::unique_ptr<Image> frame = mApp.mRenderer->CaptureDrawBuffer();
    const uint32_t* pixels = frame->GetBits();
    ASSERT_NE(pixels, nullptr);
    const auto at = [&](int x, int y) { return pixels[y * kHeadlessWidth + x]; };
    const int left = kHeadlessWidth - 10 - overlay->GetWidth();
    const int top = kHeadlessHeight - 10 - overlay->GetHeight();
    EXPECT_EQ(at(left, top), kOpaqueBlack);
    EXPECT_EQ(at(kHeadlessWidth - 11, kHeadlessHeight - 11), kOpaqueBlack);
    EXPECT_NE(at(left - 1, top), kOpaqueBlack);
    EXPECT_NE(at(kHeadlessWidth - 10, kHeadlessHeight - 10), kOpaqueBlack);

    // The text is drawn in white on the black.
    bool anyLight = false;
    for (int y = top; y < kHeadlessHeight - 10; ++y)
        for (int x = left; x < kHeadlessWidth - 10; ++x)
            anyLight = anyLight || (at(x, y) & 0xFF) > 0x80;
    EXPECT_TRUE(anyLight);
}

// --- screenshots and the image dump ---

TEST_F(DebugOverlayTest, F11SavesTheScreenAndShiftF11DumpsTheImagesAndOpensTheList)
{
    testing_support::TempFolder folder;
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    const std::string dataFolder = GetAppDataFolder();
    std::filesystem::current_path(folder.Path());
    SetAppDataFolder(folder.Slashed());
    std::vector<std::string> opened;
    mApp.mUrlOpener = [&](const std::vector<std::string>& arguments) {
        opened = arguments;
        return true;
    };

    EXPECT_TRUE(mApp.HandleDebugKey(VK_F11));
    PressDebugKey(VK_F11, true);

    std::filesystem::current_path(workingFolder);
    SetAppDataFolder(dataFolder);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "_screenshots" / "image1.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "_dump" / "imagelist.html"));
    EXPECT_THAT(opened, ::testing::Contains(::testing::HasSubstr("_dump/imagelist.html")));
}

// --- the video report ---

class VideoStatsTest : public DebugOverlayTest {
protected:
    Image* Keep(std::unique_ptr<Image> image)
    {
        mImages.push_back(std::move(image));
        return mImages.back().get();
    }

    Image* WithPixels(int width, int height)
    {
        auto image = std::make_unique<Image>(*mApp.mRenderer);
        const std::vector<uint32_t> pixels(size_t(width) * height, 0xFF336699);
        image->SetBits(pixels.data(), width, height, false);
        return Keep(std::move(image));
    }

    std::string ShowReport()
    {
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(mApp.HandleDebugKey(VK_F8));   // used up: the widgets do not see it
        return ::testing::internal::GetCapturedStderr();
    }

    std::vector<std::unique_ptr<Image>> mImages;
};

TEST_F(VideoStatsTest, ReportCountsEachFormOfTheLiveImages)
{
    mApp.mTextureMemoryQuery = [] { return uint64_t(123456789); };
    // The renderer's own 320 x 240 images (300 KB a form) are there too: the
    // back buffer, a surface; the draw buffer, drawn straight into the back
    // buffer (the window is its size), a surface with no texture of its own
    // and no CPU copy, being redrawn every frame. The cursor composite has no
    // texture until a cursor is drawn over a frame.
    WithPixels(64, 32);                                   // CPU pixels only: 8 KB
    Image* textured = WithPixels(128, 64);                // a texture only: 32 KB
    ASSERT_TRUE(mApp.mRenderer->PrepareImageTexture(textured));
    textured->DropBitsKeepTexture();
    Image* target = Keep(std::make_unique<Image>(*mApp.mRenderer, true));
    target->Create(256, 128);                             // a surface that is its texture: 128 KB
    Graphics(target).FillRect(0, 0, 10, 10);

    // Looked for within all the run wrote: a sanitizer's or a library's own
    // warning may land in the same window.
    EXPECT_THAT(ShowReport(), ::testing::HasSubstr("Video Stats: "
                                                   "Num Images: 6\r\n"
                                                   "Num Sounds: 0\r\n"
                                                   "Available Texture Memory: 120,563 KB\r\n"
                                                   "Texture A8R8G8B8: 2 - 160 KB\r\n"
                                                   "Surface A8R8G8B8: 3 - 728 KB\r\n"
                                                   "RAM: 1 - 8 KB\r\n"
                                                   "\n"));
}

} // namespace
