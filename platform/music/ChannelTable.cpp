/*
 * Keeps channels in a vector of slots and hands out 32-bit handles with the slot's generation in
 * the high 16 bits and its index plus one in the low 16 bits. Add reuses the first empty slot and
 * bumps its generation, and FindSlot checks both halves, so Find and Remove reject handles whose
 * slot was emptied or reused. Slots are never removed from the vector, so indices stay put.
 */
#include "platform/music/ChannelTable.h"

namespace music {

namespace {

// The largest slot count whose index plus one still fits in the handle's low 16 bits.
constexpr std::size_t kMaxSlots = 0xFFFF;

// The slot number is stored plus one, so no handle is 0.
DWORD MakeHandle(std::size_t index, std::uint16_t generation)
{
    // Index 2 with generation 5 gives handle 0x00050003.
    return (DWORD(generation) << 16) | DWORD(index + 1);
}

} // namespace

DWORD ChannelTable::Add(std::unique_ptr<MusicChannel> channel)
{
    std::size_t index = 0;
    // Linear search for the first empty slot, so freed slots are reused before the vector grows.
    while (index < mSlots.size() && mSlots[index].channel)
        ++index;
    if (index == mSlots.size()) {
        if (index == kMaxSlots)
            return 0;
        mSlots.emplace_back();
    }
    Slot& slot = mSlots[index];
    // The generation skips 0 on wrap-around (65535 becomes 1), so every handle given out carries a
    // nonzero generation.
    if (++slot.generation == 0)
        slot.generation = 1;
    slot.channel = std::move(channel);
    return MakeHandle(index, slot.generation);
}

const ChannelTable::Slot* ChannelTable::FindSlot(DWORD handle) const
{
    // Low 16 bits hold the index plus one; 0 or a value past the vector is rejected before any
    // indexing.
    const std::size_t stored = handle & 0xFFFF;
    if (stored == 0 || stored > mSlots.size())
        return nullptr;
    const Slot& slot = mSlots[stored - 1];
    if (!slot.channel || slot.generation != (handle >> 16))
        return nullptr;
    return &slot;
}

MusicChannel* ChannelTable::Find(DWORD handle) const
{
    const Slot* slot = FindSlot(handle);
    return slot ? slot->channel.get() : nullptr;
}

bool ChannelTable::Remove(DWORD handle)
{
    const Slot* slot = FindSlot(handle);
    if (!slot)
        return false;
    // The slot pointer is turned back into an index to reach the slot mutably; its generation
    // stays, and the next Add to it bumps it so the old handle never matches again.
    mSlots[std::size_t(slot - mSlots.data())].channel.reset();
    return true;
}

void ChannelTable::Clear()
{
    // Slots are emptied but kept with their generations, so later Adds give new generations and
    // old handles find nothing.
    for (Slot& slot : mSlots)
        slot.channel.reset();
}

void ChannelTable::ForEach(const std::function<void(MusicChannel&)>& action) const
{
    for (const Slot& slot : mSlots) {
        if (slot.channel)
            action(*slot.channel);
    }
}

} // namespace music
