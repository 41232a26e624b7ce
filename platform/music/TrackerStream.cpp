/*
 * Wraps a libopenmpt module as an AudioStream. Open parses a whole file from memory, and each Read
 * renders 16-bit stereo at the mixer's rate. Positions convert between frames and libopenmpt's
 * seconds. Orders are sought by order and row, and amplification is mapped to the renderer's
 * master gain.
 */
#include "platform/music/TrackerStream.h"

#include "platform/AudioMixer.h"

#include <libopenmpt/libopenmpt.h>

#include <cmath>

namespace music {

namespace {

constexpr int kSampleRate = platform::AudioMixer::kSampleRate;
constexpr int kMaxAmplification = 100;

} // namespace

std::unique_ptr<TrackerStream> TrackerStream::Open(const std::vector<std::uint8_t>& file)
{
    // Logging and error reporting are silenced, so a file the renderer rejects just yields null.
    openmpt_module* module = openmpt_module_create_from_memory2(
        file.data(), file.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore, nullptr,
        nullptr, nullptr, nullptr);
    if (!module)
        return nullptr;
    return std::unique_ptr<TrackerStream>(new TrackerStream(module));
}

TrackerStream::TrackerStream(openmpt_module* module) : mModule(module)
{
    // A repeat count of 0 plays the song once, so Read ends after the last row.
    SetSelfLooping(false);
}

TrackerStream::~TrackerStream()
{
    openmpt_module_destroy(mModule);
}

platform::PcmFormat TrackerStream::Format() const
{
    return {2, 16, kSampleRate};
}

bool TrackerStream::SeekFrame(std::uint64_t frame)
{
    // Converts frames to seconds, e.g. at a rate of 48000, frame 24000 becomes 0.5 s. The
    // renderer's result is not checked.
    openmpt_module_set_position_seconds(mModule, double(frame) / kSampleRate);
    return true;
}

std::uint64_t TrackerStream::FramePosition() const
{
    // Seconds are a double, so the position is rounded to the nearest frame.
    return std::uint64_t(std::llround(openmpt_module_get_position_seconds(mModule) * kSampleRate));
}

std::uint64_t TrackerStream::FrameCount() const
{
    return std::uint64_t(std::llround(openmpt_module_get_duration_seconds(mModule) * kSampleRate));
}

bool TrackerStream::SetSelfLooping(bool looping)
{
    // -1 repeats forever and 0 plays once.
    openmpt_module_set_repeat_count(mModule, looping ? -1 : 0);
    return true;
}

bool TrackerStream::SeekOrder(int order, int row)
{
    // Only the order is range-checked; the row goes to the renderer unchecked.
    if (order < 0 || order >= OrderCount())
        return false;
    openmpt_module_set_position_order_row(mModule, order, row);
    return true;
}

int TrackerStream::OrderCount() const
{
    return openmpt_module_get_num_orders(mModule);
}

int TrackerStream::CurrentOrder() const
{
    return openmpt_module_get_current_order(mModule);
}

bool TrackerStream::SetAmplification(int amplification)
{
    if (amplification < 0 || amplification > kMaxAmplification)
        return false;
    mAmplification = amplification;
    // The ratio to kUnityAmplification is the linear gain, e.g. 50 gives 1.0, 100 gives 2.0 and 25
    // gives 0.5. It is converted to hundredths of a decibel, the renderer's millibel unit.
    const int millibel = platform::GainToHundredthsDb(double(amplification) / kUnityAmplification);
    return openmpt_module_set_render_param(mModule, OPENMPT_MODULE_RENDER_MASTERGAIN_MILLIBEL, millibel) != 0;
}

std::size_t TrackerStream::Read(std::int16_t* frames, std::size_t frameCount)
{
    // Returns the number of frames rendered, which is 0 once the song has ended. `frames` must
    // hold 2 × frameCount samples.
    return openmpt_module_read_interleaved_stereo(mModule, kSampleRate, frameCount, frames);
}

} // namespace music
