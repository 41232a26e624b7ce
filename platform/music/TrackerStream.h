#pragma once

#include "platform/AudioStream.h"

#include <cstdint>
#include <memory>
#include <vector>

struct openmpt_module;

namespace music {

// Tracker music (MOD, S3M, XM, IT and kin) rendered at the mixer's rate.
class TrackerStream : public platform::AudioStream {
public:
    // The amplification at which a module plays at its own level.
    static constexpr int kUnityAmplification = 50;

    // Null unless the file is a module the renderer understands.
    static std::unique_ptr<TrackerStream> Open(const std::vector<std::uint8_t>& file);
    ~TrackerStream() override;

    platform::PcmFormat Format() const override;
    bool SeekFrame(std::uint64_t frame) override;
    std::uint64_t FramePosition() const override;
    std::size_t Read(std::int16_t* frames, std::size_t frameCount) override;
    std::uint64_t FrameCount() const override;
    // A module loops to its own restart position, not to its start.
    bool SetSelfLooping(bool looping) override;

    // False for an order the module does not have.
    bool SeekOrder(int order, int row);
    int OrderCount() const;
    int CurrentOrder() const;
    // 0 (silent) to 100; kUnityAmplification plays at the module's level.
    bool SetAmplification(int amplification);
    int Amplification() const { return mAmplification; }

private:
    explicit TrackerStream(openmpt_module* module);

    openmpt_module* mModule;
    int mAmplification = kUnityAmplification;
};

} // namespace music
