#pragma once

#include <string>
#include <vector>

#include "simulation/TutorialHooks.h"

namespace testing_support {

// A tutorial that writes down what the play field tells it, one line per
// call ("trash 2", "stall", "can", "start-judging" ...). It is the current
// tutorial while it lives.
class RecordingTutorial : public TutorialHooks {
public:
    RecordingTutorial() { gCurrentTutorial = this; }
    ~RecordingTutorial() override
    {
        if (gCurrentTutorial == this)
            gCurrentTutorial = nullptr;
    }
    RecordingTutorial(const RecordingTutorial&) = delete;
    RecordingTutorial& operator=(const RecordingTutorial&) = delete;

    void OnWorkerAvailable() override { calls.push_back("worker"); }
    void OnItemAdded(GridItem* /*stall*/) override { calls.push_back("stall"); }
    void OnTrashCanBuilt() override { calls.push_back("can"); }
    void OnTrashCollected(int picks) override { calls.push_back("trash " + std::to_string(picks)); }
    void OnDrinksSent(int picks) override { calls.push_back("drinks " + std::to_string(picks)); }
    void OnIngredientsGathered(int picks) override { calls.push_back("inputs " + std::to_string(picks)); }
    void OnStartJudging() override { calls.push_back("start-judging"); }
    void OnFinishJudging() override { calls.push_back("finish-judging"); }

    std::vector<std::string> calls;
};

} // namespace testing_support
