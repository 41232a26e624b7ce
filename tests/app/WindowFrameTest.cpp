// The application's frames drawn straight into its window: whatever the
// window shows or a capture takes is a frame the widgets drew whole.
#include "graphics/D3DInterface.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "tests/app/HeadlessApp.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

namespace {

using testing_support::HeadlessApp;
using testing_support::HeadlessAppTest;
using testing_support::kHeadlessHeight;
using testing_support::kHeadlessWidth;

constexpr uint32_t kFrameColor = 0xFF3366CC;

// Covers the playing area in one colour and counts its draws; it may ask for
// a present while it is drawn, as a change of cursor picture does.
class CountingWidget : public Widget {
public:
    explicit CountingWidget(ZanduAppBase& app) : mApp(app)
    {
        mWidth = kHeadlessWidth;
        mHeight = kHeadlessHeight;
    }
    void Draw(Graphics* g) override
    {
        ++mDraws;
        g->SetColor(Color::FromColorValue(kFrameColor));
        g->FillRect(0, 0, mWidth, mHeight);
        if (mPresentWhileDrawn)
            mApp.mRenderer->PresentWithCursor();
    }

    int mDraws = 0;
    bool mPresentWhileDrawn = false;

private:
    ZanduAppBase& mApp;
};

class WindowFrameTest : public HeadlessAppTest {
protected:
    void SetUp() override
    {
        mApp.Init();
        ASSERT_TRUE(mApp.mRenderer && mApp.mRenderer->DrawsIntoBackBuffer());
        mWidget = new CountingWidget(mApp);
        mApp.mWidgetManager->AddChild(mWidget);
    }

    // A frame the loop owes, drawn and presented.
    void Frame()
    {
        mApp.mWidgetManager->MarkScreenDirty();
        ASSERT_TRUE(mApp.RedrawScreen());
    }

    HeadlessApp mApp;
    CountingWidget* mWidget = nullptr;
};

} // namespace

TEST_F(WindowFrameTest, APresentWithoutANewFrameDrawsTheWidgetsAgain)
{
    Frame();
    EXPECT_EQ(mWidget->mDraws, 1);
    // As the window asks to be painted again.
    mApp.PresentScreen();
    EXPECT_EQ(mWidget->mDraws, 2);
}

TEST_F(WindowFrameTest, APresentAskedForWhileAFrameIsDrawnWaitsForTheFramesOwn)
{
    mWidget->mPresentWhileDrawn = true;
    Frame();
    EXPECT_EQ(mWidget->mDraws, 1) << "neither drawn within itself nor again for a present of half a frame";
}

TEST_F(WindowFrameTest, ACaptureBetweenFramesIsTheFrameAndLeavesTheOwedFrameOwed)
{
    Frame();
    mApp.mWidgetManager->MarkScreenDirty();
    const std::unique_ptr<Image> capture = mApp.mRenderer->CaptureDrawBuffer();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(mWidget->mDraws, 2);
    const uint32_t* pixels = capture->GetBits();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[0], kFrameColor);
    EXPECT_EQ(pixels[size_t(kHeadlessWidth) * kHeadlessHeight - 1], kFrameColor);
    EXPECT_TRUE(mApp.RedrawScreen()) << "the frame asked for before the capture is still drawn";
    EXPECT_EQ(mWidget->mDraws, 3);
}
