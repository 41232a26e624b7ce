#include "GLDeviceFixture.h"

#include <atomic>
#include <thread>

using platform::DeviceResult;
using platform::kBackBuffer;
using platform::RenderDeviceLock;
using platform::TextureId;

namespace {

constexpr int kFrames = 150;
constexpr int kLoads = 60;
constexpr int kImageSize = 32;

uint32_t PatternPixel(int load, int x, int y)
{
    return 0xFF000000u | uint32_t(load) << 16 | uint32_t(x) << 8 | uint32_t(y);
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
