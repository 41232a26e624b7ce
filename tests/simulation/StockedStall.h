#pragma once

#include <string>

#include "simulation/FoodStall.h"

namespace testing_support {

// A food stall of the stall name standing on the cell, whose goods and
// inputs the test sets.
class StockedStall : public FoodStall {
public:
    StockedStall(const std::string& name, CellPoint cell) : FoodStall(name) { SetCell(cell); }
    void SetStock(const std::string& name, int count) { mStock.SetOutputCount(name, count); }
    void SetInputs(const std::string& name, int count) { mStock.SetInputCount(name, count); }
};

} // namespace testing_support
