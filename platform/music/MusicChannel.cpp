/*
 * Wraps one stream voice on a mixer and translates the entry points' units: percent volume times a
 * global gain into hundredths of a dB, linear pan into the level lost on the far side, and byte
 * positions into stream frames by the stream's block alignment. Pause is a stop that remembers it
 * was paused, so State can tell paused from stopped. All stream access runs inside the voice's
 * WithStream and RepositionStream callbacks, and tracker-only work casts the stream to
 * TrackerStream there.
 */
#include "platform/music/MusicChannel.h"

#include "platform/music/TrackerStream.h"

namespace music {

namespace {

// A linear pan (-100 left .. 100 right) as the level the far side loses.
int PanToHundredthsDb(int pan)
{
    // The sign tells the side and the size the loss: pan -50 gives the value of gain 0.5, pan 50
    // its negation, and pan 0 the value of gain 1.
    if (pan < 0)
        return platform::GainToHundredthsDb(1.0 + pan / 100.0);
    return -platform::GainToHundredthsDb(1.0 - pan / 100.0);
}

bool IsOrderPosition(QWORD position)
{
    // The order flag must be set and the high 32 bits must be all zero or all one; anything else
    // in the high half is taken as a byte position.
    const auto high = DWORD(position >> 32);
    return (position & BASS_MUSIC_ORDER_POSITION) != 0 && (high == 0 || high == 0xFFFFFFFF);
}

} // namespace

MusicChannel::MusicChannel(ChannelKind kind, std::unique_ptr<platform::Voice> voice, DWORD flags)
    : mKind(kind), mVoice(std::move(voice)), mFlags(flags)
{
    // The frame size is read once here; if the callback does not run, the default of 4 bytes
    // (16-bit stereo) stays.
    mVoice->WithStream([this](platform::AudioStream& stream) {
        mBytesPerFrame = DWORD(stream.Format().BlockAlign());
        return true;
    });
}

void MusicChannel::Play(bool restart)
{
    // Without restart the voice resumes where it stopped, which is what lets Play continue after
    // Pause.
    if (restart)
        SeekFrame(0);
    mPaused = false;
    // The loop flag is read at each Play, so SetFlags only takes effect the next time the channel
    // is played.
    mVoice->Play((mFlags & BASS_SAMPLE_LOOP) != 0);
}

void MusicChannel::Stop()
{
    mPaused = false;
    mVoice->Stop();
}

bool MusicChannel::Pause()
{
    // Only a playing voice can pause, so a second Pause in a row fails.
    if (!mVoice->IsPlaying())
        return false;
    mVoice->Stop();
    mPaused = true;
    return true;
}

DWORD MusicChannel::State() const
{
    if (mVoice->IsPlaying())
        return BASS_ACTIVE_PLAYING;
    return mPaused ? BASS_ACTIVE_PAUSED : BASS_ACTIVE_STOPPED;
}

bool MusicChannel::SetAttributes(int frequency, int volume, int pan)
{
    // Frequency 0 and the keep value pass; any other value must lie within the voice's supported
    // range.
    const bool frequencyValid = frequency == BASS_KEEP_FREQUENCY || frequency == 0 ||
                                (frequency >= int(platform::kMinVoiceFrequency) && frequency <= int(platform::kMaxVoiceFrequency));
    const bool volumeValid = volume == BASS_KEEP_VOLUME || (volume >= 0 && volume <= kMaxPercent);
    const bool panValid = pan == BASS_KEEP_PAN || (pan >= -kMaxPercent && pan <= kMaxPercent);
    if (!frequencyValid || !volumeValid || !panValid)
        return false;
    if (frequency != BASS_KEEP_FREQUENCY)
        mVoice->SetFrequency(DWORD(frequency));
    if (volume != BASS_KEEP_VOLUME) {
        mVolumePercent = volume;
        // The new percent is combined with the last global gain, which stays as it was.
        ApplyGain(mGlobalGain);
    }
    if (pan != BASS_KEEP_PAN) {
        mPan = pan;
        mVoice->SetPan(PanToHundredthsDb(pan));
    }
    return true;
}

void MusicChannel::ApplyGain(double globalGain)
{
    mGlobalGain = globalGain;
    // Global gain 0.5 with volume 80 gives a gain of 0.4 before conversion to hundredths of a dB.
    mVoice->SetVolume(platform::GainToHundredthsDb(globalGain * mVolumePercent / kMaxPercent));
}

bool MusicChannel::SetPosition(QWORD position)
{
    if (mKind == ChannelKind::Music && IsOrderPosition(position)) {
        // Order in the low 16 bits, row in the 15 bits above; order 3, row 10 is (10 << 16) | 3
        // together with the order flag.
        const int order = int(position & 0xFFFF);
        const int row = int((position >> 16) & 0x7FFF);
        return mVoice->RepositionStream([&](platform::AudioStream& stream) {
            auto* tracker = dynamic_cast<TrackerStream*>(&stream);
            return tracker && tracker->SeekOrder(order, row);
        });
    }
    // Byte positions round down to whole frames: byte 10 with 4-byte frames is frame 2.
    const QWORD frame = position / mBytesPerFrame;
    // Seeking exactly to the end is allowed; anything past it fails without touching the stream.
    if (frame > Length() / mBytesPerFrame)
        return false;
    return SeekFrame(frame);
}

QWORD MusicChannel::Position() const
{
    // The voice counts frames; multiplied back to bytes of 16-bit output.
    return mVoice->Position() * mBytesPerFrame;
}

QWORD MusicChannel::Length()
{
    QWORD frames = 0;
    mVoice->WithStream([&](platform::AudioStream& stream) {
        frames = stream.FrameCount();
        return true;
    });
    return frames * mBytesPerFrame;
}

bool MusicChannel::WithTracker(const std::function<bool(TrackerStream&)>& action)
{
    return mVoice->WithStream([&](platform::AudioStream& stream) {
        auto* tracker = dynamic_cast<TrackerStream*>(&stream);
        return tracker && action(*tracker);
    });
}

bool MusicChannel::SeekFrame(QWORD frame)
{
    return mVoice->RepositionStream([frame](platform::AudioStream& stream) { return stream.SeekFrame(frame); });
}

} // namespace music
