// Frames per second with N alpha-blended 32 x 32 sprites drawn through the
// drawing context into the 1280 x 720 draw buffer and presented, beside two
// anchors drawing the same scene in the same window size on the same display:
// SDL's own sprite test (testsprite2, drawing straight into the window) and our
// target-texture peer (SDL's renderer drawing into a 1280 x 720 target texture
// copied to the window each frame, as we do).
//
// All three run as separate programs in a real window, one after another,
// in rotating order, several times; each counts the frames it presented.
// The figures are the minimum and median frame rate per side and the ratio
// of the medians. Our side and the peer also give the processor time a
// frame takes over all their threads (the rasteriser's among them), which
// moves less than the frame rate when other programs load the machine.
// A window is needed: bench/run_sprites starts a virtual X display when
// there is none.
//
// Usage: bench_sprites [--seconds S] [--repeats R] [sprite counts, default 1000 5000]
//        bench_sprites --ours SPRITES SECONDS   (one run of our side)
#include "FrameRuns.h"
#include "ShortRun.h"
#include "SpriteScene.h"

#include "graphics/D3DInterface.h"
#include "graphics/FixedSizeRendererHost.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "platform/EventPump.h"
#include "platform/MallocSettings.h"
#include "platform/Video.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace frame_runs;
using namespace sprite_scene;

// Seconds a report of SDL's sprite test covers.
constexpr int kSdlReportSeconds = 5;

// --- our side ---

int RunOurSide(int count, double seconds)
{
    platform::ConfigureMalloc();  // as the application does first
    std::string error;
    if (!platform::StartVideo(platform::VideoMode::Automatic, &error)) {
        std::fprintf(stderr, "No video: %s\n", error.c_str());
        return 1;
    }
    platform::WindowOptions options;
    options.caption = "sprites";
    options.clientWidth = kWidth;
    options.clientHeight = kHeight;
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

    std::vector<Sprite> sprites = PlaceSprites(count);
    Image& drawBuffer = *renderer->GetDrawBuffer();
    platform::EventPump events;
    platform::WindowMessage message;
    auto drawFrame = [&] {
        MoveSprites(sprites);
        drawBuffer.Clear();
        {
            Graphics g(&drawBuffer);
            g.SetBatching(true, 0);
            for (const Sprite& s : sprites)
                g.DrawImage(sprite.get(), int(s.x), int(s.y));
        }
        const bool presented = renderer->PresentWithCursor();
        while (events.Poll(message)) {
        }
        return presented;
    };
    drawFrame();  // textures reach the driver before the clock starts
    CountFrames(drawFrame, seconds);
    sprite.reset();
    renderer.reset();
    return 0;
}

// --- the runs ---

// SDL's test prints the frames it presented in each five seconds; the mean of
// the reports that fall within the run.
RunResult RunSdlSpriteTest(const std::string& program, const std::string& spriteFile, int count, double seconds)
{
    const int reports = std::max(1, int(seconds) / kSdlReportSeconds);
    const std::string folder = program.substr(0, program.rfind('/'));
    const std::string command = "cd " + Quoted(folder) + " && timeout -s TERM " +
                                std::to_string(reports * kSdlReportSeconds + 2) +
                                " ./testsprite2 --geometry 1280x720 --position 0,0 --blend blend " +
                                std::to_string(count) + " " + Quoted(spriteFile);
    double sum = 0;
    int seen = 0;
    RunCommand(command, [&](const char* line) {
        double rate = 0;
        if (std::sscanf(line, "INFO: %lf frames per second", &rate) == 1) {
            if (seen < reports) {
                sum += rate;
                ++seen;
            }
        }
    });
    RunResult result;
    result.ok = seen > 0;
    result.framesPerSecond = seen > 0 ? sum / seen : 0;
    return result;
}

// The installed copy of SDL's sprite test, from its package's file list.
std::string FindSdlSpriteTest()
{
    std::string found;
    RunCommand("dpkg -L libsdl2-tests", [&](const char* line) {
        std::string path(line);
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
            path.pop_back();
        if (path.size() >= 12 && path.compare(path.size() - 12, 12, "/testsprite2") == 0)
            found = path;
    });
    return found;
}

