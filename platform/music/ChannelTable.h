#pragma once

#include "platform/music/MusicChannel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace music {

// The loaded channels under checked handles: a slot index and a generation
// that changes each time the slot is reused, so a freed, stale or made-up
// handle finds nothing.
class ChannelTable {
public:
    // 0 when every slot is taken.
    DWORD Add(std::unique_ptr<MusicChannel> channel);
    MusicChannel* Find(DWORD handle) const;
    bool Remove(DWORD handle);
    // Handles given out before stay invalid afterwards.
    void Clear();
    void ForEach(const std::function<void(MusicChannel&)>& action) const;

private:
    struct Slot {
        std::unique_ptr<MusicChannel> channel;
        std::uint16_t generation = 0;
    };
    const Slot* FindSlot(DWORD handle) const;

    std::vector<Slot> mSlots;
};

} // namespace music
