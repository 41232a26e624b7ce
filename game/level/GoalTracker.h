#pragma once

#include <set>
#include <string>

class Graphics;

// One piece of play a goal may count: a good sold, a stall bought or owned,
// the most customers at once. Goals of kind "cash" follow the money instead,
// and nothing reports "do".
struct GoalEvent {
    std::string kind;     // "sell", "buy", "own" or "achieve"
    std::string name;     // a commodity, a stall or upgrade, "trashcan", "worker" or "customer"
    std::string category; // "commodity", "stall", "trashcan", "worker" or "type"
    int amount = 0;       // negative when an item leaving the grid takes back its "own"

    bool operator==(const GoalEvent&) const = default;
};

// How the simulation reports play to the level's goals, money, clock and
// sounds. The level's HUD implements it; every operation but the wanted
// commodities does nothing here.
class GoalTracker {
public:
    virtual ~GoalTracker() = default;

    virtual void ReportEvent(const GoalEvent& /*event*/) {}
    // Changes the current player's money: costs come negative, income positive.
    virtual void AddMoney(int /*amount*/) {}
    // True once the level has ended, won or lost.
    virtual bool IsLevelOver() { return false; }
    virtual void DrawGoals(Graphics& /*graphics*/, const std::string& /*fontName*/,
                           const std::string& /*highlightFontName*/, bool /*reachedMode*/, int /*x*/, int /*y*/,
                           int /*dx*/, int /*dy*/, int /*rows*/)
    {
    }
    // Starts the level clock; harmless while it runs.
    virtual void StartClock() {}
    // Plays an effect by name; silent once the level is over.
    virtual void PlaySound(const std::string& /*soundName*/) {}
    // Adds the commodities that open goals still ask for and returns the set.
    virtual std::set<std::string>& GetWantedCommodities(std::set<std::string>& commodities) = 0;
};
