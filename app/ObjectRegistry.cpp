#include "app/ObjectRegistry.h"

#include "platform/NeverDestroyed.h"

#include <charconv>
#include <limits>

ObjectHandle ObjectHandle::FromValue(std::uint64_t value)
{
    return ObjectHandle(static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32));
}

std::string ObjectHandle::ToText() const
{
    return std::to_string(Value());
}

ObjectHandle ObjectHandle::FromText(const std::string& text)
{
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no sign, blank or prefix: only digits get this far.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return {};
    return FromValue(value);
}

ObjectHandle ObjectRegistry::AddEntry(void* object, const std::type_info& kind)
{
    std::uint32_t index = 0;
    if (!mFreeSlots.empty()) {
        index = mFreeSlots.back();
        mFreeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(mSlots.size());
        mSlots.emplace_back();
    }
    Slot& slot = mSlots[index];
    slot.mObject = object;
    slot.mKind = &kind;
    ++mLiveCount;
    return ObjectHandle(index, slot.mGeneration);
}

void ObjectRegistry::Remove(ObjectHandle handle)
{
    if (handle.IsNull() || handle.mIndex >= mSlots.size())
        return;
    Slot& slot = mSlots[handle.mIndex];
    if (slot.mGeneration != handle.mGeneration || slot.mObject == nullptr)
        return;
    slot.mObject = nullptr;
    slot.mKind = nullptr;
    --mLiveCount;
    // A slot whose generations are used up is retired rather than wrapped
    // round to a generation an old handle may still carry.
    if (slot.mGeneration == std::numeric_limits<std::uint32_t>::max())
        return;
    ++slot.mGeneration;
    mFreeSlots.push_back(handle.mIndex);
}

void* ObjectRegistry::FindEntry(ObjectHandle handle, const std::type_info& kind) const
{
    if (handle.IsNull() || handle.mIndex >= mSlots.size())
        return nullptr;
    const Slot& slot = mSlots[handle.mIndex];
    if (slot.mGeneration != handle.mGeneration || slot.mObject == nullptr || *slot.mKind != kind)
        return nullptr;
    return slot.mObject;
}

ObjectRegistry& GlobalObjectRegistry()
{
    // Never destroyed: objects with static lifetime may leave it at exit.
    static platform::NeverDestroyed<ObjectRegistry> registry;
    return *registry;
}
