// Cost of mixing 32 voices (the sound effects' channel limit), as a share of
// the real time the mixed audio lasts: the processor time a block takes over
// the block's duration, in percent.
#include "platform/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Thirty-two voices, the sound effects' channel limit, all playing in every rendered block.
constexpr int kVoices = 32;
constexpr std::size_t kBlockFrames = 1024;
// The real time one block lasts; the printed share divides each block's processor time by this.
constexpr double kBlockSeconds = double(kBlockFrames) / platform::AudioMixer::kSampleRate;

// One second of a sine tone at the given rate and channel count, as 16-bit samples: frames times
// channels samples of two bytes each.
std::shared_ptr<const platform::SoundBuffer> Tone(int rate, int channels)
{
    const std::size_t frames = std::size_t(rate);
    std::shared_ptr<platform::SoundBuffer> buffer = platform::SoundBuffer::Create({channels, 16, rate}, frames * channels * 2);
    std::vector<std::int16_t> samples(frames * channels);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(8000 * std::sin(double(i) * 0.05));
    std::memcpy(buffer->Bytes().data(), samples.data(), buffer->Bytes().size());
    return buffer;
}

void MixThirtyTwoVoices(benchmark::State& state)
{
    platform::AudioMixer mixer;
    const auto mono = Tone(22050, 1);
    // The voices alternate between a mono 22050 Hz tone and a stereo 44100 Hz one, so a block
    // mixes both channel counts and both rates.
    const auto stereo = Tone(44100, 2);
    std::vector<std::unique_ptr<platform::Voice>> voices;
    for (int i = 0; i < kVoices; ++i) {
        voices.push_back(mixer.CreateVoice(i % 2 ? mono : stereo));
        // Volumes cycle through 0, -300, -600, -900 and -1200.
        voices.back()->SetVolume(-300 * (i % 5));
        // Pans cycle through -1200 to +1200 in steps of 400.
        voices.back()->SetPan(400 * (i % 7) - 1200);
        // Each voice gets its own frequency, 20000 for the first up to 51000 for the last.
        voices.back()->SetFrequency(std::uint32_t(20000 + 1000 * i));
        voices.back()->Play(true);
    }
    // Interleaved stereo output: two samples per frame.
    std::vector<std::int16_t> out(kBlockFrames * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
    }
}

// Prints the table as usual, then each run's share of real time.
class ShareReporter : public benchmark::ConsoleReporter {
public:
    ShareReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Only plain iteration rows are turned into a share: aggregate rows, failed runs and
            // runs with no iterations (which would divide by zero) are skipped.
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            // The processor time per iteration, that is per block: a block lasting 0.02 s that
            // takes 0.0005 s prints 2.50%.
            const double seconds = run.cpu_accumulated_time / double(run.iterations);
            std::printf("mixer: voices=%d share_of_real_time=%.2f%%\n", kVoices, 100 * seconds / kBlockSeconds);
        }
    }
};

} // namespace

BENCHMARK(MixThirtyTwoVoices);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
