#pragma once

#include <map>
#include <string>
#include <vector>

// A food stall's goods in stock and inputs on hand, 0 to kMaxCount of each.
// Counts belong to the names, so they survive a change of the stall's level;
// a name not held reads 0. A batch of crafting takes one of each input and
// makes one of each output.
class StallStock {
public:
    static constexpr int kMaxCount = 9;

    int GetOutputCount(const std::string& name) const { return CountIn(mOutputs, name); }
    int GetInputCount(const std::string& name) const { return CountIn(mInputs, name); }
    // Kept within 0 to kMaxCount.
    void SetOutputCount(const std::string& name, int count);
    void SetInputCount(const std::string& name, int count);

    // Every input is on hand (true without inputs) and some output has room
    // (false without outputs).
    bool CanMakeBatch(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs) const;
    bool HasEveryInput(const std::vector<std::string>& inputs) const;
    // One more of each output, up to the cap, from one less of each input.
    void MakeBatch(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs);

    // Any good of any name in stock, whether the stall still makes it or not.
    bool HasAnyOutput() const;
    int TotalOutputs() const;
    // The names with goods in stock, in name order.
    std::vector<std::string> GoodsInStock() const;
    // Takes up to n of a good; gives how many were taken.
    int TakeOutput(const std::string& name, int n);
    // Up to the cap.
    void AddInput(const std::string& name, int n);

private:
    static int CountIn(const std::map<std::string, int>& counts, const std::string& name);

    std::map<std::string, int> mOutputs;
    std::map<std::string, int> mInputs;
};
