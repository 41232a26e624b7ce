/*
 * Mixes buffer and stream voices into 16-bit stereo under one mutex that every Voice method and
 * Render share. Each Voice owns its VoiceState and holds a shared pointer to MixerShared, whose
 * list of raw state pointers Render walks. A Voice takes its state out of that list in its
 * destructor, so Render stops reaching it before it is freed. Render sums the playing voices as
 * floats, with linear interpolation at each voice's frequency ratio, then scales by the master
 * level and clamps to 16 bits. Play calls the start listener while the mutex is held.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// Frames decoded from a stream voice per refill.
constexpr std::size_t kStreamChunkFrames = 1024;

} // namespace

struct VoiceState {
    std::shared_ptr<const SoundBuffer> buffer;
    std::unique_ptr<AudioStream> stream;
    // Decoded stream frames; after a refill frame 0 repeats the last frame of
    // the previous chunk so that interpolation runs across the seam.
    std::vector<std::int16_t> chunk;
    // Frames of chunk that hold decoded data; 0 means nothing is held, and the next mix refills
    // from the stream.
    std::size_t chunkFrames = 0;
    // In source frames for a buffer voice, in chunk frames for a stream voice.
    double position = 0.0;
    // naturalFrequency is the source's sample rate and frequency is the rate the voice plays at. A
    // 22,050 Hz source mixed at 44,100 Hz steps 0.5 source frames per output frame.
    std::uint32_t naturalFrequency = AudioMixer::kSampleRate;
    std::uint32_t frequency = AudioMixer::kSampleRate;
    int volume = 0;
    int pan = 0;
    // Linear gains derived from volume and pan by UpdateGains, cached so that the mix loop never
    // calls pow for each frame.
    float leftGain = 1.0f;
    float rightGain = 1.0f;
    bool playing = false;
    bool looping = false;
    // The stream loops by itself; the voice need not start it again.
    bool streamLoopsItself = false;
};

// Owned jointly by the mixer and every voice, so a Voice that outlives its AudioMixer can still
// lock the mutex and unlist itself. Render reuses scratch for each pull instead of allocating a
// new buffer.
struct MixerShared {
    std::mutex mutex;
    std::vector<VoiceState*> voices;
    std::uint16_t masterLevel = AudioMixer::kFullMasterLevel;
    std::vector<float> scratch;
    std::function<void()> startListener;

    bool AnyPlaying() const
    {
        return std::any_of(voices.begin(), voices.end(), [](const VoiceState* voice) { return voice->playing; });
    }
};

// Computes 10^(h/2000): 0 gives 1 and -600 gives about 0.501. At or below kSilentVolume the gain
// is exactly 0.
double HundredthsDbToGain(int hundredths)
{
    if (hundredths <= kSilentVolume)
        return 0.0;
    return std::pow(10.0, hundredths / 2000.0);
}

// Inverse of HundredthsDbToGain, rounded and floored at kSilentVolume: a gain of 0.5 gives
// round(2000·log10 0.5) = -602.
int GainToHundredthsDb(double gain)
{
    if (gain <= 0.0)
        return kSilentVolume;
    const double level = std::round(2000.0 * std::log10(gain));
    return static_cast<int>(std::max(level, double(kSilentVolume)));
}

namespace {

// Pan lowers only the side away from it. A pan of +300 keeps the right at the volume's gain and
// multiplies the left by about 0.708.
void UpdateGains(VoiceState& voice)
{
    const double volume = HundredthsDbToGain(voice.volume);
    voice.leftGain = float(volume * (voice.pan > 0 ? HundredthsDbToGain(-voice.pan) : 1.0));
    voice.rightGain = float(volume * (voice.pan < 0 ? HundredthsDbToGain(voice.pan) : 1.0));
}

// Forgets the decoded frames, so the next mix refills from wherever the stream now stands; called
// after every seek or repositioning.
void DropStreamReadAhead(VoiceState& voice)
{
    voice.chunkFrames = 0;
    voice.position = 0.0;
}

PcmView ChunkView(const VoiceState& voice)
{
    return {reinterpret_cast<const std::uint8_t*>(voice.chunk.data()), voice.stream->Format(), voice.chunkFrames};
}

// Adds interpolated frames of `view` to `out` until `count` output frames are
// mixed or the position reaches `end`; returns the frames mixed. With
// `wrapNext`, the frame after the last is frame 0 (a looping sound).
std::size_t MixRun(const PcmView& view, double end, bool wrapNext, VoiceState& voice, float* out, std::size_t count)
{
    // Source frames advanced per output frame.
    const double step = double(voice.frequency) / AudioMixer::kSampleRate;
    std::size_t done = 0;
    while (done < count && voice.position < end) {
        const auto index = static_cast<std::size_t>(voice.position);
        const float fraction = float(voice.position - double(index));
        const StereoFrame a = view.At(index);
        // Past the last frame, the next one is frame 0 for a loop and otherwise the frame itself,
        // so the tail holds flat instead of reading beyond the view.
        const StereoFrame b = index + 1 < view.frames ? view.At(index + 1) : (wrapNext ? view.At(0) : a);
        out[2 * done] += voice.leftGain * (a.left + (b.left - a.left) * fraction);
        out[2 * done + 1] += voice.rightGain * (a.right + (b.right - a.right) * fraction);
        voice.position += step;
        ++done;
    }
    return done;
}

void MixBufferVoice(VoiceState& voice, float* out, std::size_t count)
{
    const PcmView view = voice.buffer->View();
    const double end = double(view.frames);
    std::size_t done = 0;
    while (done < count && voice.playing) {
        done += MixRun(view, end, voice.looping, voice, out + 2 * done, count - done);
        // A position short of the end means MixRun filled the request, and the loop condition then
        // ends the call.
        if (voice.position < end)
            continue;
        if (voice.looping && view.frames > 0) {
            // fmod keeps the overshoot: with 1000 frames, a position of 1000.5 resumes at 0.5.
            voice.position = std::fmod(voice.position, end);
        } else {
            // A finished one-shot rewinds to 0, so a later Play starts it from the beginning.
            voice.playing = false;
            voice.position = 0.0;
        }
    }
}

// Decodes the next chunk, keeping the last frame already held. False at the
// end of the stream.
bool RefillStreamChunk(VoiceState& voice)
{
    const std::size_t channels = voice.stream->Format().channels;
    // One frame more than a chunk, to hold the kept seam frame.
    voice.chunk.resize((kStreamChunkFrames + 1) * channels);
    std::size_t kept = 0;
    if (voice.chunkFrames > 0) {
        std::copy_n(voice.chunk.begin() + (voice.chunkFrames - 1) * channels, channels, voice.chunk.begin());
        // The kept last frame becomes frame 0, so the position moves back by chunkFrames - 1. With
        // 1025 frames held and a position of 1024.3, it becomes 0.3.
        voice.position -= double(voice.chunkFrames - 1);
        kept = 1;
    }
    std::int16_t* free = voice.chunk.data() + kept * channels;
    std::size_t read = voice.stream->Read(free, kStreamChunkFrames);
    // An empty or undecodable stream ends here even when looping.
    if (read == 0 && voice.looping && !voice.streamLoopsItself && voice.stream->SeekFrame(0))
        read = voice.stream->Read(free, kStreamChunkFrames);
    // When nothing was read, only the kept frame remains, and false lets MixStreamVoice play it
    // out.
    voice.chunkFrames = kept + read;
    return read > 0;
}

void MixStreamVoice(VoiceState& voice, float* out, std::size_t count)
{
    std::size_t done = 0;
    while (done < count && voice.playing) {
        // Interpolation needs a following frame, so a full chunk is mixed only below its last
        // frame. That last frame waits to become frame 0 of the next chunk.
        const double interpolable = double(voice.chunkFrames) - 1.0;
        if (voice.chunkFrames < 2 || voice.position >= interpolable) {
            if (RefillStreamChunk(voice))
                continue;
            // The stream has ended: play out the last frames held, then stop.
            done += MixRun(ChunkView(voice), double(voice.chunkFrames), false, voice, out + 2 * done, count - done);
            // Each pass asks the stream again before playing out. Once past the held frames, the
            // voice stops and drops them, so a later Play refills from the stream's position.
            if (voice.position >= double(voice.chunkFrames)) {
                voice.playing = false;
                DropStreamReadAhead(voice);
            }
            continue;
        }
        done += MixRun(ChunkView(voice), interpolable, false, voice, out + 2 * done, count - done);
    }
}

std::int16_t ClampToSample(float value)
{
    // Rounds, then clamps to the 16-bit range, so an overloaded sum clips instead of wrapping.
    return static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
}

} // namespace

Voice::Voice(std::shared_ptr<MixerShared> shared, std::unique_ptr<VoiceState> state)
    : mShared(std::move(shared)), mState(std::move(state))
{
}

Voice::~Voice()
{
    // Unlisting under the mutex means a Render in progress has finished with this state before the
    // state is freed.
    std::lock_guard lock(mShared->mutex);
    std::erase(mShared->voices, mState.get());
}

void Voice::Play(bool looping)
{
    std::lock_guard lock(mShared->mutex);
    mState->looping = looping;
    // When the stream cannot loop by itself, RefillStreamChunk seeks it to frame 0 at its end
    // instead.
    if (mState->stream)
        mState->streamLoopsItself = mState->stream->SetSelfLooping(looping);
    // The listener fires only on a change from stopped to playing, so calling Play again on a
    // playing voice is not counted as a new start.
    const bool starting = !mState->playing;
    mState->playing = true;
    if (starting && mShared->startListener)
        mShared->startListener();
}

void Voice::Stop()
{
    std::lock_guard lock(mShared->mutex);
    mState->playing = false;
}

bool Voice::IsPlaying() const
{
    std::lock_guard lock(mShared->mutex);
    return mState->playing;
}

void Voice::SetPosition(std::uint64_t frame)
{
    std::lock_guard lock(mShared->mutex);
    if (mState->stream) {
        // Dropping the chunk makes the next mix decode from the new place.
        mState->stream->SeekFrame(frame);
        DropStreamReadAhead(*mState);
        return;
    }
    // Clamped to the frame count. A position at the end makes the next mix stop the voice, or wrap
    // it to 0 when it loops.
    mState->position = double(std::min<std::uint64_t>(frame, mState->buffer->FrameCount()));
}

std::uint64_t Voice::Position() const
{
    std::lock_guard lock(mShared->mutex);
    if (!mState->stream)
        return static_cast<std::uint64_t>(mState->position);
    // The stream has decoded ahead by the frames of the chunk not yet mixed.
    const auto decoded = double(mState->stream->FramePosition());
    // Example: a stream decoded to frame 5000, with 1025 frames held and a position of 300.6,
    // reports 5000 - (1025 - 300) = 4275.
    const double ahead = double(mState->chunkFrames) - std::floor(mState->position);
    return static_cast<std::uint64_t>(std::max(0.0, decoded - ahead));
}

bool Voice::SetVolume(int hundredthsDb)
{
    // Volume runs from kSilentVolume up to 0 (full gain); values outside that range are refused
    // before locking.
    if (hundredthsDb > 0 || hundredthsDb < kSilentVolume)
        return false;
    std::lock_guard lock(mShared->mutex);
    mState->volume = hundredthsDb;
    UpdateGains(*mState);
    return true;
}

int Voice::Volume() const
{
    std::lock_guard lock(mShared->mutex);
    return mState->volume;
}

bool Voice::SetPan(int hundredthsDb)
{
    // Accepted only within ±kFullPan; positive values lower the left side, negative ones the
    // right.
    if (hundredthsDb > kFullPan || hundredthsDb < -kFullPan)
        return false;
    std::lock_guard lock(mShared->mutex);
    mState->pan = hundredthsDb;
    UpdateGains(*mState);
    return true;
}

int Voice::Pan() const
{
    std::lock_guard lock(mShared->mutex);
    return mState->pan;
}

bool Voice::SetFrequency(std::uint32_t hertz)
{
    // 0 restores the source's own rate; any other value must lie between kMinVoiceFrequency and
    // kMaxVoiceFrequency.
    if (hertz != 0 && (hertz < kMinVoiceFrequency || hertz > kMaxVoiceFrequency))
        return false;
    std::lock_guard lock(mShared->mutex);
    mState->frequency = hertz == 0 ? mState->naturalFrequency : hertz;
    return true;
}

std::uint32_t Voice::Frequency() const
{
    std::lock_guard lock(mShared->mutex);
    return mState->frequency;
}

bool Voice::WithStream(const std::function<bool(AudioStream&)>& action)
{
    std::lock_guard lock(mShared->mutex);
    // The action runs under the mixer's mutex, so Render cannot read the stream meanwhile. The
    // mutex is not recursive, so the action must not call this voice's methods.
    return mState->stream && action(*mState->stream);
}

bool Voice::RepositionStream(const std::function<bool(AudioStream&)>& action)
{
    std::lock_guard lock(mShared->mutex);
    if (!mState->stream)
        return false;
    const bool done = action(*mState->stream);
    // The read-ahead is dropped whatever the action returns.
    DropStreamReadAhead(*mState);
    return done;
}

AudioMixer::AudioMixer() : mShared(std::make_shared<MixerShared>()) {}

AudioMixer::~AudioMixer() = default;

std::unique_ptr<Voice> AudioMixer::CreateVoice(std::shared_ptr<const SoundBuffer> buffer)
{
    if (!buffer)
        return nullptr;
    auto state = std::make_unique<VoiceState>();
    // A new voice plays at its buffer's own rate.
    state->naturalFrequency = state->frequency = std::uint32_t(buffer->Format().sampleRate);
    state->buffer = std::move(buffer);
    return AddVoice(std::move(state));
}

std::unique_ptr<Voice> AudioMixer::CreateStreamVoice(std::unique_ptr<AudioStream> stream)
{
    if (!stream)
        return nullptr;
    auto state = std::make_unique<VoiceState>();
    state->naturalFrequency = state->frequency = std::uint32_t(stream->Format().sampleRate);
    state->stream = std::move(stream);
    return AddVoice(std::move(state));
}

std::unique_ptr<Voice> AudioMixer::AddVoice(std::unique_ptr<VoiceState> state)
{
    std::lock_guard lock(mShared->mutex);
    // The state is listed before its Voice exists; only the Voice's destructor unlists it.
    mShared->voices.push_back(state.get());
    return std::unique_ptr<Voice>(new Voice(mShared, std::move(state)));
}

void AudioMixer::SetMasterLevel(std::uint16_t level)
{
    std::lock_guard lock(mShared->mutex);
    mShared->masterLevel = level;
}

std::uint16_t AudioMixer::MasterLevel() const
{
    std::lock_guard lock(mShared->mutex);
    return mShared->masterLevel;
}

bool AudioMixer::HasPlayingVoice() const
{
    std::lock_guard lock(mShared->mutex);
    return mShared->AnyPlaying();
}

void AudioMixer::SetStartListener(std::function<void()> listener)
{
    std::lock_guard lock(mShared->mutex);
    mShared->startListener = std::move(listener);
}

bool AudioMixer::Render(std::int16_t* frames, std::size_t frameCount, const std::atomic<bool>* hold)
{
    std::lock_guard lock(mShared->mutex);
    // An output may pull while nothing plays: answer with silence without mixing.
    if (!mShared->AnyPlaying() || (hold && *hold)) {
        // Silence is written without advancing any voice, so a held voice resumes at the same
        // frame later; false tells the caller nothing was mixed.
        std::fill_n(frames, frameCount * 2, std::int16_t(0));
        return false;
    }
    std::vector<float>& mix = mShared->scratch;
    mix.assign(frameCount * 2, 0.0f);
    // Every voice is summed in float before a single clamp, so only the total clips, not each
    // voice on its own.
    for (VoiceState* voice : mShared->voices) {
        if (!voice->playing)
            continue;
        if (voice->stream)
            MixStreamVoice(*voice, mix.data(), frameCount);
        else
            MixBufferVoice(*voice, mix.data(), frameCount);
    }
    // Linear scale of masterLevel over kFullMasterLevel; at the full level the sum passes
    // unscaled.
    const float master = float(mShared->masterLevel) / kFullMasterLevel;
    for (std::size_t i = 0; i < mix.size(); ++i)
        frames[i] = ClampToSample(mix[i] * master);
    return true;
}

} // namespace platform
