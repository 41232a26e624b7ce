/*
 * Provides the RendererTest fixture, which starts a D3DInterface renderer on a hidden window of
 * the headless video driver, with TestRendererHost standing in for the application. StartRenderer
 * takes a RendererSetup and, when asked, swaps in a RecordingRenderDevice whose pointer the test
 * keeps in mRecording. MakeImage and MakeTarget create images owned by the fixture, and the read
 * helpers copy the draw buffer or back buffer out as packed 32-bit pixels. TearDown frees the
 * images first, then the renderer, then the window.
 */
#pragma once

#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "graphics/RendererHost.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/Video.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

// The application as the renderer sees it, recording what it is told.
class TestRendererHost : public RendererHost {
public:
    int GetAppWidth() const override { return mWidth; }
    int GetAppHeight() const override { return mHeight; }
    bool IsMinimizedNow() const override { return mMinimized; }
    void SetVSyncBroken() override { mVSyncBroken = true; }
    // The error list and the image set are changed under mLock; the other fields are not locked.
    void RecordRuntimeError(const std::string& text) override
    {
        std::lock_guard lock(mLock);
        mRuntimeErrors.push_back(text);
    }
    void SetMouseRemapRects(const IntRect& source, const IntRect& presentation) override
    {
        mRemapSource = source;
        mRemapPresentation = presentation;
    }
    void AddMemoryImage(Image* image) override
    {
        std::lock_guard lock(mLock);
        mImages.insert(image);
    }
    void RemoveMemoryImage(Image* image) override
    {
        std::lock_guard lock(mLock);
        mImages.erase(image);
    }
    bool CanRedrawFrame() const override { return bool(mDrawFrame); }
    // Fails without redrawing when no frame callback is set or mRefuseRedraw is set. Otherwise it
    // counts the redraw in mRedraws and runs the callback.
    bool RedrawFrame() override
    {
        if (!mDrawFrame || mRefuseRedraw)
            return false;
        ++mRedraws;
        mDrawFrame();
        return true;
    }

    int mWidth = 64;
    int mHeight = 48;
    bool mMinimized = false;
    bool mVSyncBroken = false;
    IntRect mRemapSource;
    // The last rectangles the renderer gave for mapping mouse positions, such as the presentation
    // rectangle after a present.
    IntRect mRemapPresentation;
    std::mutex mLock;
    std::vector<std::string> mRuntimeErrors;
    // Images the renderer has added and not yet removed.
    std::set<Image*> mImages;
    // Set before the renderer starts, the host draws its whole frame into the
    // draw buffer whenever asked, which lets frames go straight into the
    // back buffer.
    std::function<void()> mDrawFrame;
    bool mRefuseRedraw = false;
    int mRedraws = 0;
};

// The defaults give a 64 x 48 application in a 64 x 48 window, unstretched.
struct RendererSetup {
    int appWidth = 64;
    int appHeight = 48;
    int clientWidth = 64;
    int clientHeight = 48;
    bool windowed = true;
    bool stretch = false;
    bool recording = false;   // a device that records calls instead of the OpenGL one
};

// A renderer on a hidden window of the off-screen driver.
class RendererTest : public testing::Test {
protected:
    void StartRenderer(const RendererSetup& setup = {})
    {
        std::string error;
        // A failed ASSERT returns from StartRenderer only, so the calling test carries on without
        // a renderer.
        ASSERT_TRUE(platform::StartVideo(platform::VideoMode::Headless, &error)) << error;
        platform::WindowOptions options;
        options.caption = "renderer test";
        options.clientWidth = setup.clientWidth;
        options.clientHeight = setup.clientHeight;
        options.visible = false;
        mWindow = platform::Window::Create(options, &error);
        ASSERT_TRUE(mWindow) << error;
        mHost.mWidth = setup.appWidth;
        mHost.mHeight = setup.appHeight;
        mRenderer = std::make_unique<D3DInterface>(&mHost);
        if (setup.recording) {
            // The factory is captured with a copy of setup. The renderer owns the device it
            // returns, and mRecording only points at it.
            mRenderer->SetDeviceFactory([this, setup](platform::Window&) {
                auto device = std::make_unique<platform::RecordingRenderDevice>(setup.clientWidth, setup.clientHeight);
                mRecording = device.get();
                return std::unique_ptr<platform::RenderDevice>(std::move(device));
            });
        }
        ASSERT_EQ(mRenderer->Init(mWindow.get(), setup.windowed, setup.stretch), D3DInterface::RESULT_OK);
    }

