/*
 * Tests the sound recipe parser, the synthesizer that renders a recipe into interleaved float
 * samples at RenderedSound::kSampleRate, and the WAV writer, whose files are read back with the
 * program's own WAV reader. Parse and Render wrap the first two steps, and Loudest and
 * MeasuredFrequency measure the result. The tests cover parse errors and their lines, pitch and
 * pattern handling, and the rendered pitch, peak level, envelope, loops, echo, panning,
 * repeatability and WAV round trip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/WavReader.h"
#include "tests/support/TempFolder.h"
#include "tools/soundsynth/SoundRecipe.h"
#include "tools/soundsynth/SoundSynth.h"
#include "tools/soundsynth/WavWriter.h"

namespace {

SoundRecipe Parse(const std::string& text)
{
    SoundRecipe recipe;
    RecipeError error;
    // EXPECT rather than ASSERT, so a failed parse is reported and the recipe is still returned
    // for the caller's own checks.
    EXPECT_TRUE(ParseSoundRecipe(text, recipe, error)) << error.line << ": " << error.message;
    return recipe;
}

RenderedSound Render(const std::string& text)
{
    return RenderSoundRecipe(Parse(text));
}

float Loudest(const std::vector<float>& samples)
{
    float loudest = 0;
    for (float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    return loudest;
}

// The frequency of a steady mono tone, from its rising zero crossings.
double MeasuredFrequency(const std::vector<float>& samples, size_t from, size_t to)
{
    size_t first = 0, last = 0;
    int crossings = 0;
    // first and last are the first and last rising crossings, and crossings - 1 whole periods lie
    // between them. At a rate of R, 45 crossings spanning 0.1·R samples give 44 / 0.1 = 440 Hz.
    for (size_t i = from + 1; i < to; ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (crossings++ == 0)
                first = i;
            last = i;
        }
    return (crossings - 1) * double(RenderedSound::kSampleRate) / double(last - first);
}

const std::string kSine = "instrument tone\n  wave sine\nend\n";

TEST(SoundRecipeTest, ErrorsNameTheirLine)
{
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    const Case cases[] = {
        {"tempo fast\n", 1, "\"fast\" is not a number"},
        {"peak 3\n", 1, "outside -60 .. 0"},
        {"# sounds\nchannels 1.5\n", 2, "\"channels\" is 1 or 2"},
        {"channels 3\n", 1, "outside 1 .. 2"},
        {"note tone 0 A4 1\n", 1, "no instrument \"tone\""},
        {kSine + "note tone 0 H4 1\n", 4, "\"H4\" is not a pitch"},
        {kSine + "note tone 0 A4\n", 4, "a note is: instrument, beat, pitch, length"},
        {kSine + "end\n", 4, "\"end\" closes nothing"},
        {"instrument tone\n  wave organ\nend\n", 2, "sine, triangle, square, saw or noise"},
        {"instrument tone\n  envelope 0 0 1 0.1\nend\n", 2, "\"0\" is outside"},
        {"instrument tone\n  filter lowpass 800 at 200\nend\n", 2, "unknown filter setting \"at\""},
        {"instrument tone\n  shimmer 3\nend\n", 2, "unknown instrument setting \"shimmer\""},
        {"instrument tone\n  wave sine\n", 2, "\"tone\" has no \"end\""},
        {kSine + "instrument tone\nend\n", 4, "\"tone\" is defined twice"},
        {kSine + "play chorus 0\n", 4, "no pattern \"chorus\""},
        {kSine + "pattern riff\n  tone 0 A4 1\nend\nplay riff 0 0 on bell\n", 7, "no instrument \"bell\""},
        {kSine + "pattern riff\n  tone 0 A4 1\nend\nplay riff 0 0 tone\n", 7, "\"on\" an instrument"},
        {"instrument tone\n  echo 0.2 1\nend\n", 2, "\"1\" is outside 0 .. 0.9"},
        {kSine + "note tone 0 A4 1\ntempo 90\n", 5, "\"tempo\" must come before the notes"},
        {kSine, 3, "the recipe plays no notes"},
        {"instrument tone\n  pan -0.5\nend\nnote tone 0 A4 1\n", 4, "\"tone\" pans, but the sound has one channel"},
        {"loop 4\n" + kSine + "note tone 4 A4 1\n", 5, "a note starts after the loop's end"},
        {kSine + "note tone 0 A4 1/0\n", 4, "\"1/0\" is not a number"},
    };
    for (const Case& test : cases) {
        SoundRecipe recipe;
        RecipeError error;
        EXPECT_FALSE(ParseSoundRecipe(test.text, recipe, error)) << test.text;
        EXPECT_EQ(error.line, test.line) << test.text;
        EXPECT_NE(error.message.find(test.message), std::string::npos) << test.text << " gave: " << error.message;
    }
}

TEST(SoundRecipeTest, PitchesAreNotesOrFrequencies)
{
    struct Case {
        const char* pitch;
        double hz;
    };
    // A4 is 440 Hz and each octave doubles it; C-1 is the lowest octave shown. A value with hz is
    // taken as it stands, and - plays at 440 Hz.
    const Case cases[] = {{"A4", 440}, {"A5", 880}, {"C4", 261.626}, {"F#5", 739.989},
                          {"Bb3", 233.082}, {"C-1", 8.176}, {"1200hz", 1200}, {"-", 440}};
    for (const Case& test : cases) {
        const SoundRecipe recipe = Parse(kSine + "note tone 0 " + test.pitch + " 1\n");
        ASSERT_EQ(recipe.notes.size(), 1u);
        EXPECT_NEAR(PitchToFrequency(recipe.notes[0].pitch), test.hz, 0.01) << test.pitch;
    }
}

TEST(SoundRecipeTest, PatternsArePlacedAndTransposed)
{
    const SoundRecipe recipe = Parse(kSine +
                                     "pattern riff\n"
                                     "  tone 0 A4 1/2\n"
                                     "  tone 1/2 C5 1/2 0.5\n"
                                     "end\n"
                                     "play riff 4\n"
                                     "play riff 8 +12\n");
    ASSERT_EQ(recipe.notes.size(), 4u);
    // Pitches are semitone numbers where A4 is 69. The second riff note of the play at beat 4
    // lands at 4 + 1/2 = 4.5 with velocity 0.5. The play at beat 8 with +12 gives 69 + 12 = 81,
    // and C5 gives 72 + 12 = 84.
    EXPECT_DOUBLE_EQ(recipe.notes[1].beat, 4.5);
    EXPECT_DOUBLE_EQ(recipe.notes[1].velocity, 0.5);
    EXPECT_DOUBLE_EQ(recipe.notes[2].beat, 8);
    EXPECT_DOUBLE_EQ(recipe.notes[2].pitch, 81);
    EXPECT_DOUBLE_EQ(recipe.notes[3].pitch, 84);
}

TEST(SoundRecipeTest, APatternCanBePlayedOnAnotherInstrument)
{
    const SoundRecipe recipe = Parse(kSine +
                                     "instrument bell\nend\n"
                                     "pattern riff\n"
                                     "  tone 0 A4 1/2\n"
                                     "end\n"
                                     "play riff 0\n"
                                     "play riff 4 -12 on bell\n");
    ASSERT_EQ(recipe.notes.size(), 2u);
    // Instruments are numbered in definition order, tone 0 and bell 1; -12 takes A4 from 69 to 57.
    EXPECT_EQ(recipe.notes[0].instrument, 0);
    EXPECT_EQ(recipe.notes[1].instrument, 1);
    EXPECT_DOUBLE_EQ(recipe.notes[1].pitch, 57);
}

TEST(SoundSynthTest, ASineSoundsAtItsPitch)
{
    const RenderedSound sound = Render(kSine + "note tone 0 A4 1\n");
    // One channel is what a recipe without a channels line gives.
    ASSERT_EQ(sound.channels, 1);
    EXPECT_NEAR(MeasuredFrequency(sound.samples, 4410, 39690), 440.0, 1.0);
}

TEST(SoundSynthTest, TheLoudestSampleSitsAtThePeak)
{
    for (const int peak : {-6, -18}) {
        const RenderedSound sound = Render("peak " + std::to_string(peak) + "\n" + kSine +
                                           "note tone 0 A4 1/2\nnote tone 1/4 E5 1/2 0.3\n");
        // Peaks are in decibels: 10^(peak/20) gives about 0.501 for -6 and 0.126 for -18, even
        // with a second, quieter note overlapping.
        EXPECT_NEAR(Loudest(sound.samples), std::pow(10.0, peak / 20.0), 1e-4) << peak;
    }
}

TEST(SoundSynthTest, NotesRiseFromSilenceAndReturnToIt)
{
    for (const char* wave : {"square", "saw", "noise"}) {
        const RenderedSound sound = Render(std::string("instrument tone\n  wave ") + wave +
                                           "\n  envelope 0.01 0.1 0.5 0.05\n"
                                           "  filter lowpass 4000 to 300\nend\nnote tone 0 C4 1/2\n");
        ASSERT_GT(sound.samples.size(), size_t(RenderedSound::kSampleRate) / 2) << wave;
        // The first and last samples are near zero even for sharp and noise waves through a
        // sweeping low-pass filter, so the envelope starts from silence and releases to it.
        EXPECT_LT(std::abs(sound.samples.front()), 1e-3) << wave;
        EXPECT_LT(std::abs(sound.samples.back()), 1e-3) << wave;
        EXPECT_GT(Loudest(sound.samples), 0.4f) << wave;
    }
}

TEST(SoundSynthTest, ALoopIsItsLengthAndWhatRingsPastTheEndComesBackAtTheStart)
{
    // At 120 bpm 4 beats are 2 s; the note sounds from 1.75 s to 2.25 s and
    // then releases, so its last part wraps round to the loop's start.
    const std::string body = "tempo 120\n" + kSine + "note tone 7/2 A4 1\n";
    const RenderedSound looped = Render("loop 4\n" + body);
    const RenderedSound once = Render(body);
    const size_t length = 2 * RenderedSound::kSampleRate;
    // The loop renders exactly its length, while the unlooped sound runs past 2.25 s into the
    // release.
    ASSERT_EQ(looped.Frames(), length);
    ASSERT_GT(once.Frames(), length + RenderedSound::kSampleRate / 4);
    // Everything past 2 s in the unlooped sound reappears at the start of the loop, where nothing
    // else sounds, so the samples are equal.
    for (size_t i = 0; i < once.Frames() - length; ++i)
        ASSERT_FLOAT_EQ(looped.samples[i], once.samples[length + i]) << i;
    // The last 1000 samples before the loop's end are untouched by wrapping.
    for (size_t i = length - 1000; i < length; ++i)
        ASSERT_FLOAT_EQ(looped.samples[i], once.samples[i]) << i;
}

// A click echoed every 0.1 s at half its level: the repeats fall by half
// each time, until they are too faint to matter, and a loop wraps them.
TEST(SoundSynthTest, AnEchoRepeatsTheNoteSofterEachTime)
{
    const std::string click = "instrument click\n  wave sine\n  envelope 0.001 0.004 0 0.001\n  echo 0.1 0.5\nend\n";
    const auto levelNear = [](const RenderedSound& sound, double seconds) {
        const size_t centre = size_t(seconds * RenderedSound::kSampleRate);
        // The window runs 200 samples forward from the given time, and its loudest sample is the
        // level there.
        std::vector<float> window(sound.samples.begin() + long(centre), sound.samples.begin() + long(centre) + 200);
        return Loudest(window);
    };
    const RenderedSound once = Render(click + "note click 0 1000hz 1/100\n");
    const float first = levelNear(once, 0);
    ASSERT_GT(first, 0.4f);
    // The first repeat, at 0.1 s, is half the first level and the third, at 0.3 s, is 1/8 of it,
    // within 1% of the first.
    EXPECT_NEAR(levelNear(once, 0.1), first / 2, first * 0.01);
    EXPECT_NEAR(levelNear(once, 0.3), first / 8, first * 0.01);
    // Seven repeats take it below -40 dB; the sound ends with the last
    // (10 ms of note and 1 ms of release after 0.7 s).
    EXPECT_NEAR(levelNear(once, 0.7), first / 128, first * 0.002);
    EXPECT_NEAR(double(once.Frames()) / RenderedSound::kSampleRate, 0.711, 1e-4);

    // Round a quarter-second loop the repeat at 0.3 s comes back at 0.05 s.
    const RenderedSound looped = Render("loop 1/4\n" + click + "note click 0 1000hz 1/100\n");
    // 0.3 s taken round a 0.25 s loop comes back at 0.3 - 0.25 = 0.05 s.
    EXPECT_NEAR(levelNear(looped, 0.05), first / 8, first * 0.01);
}

TEST(SoundSynthTest, PanningMovesASoundToOneSide)
{
    const RenderedSound sound = Render("channels 2\ninstrument tone\n  pan -1\nend\nnote tone 0 A4 1/4\n");
    ASSERT_EQ(sound.channels, 2);
    float left = 0, right = 0;
    for (size_t frame = 0; frame < sound.Frames(); ++frame) {
        left = std::max(left, std::abs(sound.samples[frame * 2]));
        right = std::max(right, std::abs(sound.samples[frame * 2 + 1]));
    }
    EXPECT_GT(left, 0.4f);
    // Samples are interleaved left then right; a pan of -1 leaves the right channel silent to
    // within 1e-6.
    EXPECT_LT(right, 1e-6f);
}

TEST(SoundSynthTest, ARecipeAlwaysSoundsTheSame)
{
    const std::string recipe = "instrument air\n  wave noise\n  filter bandpass 2000 q 2\n  detune 10\nend\n"
                               "note air 0 - 1/4\nnote air 1/8 - 1/4\n";
    // Two renders of a noise wave with detune are equal sample for sample, so noise and detune do
    // not vary between runs.
    EXPECT_EQ(Render(recipe).samples, Render(recipe).samples);
}

TEST(WavWriterTest, TheProgramReadsBackWhatWasWritten)
{
    testing_support::TempFolder folder;
    for (const int channels : {1, 2}) {
        const RenderedSound sound = Render("channels " + std::to_string(channels) + "\n" + kSine +
                                           "note tone 0 A4 1/10\n");
        const std::string path = (folder.Path() / "tone.wav").string();
        ASSERT_TRUE(WriteWavFile(path, sound));
        const auto read = ReadWAVFile(path);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Format().channels, channels);
        EXPECT_EQ(read->Format().sampleRate, RenderedSound::kSampleRate);
        EXPECT_EQ(read->Format().bitsPerSample, 16);
        // The frame counts match, so the 16-bit file holds the whole sound.
        ASSERT_EQ(read->FrameCount(), sound.Frames());
        const platform::PcmView view = read->View();
        for (size_t frame = 0; frame < sound.Frames(); frame += 97) {
            const float expected = sound.samples[frame * size_t(channels)];
            // The first sample of every 97th frame, scaled by 32767, must match within 0.51, a
            // rounding step's worth, for both mono and stereo.
            EXPECT_NEAR(view.At(frame).left, expected * 32767.0f, 0.51f) << frame;
        }
    }
}

} // namespace
