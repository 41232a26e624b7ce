/*
 * Tests that images and the draw buffer survive device trouble and work across threads. Images
 * kept only as textures, and images drawn into render targets, must show the same pixels after the
 * device is released and Init runs again, whether or not the device was lost. A lost device
 * reports the failing operation through the host's runtime errors. Init fails cleanly when the
 * device's textures cannot hold the draw buffer. A loading thread copies images through the device
 * while the main thread presents frames or hands the device over.
 */
#include "RendererFixture.h"

#include "platform/GLRenderDevice.h"
#include "tests/support/Watchdog.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Opaque, so premultiplying leaves it unchanged and pixels can be compared exactly.
const uint32_t kDrawnColor = 0xFF2040C0;

// Makes a solid image, as a loader does, and copies it through the device
// into another image; gives the copy's pixels (none when it has none).
std::vector<uint32_t> CopyThroughTheDevice(D3DInterface& renderer, uint32_t color, int size)
{
    Image loaded(renderer);
    loaded.SetBits(std::vector<uint32_t>(size_t(size) * size, color).data(), size, size, true);
    // From here only the texture holds the pixels, so the draw below must read them back from the
    // device.
    loaded.DropBitsKeepTexture();
    Image copy(renderer);
    copy.Create(size, size);
    DrawState opaque;
    // Opaque mode writes the source pixels as they are, without blending them with the new image's
    // contents.
    opaque.mDrawMode = kDrawModeOpaque;
    copy.DrawImage(&loaded, 0, 0, FloatRect(0, 0, float(size), float(size)), gColorWhite, opaque);
    // GetBits can give null here; callers count the resulting empty vector as wrong.
    const uint32_t* bits = copy.GetBits();
    return bits ? std::vector<uint32_t>(bits, bits + size_t(size) * size) : std::vector<uint32_t>{};
}

} // namespace

struct RebuildCase {
    const char* name;
    bool loseDevice;   // false: a rebuild for a change of screen mode
};

TEST_F(RendererTest, RebuildingTheDeviceKeepsImageContents)
{
    // Each pass starts its own renderer and tears it down at the end, so the second case never
    // sees the first case's images.
    for (const RebuildCase& c : {RebuildCase{"lost device", true}, RebuildCase{"screen mode change", false}}) {
        StartRenderer();
        const std::vector<uint32_t> noise = Noise(16 * 16, 5);
        Image* loaded = MakeImage(16, 16, noise);
        loaded->DropBitsKeepTexture();
        // Two targets made with different last arguments, both filled with kDrawnColor. drawnInto
        // is checked by drawing it after the rebuild, and target by reading its pixels.
        Image* drawnInto = MakeTarget(16, 16, false);
        Image* target = MakeTarget(16, 16, true);
        Image& buffer = *mRenderer->GetDrawBuffer();
        buffer.DrawImage(loaded, 0, 0, WholeOf(*loaded), gColorWhite, Mode(kDrawModeOpaque));
        EXPECT_FALSE(loaded->HasBits()) << "a loaded image lives on as textures";
        drawnInto->FillRect({0, 0, 16, 16}, Color::FromColorValue(kDrawnColor), Mode(kDrawModeOpaque));
        target->FillRect({0, 0, 16, 16}, Color::FromColorValue(kDrawnColor), Mode(kDrawModeOpaque));
        // After clearing, whatever is read once the device is rebuilt can only come from draws
        // made after the rebuild.
        buffer.ClearRect({0, 0, 64, 48});

        if (c.loseDevice) {
            mRenderer->GetDevice()->SimulateDeviceLoss();
            EXPECT_FALSE(mRenderer->PresentWithCursor()) << c.name;
        }
        // The renderer counts as uninitialized until Init runs again, and the images must then
        // bring their contents back onto the new device.
        mRenderer->ReleaseDeviceResources();
        EXPECT_FALSE(mRenderer->IsInitialized());
        // ASSERT rather than EXPECT, because without a new draw buffer the reads below have
        // nothing to read.
        ASSERT_EQ(mRenderer->Init(mWindow.get(), true, false), D3DInterface::RESULT_OK) << c.name;

        Image& rebuilt = *mRenderer->GetDrawBuffer();
        // The loaded image goes at x 0 and drawnInto at x 16, side by side in the first 16 rows.
        rebuilt.DrawImage(loaded, 0, 0, WholeOf(*loaded), gColorWhite, Mode(kDrawModeOpaque));
        rebuilt.DrawImage(drawnInto, 16, 0, WholeOf(*drawnInto), gColorWhite, Mode(kDrawModeOpaque));
        const std::vector<uint32_t> pixels = ReadDrawBuffer();
        int wrongLoaded = 0, wrongDrawn = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Draw-buffer pixel (x, y) sits at y*64 + x, and image pixel (x, y) at y*16 + x.
                // For (3, 2) that is index 131 against noise index 35, and 147 for the drawn copy.
                wrongLoaded += pixels[size_t(y) * 64 + x] != noise[size_t(y) * 16 + x];
                wrongDrawn += pixels[size_t(y) * 64 + 16 + x] != kDrawnColor;
            }
        EXPECT_EQ(wrongLoaded, 0) << c.name;
        EXPECT_EQ(wrongDrawn, 0) << c.name;
        EXPECT_EQ(PixelsOf(*target), Solid(256, kDrawnColor)) << c.name;
        TearDown();
    }
}

