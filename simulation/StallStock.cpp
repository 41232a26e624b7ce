/*
 * Keeps a stall's outputs and inputs as counts in two maps keyed by name. The setters clamp every
 * count to 0 through kMaxCount, and MakeBatch and AddInput change counts only through them.
 * TakeOutput subtracts only what is held. MakeBatch does no checking of its own, so CanMakeBatch
 * is the check to make before calling it.
 */
#include "simulation/StallStock.h"

#include <algorithm>

int StallStock::CountIn(const std::map<std::string, int>& counts, const std::string& name)
{
    auto found = counts.find(name);
    return found == counts.end() ? 0 : found->second;
}

void StallStock::SetOutputCount(const std::string& name, int count)
{
    // Out-of-range counts are clamped, not refused: 12 is stored as 9, and -3 as 0.
    mOutputs[name] = std::clamp(count, 0, kMaxCount);
}

void StallStock::SetInputCount(const std::string& name, int count)
{
    mInputs[name] = std::clamp(count, 0, kMaxCount);
}

bool StallStock::HasEveryInput(const std::vector<std::string>& inputs) const
{
    return std::all_of(inputs.begin(), inputs.end(),
                       [this](const std::string& name) { return GetInputCount(name) != 0; });
}

bool StallStock::CanMakeBatch(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs) const
{
    // One output with room is enough. A batch then leaves an output already at 9 at 9, while the
    // others still go up by one.
    const bool room = std::any_of(outputs.begin(), outputs.end(),
                                  [this](const std::string& name) { return GetOutputCount(name) < kMaxCount; });
    return room && HasEveryInput(inputs);
}

void StallStock::MakeBatch(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs)
{
    for (const std::string& name : outputs)
        SetOutputCount(name, GetOutputCount(name) + 1);
    for (const std::string& name : inputs)
        SetInputCount(name, GetInputCount(name) - 1);
}

bool StallStock::HasAnyOutput() const
{
    return std::any_of(mOutputs.begin(), mOutputs.end(), [](const auto& entry) { return entry.second > 0; });
}

int StallStock::TotalOutputs() const
{
    int total = 0;
    for (const auto& entry : mOutputs)
        total += entry.second;
    return total;
}

std::vector<std::string> StallStock::GoodsInStock() const
{
    std::vector<std::string> goods;
    for (const auto& [name, count] : mOutputs)
        if (count > 0)
            goods.push_back(name);
    return goods;
}

int StallStock::TakeOutput(const std::string& name, int n)
{
    // Asking for more than is held takes what is there (5 asked of 3 gives 3), and a negative n
    // takes nothing.
    const int taken = std::clamp(n, 0, GetOutputCount(name));
    if (taken > 0)
        mOutputs[name] -= taken;
    return taken;
}

void StallStock::AddInput(const std::string& name, int n)
{
    // A negative n adds nothing, so this never lowers a count.
    SetInputCount(name, GetInputCount(name) + std::max(n, 0));
}
