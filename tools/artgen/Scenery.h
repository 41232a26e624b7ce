#pragma once

#include <cstdint>

#include "tools/artgen/Svg.h"

// Small things of the landscape, each standing with its foot on a ground
// point: trees, bushes, flowers, lamps, fences and the like.

// The same numbers every run for the same seed, so pictures do not change
// between builds.
class SceneRandom {
public:
    explicit SceneRandom(uint64_t seed) : mState(seed * 2654435761u + 1) {}
    static uint64_t SeedOf(const std::string& text);
    // 0 up to 1.
    double Next();
    double Range(double low, double high) { return low + (high - low) * Next(); }
    int Below(int n) { return int(Next() * n) % n; }

private:
    uint64_t mState;
};

enum class TreeKind { Oak, Pine, Birch, AppleTree, Willow, Blossom, Autumn };

void Tree(Svg& svg, Point ground, double size, TreeKind kind, SceneRandom& random);
void Bush(Svg& svg, Point ground, double size, SceneRandom& random, bool flowering);
void FlowerPatch(Svg& svg, Point centre, double radius, SceneRandom& random);
void GrassTuft(Svg& svg, Point ground, Colour colour);
void Rock(Svg& svg, Point ground, double size);
void LampPost(Svg& svg, Point ground);
void HayBale(Svg& svg, Point ground);
void Bench(Svg& svg, Point ground);
void FencePost(Svg& svg, Point ground);
// A fence rail from one post's top to the next.
void FenceRail(Svg& svg, Point a, Point b);
void FlagPole(Svg& svg, Point ground, Colour colour);
// A tent far away at the edge of the fair: striped, its pennant flying.
void DistantTent(Svg& svg, Point ground, double size, Colour colour);
void Barn(Svg& svg, Point ground, double size);
void Windmill(Svg& svg, Point ground, double size);
