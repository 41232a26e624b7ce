// The target-texture peer of the sprite benchmark: SDL's own renderer drawing
// the sprite scene into a 1280 x 720 target texture and copying that to the
// window each frame, as our renderer draws into its draw buffer and presents
// it. Batching is left at SDL's default (on).
//
// Usage:
//   sprite_target_peer SPRITES SECONDS     prints "frames F seconds T cpu C"
//   sprite_target_peer --write-sprite FILE writes the sprite as a 32-bit BMP
#include "../FrameRuns.h"
#include "../SpriteScene.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace sprite_scene;

SDL_Surface* SpriteSurface(std::vector<uint32_t>& pixels)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSpriteSize, kSpriteSize, 32, kSpriteSize * 4,
                                              SDL_PIXELFORMAT_ARGB8888);
}

int WriteSprite(const char* path)
{
    std::vector<uint32_t> pixels = SpritePixels();
    SDL_Surface* surface = SpriteSurface(pixels);
    const bool written = surface && SDL_SaveBMP(surface, path) == 0;
    SDL_FreeSurface(surface);
    if (!written)
        std::fprintf(stderr, "cannot write %s: %s\n", path, SDL_GetError());
    return written ? 0 : 1;
}

int Run(int count, double seconds)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("sprite target peer", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<uint32_t> pixels = SpritePixels();
    SDL_Surface* surface = SpriteSurface(pixels);
    SDL_Texture* sprite = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    if (!sprite || !target) {
        std::fprintf(stderr, "no texture: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);

    std::vector<Sprite> sprites = PlaceSprites(count);
    auto drawFrame = [&] {
        MoveSprites(sprites);
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        for (const Sprite& s : sprites) {
            const SDL_Rect where{int(s.x), int(s.y), kSpriteSize, kSpriteSize};
            SDL_RenderCopy(renderer, sprite, nullptr, &where);
        }
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        SDL_PumpEvents();
        return true;
    };
    drawFrame();  // textures reach the driver before the clock starts
    frame_runs::CountFrames(drawFrame, seconds);
    SDL_DestroyTexture(target);
    SDL_DestroyTexture(sprite);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-sprite") == 0)
        return WriteSprite(argv[2]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SPRITES SECONDS | --write-sprite FILE\n", argv[0]);
        return 2;
    }
    return Run(std::atoi(argv[1]), std::atof(argv[2]));
}