    void TearDown() override
    {
        // Images are freed before the renderer they were made with, and the renderer before its
        // window.
        mImages.clear();
        mRenderer.reset();
        mWindow.reset();
    }

    // An image kept until the end of the test.
    Image* MakeImage(int width, int height, const std::vector<uint32_t>& pixels, bool premultiply = false,
                     int flags = 0)
    {
        auto image = std::make_unique<Image>(*mRenderer);
        // Flags are set before the pixels are loaded.
        image->SetImageFlags(flags);
        image->SetBits(pixels.data(), width, height, premultiply);
        mImages.push_back(std::move(image));
        return mImages.back().get();
    }

    Image* MakeTarget(int width, int height, bool renderTarget)
    {
        mImages.push_back(std::make_unique<Image>(*mRenderer, renderTarget));
        mImages.back()->Create(width, height);
        return mImages.back().get();
    }

    static std::vector<uint32_t> Noise(int count, uint32_t seed)
    {
        // A fixed seed gives the same pixels on every run.
        std::mt19937 random(seed);
        std::vector<uint32_t> pixels(static_cast<size_t>(count));
        for (uint32_t& pixel : pixels)
            pixel = uint32_t(random());
        return pixels;
    }

    static std::vector<uint32_t> Solid(int count, uint32_t color) { return std::vector<uint32_t>(size_t(count), color); }

    // The image's pixels as the device holds them.
    static std::vector<uint32_t> PixelsOf(Image& image)
    {
        const uint32_t* bits = image.GetBits();
        // An image with no pixel buffer yields an empty vector.
        if (!bits)
            return {};
        return std::vector<uint32_t>(bits, bits + size_t(image.GetWidth()) * image.GetHeight());
    }

    std::vector<uint32_t> ReadDrawBuffer() { return PixelsOf(*mRenderer->CaptureDrawBuffer()); }

    std::vector<uint32_t> ReadBackBuffer()
    {
        platform::RenderDevice& device = *mRenderer->GetDevice();
        int width = 0, height = 0;
        // The size comes from the device, so a back buffer resized after the start is read whole.
        device.BackBufferSize(&width, &height);
        std::vector<uint32_t> pixels(size_t(width) * height);
        EXPECT_EQ(device.ReadPixels(platform::kBackBuffer, {0, 0, width, height}, pixels.data(), width),
                  platform::DeviceResult::Ok);
        return pixels;
    }

    static DrawState Mode(int drawMode)
    {
        DrawState state;
        state.mDrawMode = drawMode;
        return state;
    }

    static FloatRect WholeOf(const Image& image)
    {
        return FloatRect(0, 0, float(image.GetWidth()), float(image.GetHeight()));
    }

    // Colours equal within one step per channel.
    static testing::AssertionResult NearColor(uint32_t actual, uint32_t expected)
    {
        // Each of the four bytes may differ by at most 1, so 0x7F against 0x80 passes and 0x7E
        // does not.
        for (int shift : {0, 8, 16, 24})
            if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 1)
                return testing::AssertionFailure() << std::hex << "got 0x" << actual << ", expected 0x" << expected;
        return testing::AssertionSuccess();
    }

    // Declared first, the host is destroyed last, after the renderer that refers to it.
    TestRendererHost mHost;
    std::unique_ptr<platform::Window> mWindow;
    std::unique_ptr<D3DInterface> mRenderer;
    platform::RecordingRenderDevice* mRecording = nullptr;
    std::vector<std::unique_ptr<Image>> mImages;
};
