#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

// How scripts and data name live objects: never by address, always by a
// checked handle from the one registry of the program.
//
// A handle is a slot index and the generation the slot had when the object
// was added. Removing the object bumps the slot's generation, so every handle
// to it goes stale and finds nothing, even after the slot is reused. Each
// slot also records the kind the object was added as (the type given to
// Add), and a lookup names the kind it wants: a handle of one kind never
// finds an object of another, so the decimal text of a handle that a script
// hands back (see ObjectHandle::ToText) can be forged at most into some live
// object of the kind the reader asked for, never into memory or into an
// object of another kind.
//
// The registry, like the objects in it, belongs to the main thread.

class ObjectHandle {
public:
    constexpr ObjectHandle() = default;

    bool IsNull() const { return mGeneration == 0; }
    bool operator==(const ObjectHandle&) const = default;

    // The handle as one number, and as its decimal text: what scripts keep.
    std::uint64_t Value() const { return (static_cast<std::uint64_t>(mGeneration) << 32) | mIndex; }
    static ObjectHandle FromValue(std::uint64_t value);
    std::string ToText() const;
    // Only plain decimal digits that fit 64 bits read as a handle; any other
    // text is the null handle.
    static ObjectHandle FromText(const std::string& text);

private:
    friend class ObjectRegistry;
    constexpr ObjectHandle(std::uint32_t index, std::uint32_t generation) : mIndex(index), mGeneration(generation) {}

    std::uint32_t mIndex = 0;
    std::uint32_t mGeneration = 0;  // 0: the null handle
};

class ObjectRegistry {
public:
    // Adds the object as kind T; lookups must ask for exactly T.
    template <typename T>
    ObjectHandle Add(T* object)
    {
        return AddEntry(object, typeid(T));
    }
    // Makes every handle to the object stale. A stale or null handle is ignored.
    void Remove(ObjectHandle handle);
    // The live object of kind T under the handle; null when the handle is
    // null, stale, forged or of another kind.
    template <typename T>
    T* Find(ObjectHandle handle) const
    {
        return static_cast<T*>(FindEntry(handle, typeid(T)));
    }
    int LiveCount() const { return mLiveCount; }

private:
    struct Slot {
        void* mObject = nullptr;
        const std::type_info* mKind = nullptr;
        std::uint32_t mGeneration = 1;
    };

    ObjectHandle AddEntry(void* object, const std::type_info& kind);
    void* FindEntry(ObjectHandle handle, const std::type_info& kind) const;

    std::vector<Slot> mSlots;
    std::vector<std::uint32_t> mFreeSlots;
    int mLiveCount = 0;
};

// The program's one registry.
ObjectRegistry& GlobalObjectRegistry();

// A handle that knows the kind it names.
template <typename T>
class Handle {
public:
    Handle() = default;
    explicit Handle(ObjectHandle id) : mId(id) {}

    // The object while it lives; null once it is gone.
    T* Get() const { return GlobalObjectRegistry().Find<T>(mId); }
    ObjectHandle Id() const { return mId; }
    bool IsNull() const { return mId.IsNull(); }
    std::string ToText() const { return mId.ToText(); }
    static Handle FromText(const std::string& text) { return Handle(ObjectHandle::FromText(text)); }
    bool operator==(const Handle&) const = default;

private:
    ObjectHandle mId;
};

// An object's entry in the registry, held as a member of the object: added
// as kind T the first time a handle is asked for, removed when the object
// (and with it this member) is destroyed.
template <typename T>
class RegisteredObject {
public:
    explicit RegisteredObject(T* owner) : mOwner(owner) {}
    ~RegisteredObject() { Release(); }
    RegisteredObject(const RegisteredObject&) = delete;
    RegisteredObject& operator=(const RegisteredObject&) = delete;

    Handle<T> GetHandle()
    {
        if (mId.IsNull())
            mId = GlobalObjectRegistry().Add(mOwner);
        return Handle<T>(mId);
    }
    // Makes the handles stale now, before the owner is torn down further.
    void Release()
    {
        GlobalObjectRegistry().Remove(mId);
        mId = {};
    }

private:
    T* mOwner;
    ObjectHandle mId;
};
