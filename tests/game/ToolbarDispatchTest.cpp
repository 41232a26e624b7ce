/*
 * Drives the real toolbar through one scripted button whose action, parameter and object come from
 * toolbar variables, and checks what each press becomes on the recording level screen. Press sets
 * the three variables and runs the script again so the button is made with them, then clicks it
 * through the host. The screen records every order added to it by class and name, and LogCapture
 * collects the log lines. Each case builds its own DispatchLevel, so no order or log line carries
 * from one case into the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/menus/OptionsMenu.h"
#include "menus/MenuHost.h"
#include "menus/MenuStack.h"
#include "simulation/AddWorker.h"
#include "simulation/CleanTrash.h"
#include "simulation/DeliverDrinks.h"
#include "simulation/GetInputs.h"
#include "simulation/Judge.h"
#include "simulation/SiteConstruction.h"
#include "tests/game/ToolbarLevel.h"
#include "tests/support/level/LogCapture.h"

namespace testing_support {
namespace {

// One button whose action, parameter and object come from variables, as an
// item's panel script makes them from the item's own.
const char* const kDispatchScripts = R"(
    <animation name="toolbar">
        <toolbar button="go" x="100" y="600" image="btn" action="act" parameter="param" object="target"/>
    </animation>)";

class DispatchLevel : public ToolbarLevel<> {
public:
    DispatchLevel() : ToolbarLevel(kDispatchScripts)
    {
        // The drink stand is the right object for deliver-drinks, the wrong one for get-inputs and
        // judge, and the one made stale for demolish.
        mStand = &PutServiceStall<DrinkStand>({9, 1});
    }

    // Presses the toolbar's button bound to the action, the parameter and
    // the object's text.
    void Press(const std::string& action, const std::string& parameter, const std::string& object)
    {
        Bar().SetVariable("act", action);
        Bar().SetVariable("param", parameter);
        Bar().SetVariable("target", object);
        // Without the restart the button would keep the values of the previous script run.
        Bar().RestartScript();
        ToolbarButton* button = Bar().FindButton("go");
        ASSERT_NE(button, nullptr);
        // A whole click, press then release, as the mouse gives it.
        Host().Press(button->mId);
        Host().Release(button->mId);
    }

    // The handle's text is what the object variable holds, so real handles and forged texts go
    // through the same path.
    std::string HandleOf(GridItem* item) { return item->GetItemHandle().ToText(); }

    DrinkStand* mStand = nullptr;
};

// kind is compared with typeid(*order).name(), which the recording screen stores for each order it
// is given.
struct DispatchCase {
    const char* action;
    const char* parameter;
    // The item the button names; none for a null object.
    std::function<GridItem*(DispatchLevel&)> object;
    const char* kind;
};

// clean-trash appears twice, once with a can and once with no object, which Press passes as empty
// text.
const DispatchCase kDispatchCases[] = {
    {"demolish", "", [](DispatchLevel& l) { return l.ItemAt<FoodStall>({1, 1}); }, typeid(Demolish).name()},
    {"build-stall", "butterstand", [](DispatchLevel& l) { return l.PlotAt({5, 1}); }, typeid(BuildStall).name()},
    {"build-trashcan", "", [](DispatchLevel& l) { return l.SmallPlotAt({7, 4}); }, typeid(BuildTrashCan).name()},
    {"get-inputs", "", [](DispatchLevel& l) { return l.ItemAt<FoodStall>({1, 1}); }, typeid(GetInputs).name()},
    {"clean-trash", "", [](DispatchLevel& l) { return l.ItemAt<TrashCan>({3, 4}); }, typeid(CleanTrash).name()},
    {"clean-trash", "", [](DispatchLevel&) { return nullptr; }, typeid(CleanTrash).name()},
    {"add-worker", "", [](DispatchLevel&) { return nullptr; }, typeid(AddWorker).name()},
    {"upgrade", "2", [](DispatchLevel& l) { return l.ItemAt<FoodStall>({1, 1}); }, typeid(UpgradeStall).name()},
    {"deliver-drinks", "", [](DispatchLevel& l) { return l.mStand; }, typeid(DeliverDrinks).name()},
    {"judge", "", [](DispatchLevel& l) { return &l.PutServiceStall<JudgingBooth>({5, 1}); }, typeid(Judge).name()},
};

TEST(ToolbarDispatchTest, EachActionButtonMakesItsOrderNamedAndLoggedOnTheLevelScreen)
{
    for (const DispatchCase& test : kDispatchCases) {
        SCOPED_TRACE(test.action);
        LogCapture log;
        DispatchLevel level;
        GridItem* object = test.object(level);
        level.Press(test.action, test.parameter, object != nullptr ? level.HandleOf(object) : "");
        // ASSERT rather than EXPECT, so orders[0] is never read when no order arrived.
        ASSERT_EQ(level.Screen().orders.size(), 1u);
        EXPECT_EQ(level.Screen().orders[0].kind, test.kind);
        EXPECT_EQ(level.Screen().orders[0].name, test.action);
        // Exactly one "Created action <name> at " line: one log line for each order made.
        EXPECT_EQ(log.LinesWith(std::string("Created action ") + test.action + " at ").size(), 1u);
    }
}

TEST(ToolbarDispatchTest, TheUpgradeIndexIsReadFromTheParameterAndTextGivesTheBaseLevel)
{
    for (const auto& [parameter, level] : {std::pair{"2", 2}, std::pair{"abc", 0}}) {
        SCOPED_TRACE(parameter);
        DispatchLevel field;
        field.Press("upgrade", parameter, field.HandleOf(field.ItemAt<FoodStall>({1, 1})));
        ASSERT_EQ(field.Screen().orders.size(), 1u);
        // The upgrade replaces the stall; level 0 is its own level, which
        // the order refuses.
        auto upgraded = [&field] { return field.ItemAt<FoodStall>({1, 1})->GetUpgradeIndex(); };
        // Steps until the index leaves 0, with a limit of 3000; for "abc" it never leaves 0, so
        // the whole limit passes and the check then reads 0.
        field.StepUntil([&upgraded] { return upgraded() != 0; }, 3000);
        EXPECT_EQ(upgraded(), level);
    }
}

// An object that is gone, forged or of a kind the action does not work on
// makes no order, and nothing is logged.
TEST(ToolbarDispatchTest, AnObjectOfTheWrongKindOrAStaleOneMakesNoOrder)
{
    struct BadObject {
        const char* action;
        std::function<std::string(DispatchLevel&)> object;
    };
    // Every case is pressed with "butterstand", so for build-stall the object is the only thing
    // wrong.
    const BadObject cases[] = {
        {"build-stall", [](DispatchLevel& l) { return l.HandleOf(l.SmallPlotAt({7, 4})); }},
        {"build-trashcan", [](DispatchLevel& l) { return l.HandleOf(l.PlotAt({5, 1})); }},
        {"get-inputs", [](DispatchLevel& l) { return l.HandleOf(l.mStand); }},
        {"clean-trash", [](DispatchLevel& l) { return l.HandleOf(l.ItemAt<FoodStall>({1, 1})); }},
        {"upgrade", [](DispatchLevel& l) { return l.HandleOf(l.ItemAt<TrashCan>({3, 4})); }},
        {"deliver-drinks", [](DispatchLevel& l) { return l.HandleOf(l.ItemAt<FoodStall>({1, 1})); }},
        {"judge", [](DispatchLevel& l) { return l.HandleOf(l.mStand); }},
        {"demolish", [](DispatchLevel&) { return std::string("4294967297"); }},
        {"demolish", [](DispatchLevel&) { return std::string(""); }},
        {"demolish",
         [](DispatchLevel& l) {
             GridItem* stand = l.mStand;
             std::string stale = l.HandleOf(stand);
             // A step passes after the removal, so the stand is gone by the time its old handle
             // text is pressed.
             stand->RemoveFromParent();
             l.Step();
             return stale;
         }},
        {"cancel", [](DispatchLevel& l) { return l.HandleOf(l.ItemAt<FoodStall>({1, 1})); }},
    };
    for (const BadObject& test : cases) {
        SCOPED_TRACE(test.action);
        LogCapture log;
        DispatchLevel level;
        const std::string object = test.object(level);
        // The worker count must stay the same too, so nothing was started outside the screen's
        // orders either.
        const int workers = level.WorkerCount();
        level.Press(test.action, "butterstand", object);
        EXPECT_TRUE(level.Screen().orders.empty());
        EXPECT_TRUE(log.LinesWith("Created action").empty());
        EXPECT_EQ(level.WorkerCount(), workers);
    }
}

TEST(ToolbarDispatchTest, CancelEndsTheOrderItNamesAndAnUnknownActionDoesNothing)
{
    DispatchLevel level;
    level.Press("build-stall", "butterstand", level.HandleOf(level.PlotAt({5, 1})));
    ASSERT_EQ(level.Screen().orders.size(), 1u);
    // The cancel button is given the handle of the order itself, found as the plot's current
    // action, not the plot.
    Action* order = level.ItemAt<Plot>({5, 1})->GetCurrentAction();
    ASSERT_NE(order, nullptr);
    const Handle<Action> handle = order->GetActionHandle();

    level.Press("cancel", "", handle.ToText());
    // The handle is checked only after a step, which is when the cancelled order has gone.
    level.Step();
    EXPECT_EQ(handle.Get(), nullptr);

    LogCapture log;
    // Differs from "build-stall" only in case, so action names are matched case-sensitively; the
    // one recorded order is still the earlier one.
    level.Press("Build-Stall", "butterstand", level.HandleOf(level.PlotAt({5, 1})));
    EXPECT_EQ(level.Screen().orders.size(), 1u);
    EXPECT_TRUE(log.LinesWith("Created action").empty());
}

TEST(ToolbarDispatchTest, OptionsOpensTheInGameOptionsAndMakesNoOrder)
{
    LogCapture log;
    DispatchLevel level;
    level.Press("options", "", "");
    // The options menu is only looked for after a step.
    level.Step();
    OptionsMenu* options = nullptr;
    // The whole menu stack is searched, and the last OptionsMenu found is the one kept.
    for (Menu* menu : GetMenuHost().GetMenuStack().GetMenus())
        if (auto* found = dynamic_cast<OptionsMenu*>(menu))
            options = found;
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetOpenerName(), "game");
    EXPECT_EQ(options->GetVariable("game"), "1");
    EXPECT_TRUE(level.Screen().orders.empty());
    EXPECT_TRUE(log.LinesWith("Created action").empty());
}

} // namespace
} // namespace testing_support
