#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "game/MyGameApp.h"
#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "menus/MenuStack.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "tests/app/HeadlessApp.h"
#include "tests/content/BuiltContent.h"
#include "tests/content/GoldenImage.h"
#include "widgets/WidgetManager.h"

namespace testing_support {

// The game's application, headless, straight to its title screen.
class HeadlessGameApp : public Headless<MyGameApp> {
public:
    HeadlessGameApp()
    {
        mWindowed = true;
        mShowIntro = false;
    }
};

// The game's application over the built content, started and loaded, to be
// stepped update by update and drawn.
class HeadlessGameTest : public HeadlessAppTest {
protected:
    void SetUp() override
    {
        auto content = std::make_unique<MountedContent>();
        ASSERT_TRUE(content->IsMounted());
        mContent = std::move(content);
        mApp = std::make_unique<HeadlessGameApp>();
        mApp->Init();
        ASSERT_TRUE(mApp->mRenderer);
        mApp->StartLoadingThread();
        mApp->WaitForLoadingThread();
        Step();
        ASSERT_TRUE(mApp->mLoadingDone);
    }
    // The images and fonts go while the renderer that made them is there.
    void TearDown() override
    {
        ImageTable().TakeAll();
        FreeAllFonts();
        mApp.reset();
    }

    void Step(int steps = 1)
    {
        for (int step = 0; step < steps; ++step)
            mApp->StepOnce();
    }
    // Steps, giving the level's preparing thread time, until the condition
    // holds.
    template <typename Condition>
    bool StepUntil(Condition condition)
    {
        for (int step = 0; step < 3000 && !condition(); ++step) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    template <typename Screen>
    Screen* Front() const
    {
        const std::vector<Menu*>& menus = mApp->GetMenuStack().GetMenus();
        return menus.empty() ? nullptr : dynamic_cast<Screen*>(menus.back());
    }
    // The whole screen drawn now; empty when it cannot be read back.
    Frame Draw()
    {
        mApp->mWidgetManager->MarkScreenDirty();
        mApp->mWidgetManager->DrawFrame();
        const std::unique_ptr<Image> image = mApp->mRenderer->CaptureDrawBuffer();
        if (image == nullptr)
            return {};
        const uint32_t* bits = image->GetBits();
        return {image->GetWidth(), image->GetHeight(),
                std::vector<uint32_t>(bits, bits + size_t(image->GetWidth()) * image->GetHeight())};
    }

    std::unique_ptr<ContentFolder> mContent;
    std::unique_ptr<HeadlessGameApp> mApp;
};

} // namespace testing_support
