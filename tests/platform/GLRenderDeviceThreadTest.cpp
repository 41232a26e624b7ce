#include "GLDeviceFixture.h"
#include "tests/support/Watchdog.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

using platform::DeviceResult;
using platform::kBackBuffer;
using platform::RenderDeviceLock;
using platform::TextureId;
using testing_support::Watchdog;

namespace {

constexpr int kFrames = 150;
constexpr int kLoads = 60;
constexpr int kImageSize = 32;
constexpr auto kLongestWait = std::chrono::seconds(60);

uint32_t PatternPixel(int load, int x, int y)
{
    return 0xFF000000u | uint32_t(load) << 16 | uint32_t(x) << 8 | uint32_t(y);
}

bool ContextCurrentHere()
{
    return SDL_GL_GetCurrentContext() != nullptr;
}

// Fills a texture on the calling thread and reads it back.
bool UploadAndReadBack(platform::RenderDevice& device)
{
    std::vector<uint32_t> pattern(kImageSize * kImageSize);
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x)
            pattern[y * kImageSize + x] = PatternPixel(7, x, y);
    std::vector<uint32_t> readBack(pattern.size());
    const TextureId texture = device.CreateTexture(kImageSize, kImageSize, true);
    const platform::DeviceRect whole{0, 0, kImageSize, kImageSize};
    const bool ok = texture != 0 && device.UploadTexture(texture, whole, pattern.data(), kImageSize) == DeviceResult::Ok &&
                    device.ReadPixels(texture, whole, readBack.data(), kImageSize) == DeviceResult::Ok;
    device.ReleaseTexture(texture);
    return ok && readBack == pattern;
}

} // namespace

// A loading thread creates, fills and draws into textures while the main
// thread draws and presents frames; each side's pixels come back intact.
TEST_F(GLDeviceTest, LoaderAndFramesShareTheDevice)
{
    const uint32_t frameTexel = 0xFF336699;
    TextureId frameImage = mDevice->CreateTexture(2, 2, false);
    const uint32_t frameTexels[4] = {frameTexel, frameTexel, frameTexel, frameTexel};
    ASSERT_EQ(mDevice->UploadTexture(frameImage, {0, 0, 2, 2}, frameTexels, 2), DeviceResult::Ok);

    std::atomic<int> badLoads{0};
    std::atomic<bool> loaderDone{false};
    std::thread loader([&] {
        std::vector<uint32_t> pattern(kImageSize * kImageSize);
        std::vector<uint32_t> readBack(pattern.size());
        for (int load = 0; load < kLoads; ++load) {
            for (int y = 0; y < kImageSize; ++y)
                for (int x = 0; x < kImageSize; ++x)
                    pattern[y * kImageSize + x] = PatternPixel(load, x, y);
            // Single calls lock for themselves; the draw sequence holds the lock throughout.
            TextureId image = mDevice->CreateTexture(kImageSize, kImageSize, false);
            TextureId target = mDevice->CreateTexture(kImageSize, kImageSize, true);
            mDevice->UploadTexture(image, {0, 0, kImageSize, kImageSize}, pattern.data(), kImageSize);
            {
                RenderDeviceLock lock(*mDevice);
                UseTarget(target);
                mDevice->SetDrawMode(6);
                mDevice->SetSamplerState(0, platform::TextureFilter::Point, platform::TextureAddress::Clamp);
                mDevice->SetTexture(0, image);
                DrawStrip(QuadStrip(0, 0, kImageSize, kImageSize, 0xFFFFFFFF));
                mDevice->SetTexture(0, 0);
                mDevice->ReadPixels(target, {0, 0, kImageSize, kImageSize}, readBack.data(), kImageSize);
                mDevice->SetRenderTarget(kBackBuffer);
            }
            if (readBack != pattern)
                ++badLoads;
            mDevice->ReleaseTexture(image);
            mDevice->ReleaseTexture(target);
        }
        loaderDone = true;
    });

    int badFrames = 0;
    int frames = 0;
    for (; frames < kFrames || !loaderDone; ++frames) {
        RenderDeviceLock lock(*mDevice);
        UseTarget(kBackBuffer, 0xFF000000);
        mDevice->SetDrawMode(0);
        mDevice->SetSamplerState(0, platform::TextureFilter::Linear, platform::TextureAddress::Clamp);
        mDevice->SetTexture(0, frameImage);
        DrawStrip(QuadStrip(4, 4, 16, 16, 0xFFFFFFFF));
        mDevice->SetTexture(0, 0);
        uint32_t pixel = 0;
        mDevice->ReadPixels(kBackBuffer, {10, 10, 11, 11}, &pixel, 1);
        if (pixel != frameTexel)
            ++badFrames;
        mDevice->Present();
    }
    loader.join();
    EXPECT_EQ(badLoads.load(), 0);
    EXPECT_EQ(badFrames, 0) << "of " << frames;
}

// The thread that draws keeps the context between its locks, lets go of it
// at every unlock while another thread that has used it lives, and keeps it
// again once that thread has ended.
TEST_F(GLDeviceTest, TheDrawingThreadKeepsTheContextWhileNoOtherThreadUsesIt)
{
    Watchdog watchdog(kLongestWait, "a thread asking for the device");
    mDevice->Present();
    EXPECT_TRUE(ContextCurrentHere());

    std::atomic<bool> loaded{false};
    std::atomic<bool> ending{false};
    bool loadedIntact = false;
    std::thread loader([&] {
        loadedIntact = UploadAndReadBack(*mDevice);
        loaded = true;
        while (!ending)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // The loader asked while this thread kept the context without the lock.
    while (!loaded) {
        mDevice->HandOverIfAsked();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    mDevice->Present();
    EXPECT_FALSE(ContextCurrentHere()) << "kept while the loader lives";

    ending = true;
    loader.join();
    mDevice->Present();
    EXPECT_TRUE(ContextCurrentHere()) << "let go of after the loader ended";
    EXPECT_TRUE(loadedIntact);
}

// The keeper lets go of the context before it waits for a thread that needs
// it, without coming back to the device.
TEST_F(GLDeviceTest, HandOverLetsAWaitingThreadIn)
{
    Watchdog watchdog(kLongestWait, "a thread waiting for a handed-over device");
    mDevice->Present();
    bool loadedIntact = false;
    std::thread loader([&] { loadedIntact = UploadAndReadBack(*mDevice); });
    mDevice->HandOver();
    loader.join();
    EXPECT_TRUE(loadedIntact);
    EXPECT_FALSE(ContextCurrentHere());
}

// A thread that ends with the context current lets go of it, so the next
// thread can take it.
TEST_F(GLDeviceTest, AThreadThatEndsLetsGoOfTheContext)
{
    mDevice.reset();
    bool madeAndUsed = false;
    std::thread maker([&] {
        std::string error;
        mDevice = platform::CreateGLRenderDevice(*mWindow, &error);
        madeAndUsed = mDevice && UploadAndReadBack(*mDevice);
    });
    maker.join();
    ASSERT_TRUE(madeAndUsed);

    Watchdog watchdog(kLongestWait, "the context of a thread that ended");
    EXPECT_TRUE(UploadAndReadBack(*mDevice));
    EXPECT_TRUE(ContextCurrentHere());
}
