#pragma once

#include <string>
#include <vector>

#include "simulation/Action.h"
#include "simulation/ItemQueueAction.h"
#include "simulation/Office.h"
#include "simulation/Plot.h"
#include "simulation/ServiceStalls.h"
#include "simulation/Worker.h"
#include "tests/simulation/StockedStall.h"
#include "tests/support/level/LevelHarness.h"

namespace testing_support {

// The fixture level for orders and workers: no customers; the corn stand at
// (1, 1), plots at (5, 1) and (9, 1), the trash can at (3, 4), a small plot
// at (7, 4), two workers in the office at (8, 6). Orders are added as the
// toolbar adds them, and every update step checks the office's counts
// against the workers and the orders.
class OrderLevel : public LevelHarness {
public:
    explicit OrderLevel(std::uint32_t seed = 1) : LevelHarness(seed) { Rules().disabledFeatures = {"customers"}; }

    Office& GetOffice() { return *GetGrid().GetOffice(); }
    Plot* PlotAt(CellPoint cell) { return ItemAt<Plot>(cell); }
    SmallPlot* SmallPlotAt(CellPoint cell) { return ItemAt<SmallPlot>(cell); }
    // A stall of the name with the goods given, put on the plot's cell.
    StockedStall& PutStall(const std::string& name, CellPoint cell)
    {
        auto* stall = new StockedStall(name, cell);
        GetGrid().AddChild(stall);
        return *stall;
    }
    // A service stall of the fixed name on the cell.
    template <typename Kind>
    Kind& PutServiceStall(CellPoint cell)
    {
        auto* stall = new Kind;
        stall->SetCell(cell);
        GetGrid().AddChild(stall);
        return *stall;
    }

    int WorkerCount() const { return static_cast<int>(PersonsOf<Worker>().size()); }
    // Steps until no worker is on the field.
    bool AllHome(int limit = 5000)
    {
        return StepUntil([this] { return WorkerCount() == 0; }, limit);
    }
    // Steps until the order has left the tree.
    bool Ended(const Handle<Action>& order, int limit = 5000)
    {
        return StepUntil([&order] { return order.Get() == nullptr; }, limit);
    }
    static bool IsOpen(const Handle<Action>& order) { return order.Get() != nullptr; }

    // Presses the order's button over the item, as the widget manager's
    // dispatch does; false when the order has no button there.
    static bool Pick(ItemPickAction& order, const GridItem& item)
    {
        ItemActionButton* button = order.GetButtons().FindButtonOver(item);
        if (button == nullptr)
            return false;
        order.ButtonPress(button->mId);
        return true;
    }
};

} // namespace testing_support
