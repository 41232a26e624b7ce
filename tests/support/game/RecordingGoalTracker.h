#pragma once

#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "game/level/GoalTracker.h"

namespace testing_support {

// A goal tracker that keeps every report in order, for tests of the code
// that reports play. Set levelOver and wantedCommodities to steer it.
class RecordingGoalTracker : public GoalTracker {
public:
    void ReportEvent(const GoalEvent& event) override { events.push_back(event); }
    void AddMoney(int amount) override { moneyChanges.push_back(amount); }
    bool IsLevelOver() override { return levelOver; }
    void DrawGoals(Graphics&, const std::string&, const std::string&, bool, int, int, int, int, int) override
    {
        ++goalDraws;
    }
    void StartClock() override { ++clockStarts; }
    void PlaySound(const std::string& soundName) override { sounds.push_back(soundName); }
    std::set<std::string>& GetWantedCommodities(std::set<std::string>& commodities) override
    {
        commodities.insert(wantedCommodities.begin(), wantedCommodities.end());
        return commodities;
    }

    int MoneyTotal() const { return std::accumulate(moneyChanges.begin(), moneyChanges.end(), 0); }

    std::vector<GoalEvent> events;
    std::vector<int> moneyChanges;
    std::vector<std::string> sounds;
    int clockStarts = 0;
    int goalDraws = 0;
    bool levelOver = false;
    std::set<std::string> wantedCommodities;
};

} // namespace testing_support
