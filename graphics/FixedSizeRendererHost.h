#pragma once

#include "graphics/RendererHost.h"

// A renderer owner with a fixed playing area and nothing else to hear: for
// programs that draw without an application object (benchmarks, fuzzing,
// tests).
class FixedSizeRendererHost : public RendererHost {
public:
    FixedSizeRendererHost(int width, int height) : mWidth(width), mHeight(height) {}

    int GetAppWidth() const override { return mWidth; }
    int GetAppHeight() const override { return mHeight; }
    bool IsMinimizedNow() const override { return false; }
    void SetVSyncBroken() override {}
    void RecordRuntimeError(const std::string&) override {}
    void SetMouseRemapRects(const IntRect&, const IntRect&) override {}
    void AddMemoryImage(Image*) override {}
    void RemoveMemoryImage(Image*) override {}

private:
    int mWidth;
    int mHeight;
};
