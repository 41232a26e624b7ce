#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/ObjectRegistry.h"
#include "simulation/Stall.h"

// The stall that earns money: customers come to it, it turns inputs into
// goods and keeps a stock of each, it grows thirsty now and then, and it can
// be judged for a ranking that raises its prices. Every stall kind that is
// not a band stand, drink stand or judging booth is one. Its food stalls of
// one upgrade level count in the grid's appeal, less one when none of them
// has stock; a signboard over its front shows its goods.
class FoodStall : public Stall {
public:
    static constexpr int kMaxCount = 9;

    explicit FoodStall(const std::string& name);

    const std::vector<std::string>& GetInputNames() const;
    const std::vector<std::string>& GetOutputNames() const;
    // Counts of names not held read 0.
    int GetOutputCount(const std::string& name) const;
    int GetInputCount(const std::string& name) const;
    // The first of the current level's outputs, in the level's order, that
    // is among the names; "" when none is.
    std::string FindOutputIn(const std::vector<std::string>& names) const;
    // Not thirsty and some good in stock.
    bool HasOutputs() const;
    // Whether the stall is counted as having stock in the grid's ledger.
    bool IsInStock() const { return mInStock; }
    bool IsThirsty() const { return mThirstyIcon.Get() != nullptr; }
    bool IsQuenched() const { return !IsThirsty(); }
    // -1 while unjudged.
    int GetJudgeRanking() const { return mJudgeRanking; }
    // Whether a booth of this ranking may judge the stall now: it sells, has
    // goods, does not hold this ranking already and no judger is on the way.
    bool IsJudgeable(int ranking) const;
    Widget* GetSignboard() const { return mSignboard.Get(); }

    void AttachedToManager(WidgetManager* manager) override;
    void DetachedFromManager(WidgetManager* manager) override;
    void AddedToGrid() override;
    void RemovedFromGrid() override;
    void SetUpgrade(int index) override;

protected:
    // A new sign for the current level's goods takes the old one's place.
    void ReplaceSignboard();

    // Stock of each good and inputs on hand, 0 to kMaxCount; the counts
    // belong to the names and survive upgrades.
    std::map<std::string, int> mOutputs;
    std::map<std::string, int> mInputs;
    bool mInStock = false;
    Handle<Widget> mThirstyIcon;
    int mJudgeRanking = -1;

private:
    Handle<Widget> mSignboard;
};
