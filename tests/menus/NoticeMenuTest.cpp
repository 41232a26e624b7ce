// Notices and the script command that shows them.
#include "menus/NoticeMenu.h"

#include <gtest/gtest.h>

#include "menus/InterpreterMenu.h"
#include "resources/Localization.h"
#include "tests/menus/MenuTestApp.h"

namespace {

// Fixture for notice tests. SetUp gives the "hint" key a title and a text, and loads the scripts.
// Each notice script defines "after" just past its notice, so an empty "after" shows that the
// script is still waiting on the notice.
class NoticeMenuTest : public MenuTest {
protected:
    void SetUp() override
    {
        DefineImage("Dialog", 600, 360);
        StringTable().Set("hint_title", "A hint");
        StringTable().Set("hint_text", "Click the stall.");
        // The three single-notice scripts differ only in their continue and unpause attributes.
        // "notice-twice" shows one notice and at once a second one.
        mHost.LoadScripts(R"(
            <animation name="popup_intro"/><animation name="popup_outro"/>
            <animation name="notice_menu"><persist/></animation>
            <animation name="notice-waits"><notice-menu text="hint"/><define after="1"/></animation>
            <animation name="notice-goes-on"><notice-menu text="hint" continue="true"/><define after="1"/></animation>
            <animation name="notice-pauses"><notice-menu text="hint" unpause="false"/><define after="1"/></animation>
            <animation name="notice-twice">
                <notice-menu text="first" continue="true"/><notice-menu text="hint"/>
            </animation>)");
    }

    // The notice shown last, if it is still open.
    NoticeMenu* OpenNotice() const
    {
        // Null when no menu is open, or when the menu shown last is not a NoticeMenu.
        return OpenMenus().empty() ? nullptr : dynamic_cast<NoticeMenu*>(OpenMenus().back());
    }
};

TEST_F(NoticeMenuTest, ANoticeTellsItsScriptTheTextsOfItsKeyAndTheFont)
{
    // The key "hint" yields the strings set under "hint_title" and "hint_text" in SetUp. The third
    // argument comes back as "text-font".
    auto* notice = Show(new NoticeMenu("hint", nullptr, "menu"));
    EXPECT_EQ(notice->GetVariable("title"), "A hint");
    EXPECT_EQ(notice->GetVariable("text"), "Click the stall.");
    EXPECT_EQ(notice->GetVariable("text-font"), "menu");
    EXPECT_EQ(notice->GetCurrentScript()->mName, "notice_menu");
}

TEST_F(NoticeMenuTest, TheScriptWaitsForTheNoticeWhileItsScreenRunsOnBehindIt)
{
    struct Case {
        const char* script;
        bool waits;
        bool screenPausedBehind;
    };
    // By default the script waits and the screen behind runs on. continue="true" lets the script
    // go on but leaves the screen paused. unpause="false" makes it wait and keeps the screen
    // paused.
    const Case cases[] = {
        {"notice-waits", true, false},
        {"notice-goes-on", false, true},
        {"notice-pauses", true, true},
    };
    for (const Case& c : cases) {
        auto* screen = Show(new InterpreterMenu(c.script));
        NoticeMenu* notice = OpenNotice();
        ASSERT_NE(notice, nullptr) << c.script;
        EXPECT_EQ(notice->GetVariable("title"), "A hint") << c.script;
        EXPECT_EQ(screen->GetVariable("after").empty(), c.waits) << c.script;
        EXPECT_EQ(screen->IsPaused(), c.screenPausedBehind) << c.script;

        notice->Close();
        EXPECT_EQ(screen->GetVariable("after"), "1") << c.script;
        EXPECT_TRUE(screen->SetPauseWhenUnfocused(true)) << c.script << ": the screen's own flag is back";
        // Clears the dialogs and steps once, so the next case starts with no menu open.
        mApp.KillAllDialogs();
        mHost.Step();
    }
}

TEST_F(NoticeMenuTest, ANewNoticeClosesTheOneShownBefore)
{
    Show(new InterpreterMenu("notice-twice"));
    // The notice "first" was closed when "hint" opened, so only the screen and the newer notice
    // remain.
    ASSERT_EQ(OpenMenus().size(), 2u) << "the screen and one notice";
    EXPECT_EQ(OpenNotice()->GetVariable("title"), "A hint");
}

} // namespace
