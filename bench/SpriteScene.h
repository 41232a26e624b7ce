#pragma once

// The scene every side of the sprite benchmark draws: N copies of one 32 x 32
// alpha-blended sprite bouncing in a 1280 x 720 window. Shared by our side and
// the peer so both draw the same pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace sprite_scene {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSpriteSize = 32;

// A disc with a soft edge: opaque inside, transparent in the corners. Pixels
// are 0xAARRGGBB, straight alpha.
inline std::vector<uint32_t> SpritePixels()
{
    std::vector<uint32_t> pixels;
    const float centre = (kSpriteSize - 1) / 2.0f;
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            const float distance = std::hypot(float(x) - centre, float(y) - centre);
            const float coverage = std::clamp(centre + 0.5f - distance, 0.0f, 1.0f);
            const uint32_t alpha = uint32_t(coverage * 255);
            pixels.push_back(alpha << 24 | uint32_t(x * 8) << 16 | uint32_t(y * 8) << 8 | 0xC0);
        }
    }
    return pixels;
}

struct Sprite {
    float x, y, dx, dy;
};

inline std::vector<Sprite> PlaceSprites(int count)
{
    std::mt19937 random(1);
    std::uniform_real_distribution<float> x(0, kWidth - kSpriteSize);
    std::uniform_real_distribution<float> y(0, kHeight - kSpriteSize);
    std::bernoulli_distribution forward;
    auto speed = [&] { return forward(random) ? 1.0f : -1.0f; };
    std::vector<Sprite> sprites;
    for (int i = 0; i < count; ++i)
        sprites.push_back(Sprite{x(random), y(random), speed(), speed()});
    return sprites;
}

// Bounces the sprites off the edges.
inline void MoveSprites(std::vector<Sprite>& sprites)
{
    for (Sprite& sprite : sprites) {
        sprite.x += sprite.dx;
        if (sprite.x < 0 || sprite.x >= kWidth - kSpriteSize) {
            sprite.dx = -sprite.dx;
            sprite.x += 2 * sprite.dx;
        }
        sprite.y += sprite.dy;
        if (sprite.y < 0 || sprite.y >= kHeight - kSpriteSize) {
            sprite.dy = -sprite.dy;
            sprite.y += 2 * sprite.dy;
        }
    }
}

} // namespace sprite_scene
