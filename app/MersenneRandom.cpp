/*
 * Wraps one locked MT19937 in the global gRandom. The free Rand functions draw from it, but answer
 * zero-sized requests and empty ranges without a draw.
 */
#include "app/MersenneRandom.h"

namespace {

constexpr uint32_t kLow31Bits = 0x7FFFFFFF;

} // namespace

MersenneRandom gRandom;

void MersenneRandom::SetSeed(uint32_t seed)
{
    std::lock_guard lock(mLock);
    mEngine.seed(seed == 0 ? kDefaultSeed : seed);
}

uint32_t MersenneRandom::Next()
{
    std::lock_guard lock(mLock);
    return static_cast<uint32_t>(mEngine()) & kLow31Bits;
}

uint32_t MersenneRandom::Next(uint32_t n)
{
    return Next() % n;
}

float MersenneRandom::NextFloat(float x)
{
    // Dividing by 2^31 - 1 maps the largest draw to exactly x.
    return static_cast<float>(Next() / static_cast<double>(kLow31Bits) * x);
}

void SeedRandom(uint32_t seed)
{
    gRandom.SetSeed(seed);
}

int Rand(unsigned int n)
{
    return n == 0 ? 0 : static_cast<int>(gRandom.Next(n));
}

float RandFloat(float x)
{
    return x == 0.0f ? x : gRandom.NextFloat(x);
}

double RandDouble(double x)
{
    return x == 0.0 ? x : gRandom.NextFloat(static_cast<float>(x));
}

int RandRange(int lo, int hi)
{
    if (hi <= lo)
        return lo;
    // The span is taken unsigned: hi - lo may not fit in an int.
    unsigned int span = static_cast<unsigned int>(hi) - static_cast<unsigned int>(lo);
    // lo = -5, hi = 5 gives span 10 and results -5 to 4; the sum wraps in unsigned and converts
    // back.
    return static_cast<int>(static_cast<unsigned int>(lo) + static_cast<unsigned int>(Rand(span)));
}

float RandRangeFloat(float lo, float hi)
{
    return lo + RandFloat(hi - lo);
}
