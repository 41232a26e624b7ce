/*
 * Renders a parsed recipe into interleaved float samples. RenderSoundRecipe sizes the buffer to
 * the loop or to the latest tail of any note and its echoes. It then renders each note as a mono
 * voice through RenderNote (one or two oscillators, an optional swept filter, the envelope) and
 * mixes it in at its start frame with pan gains. Decaying echo copies are mixed in after it, and a
 * loop wraps what passes its end. The result is finally scaled to the peak level. Noise seeds come
 * from the note's index, so the output depends only on the recipe.
 */
#include "tools/soundsynth/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// -6 dB gives about 0.501 and 0 dB gives 1.
double DecibelsToGain(double decibels)
{
    return std::pow(10.0, decibels / 20);
}

// The step correction that takes the corners off a jump in a waveform, so
// square and saw waves do not fold their overtones back into audible noise.
double PolyBlep(double phase, double increment)
{
    // Within one increment after the wrap, t runs from 0 to 1 and the correction from -1 to 0;
    // within one increment before it, t runs from -1 to 0 and the correction from 0 to 1.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1;
    }
    if (phase > 1 - increment) {
        const double t = (phase - 1) / increment;
        return t * t + t + t + 1;
    }
    return 0;
}

class Oscillator {
public:
    // The "| 1" keeps the xorshift state nonzero, since a zero state would stay zero forever.
    Oscillator(Waveform wave, uint32_t seed) : mWave(wave), mNoiseState(seed | 1) {}

    // One sample at the given frequency, then the phase moves on.
    double Next(double frequency)
    {
        // increment is cycles per sample, capped at half a cycle so the two PolyBlep regions near
        // a jump do not overlap.
        const double increment = std::min(frequency / RenderedSound::kSampleRate, 0.5);
        const double value = ValueAt(mPhase, increment);
        mPhase += increment;
        // Keeps the phase in [0, 1), which the waveform formulas and PolyBlep assume.
        mPhase -= std::floor(mPhase);
        return value;
    }

private:
    double ValueAt(double phase, double increment)
    {
        switch (mWave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Triangle:
            // Phase 0 gives -1, 0.5 gives 1, and it falls back to -1 as the phase nears 1.
            return 1 - 4 * std::abs(phase - 0.5);
        case Waveform::Square: {
            // The square's second jump is at phase 0.5; shifting by half a cycle moves it to 0,
            // where PolyBlep corrects it (0.6 becomes 0.1).
            const double shifted = phase + 0.5 - std::floor(phase + 0.5);
            return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, increment) - PolyBlep(shifted, increment);
        }
        case Waveform::Saw:
            return 2 * phase - 1 - PolyBlep(phase, increment);
        case Waveform::Noise:
            return NextNoise();
        }
        return 0;
    }

    // A fixed generator, so every build of a sound is the same to the bit.
    double NextNoise()
    {
        mNoiseState ^= mNoiseState << 13;
        mNoiseState ^= mNoiseState >> 17;
        mNoiseState ^= mNoiseState << 5;
        // Divides the 32-bit state by 2^31 and subtracts 1, which maps it onto [-1, 1).
        return double(mNoiseState) / 2147483648.0 - 1;
    }

    Waveform mWave;
    double mPhase = 0;
    uint32_t mNoiseState;
};

// A state-variable filter; its cutoff may change every sample without
// clicks, which sweeps need.
class Filter {
public:
    // Damping is 1 / q, so the default 0.707 gives about 1.414; higher q means less damping and a
    // sharper peak.
    Filter(FilterKind kind, double resonance) : mKind(kind), mDamping(1 / resonance) {}

    double Next(double input, double cutoffHz)
    {
        // tan grows without bound as the cutoff nears half the sample rate, so the cutoff is held
        // at 45% of that rate.
        const double limited = std::min(cutoffHz, RenderedSound::kSampleRate * 0.45);
        const double g = std::tan(std::numbers::pi * limited / RenderedSound::kSampleRate);
        const double a1 = 1 / (1 + g * (g + mDamping));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = input - mState2;
        const double band = a1 * mState1 + a2 * v3;
        const double low = mState2 + a2 * mState1 + a3 * v3;
        // Each state is updated as twice the new output minus the old state.
        mState1 = 2 * band - mState1;
        mState2 = 2 * low - mState2;
        switch (mKind) {
        case FilterKind::LowPass:
            return low;
        case FilterKind::HighPass:
            // The high band is what remains of the input after the damped band and the low band
            // are removed.
            return input - mDamping * band - low;
        case FilterKind::BandPass:
            return band;
        case FilterKind::None:
            break;
        }
        return input;
    }

private:
    FilterKind mKind;
    double mDamping;
    double mState1 = 0;
    double mState2 = 0;
};

