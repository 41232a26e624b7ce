// Cost of mixing 32 voices (the sound effects' channel limit), as a share of
// the real time the mixed audio lasts.
#include "platform/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kVoices = 32;
constexpr std::size_t kBlockFrames = 1024;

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
    const auto stereo = Tone(44100, 2);
    std::vector<std::unique_ptr<platform::Voice>> voices;
    for (int i = 0; i < kVoices; ++i) {
        voices.push_back(mixer.CreateVoice(i % 2 ? mono : stereo));
        voices.back()->SetVolume(-300 * (i % 5));
        voices.back()->SetPan(400 * (i % 7) - 1200);
        voices.back()->SetFrequency(std::uint32_t(20000 + 1000 * i));
        voices.back()->Play(true);
    }
    std::vector<std::int16_t> out(kBlockFrames * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of audio mixed per second of work: its inverse is the share of
    // real time the mixer takes.
    state.counters["realtime_share"] = benchmark::Counter(
        double(kBlockFrames) / platform::AudioMixer::kSampleRate, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(MixThirtyTwoVoices);
BENCHMARK_MAIN();
