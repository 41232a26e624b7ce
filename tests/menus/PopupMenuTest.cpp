// Popups with their intro and outro overlays, and dialogs opened without a
// screen below, which come and go as popups.
#include "menus/PopupMenu.h"

#include <gtest/gtest.h>

#include "graphics/Image.h"
#include "menus/DialogMenu.h"
#include "menus/OverlayAnimation.h"
#include "tests/menus/MenuTestApp.h"

namespace {

// Fixture for popups over a 600×360 "Dialog" panel. The test intro sets alpha 0.5 on "menu" and
// lasts five steps, and the outro also lasts five, so seven steps always run past either one.
class PopupMenuTest : public MenuTest {
protected:
    void SetUp() override
    {
        mPanel = DefineImage("Dialog", 600, 360);
        // The intro leaves its mark on the popup it names "menu".
        mHost.LoadScripts(R"(
            <animation name="popup_intro"><set id="menu" property="alpha" value="0.5"/><pause time="5"/></animation>
            <animation name="popup_outro"><pause time="5"/></animation>)");
    }

    // Counts the OverlayAnimation children, which is how the tests see whether an intro or outro
    // is running.
    static int OverlaysOn(const Menu& popup)
    {
        int count = 0;
        for (Widget* child : popup.mChildren)
            count += dynamic_cast<OverlayAnimation*>(child) != nullptr;
        return count;
    }

    Image* mPanel = nullptr;
};

TEST_F(PopupMenuTest, TheIntroAnimatesThePopupAndGoesWithoutIt)
{
    auto* popup = Show(new PopupMenu(mPanel));
    ASSERT_EQ(OverlaysOn(*popup), 1);
    EXPECT_FLOAT_EQ(popup->mAlpha, 0.5f) << "the intro names the popup \"menu\"";

    mHost.Step(7);
    EXPECT_EQ(OverlaysOn(*popup), 0);
    EXPECT_TRUE(IsDialog(popup));
    // After the intro the popup stays open as a dialog, parented directly to the widget manager.
    EXPECT_EQ(popup->mParent, mApp.mWidgetManager.get());
}

// What lies behind a popup is dimmed, the popup's own panel is not.
TEST_F(PopupMenuTest, APopupDimsTheScreenBehindItButNotItself)
{
    mApp.Init();
    constexpr uint32_t kWhite = 0xFFFFFFFF;
    // Fills the whole image with one colour, so any change after drawing shows what was dimmed.
    auto paint = [](Image& image, uint32_t colour) {
        const std::vector<uint32_t> pixels(size_t(image.GetWidth()) * image.GetHeight(), colour);
        image.SetBits(pixels.data(), image.GetWidth(), image.GetHeight(), false);
    };
    Image* screen = DefineImage("screen", 1280, 720);
    paint(*screen, kWhite);
    paint(*mPanel, kWhite);
    Show(new Menu(screen, false, false));
    const std::vector<uint32_t> before = DrawScreen();
    // DrawScreen returns nothing without a renderer, and then there is nothing to compare.
    if (before.empty())
        GTEST_SKIP() << "no renderer to draw with";
    ASSERT_EQ(before[10], kWhite);

    auto* popup = Show(new PopupMenu(mPanel));
    mHost.Step(7);
    // Sets alpha to 1 because the test intro leaves the popup at 0.5.
    popup->mAlpha = 1;  // as the shipped intro leaves it
    const std::vector<uint32_t> after = DrawScreen();
    ASSERT_EQ(after.size(), before.size());
    // Reads bits 8–15 of a pixel. White has 255 there, so under 160 means dimmed.
    const auto green = [](uint32_t pixel) { return int((pixel >> 8) & 0xFF); };
    // The four screen corners: top-left, top-right (1279), bottom-left (719 × 1280) and
    // bottom-right.
    for (const size_t corner : {size_t(0), size_t(1279), size_t(719 * 1280), after.size() - 1})
        EXPECT_LT(green(after[corner]), 160) << "behind the popup, at " << corner;
    // The pixel at the centre of the 1280×720 screen must stay pure white.
    EXPECT_EQ(after[360 * 1280 + 640], kWhite) << "the popup itself";
}

TEST_F(PopupMenuTest, ClosingTwiceDuringTheOutroPlaysOneOutroAndThePopupGoesWhenItEnds)
{
    auto* popup = Show(new PopupMenu(mPanel));
    mHost.Step(7);
    const Handle<Widget> handle = popup->GetHandle();

    popup->RemoveFromParent();
    mHost.Step(2);
    // A second close, two steps into the outro, starts no second outro: there is still one
    // overlay.
    popup->RemoveFromParent();
    EXPECT_EQ(OverlaysOn(*popup), 1);
    EXPECT_TRUE(popup->IsOutroPlaying());
    EXPECT_TRUE(IsDialog(popup));

    // Five more steps make seven since the first close, past the five-step outro, so the popup is
    // destroyed.
    mHost.Step(5);
    EXPECT_FALSE(IsAlive(handle));
    EXPECT_TRUE(OpenMenus().empty());
}

TEST_F(PopupMenuTest, PopupsThatCannotShowAnOutroGoAtOnce)
{
    struct Case {
        const char* name;
        bool hidden;
        bool notDrawn;
        bool withoutIntro;
    };
    // A hidden popup, one without the draw flag, and one with mIntro off each skip the outro and
    // leave at once.
    const Case cases[] = {
        {"hidden", true, false, false},
        {"not drawn", false, true, false},
        {"without intro", false, false, true},
    };
    for (const Case& c : cases) {
        auto* popup = new PopupMenu(mPanel);
        popup->mIntro = !c.withoutIntro;
        Show(popup);
        popup->SetVisible(!c.hidden);
        if (c.notDrawn)
            popup->mWidgetFlagsMod.mRemoveFlags |= WIDGETFLAGS_DRAW;
        popup->RemoveFromParent();
        EXPECT_FALSE(IsDialog(popup)) << c.name;
        EXPECT_EQ(popup->mParent, nullptr) << c.name;
        mHost.Step();
    }
}

// Without its scripts a popup must not leave an overlay that would never end
// and swallow every click.
TEST_F(PopupMenuTest, APopupWithoutItsScriptsComesAndGoesWithoutOverlays)
{
    // Empty intro and outro scripts replace the fixture's ones.
    mHost.LoadScripts(R"(<animation name="popup_intro"/><animation name="popup_outro"/>)");
    auto* popup = Show(new PopupMenu(mPanel));
    EXPECT_EQ(OverlaysOn(*popup), 0);

    popup->RemoveFromParent();
    EXPECT_FALSE(IsDialog(popup));
}

TEST_F(PopupMenuTest, ADialogWithoutAScreenBelowComesAndGoesAsAPopup)
{
    // A DialogMenu with no screen below takes the "Dialog" panel, uses no fade and starts an intro
    // overlay.
    auto* dialog = Show(new DialogMenu(nullptr));
    EXPECT_EQ(dialog->GetFadeState(), DialogMenu::kNoFade);
    EXPECT_EQ(dialog->mImage, mPanel);
    EXPECT_EQ(OverlaysOn(*dialog), 1);
    mHost.Step(7);

    // The "close" action starts the outro rather than removing the dialog at once.
    dialog->DoAction("close", "", {});
    EXPECT_TRUE(dialog->IsOutroPlaying());
    mHost.Step(7);
    EXPECT_TRUE(OpenMenus().empty());
}

} // namespace
