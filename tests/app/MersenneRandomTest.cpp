/*
 * Checks MersenneRandom and the free Rand helpers against std::mt19937. Each Next is expected to
 * be a standard MT19937 output with the top bit cleared, whether the generator is seeded by
 * default, by SetSeed, or through SeedRandom on the shared gRandom. The ranged helpers run 2000
 * times from one seed to find their lowest and highest results. gRandom is then drawn once more to
 * see whether they consumed anything. A last test draws from two threads at once and checks that
 * together they received exactly the reference sequence.
 */
#include "app/MersenneRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <latch>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kLow31Bits = 0x7FFFFFFF;

// Clears the top bit of a reference output, giving a value in 0..2^31-1 like Next.
uint32_t ReferenceDraw(std::mt19937& reference)
{
    return static_cast<uint32_t>(reference()) & kLow31Bits;
}

} // namespace

TEST(MersenneRandom, IsTheLow31BitsOfStandardMt19937)
{
    MersenneRandom fresh;
    // A fresh generator and one given seed 0 both match std::mt19937 seeded with 4357, so 4357 is
    // the default and a seed of 0 falls back to it.
    MersenneRandom seededZero;
    seededZero.SetSeed(0);
    MersenneRandom seededOther;
    seededOther.SetSeed(20110403);
    std::mt19937 reference(4357);
    std::mt19937 otherReference(20110403);
    for (int i = 0; i < 5000; ++i) {
        const uint32_t want = ReferenceDraw(reference);
        ASSERT_EQ(fresh.Next(), want) << "draw " << i;
        ASSERT_EQ(seededZero.Next(), want) << "draw " << i;
        ASSERT_EQ(seededOther.Next(), ReferenceDraw(otherReference)) << "draw " << i;
    }
}

TEST(MersenneRandom, TenThousandthDrawOfSeed5489)
{
    // MT19937's published check value 4123659995 with its top bit cleared.
    MersenneRandom random;
    random.SetSeed(5489);
    for (int i = 0; i < 9999; ++i)
        random.Next();
    EXPECT_EQ(random.Next(), 4123659995u & kLow31Bits);
}

TEST(MersenneRandom, RangedDrawsStayInBounds)
{
    struct Case {
        const char* what;
        std::function<double()> draw;
        double lo, hi;
        bool draws;
    };
    // RandRange draws from lo up to hi-1, and an empty range (hi <= lo) returns lo without
    // drawing; Rand(0) and a zero span for the float helpers likewise return at once. The
    // INT_MIN..INT_MAX case spans 2^32-1 values, more than an int holds, and RandFloat with a
    // negative argument lands between it and 0.
    const Case cases[] = {
        {"Rand(0)", [] { return Rand(0); }, 0, 0, false},
        {"Rand(6)", [] { return Rand(6); }, 0, 5, true},
        {"RandRange(5, 5)", [] { return RandRange(5, 5); }, 5, 5, false},
        {"RandRange(0, 2)", [] { return RandRange(0, 2); }, 0, 1, true},
        {"RandRange(3, 1)", [] { return RandRange(3, 1); }, 3, 3, false},
        {"RandRange(-10, -7)", [] { return RandRange(-10, -7); }, -10, -8, true},
        {"RandRange(INT_MIN, INT_MAX)", [] { return RandRange(INT_MIN, INT_MAX); }, INT_MIN, INT_MAX - 1.0, true},
        {"RandFloat(0)", [] { return RandFloat(0.0f); }, 0, 0, false},
        {"RandFloat(-2)", [] { return RandFloat(-2.0f); }, -2, 0, true},
        {"RandFloat(0.5)", [] { return RandFloat(0.5f); }, 0, 0.5, true},
        {"RandDouble(10)", [] { return RandDouble(10.0); }, 0, 10, true},
        {"RandRangeFloat(1, 3)", [] { return RandRangeFloat(1.0f, 3.0f); }, 1, 3, true},
        {"RandRangeFloat(-1, -1)", [] { return RandRangeFloat(-1.0f, -1.0f); }, -1, -1, false},
    };
    for (const Case& c : cases) {
        SeedRandom(99);
        // Starting the minimum at hi and the maximum at lo means any out-of-range value pushes one
        // of them past its bound.
        double lowest = c.hi;
        double highest = c.lo;
        for (int i = 0; i < 2000; ++i) {
            double value = c.draw();
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        EXPECT_GE(lowest, c.lo) << c.what;
        EXPECT_LE(highest, c.hi) << c.what;
        // A draw moves the generator on; a call that draws nothing leaves it
        // at its first value.
        std::mt19937 reference(99);
        // If nothing was drawn, the next value equals the seed's first value; after 2000 draws it
        // is expected to differ.
        EXPECT_EQ(gRandom.Next() == ReferenceDraw(reference), !c.draws) << c.what;
    }
}

TEST(MersenneRandom, SmallRangesReachEveryValue)
{
    // 200 draws from a range of two; with seed 7 both 0 and 1 turn up.
    SeedRandom(7);
    bool seen[2] = {false, false};
    for (int i = 0; i < 200; ++i)
        seen[RandRange(0, 2)] = true;
    EXPECT_TRUE(seen[0]);
    EXPECT_TRUE(seen[1]);
}

TEST(MersenneRandom, TwoThreadsShareTheSequenceWithoutLosingDraws)
{
    constexpr int kDrawsPerThread = 100000;
    SeedRandom(12345);
    std::vector<uint32_t> first;
    std::vector<uint32_t> second;
    // The latch holds each thread until both have reserved their vectors, so the draws overlap
    // instead of running one after the other.
    std::latch start(2);
    auto drawInto = [&start](std::vector<uint32_t>& draws) {
        draws.reserve(kDrawsPerThread);
        start.arrive_and_wait();
        for (int i = 0; i < kDrawsPerThread; ++i)
            draws.push_back(gRandom.Next());
    };
    std::thread other(drawInto, std::ref(second));
    drawInto(first);
    other.join();

    std::vector<uint32_t> together = first;
    together.insert(together.end(), second.begin(), second.end());
    // The interleaving between threads is not fixed, so both lists are sorted before comparing; a
    // lost or repeated draw leaves them different.
    std::sort(together.begin(), together.end());
    std::mt19937 reference(12345);
    std::vector<uint32_t> expected;
    for (int i = 0; i < 2 * kDrawsPerThread; ++i)
        expected.push_back(ReferenceDraw(reference));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(together, expected);
}
