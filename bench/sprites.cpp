// Frames per second with N alpha-blended 32 x 32 sprites drawn through the
// drawing context into the 1280 x 720 draw buffer and presented, beside SDL's
// own sprite test run the same way on the same machine (off-screen driver,
// same window size, sprite count and duration).
//
// Usage: bench_sprites [seconds per run, default 10] [sprite counts, default 1000 5000]
#include "graphics/D3DInterface.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "graphics/FixedSizeRendererHost.h"
#include "platform/Video.h"
#include "platform/Window.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSpriteSize = 32;

// A disc with a soft edge: opaque inside, transparent in the corners.
std::vector<uint32_t> SpritePixels()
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

// Bounces the sprites off the edges, as SDL's test moves its own.
void MoveSprites(std::vector<Sprite>& sprites)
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

std::vector<Sprite> PlaceSprites(int count)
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

double OurFramesPerSecond(D3DInterface& renderer, Image& sprite, int count, double seconds)
{
    std::vector<Sprite> sprites = PlaceSprites(count);
    Image& drawBuffer = *renderer.GetDrawBuffer();
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    double elapsed = 0;
    do {
        MoveSprites(sprites);
        drawBuffer.Clear();
        {
            Graphics g(&drawBuffer);
            g.SetBatching(true, 0);
            for (const Sprite& s : sprites)
                g.DrawImage(&sprite, int(s.x), int(s.y));
        }
        renderer.PresentWithCursor();
        ++frames;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < seconds);
    return frames / elapsed;
}

// The installed copy of SDL's sprite test, from its package's file list.
std::string FindSpriteTest()
{
    FILE* list = popen("dpkg -L libsdl2-tests 2>/dev/null", "r");
    if (!list)
        return {};
    std::string found;
    char line[4096];
    while (std::fgets(line, sizeof line, list)) {
        std::string path(line);
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
            path.pop_back();
        if (path.size() >= 12 && path.compare(path.size() - 12, 12, "/testsprite2") == 0)
            found = path;
    }
    pclose(list);
    return found;
}

// SDL's test prints its rate every five seconds; the mean of what it printed
// in the run, or 0 when it printed nothing.
double SdlFramesPerSecond(const std::string& program, int count, double seconds)
{
    const std::string folder = program.substr(0, program.rfind('/'));
    // It needs its icon.bmp beside it, so it runs from its own folder.
    const std::string command = "cd '" + folder + "' && SDL_VIDEODRIVER=offscreen timeout -s TERM " +
                                std::to_string(int(seconds) + 1) +
                                " ./testsprite2 --geometry 1280x720 --blend blend " + std::to_string(count) + " 2>&1";
    FILE* output = popen(command.c_str(), "r");
    if (!output)
        return 0;
    double sum = 0;
    int reports = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, output)) {
        double rate = 0;
        if (std::sscanf(line, "INFO: %lf frames per second", &rate) == 1) {
            sum += rate;
            ++reports;
        }
    }
    pclose(output);
    return reports > 0 ? sum / reports : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {1000, 5000};
    std::string error;
    if (!platform::StartVideo(platform::VideoMode::Headless, &error)) {
        std::fprintf(stderr, "No video: %s\n", error.c_str());
        return 1;
    }
    platform::WindowOptions options;
    options.caption = "sprites";
    options.clientWidth = kWidth;
    options.clientHeight = kHeight;
    options.visible = false;
    std::unique_ptr<platform::Window> window = platform::Window::Create(options, &error);
    if (!window) {
        std::fprintf(stderr, "No window: %s\n", error.c_str());
        return 1;
    }
    FixedSizeRendererHost host{kWidth, kHeight};
    auto renderer = std::make_unique<D3DInterface>(&host);
    if (renderer->Init(window.get(), true, false) != D3DInterface::RESULT_OK) {
        std::fprintf(stderr, "The renderer did not start\n");
        return 1;
    }
    auto sprite = std::make_unique<Image>(*renderer);
    const std::vector<uint32_t> pixels = SpritePixels();
    sprite->SetBits(pixels.data(), kSpriteSize, kSpriteSize, true);

    const std::string sdlTest = FindSpriteTest();
    if (sdlTest.empty())
        std::printf("SDL's testsprite2 is not installed (package libsdl2-tests): our figures only\n");
    std::printf("%8s %14s %14s %8s\n", "sprites", "ours (fps)", "testsprite2", "ratio");
    for (const int count : counts) {
        const double ours = OurFramesPerSecond(*renderer, *sprite, count, seconds);
        const double theirs = sdlTest.empty() ? 0 : SdlFramesPerSecond(sdlTest, count, seconds);
        if (theirs > 0)
            std::printf("%8d %14.1f %14.1f %7.2fx\n", count, ours, theirs, ours / theirs);
        else
            std::printf("%8d %14.1f %14s %8s\n", count, ours, "-", "-");
        std::fflush(stdout);
    }
    sprite.reset();
    renderer.reset();
    return 0;
}
