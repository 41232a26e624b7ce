#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "audio/SoundLoader.h"
#include "tests/content/BuiltContent.h"

namespace {

using testing_support::BuiltContentFiles;

class ContentSoundsTest : public testing_support::BuiltContentTest {};

double PeakDecibels(const platform::SoundBuffer& sound)
{
    const platform::PcmView view = sound.View();
    int loudest = 0;
    for (size_t frame = 0; frame < view.frames; ++frame) {
        const platform::StereoFrame samples = view.At(frame);
        loudest = std::max({loudest, std::abs(samples.left), std::abs(samples.right)});
    }
    return 20 * std::log10(std::max(loudest, 1) / 32768.0);
}

// Effects are short and soft: none louder than -6 dBFS (the encoder may
// overshoot its input a little), none so quiet it cannot be heard, none
// that drags on.
TEST_F(ContentSoundsTest, EveryEffectDecodesShortAndAtItsLevel)
{
    const auto recipes = BuiltContentFiles("sounds/", ".ogg");
    ASSERT_FALSE(recipes.empty());
    for (const std::string& file : recipes) {
        const std::string name = file.substr(0, file.size() - 4);
        const auto sound = LoadSoundFile(name);
        ASSERT_NE(sound, nullptr) << name;
        EXPECT_EQ(sound->Format().sampleRate, 44100) << name;
        const double seconds = double(sound->FrameCount()) / sound->Format().sampleRate;
        EXPECT_GT(seconds, 0.01) << name;
        EXPECT_LT(seconds, 0.6) << name;
        const double peak = PeakDecibels(*sound);
        EXPECT_LE(peak, -5.5) << name;
        EXPECT_GE(peak, -24.0) << name;
    }
}

} // namespace
