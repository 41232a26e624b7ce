#pragma once

#include "platform/GLRenderDevice.h"
#include "platform/Video.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A hidden window on the off-screen driver with a device on it. Positions in
// the helpers are target pixels; quads are placed the way the renderer places
// them (half a pixel up and left) so they cover whole pixels.
class GLDeviceTest : public testing::Test {
protected:
    static constexpr int kBackBufferWidth = 64;
    static constexpr int kBackBufferHeight = 48;

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(platform::StartVideo(platform::VideoMode::Headless, &error)) << error;
        platform::WindowOptions options;
        options.caption = "device test";
        options.clientWidth = kBackBufferWidth;
        options.clientHeight = kBackBufferHeight;
        options.visible = false;
        mWindow = platform::Window::Create(options, &error);
        ASSERT_TRUE(mWindow) << error;
        mDevice = platform::CreateGLRenderDevice(*mWindow, &error);
        ASSERT_TRUE(mDevice) << error;
    }

    void RecreateDevice()
    {
        mDevice.reset();
        std::string error;
        mDevice = platform::CreateGLRenderDevice(*mWindow, &error);
        ASSERT_TRUE(mDevice) << error;
    }

    void TearDown() override
    {
        mDevice.reset();
        mWindow.reset();
    }

    // Makes `target` the render target with its projection, cleared to `clear`.
    void UseTarget(platform::TextureId target, uint32_t clear = 0)
    {
        ASSERT_EQ(mDevice->SetRenderTarget(target), platform::DeviceResult::Ok);
        int w = 0, h = 0;
        if (target == platform::kBackBuffer)
            mDevice->BackBufferSize(&w, &h);
        else
            mDevice->TextureSize(target, &w, &h);
        mDevice->SetTransform(platform::TransformKind::Projection, platform::TargetProjection(w, h, w, h));
        ASSERT_EQ(mDevice->Clear(nullptr, clear), platform::DeviceResult::Ok);
    }

    std::vector<uint32_t> ReadAll(platform::TextureId source)
    {
        int w = 0, h = 0;
        if (source == platform::kBackBuffer)
            mDevice->BackBufferSize(&w, &h);
        else
            mDevice->TextureSize(source, &w, &h);
        std::vector<uint32_t> pixels(size_t(w) * h, 0xDEADBEEF);
        EXPECT_EQ(mDevice->ReadPixels(source, {0, 0, w, h}, pixels.data(), w), platform::DeviceResult::Ok);
        return pixels;
    }

    // Corners of a quad in strip order: top-left, bottom-left, top-right, bottom-right.
    static std::vector<platform::Vertex> QuadStrip(float x, float y, float w, float h, uint32_t color,
                                                   float u1 = 1, float v1 = 1)
    {
        const float x0 = x - 0.5f, y0 = y - 0.5f;
        return {{x0, y0, 0, color, 0, 0},
                {x0, y0 + h, 0, color, 0, v1},
                {x0 + w, y0, 0, color, u1, 0},
                {x0 + w, y0 + h, 0, color, u1, v1}};
    }

    void DrawStrip(const std::vector<platform::Vertex>& strip)
    {
        ASSERT_EQ(mDevice->BeginScene(), platform::DeviceResult::Ok);
        EXPECT_EQ(mDevice->Draw(platform::PrimitiveType::TriangleStrip, 2, {strip.data(), int(strip.size())}),
                  platform::DeviceResult::Ok);
        ASSERT_EQ(mDevice->EndScene(), platform::DeviceResult::Ok);
    }

    std::unique_ptr<platform::Window> mWindow;
    std::unique_ptr<platform::RenderDevice> mDevice;
};
