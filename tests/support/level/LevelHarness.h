#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/LevelData.h"
#include "game/data/ProfileState.h"
#include "graphics/D3DInterface.h"
#include "graphics/FixedSizeRendererHost.h"
#include "simulation/Grid.h"
#include "simulation/GridItem.h"
#include "tests/support/game/RecordingGoalTracker.h"
#include "tests/support/game/RecordingGridManager.h"
#include "tests/support/level/RecordingToolbar.h"
#include "simulation/TutorialGrid.h"
#include "tests/support/script/ScriptHost.h"

class Image;

namespace testing_support {

// A level played headless for tests: fixture game data (stall kinds,
// commodities, one layout and its rules, the tuning constants), a grid built
// from them on the script test host with a recording goal tracker, grid
// manager and toolbar, a player with money, the random generator seeded,
// update steps as the main loop runs them, and a hash of the simulation's
// state for determinism checks.
//
// Edit the fixture (Layout, Rules, SetInt, SetFloat, DefineImage, the host's
// scripts) before Start. Everything the harness put into the program's
// tables is taken out again when it goes.
class LevelHarness {
public:
    // The fixture layout, row by row: plots at (1, 1), (5, 1) and (9, 1) used
    // from the street on row 3 (entries at both ends), small plots at (3, 4)
    // and (7, 4) used from row 5, the office at (8, 6) with its door at
    // (8, 5) and its trainee spot at (8, 8).
    static const std::vector<std::string>& FixtureRows();

    explicit LevelHarness(std::uint32_t seed = 1);
    ~LevelHarness();
    LevelHarness(const LevelHarness&) = delete;
    LevelHarness& operator=(const LevelHarness&) = delete;

    // The level's layout and rules, filled with the fixture: a "cornstand"
    // at (1, 1) and a trash can at (3, 4); two workers; nothing disabled.
    GridRecord& Layout() { return mLayout; }
    LevelRecord& Rules() { return mRules; }
    // A constant the level reads, changed for this harness only. The fixture
    // sets the grid transform, appeal 3 and a customer every 1000 / appeal
    // steps, customers that buy after 100 steps, trash poured every 50
    // steps, and no thirst ("thirst_init_min" and "_max" unset).
    void SetInt(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    // An image in the image table under the name, transparent, with the cel
    // grid; it lives as long as the harness.
    Image* DefineImage(const std::string& name, int width, int height, int rows = 1, int columns = 1);
    // The same, grey and opaque all over: it takes clicks anywhere on it.
    Image* DefineOpaqueImage(const std::string& name, int width, int height, int rows = 1, int columns = 1);

    // The grid of the fixture level, added to the host, its layout and its
    // walking routes built.
    Grid& Start();
    // The same with the grid of a tutorial level.
    TutorialGrid& StartTutorial();
    Grid& GetGrid() const { return *mGrid; }
    // Update steps as the main loop runs them: the per-step updates, the
    // timed updates, then the deferred deletions. After each step the
    // office's counts, the workers and the orders are checked against each
    // other (CheckFieldInvariants); every broken rule fails the test.
    void Step(int steps = 1);
    // Steps until the condition holds, at most the limit; false when it
    // never did.
    template <typename Condition>
    bool StepUntil(Condition condition, int limit = 5000)
    {
        for (int step = 0; step < limit; ++step) {
            if (condition())
                return true;
            Step();
        }
        return condition();
    }

    // --- orders ---
    // Adds an order to the level screen (the host), as the toolbar does;
    // joining the tree runs its checks. The order may be gone on return.
    template <typename Order>
    Order* AddOrder(Order* order, const std::string& name = "order")
    {
        order->SetName(name);
        mHost->Add(order);
        return order;
    }
    // The level screen that orders name as their owner.
    GridManager* Owner() { return &mGridManager; }
    // Persons of that kind on the grid, in drawing order.
    template <typename Kind>
    std::vector<Kind*> PersonsOf() const
    {
        std::vector<Kind*> persons;
        for (Widget* child : mGrid->mChildren)
            if (auto* person = dynamic_cast<Kind*>(child))
                persons.push_back(person);
        return persons;
    }
    // A hash of everything the simulation holds: the grid's appeal, ledger,
    // counters and timers, and each child of the grid in drawing order with
    // its kind, place, picture state and item state. Equal runs give equal
    // hashes.
    std::uint64_t StateHash() const;

    // The grid item of that kind standing on the cell, or null.
    template <typename Item>
    Item* ItemAt(CellPoint cell) const
    {
        for (GridItem* item : mGrid->GetItems())
            if (auto* found = dynamic_cast<Item*>(item); found != nullptr && item->GetCell() == cell)
                return found;
        return nullptr;
    }

    ScriptHost& Host() { return *mHost; }
    RecordingGoalTracker& Goals() { return mGoals; }
    RecordingGridManager& Manager() { return mGridManager; }
    // Null once removed.
    RecordingToolbar* Toolbar() const;
    // The level goes on without a toolbar.
    void RemoveToolbar();
    ProfileState& Player() { return mPlayer; }

private:
    void DefineFixtureData();
    void DefineConstants();
    void PrepareLevel();
    void Adopt(Grid* grid);

    FixedSizeRendererHost mRendererHost{64, 48};
    D3DInterface mRenderer{&mRendererHost};
    std::unique_ptr<ScriptHost> mHost;
    RecordingGoalTracker mGoals;
    RecordingGridManager mGridManager;
    ProfileState mPlayer;
    GridRecord mLayout;
    LevelRecord mRules;
    Handle<Widget> mToolbar;
    Grid* mGrid = nullptr;
    Handle<Widget> mGridHandle;
    std::vector<std::string> mIntConstants;
    std::vector<std::string> mFloatConstants;
    std::vector<std::string> mImages;
};

} // namespace testing_support
