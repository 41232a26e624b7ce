#pragma once

#include "platform/AudioStream.h"
#include "platform/SoundBuffer.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

struct VoiceState;
struct MixerShared;

// Levels are in hundredths of a decibel, as the sound code above expects:
// volume 0 is full and -10000 silent; a negative pan attenuates the right
// channel by that much, a positive pan the left.
constexpr int kSilentVolume = -10000;
constexpr int kFullPan = 10000;
constexpr std::uint32_t kMinVoiceFrequency = 100;
constexpr std::uint32_t kMaxVoiceFrequency = 100000;

// Linear amplitude factor of a level in hundredths of a decibel.
double HundredthsDbToGain(int hundredths);
// The level of a linear factor, kSilentVolume for 0 and below.
int GainToHundredthsDb(double gain);

// One playing copy of a sound buffer or one decoded stream. Voices of one
// buffer share its sample data. A voice may outlive its mixer; it is then
// silent.
class Voice {
public:
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Plays from the current position.
    void Play(bool looping);
    // Stops where it is; the position stays.
    void Stop();
    bool IsPlaying() const;

    // In frames of the source.
    void SetPosition(std::uint64_t frame);
    std::uint64_t Position() const;

    // Out-of-range values are refused and leave the setting as it was.
    bool SetVolume(int hundredthsDb);
    int Volume() const;
    bool SetPan(int hundredthsDb);
    int Pan() const;
    // Playback rate in hertz; 0 returns to the source's own rate.
    bool SetFrequency(std::uint32_t hertz);
    std::uint32_t Frequency() const;

    // Run an action on a stream voice's stream while the mixer is held; false
    // for a buffer voice or when the action fails. After an action that moves
    // the stream (a seek) the frames decoded ahead are dropped.
    bool WithStream(const std::function<bool(AudioStream&)>& action);
    bool RepositionStream(const std::function<bool(AudioStream&)>& action);

private:
    friend class AudioMixer;
    Voice(std::shared_ptr<MixerShared> shared, std::unique_ptr<VoiceState> state);

    std::shared_ptr<MixerShared> mShared;
    std::unique_ptr<VoiceState> mState;
};

// Mixes every playing voice into 44,100 Hz 16-bit stereo. Thread-safe: the
// output thread renders while other threads create and steer voices. Also
// renders offline, so tests hear exactly what a player would.
class AudioMixer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr std::uint16_t kFullMasterLevel = 0xFFFF;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Null for a null buffer or stream. A new voice is stopped at frame 0,
    // at full volume, centred, at its source's rate.
    std::unique_ptr<Voice> CreateVoice(std::shared_ptr<const SoundBuffer> buffer);
    std::unique_ptr<Voice> CreateStreamVoice(std::unique_ptr<AudioStream> stream);

    // The program's own master level (0..65535), applied after mixing; the
    // desktop's volume is never touched.
    void SetMasterLevel(std::uint16_t level);
    std::uint16_t MasterLevel() const;

    // Writes frameCount interleaved stereo frames and advances every voice;
    // false when no voice played (the frames are silence). While `hold` is
    // set, as seen with the mixer held, every voice holds still and the
    // frames are silence: a start listener may set it for the voice it hears
    // of, which is then not begun by this render.
    bool Render(std::int16_t* frames, std::size_t frameCount, const std::atomic<bool>* hold = nullptr);
    bool HasPlayingVoice() const;
    // Called whenever a stopped voice starts, on the thread that starts it and
    // with the mixer held, so it must not call the mixer: an output that has
    // stopped pulling wakes on it.
    void SetStartListener(std::function<void()> listener);

private:
    std::unique_ptr<Voice> AddVoice(std::unique_ptr<VoiceState> state);

    std::shared_ptr<MixerShared> mShared;
};

} // namespace platform
