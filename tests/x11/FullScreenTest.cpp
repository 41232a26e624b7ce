#include "graphics/Color.h"
#include "graphics/D3DInterface.h"
#include "graphics/Graphics.h"
#include "tests/x11/X11App.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

namespace x11_testing {
namespace {

constexpr int kSquare = 160;
constexpr uint32_t kLight = 0xF0C040;
constexpr uint32_t kDark = 0x2050A0;

uint32_t SquareColour(int x, int y)
{
    return (x / kSquare + y / kSquare) % 2 == 0 ? kLight : kDark;
}

// A chequerboard of squares over the whole frame: any scaling or shift of
// the picture puts other colours at the squares' middles.
class ChequerWidget : public Widget {
public:
    ChequerWidget()
    {
        mWidth = kAppWidth;
        mHeight = kAppHeight;
    }
    void UpdateStep() override { MarkDirty(); }
    void Draw(Graphics* g) override
    {
        for (int y = 0; y < kAppHeight; y += kSquare) {
            for (int x = 0; x < kAppWidth; x += kSquare) {
                g->SetColor(Color::FromColorValue(SquareColour(x, y)));
                g->FillRect(x, y, kSquare, kSquare);
            }
        }
    }
};

// Without a window manager nobody enlarges a full-screen window: it keeps the
// size it was made with, at the corner of the screen, and the frame must be
// placed in that, whole, rather than in the screen the window was meant to
// cover.
TEST_F(X11AppTest, AFullScreenFrameIsWholeWithoutAWindowManager)
{
    X11App app;
    app.Init();
    ASSERT_TRUE(app.mRenderer && app.mRenderer->IsInitialized());
    ASSERT_FALSE(app.mIsWindowedNow);
    app.mWidgetManager->AddChild(new ChequerWidget);
    ASSERT_TRUE(app.StepUntil([&app] { return app.mDrawCount >= 2; }));

    Connection display;
    const std::vector<uint32_t> screen = display.Capture(display.Root(), 0, 0, kScreenWidth, kScreenHeight);
    ASSERT_EQ(screen.size(), static_cast<size_t>(kScreenWidth) * kScreenHeight);
    int wrong = 0;
    for (int y = kSquare / 2; y < kAppHeight; y += kSquare) {
        for (int x = kSquare / 2; x < kAppWidth; x += kSquare) {
            const uint32_t shown = screen[static_cast<size_t>(y) * kScreenWidth + x];
            EXPECT_EQ(shown, SquareColour(x, y)) << "at " << x << ", " << y;
            wrong += shown != SquareColour(x, y);
        }
    }
    EXPECT_EQ(wrong, 0);
    // The corners of the frame are on the screen too.
    EXPECT_EQ(screen[0], SquareColour(0, 0));
    EXPECT_EQ(screen[static_cast<size_t>(kAppHeight - 1) * kScreenWidth + kAppWidth - 1],
              SquareColour(kAppWidth - 1, kAppHeight - 1));
}

// The desktop hands the keyboard to a new window a moment after it appears:
// until then the application is not the active one (its sound is off), and
// it is as soon as the desktop says so.
TEST_F(X11AppTest, TheFocusStateIsTheWindowsFromTheFirstFrame)
{
    X11App app;
    app.Init();
    EXPECT_FALSE(app.mActive);
    EXPECT_FALSE(app.mHasFocus);
    EXPECT_TRUE(app.IsMuted());

    ASSERT_TRUE(app.StepUntil([&app] { return app.mHasFocus; }));
    EXPECT_TRUE(app.mActive);
    EXPECT_FALSE(app.IsMuted());
}

} // namespace
} // namespace x11_testing
