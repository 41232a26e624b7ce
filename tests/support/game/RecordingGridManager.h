#pragma once

#include <vector>

#include "game/level/GridManager.h"

namespace testing_support {

// A grid manager that keeps every problem list it is shown, in order.
class RecordingGridManager : public GridManager {
public:
    void ShowProblems(const ProblemList& problems) override { shown.push_back(problems); }

    std::vector<ProblemList> shown;
};

} // namespace testing_support