std::string Ratio(const Side& ours, const Side& anchor)
{
    return RatioText(ours.MedianRate(), anchor.MedianRate());
}

struct Programs {
    std::string self;
    std::string peer;
    std::string sdlTest;
    std::string spriteFile;
};

// The summary line of one sprite count, and whether the sides that ran
// reported what the run needs: our side always, the peers outside a short
// run.
struct CountResult {
    std::string summary;
    bool reported = true;
};

// Runs every side `repeats` times, rotating which goes first.
CountResult MeasureCount(const Programs& programs, int count, double seconds, int repeats)
{
    Side sides[3] = {{"ours", {}, {}}, {"testsprite2", {}, {}}, {"target peer", {}, {}}};
    sides[1].missing = programs.sdlTest.empty();
    const std::string counted = " " + std::to_string(count) + " " + std::to_string(seconds);
    for (int repeat = 0; repeat < repeats; ++repeat) {
        for (int turn = 0; turn < 3; ++turn) {
            const int side = (repeat + turn) % 3;
            if (sides[side].missing)
                continue;
            RunResult result;
            if (side == 0)
                result = RunCountingProgram(Quoted(programs.self) + " --ours" + counted);
            else if (side == 1)
                result = RunSdlSpriteTest(programs.sdlTest, programs.spriteFile, count, seconds);
            else
                result = RunCountingProgram(Quoted(programs.peer) + counted);
            if (result.ok)
                sides[side].Add(result);
            else
                std::fprintf(stderr, "%s did not report a frame rate\n", sides[side].name);
        }
    }
    std::printf("%d sprites, frames per second over %d runs of %.0f s each:\n", count, repeats, seconds);
    for (const Side& side : sides)
        PrintSide(side);
    std::fflush(stdout);
    CountResult result;
    result.summary = "sprites: n=" + std::to_string(count) + " ratio_testsprite2=" + Ratio(sides[0], sides[1]) +
                     " ratio_target_peer=" + Ratio(sides[0], sides[2]);
    result.reported = !sides[0].rates.empty();
    for (const Side* peer : {&sides[1], &sides[2]})
        if (!peer->missing && peer->rates.empty() && PeerWithoutFigureFails(peer->name))
            result.reported = false;
    return result;
}

int RunBenchmark(int argc, char** argv)
{
    double seconds = 10;
    int repeats = 3;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc)
            repeats = std::atoi(argv[++i]);
        else
            counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty())
        counts = {1000, 5000};
    // The 5,000-sprite figure is the benchmark's last line.
    std::stable_partition(counts.begin(), counts.end(), [](int count) { return count != 5000; });
    seconds = std::max<double>(seconds, kSdlReportSeconds);
    repeats = std::max(repeats, 1);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "No display: run bench/run_sprites, which starts a virtual one.\n");
        return 1;
    }
    Programs programs;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    programs.self = self.string();
    programs.peer = (self.parent_path() / "sprite_target_peer").string();
    programs.sdlTest = FindSdlSpriteTest();
    if (programs.sdlTest.empty())
        std::printf("SDL's testsprite2 is not installed (package libsdl2-tests): no ratio to it\n");
    const std::filesystem::path spriteFile =
        std::filesystem::temp_directory_path() / ("bench_sprites_" + std::to_string(std::random_device{}()) + ".bmp");
    programs.spriteFile = spriteFile.string();
    if (std::system((Quoted(programs.peer) + " --write-sprite " + Quoted(programs.spriteFile)).c_str()) != 0) {
        std::fprintf(stderr, "The sprite image could not be written\n");
        return 1;
    }
    std::printf("display %s, load average before: %s\n", display, LoadAverage().c_str());
    std::fflush(stdout);
    std::vector<CountResult> results;
    for (const int count : counts)
        results.push_back(MeasureCount(programs, count, seconds, repeats));
    std::filesystem::remove(spriteFile);
    std::printf("load average after: %s\n", LoadAverage().c_str());
    bool reported = true;
    for (const CountResult& result : results) {
        std::printf("%s\n", result.summary.c_str());
        reported = reported && result.reported;
    }
    return reported ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--ours") == 0)
        return RunOurSide(std::atoi(argv[2]), std::atof(argv[3]));
    return RunBenchmark(argc, argv);
}
