#pragma once

#include "platform/AudioMixer.h"
#include "platform/music/MusicModuleApi.h"

#include <memory>

namespace music {

class TrackerStream;

enum class ChannelKind { Music, Stream };

// The full scale of the percentages the entry points take: volumes, pans
// and amplification.
constexpr int kMaxPercent = 100;

// One loaded song: a stream voice on the module's mixer with the settings
// the entry points speak of (percent volume, linear pan, byte positions).
class MusicChannel {
public:
    MusicChannel(ChannelKind kind, std::unique_ptr<platform::Voice> voice, DWORD flags);

    ChannelKind Kind() const { return mKind; }

    void Play(bool restart);
    void Stop();
    // False when the channel is not playing.
    bool Pause();
    DWORD State() const;
    void SetFlags(DWORD flags) { mFlags = flags; }

    // False for values outside their ranges; the "keep" values leave a
    // setting alone.
    bool SetAttributes(int frequency, int volume, int pan);
    DWORD Frequency() const { return mVoice->Frequency(); }
    DWORD VolumePercent() const { return DWORD(mVolumePercent); }
    int Pan() const { return mPan; }
    // Applies the channel's volume under a global factor (0..1).
    void ApplyGain(double globalGain);

    // Byte positions of the decoded 16-bit output; for music also the order
    // form (see BASS_MUSIC_ORDER_POSITION).
    bool SetPosition(QWORD position);
    QWORD Position() const;
    QWORD Length();

    // Runs an action on the channel's tracker music; false for a stream.
    bool WithTracker(const std::function<bool(TrackerStream&)>& action);

private:
    bool SeekFrame(QWORD frame);

    ChannelKind mKind;
    std::unique_ptr<platform::Voice> mVoice;
    DWORD mFlags;
    DWORD mBytesPerFrame = 4;
    int mVolumePercent = 100;
    int mPan = 0;
    double mGlobalGain = 1.0;
    bool mPaused = false;
};

} // namespace music