// The level before the release, at a time into the note.
double HeldLevel(const Envelope& envelope, double time)
{
    // A linear rise from 0 to 1; the parser keeps attack at least 0.001, so this never divides by
    // zero.
    if (time < envelope.attack)
        return time / envelope.attack;
    const double intoDecay = time - envelope.attack;
    // A quadratic fall from 1 to the sustain level: halfway through the decay with sustain 0.6,
    // left is 0.5 and the level is 0.6 + 0.4 * 0.25 = 0.7.
    if (envelope.decay > 0 && intoDecay < envelope.decay) {
        const double left = 1 - intoDecay / envelope.decay;
        return envelope.sustain + (1 - envelope.sustain) * left * left;
    }
    return envelope.sustain;
}

// The release falls from wherever the note was let go, reaching 0 exactly.
double EnvelopeLevel(const Envelope& envelope, double time, double heldSeconds)
{
    if (time < heldSeconds)
        return HeldLevel(envelope, time);
    // With a release of 0.15 s, 0.075 s after letting go gives left 0.5, so the level is a quarter
    // of the held level.
    const double left = 1 - (time - heldSeconds) / envelope.release;
    if (left <= 0)
        return 0;
    return HeldLevel(envelope, heldSeconds) * left * left;
}

// From start to end over the duration, evenly in ratio (as the ear hears pitch).
double Glide(double start, double end, double time, double duration)
{
    if (start == end)
        return start;
    // A zero duration jumps straight to the end value; after the duration, the value stays at the
    // end.
    const double progress = duration > 0 ? std::min(time / duration, 1.0) : 1.0;
    // Halfway from 440 to 220 gives 440 * 0.5^0.5, about 311 Hz, not 330.
    return start * std::pow(end / start, progress);
}

double FrequencyAt(const Instrument& instrument, double baseHz, double time)
{
    double frequency = Glide(baseHz, baseHz * instrument.bendRatio, time, instrument.bendSeconds);
    if (instrument.vibratoCents > 0)
        frequency *= std::pow(2.0, instrument.vibratoCents / 1200 * std::sin(kTwoPi * instrument.vibratoHz * time));
    return frequency;
}

// One note, mono, from its start to the end of its release.
std::vector<float> RenderNote(const Instrument& instrument, const NoteEvent& note, double heldSeconds, uint32_t seed)
{
    // The buffer covers the held time plus the release, since the envelope only reaches 0 at the
    // release's end.
    const double totalSeconds = heldSeconds + instrument.envelope.release;
    std::vector<float> samples(size_t(std::ceil(totalSeconds * RenderedSound::kSampleRate)));
    Oscillator main(instrument.wave, seed);
    // A different seed keeps the second voice's noise from repeating the first voice's.
    Oscillator detuned(instrument.wave, seed * 2654435761u);
    const double detuneRatio = std::pow(2.0, instrument.detuneCents / 1200);
    // The two voices are summed and halved, so detuning does not double the level.
    const double voiceGain = instrument.detuneCents != 0 ? 0.5 : 1.0;
    Filter filter(instrument.filter, instrument.resonance);
    const double gain = DecibelsToGain(instrument.gainDb) * note.velocity;
    const double baseHz = PitchToFrequency(note.pitch);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double time = double(i) / RenderedSound::kSampleRate;
        const double frequency = FrequencyAt(instrument, baseHz, time);
        double value = main.Next(frequency);
        if (instrument.detuneCents != 0)
            value = (value + detuned.Next(frequency * detuneRatio)) * voiceGain;
        if (instrument.filter != FilterKind::None)
            value = filter.Next(value, Glide(instrument.cutoffHz, instrument.cutoffEndHz, time, heldSeconds));
        samples[i] = float(value * gain * EnvelopeLevel(instrument.envelope, time, heldSeconds));
    }
    return samples;
}

size_t SecondsToFrames(double seconds)
{
    // Rounds to the nearest frame rather than truncating.
    return size_t(std::llround(seconds * RenderedSound::kSampleRate));
}

