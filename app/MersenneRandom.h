#pragma once

#include <cstdint>
#include <mutex>
#include <random>

// The program's one random generator: MT19937 whose results are the low 31
// bits of the standard output. Every call takes an internal lock, so threads
// may share one generator; a single thread sees the plain MT19937 sequence.
class MersenneRandom {
public:
    static constexpr uint32_t kDefaultSeed = 4357;

    MersenneRandom() { SetSeed(kDefaultSeed); }

    // A seed of 0 stands for the default seed.
    void SetSeed(uint32_t seed);
    // 0 to 2^31 - 1.
    uint32_t Next();
    // 0 to n - 1; n must not be 0.
    uint32_t Next(uint32_t n);
    // From 0 to x inclusive (x itself when the draw is the largest value).
    float NextFloat(float x);

private:
    std::mutex mLock;
    std::mt19937 mEngine;
};

extern MersenneRandom gRandom;

void SeedRandom(uint32_t seed);

// Draws from gRandom.
int Rand(unsigned int n);                   // 0 to n - 1; 0 without a draw for n = 0
float RandFloat(float x);                   // 0 to x inclusive, also for x < 0
double RandDouble(double x);                // RandFloat of x in float precision
int RandRange(int lo, int hi);              // lo to hi - 1; lo without a draw when hi <= lo
float RandRangeFloat(float lo, float hi);   // lo to hi inclusive
