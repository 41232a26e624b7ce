#pragma once

#include "app/ZanduAppBase.h"
#include "tests/app/HeadlessApp.h"
#include "tests/x11/XServer.h"

#include <gtest/gtest.h>

namespace x11_testing {

constexpr int kAppWidth = 1280;
constexpr int kAppHeight = 720;

// The application base on the test's X server, full screen by default,
// silent, in the test's folders and on the fake clock.
class X11App : public testing_support::Headless<ZanduAppBase> {
public:
    X11App()
    {
        mHeadless = false;
        mWidth = kAppWidth;
        mHeight = kAppHeight;
        mWindowed = false;
    }

    // One pass of the main loop.
    void Step() { UpdateAppStep(nullptr); }

    // Passes of the main loop until the condition holds; false when it never did.
    bool StepUntil(const std::function<bool()>& condition)
    {
        return x11_testing::StepUntil(condition, [this] { Step(); });
    }
};

using X11AppTest = testing_support::HeadlessAppTest;

} // namespace x11_testing