// Equal-power panning: a sound moved to one side keeps its loudness.
void PanGains(double pan, float gains[2])
{
    // Pan -1 gives angle 0 (left sqrt2, right 0), and pan 0 gives pi/4 (both 1), so a centred
    // sound keeps the gain of the default {1, 1}.
    const double angle = (pan + 1) * std::numbers::pi / 4;
    gains[0] = float(std::cos(angle) * std::numbers::sqrt2);
    gains[1] = float(std::sin(angle) * std::numbers::sqrt2);
}

// How many times a note comes back before its echo has faded below -40 dB.
int EchoRepeats(const Instrument& instrument)
{
    if (instrument.echoFeedback <= 0)
        return 0;
    // Feedback 0.35: ln 0.01 / ln 0.35 is about 4.39, rounded up to 5 repeats, the last at 0.35^5,
    // about 0.005.
    return int(std::ceil(std::log(0.01) / std::log(instrument.echoFeedback)));
}

size_t OneShotFrames(const SoundRecipe& recipe, double secondsPerBeat)
{
    // Starting at 1 means a one-shot buffer always has at least one frame.
    size_t frames = 1;
    for (const NoteEvent& note : recipe.notes) {
        const Instrument& instrument = recipe.instruments[size_t(note.instrument)];
        const double end = (note.beat + note.beats) * secondsPerBeat + instrument.envelope.release +
                           EchoRepeats(instrument) * instrument.echoSeconds;
        // The + 1 makes room for the frame at the end time itself.
        frames = std::max(frames, SecondsToFrames(end) + 1);
    }
    return frames;
}

// Adds a voice into the sound from a frame on; a loop wraps what passes its
// end round to its start, a one-shot sound cuts it.
void MixVoice(RenderedSound& sound, const std::vector<float>& voice, size_t start, const float gains[2], bool looped)
{
    const size_t frames = sound.Frames();
    for (size_t i = 0; i < voice.size(); ++i) {
        size_t frame = start + i;
        if (looped)
            frame %= frames;
        else if (frame >= frames)
            break;
        for (int channel = 0; channel < sound.channels; ++channel)
            sound.samples[frame * size_t(sound.channels) + size_t(channel)] += voice[i] * gains[channel];
    }
}

void ScaleToPeak(std::vector<float>& samples, double peakDb)
{
    float loudest = 0;
    for (float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    // A silent sound is left as is, since scaling would divide by zero.
    if (loudest == 0)
        return;
    // The loudest sample is set to exactly the peak level, so quiet recipes are raised as well as
    // loud ones lowered.
    const float scale = float(DecibelsToGain(peakDb) / loudest);
    for (float& sample : samples)
        sample *= scale;
}

} // namespace

RenderedSound RenderSoundRecipe(const SoundRecipe& recipe)
{
    // Tempo 112 gives about 0.536 s per beat; the default 60 gives 1 s, so beats equal seconds.
    const double secondsPerBeat = 60 / recipe.tempo;
    const bool looped = recipe.loopBeats > 0;
    const size_t frames = looped ? SecondsToFrames(recipe.loopBeats * secondsPerBeat) : OneShotFrames(recipe, secondsPerBeat);
    RenderedSound sound;
    sound.channels = recipe.channels;
    sound.samples.assign(frames * size_t(sound.channels), 0.0f);

    for (size_t index = 0; index < recipe.notes.size(); ++index) {
        const NoteEvent& note = recipe.notes[index];
        const Instrument& instrument = recipe.instruments[size_t(note.instrument)];
        const std::vector<float> voice =
            RenderNote(instrument, note, note.beats * secondsPerBeat, uint32_t(index + 1) * 0x9E3779B9u);
        float gains[2] = {1, 1};
        if (sound.channels == 2)
            PanGains(instrument.pan, gains);
        const size_t start = SecondsToFrames(note.beat * secondsPerBeat);
        MixVoice(sound, voice, start, gains, looped);
        // Each repeat multiplies the previous gains by the feedback, so 0.35 gives 0.35, 0.1225
        // and so on, per channel.
        float echoGains[2] = {gains[0], gains[1]};
        for (int repeat = 1; repeat <= EchoRepeats(instrument); ++repeat) {
            for (float& gain : echoGains)
                gain *= float(instrument.echoFeedback);
            // For a one-shot sound, OneShotFrames already counted these echo offsets, so echoes
            // are only cut when they pass the buffer's end.
            MixVoice(sound, voice, start + SecondsToFrames(repeat * instrument.echoSeconds), echoGains, looped);
        }
    }
    // Scaling comes after every voice and echo is mixed, so it sees the true loudest sample.
    ScaleToPeak(sound.samples, recipe.peakDb);
    return sound;
}
