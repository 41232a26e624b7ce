/*
 * Checks the toolbar script's stall descriptions and how its buttons are placed, left out, locked
 * or greyed, all on the order fixture level with the real toolbar. The fixture defines the price
 * format string and a four-state grey button look; Describe puts a stall name in the "stall"
 * variable and runs the script again, so get-stall-info fills the variables from the stall tables.
 * Two further tests check item hover panels: none is kept without a grid, and a second one
 * replaces the first.
 */
#include <gtest/gtest.h>

#include "game/data/StallData.h"
#include "tests/game/ToolbarLevel.h"

namespace testing_support {
namespace {

// The fixture's corn stand costs 100, its deluxe level makes corn and
// popcorn from butter; the player has 1000.
const char* const kPanelScripts = R"(
    <animation name="toolbar">
        <get-stall-info name="stall" price-string="price-key"/>
        <toolbar button="cheap" x="1000" y="600" image="btn" action="add-worker" align="right" valign="center"/>
        <toolbar button="short" x="500" y="600" image="btn" action="add-worker" stall-unavailable="cornstand"/>
        <toolbar button="locked" x="300" y="600" image="btn" action="add-worker" requires="customers"/>
        <toolbar button="grey" x="200" y="600" image="btn" action="add-worker" disabled="true"/>
    </animation>)";

class ToolbarPanelTest : public testing::Test {
protected:
    ToolbarPanelTest()
    {
        // The price variable is this format filled in with the level's price: "costs 300" for the
        // deluxe corn stand.
        mLevel.Host().DefineString("price-key", "costs %d");
        mLevel.Host().DefineImage("locked", 10, 10);
        // Made in the order Up, Over, Down, Disabled, so mGreyLook[0] is the up image and
        // mGreyLook[3] the disabled one.
        for (const char* state : {"Up", "Over", "Down", "Disabled"})
            mGreyLook.push_back(mLevel.DefineImage(std::string("DisabledItemButton") + state, 64, 64));
    }

    void Describe(const std::string& stall)
    {
        mLevel.Bar().SetVariable("stall", stall);
        mLevel.Bar().RestartScript();
    }

    ToolbarLevel<> mLevel{kPanelScripts};
    std::vector<Image*> mGreyLook;
};

TEST_F(ToolbarPanelTest, StallInfoDescribesTheLevelItsNameFinds)
{
    Describe("cornstand_deluxe");
    Toolbar& bar = mLevel.Bar();
    // The group name is the base stall's, even though a higher level was named.
    EXPECT_EQ(bar.GetVariable("stall-group-name"), "cornstand");
    EXPECT_EQ(bar.GetVariable("price"), "costs 300");
    EXPECT_EQ(bar.GetVariable("description"), "cornstand_deluxe_info");
    EXPECT_EQ(bar.GetVariable("stall-outputs"), "2");
    EXPECT_EQ(bar.GetVariable("output-0"), "corn");
    EXPECT_EQ(bar.GetVariable("output-1"), "popcorn");
    EXPECT_EQ(bar.GetVariable("stall-inputs"), "1");
    EXPECT_EQ(bar.GetVariable("input-0"), "butter");
    // Three upgrades, indexed from 0, so upgrade-2 is the last one.
    EXPECT_EQ(bar.GetVariable("stall-upgrades"), "3");
    EXPECT_EQ(bar.GetVariable("upgrade-2"), "cornstand_royal");
}

// A name the tables do not hold, or tables with no kinds at all, describe
// nothing rather than some other stall or what lies past the tables.
TEST_F(ToolbarPanelTest, StallInfoOfAnUnknownNameOrWithoutKindsSetsNothing)
{
    Describe("no_such_stall");
    EXPECT_FALSE(mLevel.Bar().HasVariable("stall-group-name"));
    // Confirms that the name really is missing from the index.
    EXPECT_EQ(gStallNameIndex.count("no_such_stall"), 0u);

    const auto kinds = gStallKinds;
    gStallKinds.clear();
    Describe("cornstand");
    // The tables are put back right after Describe, before any check, so later tests see them
    // whole.
    gStallKinds = kinds;
    EXPECT_FALSE(mLevel.Bar().HasVariable("stall-group-name"));
}

TEST_F(ToolbarPanelTest, ButtonsArePlacedLockedGreyedOrLeftOutAsTheirAttributesSay)
{
    Describe("cornstand");
    ToolbarButton* cheap = mLevel.Bar().FindButton("cheap");
    ASSERT_NE(cheap, nullptr);
    // Right-aligned and centred vertically: x is 1000 minus the 40 wide image, y is 600 minus half
    // the 20 high one.
    EXPECT_EQ(cheap->mX, 1000 - 40);
    EXPECT_EQ(cheap->mY, 600 - 10);
    // The corn stand can be built: the command that shows its lack is left out.
    EXPECT_EQ(mLevel.Bar().FindButton("short"), nullptr);
    // 50 is below the corn stand's price of 100, so the stall-unavailable condition now holds and
    // the rerun script makes the button.
    mLevel.Player().money = 50;
    mLevel.Bar().RestartScript();
    EXPECT_NE(mLevel.Bar().FindButton("short"), nullptr);

    ToolbarButton* locked = mLevel.Bar().FindButton("locked");
    EXPECT_TRUE(locked->mDisabled);
    EXPECT_EQ(locked->mUpImage, mGreyLook[0]);
    ASSERT_EQ(locked->mChildren.size(), 1u);
    ToolbarButton* grey = mLevel.Bar().FindButton("grey");
    // disabled="true" gives only the grey look; unlike an unmet requires, the button stays
    // enabled.
    EXPECT_FALSE(grey->mDisabled);
    EXPECT_EQ(grey->mUpImage, mGreyLook[0]);
    EXPECT_EQ(grey->mDisabledImage, mGreyLook[3]);
}

// Without a field there is nothing to put a hover panel on: the panel goes
// at once and none is open.
TEST(ToolbarItemPanelTest, APanelIsNeverAddedWithoutAGrid)
{
    ScriptHost host;
    host.LoadScripts(R"(<animation name="toolbar"/><animation name="panel"/>)");
    auto* screen = new RecordingLevelScreen;
    host.Add(screen);
    auto* toolbar = new Toolbar(*screen, nullptr, 0);
    screen->AddChild(toolbar);
    // No level is started here, so there is no current grid.
    ASSERT_EQ(gCurrentGrid, nullptr);
    toolbar->SetItemPanel(7, toolbar->CreateItemPanel("panel"));
    EXPECT_EQ(toolbar->GetItemPanel(), nullptr);
    // An item id of -1 means no panel is open.
    EXPECT_EQ(toolbar->GetPanelItemId(), -1);
}

TEST(ToolbarItemPanelTest, OpeningASecondPanelClosesTheFirst)
{
    ToolbarLevel<> level(R"(<animation name="toolbar"/><animation name="panel"/>)");
    Toolbar& bar = level.Bar();
    bar.SetItemPanel(1, bar.CreateItemPanel("panel"));
    const Handle<Widget> first = bar.GetItemPanel()->GetHandle();
    bar.SetItemPanel(2, bar.CreateItemPanel("panel"));
    // The first panel is gone only after a step.
    level.Step();
    EXPECT_EQ(first.Get(), nullptr);
    ASSERT_NE(bar.GetItemPanel(), nullptr);
    EXPECT_EQ(bar.GetPanelItemId(), 2);
    // The panel is placed in the grid, not in the toolbar.
    EXPECT_EQ(bar.GetItemPanel()->mParent, &level.GetGrid());
}

} // namespace
} // namespace testing_support
