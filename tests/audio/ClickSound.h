#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/DSoundManager.h"
#include "platform/AudioMixer.h"
#include "resources/SoundTables.h"
#include "tests/platform/MusicFixtures.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// The framework's click as a few frames at a constant level, loaded
// into a sound manager over a mixer that the test renders by hand, so the
// test hears whether a click was played. The click's name leaves the sound
// table with it.
class ClickSound {
public:
    static constexpr std::int16_t kLevel = 1000;
    static constexpr SoundId kId = 7;
    static constexpr int kFrames = 16;

    ClickSound()
    {
        mFolder.WriteFile("click.wav", music_fixtures::AsString(music_fixtures::Wav(
                                           1, 44100, std::vector<std::int16_t>(kFrames, kLevel))));
        SoundTable().Set(kClickSound, kId);
    }
    ~ClickSound() { SoundTable().Take(kClickSound); }
    ClickSound(const ClickSound&) = delete;
    ClickSound& operator=(const ClickSound&) = delete;

    // A manager holding the click; the mixer, and so this object, must
    // outlive it.
    std::unique_ptr<DSoundManager> MakeManager()
    {
        auto manager = std::make_unique<DSoundManager>(&mMixer);
        manager->LoadSound(kId, (mFolder.Path() / "click").string());
        return manager;
    }

    // Renders the mix for longer than a click lasts: whether anything played.
    bool Heard()
    {
        std::vector<std::int16_t> frames(2 * 2 * kFrames);
        mMixer.Render(frames.data(), 2 * kFrames);
        return std::any_of(frames.begin(), frames.end(), [](std::int16_t sample) { return sample != 0; });
    }

private:
    platform::AudioMixer mMixer;
    TempFolder mFolder;
};

} // namespace testing_support
