#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/content/LevelPlan.h"

class FoodStall;
class GridItem;
class Grid;
class Hud;
class PlayLevelMenu;
class Stall;
class Widget;

namespace testing_support {

class GameBot;

// What the play of one level came to, on the level's own clock.
struct LevelOutcome {
    int levelIndex = 0;
    bool won = false;
    int timeUsed = 0; // centiseconds of the clock that ran
    int timeLimit = 0;
    int expertTime = 0;
    int orders = 0; // orders given through the toolbar
    // Clicks given up on: the item or pick button was covered everywhere.
    int misses = 0;

    // "level 3: won in 4:12 of 10:30 (expert 5:15), 23 orders"
    std::string Summary() const;
};

// Plays the level on the play screen as a player would, through what is
// drawn only: it clicks plots, stalls, trash cans and the office where they
// stand, then the toolbar's buttons that their panels show, and the pick
// buttons a queue order puts over the stalls. It reads what a player reads
// (the goals, the money, the idle workers, a stall's empty shelves, thirst,
// the trash), follows the lesson's prompts on a tutorial level, buys in the
// level's planned order and then for the goals still open, keeps the
// crafting stalls supplied, the stalls watered and the cans emptied, and
// gives at most one order per look, a few looks a second.
class LevelPlayerBot {
public:
    LevelPlayerBot(GameBot& bot, PurchaseOrder plan);

    // Plays until the level is over.
    LevelOutcome Play(PlayLevelMenu& level);
    // Builds the first planned stall, so the clock runs, and then only
    // watches until the time is up.
    LevelOutcome PlayBadly(PlayLevelMenu& level);

    // Update steps between two looks at the field: 0.4 s.
    static constexpr int kStepsPerLook = 40;

private:
    enum class Plan { Played, Waiting, Done };

    LevelOutcome Run(PlayLevelMenu& level, bool badly);
    void Look();

    // --- the orders, each through the item's panel ---
    bool Maintain();
    bool EmptyTrash();
    bool WaterStalls();
    bool SupplyCraftingStalls();
    bool JudgeAStall();
    Plan BuyNext();
    Plan BuyForOpenGoals();
    Plan BuyStall(const std::string& stall);
    std::string CheapestPlainStall() const;
    bool Build(const std::string& stall);
    bool Upgrade(const std::string& stall);
    bool Hire();
    bool Order(GridItem& item, const std::string& button);
    // After a queue order's button: picks the items that it offers.
    int Pick(const std::vector<GridItem*>& items);

    // --- pointing ---
    // Ends the picking of the queue order still open.
    void FinishPicking();
    // Clicks near the anchor's middle where the target is hit.
    bool ClickOn(Widget& target, const Widget& anchor);
    bool Select(GridItem& item);
    bool ClickToolbarButton(const std::string& name);
    void BackToGenericToolbar();

    // --- what a player sees ---
    Grid& Field() const;
    int Money() const;
    int IdleWorkers() const;
    bool Affords(const std::string& stall) const;
    bool IsEnabled(const std::string& stall) const;
    int CountStallsAt(const std::string& stall) const;
    // A stall that can be upgraded to the level; null when none.
    Stall* StallBelow(const std::string& stall) const;
    GridItem* FreePlot() const;
    // The item was given an order of that kind lately.
    bool IsResting(const GridItem& item, const std::string& order) const;
    void Remember(const GridItem& item, const std::string& order);

    GameBot& mBot;
    PurchaseOrder mPlan;
    size_t mNextPurchase = 0;
    PlayLevelMenu* mLevel = nullptr;
    int mOrders = 0;
    int mMisses = 0;
    int mLooks = 0;
    // When each item was last given each kind of order, in looks.
    std::map<std::pair<int, std::string>, int> mLastOrders;
};

} // namespace testing_support
