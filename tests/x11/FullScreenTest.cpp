#include "graphics/Color.h"
#include "graphics/D3DInterface.h"
#include "graphics/Graphics.h"
#include "tests/x11/X11App.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The places where the screen does not show the chequerboard: the squares'
// middles and the frame's corners.
std::string WhereTheFrameIsWrong(const std::vector<uint32_t>& screen)
{
    if (screen.size() != static_cast<size_t>(kScreenWidth) * kScreenHeight)
        return "the screen could not be read";
    std::string wrong;
    const auto check = [&](int x, int y) {
        if (screen[static_cast<size_t>(y) * kScreenWidth + x] != SquareColour(x, y))
            wrong += " " + std::to_string(x) + "," + std::to_string(y);
    };
    for (int y = kSquare / 2; y < kAppHeight; y += kSquare)
        for (int x = kSquare / 2; x < kAppWidth; x += kSquare)
            check(x, y);
    check(0, 0);
    check(kAppWidth - 1, kAppHeight - 1);
    return wrong;
}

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

    // The X server puts a drawn frame on the screen in its own time: the
    // screen is looked at until it shows the frame whole, or the time runs out.
    Connection display;
    std::string wrong;
    app.StepUntil([&] {
        wrong = WhereTheFrameIsWrong(display.Capture(display.Root(), 0, 0, kScreenWidth, kScreenHeight));
        return wrong.empty();
    });
    EXPECT_EQ(wrong, "") << "the screen does not show the frame's colour at these points";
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
