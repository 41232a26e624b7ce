#include "animation/PerlinNoise.h"

#include <array>
#include <cmath>
#include <utility>

#include "app/MersenneRandom.h"

namespace {

constexpr int kTableSize = 256;

struct NoiseTables {
    std::array<int, kTableSize> mPermutation{};
    std::array<float, kTableSize> mGradient{};
};

NoiseTables gNoiseTables;

// The table entry of the cell that starts at the whole number `cell`.
int TableIndex(double cell)
{
    return static_cast<int>(cell - kTableSize * std::floor(cell / kTableSize));
}

} // namespace

void InitPerlinNoise()
{
    NoiseTables& tables = gNoiseTables;
    for (int i = 0; i < kTableSize; ++i) {
        tables.mPermutation[i] = i;
        tables.mGradient[i] = RandRangeFloat(-1.0f, 1.0f);
    }
    for (int i = kTableSize - 1; i > 0; --i)
        std::swap(tables.mPermutation[i], tables.mPermutation[Rand(kTableSize)]);
}

float PerlinNoise1(double t)
{
    if (!std::isfinite(t))
        return 0.0f;
    const NoiseTables& tables = gNoiseTables;
    // The cell counts from the whole number below t, negative t included, so
    // the noise keeps its range and runs on unbroken through 0.
    const double cell = std::floor(t);
    const float r = static_cast<float>(t - cell);
    const int b0 = TableIndex(cell);
    const int b1 = (b0 + 1) % kTableSize;
    const float s = r * r * (3.0f - 2.0f * r);
    const float u = r * tables.mGradient[tables.mPermutation[b0]];
    const float v = (r - 1.0f) * tables.mGradient[tables.mPermutation[b1]];
    return u + s * (v - u);
}
