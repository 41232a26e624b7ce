#include "simulation/FoodStall.h"

#include <algorithm>

#include "simulation/Grid.h"
#include "simulation/Signboard.h"

FoodStall::FoodStall(const std::string& name) : Stall(name)
{
    SetPanelScriptName("specific_stall_info");
}

const std::vector<std::string>& FoodStall::GetInputNames() const
{
    return GetUpgrade().inputs;
}

const std::vector<std::string>& FoodStall::GetOutputNames() const
{
    return GetUpgrade().outputs;
}

namespace {

int CountIn(const std::map<std::string, int>& counts, const std::string& name)
{
    auto found = counts.find(name);
    return found == counts.end() ? 0 : found->second;
}

} // namespace

int FoodStall::GetOutputCount(const std::string& name) const
{
    return CountIn(mOutputs, name);
}

int FoodStall::GetInputCount(const std::string& name) const
{
    return CountIn(mInputs, name);
}

std::string FoodStall::FindOutputIn(const std::vector<std::string>& names) const
{
    for (const std::string& output : GetOutputNames())
        if (std::find(names.begin(), names.end(), output) != names.end())
            return output;
    return "";
}

bool FoodStall::HasOutputs() const
{
    if (IsThirsty())
        return false;
    return std::any_of(mOutputs.begin(), mOutputs.end(), [](const auto& entry) { return entry.second > 0; });
}

bool FoodStall::IsJudgeable(int ranking) const
{
    return GetUpgrade().desirability != 0.0f && HasOutputs() && mJudgeRanking != ranking &&
           !HasVisitorNamed("judger");
}

void FoodStall::AttachedToManager(WidgetManager* manager)
{
    Stall::AttachedToManager(manager);
    ReplaceSignboard();
}

void FoodStall::DetachedFromManager(WidgetManager* manager)
{
    if (Widget* signboard = mSignboard.Get())
        signboard->RemoveFromParent();
    mSignboard = {};
    Stall::DetachedFromManager(manager);
}

void FoodStall::AddedToGrid()
{
    Stall::AddedToGrid();
    if (Grid* grid = GetGrid()) {
        grid->ChangeStallCount(GetUpgrade().name, 1);
        if (mInStock)
            grid->ChangeStockCount(GetUpgrade().name, 1);
    }
}

void FoodStall::RemovedFromGrid()
{
    if (Grid* grid = GetGrid()) {
        if (mInStock)
            grid->ChangeStockCount(GetUpgrade().name, -1);
        grid->ChangeStallCount(GetUpgrade().name, -1);
    }
    Stall::RemovedFromGrid();
}

void FoodStall::SetUpgrade(int index)
{
    if (!HasUpgradeIndex(index))
        return;
    Stall::SetUpgrade(index);
    ReplaceSignboard();
}

void FoodStall::ReplaceSignboard()
{
    if (Widget* old = mSignboard.Get())
        old->RemoveFromParent();
    mSignboard = {};
    Grid* grid = GetGrid();
    if (grid == nullptr)
        return;
    auto* signboard = new Signboard(*this, GetOutputNames());
    mSignboard = signboard->GetHandle();
    grid->AddChild(signboard);
}
