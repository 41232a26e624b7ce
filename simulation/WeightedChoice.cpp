/*
 * Subtracts weights from r until nothing positive is left: with {1, 2, 3} and r = 2.5 it returns
 * index 1.
 */
#include "simulation/WeightedChoice.h"

int ChooseWeighted(const std::vector<float>& weights, float r)
{
    if (weights.empty())
        return -1;
    const int last = static_cast<int>(weights.size()) - 1;
    int index = 0;
    float left = r - weights[0];
    while (left > 0 && index != last) {
        ++index;
        left -= weights[index];
    }
    return index;
}
