#pragma once

#include <vector>

// The index a draw r (0 to the sum of the weights) falls on, going through
// the weights in order: each takes the draws up to and including its share,
// so r = 0 picks the first and a draw past the sum the last. -1 for no
// weights.
int ChooseWeighted(const std::vector<float>& weights, float r);