TEST_F(RendererTest, LostDeviceRecordsTheFailedOperation)
{
    StartRenderer();
    mRenderer->GetDevice()->SimulateDeviceLoss();
    // Cleared so that the front entry is the error raised by the fill below.
    mHost.mRuntimeErrors.clear();
    mRenderer->GetDrawBuffer()->FillRect({0, 0, 4, 4}, gColorWhite, Mode(0));
    ASSERT_FALSE(mHost.mRuntimeErrors.empty());
    // The error names the device operation that failed, SetRenderTarget, not the fill that led to
    // it.
    EXPECT_EQ(mHost.mRuntimeErrors.front(),
              "SetRenderTarget: The device is lost and cannot be restored at the current time, so rendering is not "
              "possible.");
}

// Builds the window and renderer by hand instead of through StartRenderer, so that the device
// factory is in place before Init.
TEST_F(RendererTest, InitWithoutADrawBufferFails)
{
    std::string error;
    ASSERT_TRUE(platform::StartVideo(platform::VideoMode::Headless, &error)) << error;
    platform::WindowOptions options;
    options.visible = false;
    options.clientWidth = 64;
    options.clientHeight = 48;
    mWindow = platform::Window::Create(options, &error);
    ASSERT_TRUE(mWindow) << error;
    mRenderer = std::make_unique<D3DInterface>(&mHost);
    // A device whose textures cannot hold the draw buffer.
    mRenderer->SetDeviceFactory([](platform::Window& window) {
        std::unique_ptr<platform::RenderDevice> device = platform::CreateGLRenderDevice(window);
        // Texture limits of 32 and 32, below the 64 by 48 window.
        const platform::TextureLimits tiny{false, 32, 32, 0};
        // The factory can give null; limits are set only on a device that exists.
        if (device)
            device->SetTextureLimitsForTesting(&tiny);
        return device;
    });
    EXPECT_EQ(mRenderer->Init(mWindow.get(), true, false), D3DInterface::RESULT_FAIL);
    EXPECT_FALSE(mRenderer->IsInitialized());
    EXPECT_EQ(mRenderer->GetDrawBuffer(), nullptr);
    EXPECT_FALSE(mRenderer->PresentWithCursor());
}

// A loading thread makes and fills images while the main thread draws frames.
TEST_F(RendererTest, LoadingThreadFillsImagesWhileFramesDraw)
{
    StartRenderer();
    Image* sprite = MakeImage(8, 8, Solid(64, 0xFF808080));
    // Atomics, because the loader writes them while the main thread reads them.
    std::atomic<bool> loading{true};
    std::atomic<int> wrong{0};
    std::thread loader([&] {
        for (int i = 0; i < 40; ++i) {
            // The channels are i, 2i and 3i, so for i up to 39 no byte carries into the next: i =
            // 39 gives 0xFF274E75.
            const uint32_t color = 0xFF000000u | uint32_t(i * 0x010203);
            const std::vector<uint32_t> copy = CopyThroughTheDevice(*mRenderer, color, 32);
            // Only the first and last pixels are checked; an empty copy also counts as wrong.
            wrong += copy.empty() || copy.front() != color || copy.back() != color;
        }
        loading = false;
    });
    int frames = 0;
    // Frames continue while the loader works, with at least 10 of them, so loads overlap frame
    // draws.
    while (loading || frames < 10) {
        Image& buffer = *mRenderer->GetDrawBuffer();
        buffer.FillRect({0, 0, 64, 48}, Color::FromColorValue(0xFF102030), Mode(kDrawModeOpaque));
        buffer.DrawImage(sprite, float(frames % 50), 4, WholeOf(*sprite), gColorWhite, Mode(0));
        EXPECT_TRUE(mRenderer->PresentWithCursor());
        ++frames;
    }
    loader.join();
    EXPECT_EQ(wrong, 0);
    // The sprite sits at y 4, so pixel (0, 0) shows only the last fill.
    EXPECT_EQ(ReadDrawBuffer()[0], 0xFF102030u);
}

// The frame thread keeps the device between frames. A loader that asks for it
// meanwhile gets it when the frame thread, idle, hands it over as it sleeps;
// or, before the frame thread waits for the loader, at once.
TEST_F(RendererTest, IdleFrameThreadHandsTheDeviceToALoader)
{
    // Each pass takes one of the two paths described above: HandOverDevice for true, and
    // HandOverDeviceIfAsked polled in a loop for false.
    for (const bool waitsForLoader : {false, true}) {
        StartRenderer();
        // One frame first, so the frame thread holds the device before the loader asks for it.
        EXPECT_TRUE(mRenderer->PresentWithCursor());
        testing_support::Watchdog watchdog(std::chrono::seconds(60), "a loader asking an idle frame thread");
        std::atomic<bool> loaded{false};
        // A plain integer is enough here: the loader writes it before finishing, and the main
        // thread reads it only after join.
        uint32_t copied = 0;
        std::thread loader([&] {
            const std::vector<uint32_t> copy = CopyThroughTheDevice(*mRenderer, kDrawnColor, 8);
            // 0 marks an empty copy, which cannot match kDrawnColor.
            copied = copy.empty() ? 0 : copy.back();
            loaded = true;
        });
        if (waitsForLoader) {
            mRenderer->HandOverDevice();
        } else {
            while (!loaded) {
                mRenderer->HandOverDeviceIfAsked();
                // Polls every millisecond until the loader reports it is done.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        loader.join();
        EXPECT_EQ(copied, kDrawnColor) << (waitsForLoader ? "handed over before waiting" : "handed over when asked");
        EXPECT_TRUE(mRenderer->PresentWithCursor());
        TearDown();
    }
}
