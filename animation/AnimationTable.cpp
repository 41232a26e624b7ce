/*
 * Stores scripts by name behind one mutex and hands them out as shared, read-only references.
 * Lookup makes an empty placeholder for an unknown name, while FindDefined returns only stored
 * scripts; both record a name that has no stored script in the miss record, unless the name is
 * empty. The free functions at the end forward to the one program-wide table.
 */
#include "animation/AnimationTable.h"

#include "platform/NeverDestroyed.h"

#include <utility>

ScriptRef AnimationTable::Lookup(const std::string& name)
{
    std::lock_guard locked(mLock);
    RecordIfMissed(name);
    // operator[] inserts a null reference for a new name, which is then filled with an empty
    // definition. Afterwards Contains is true for that name while IsDefined stays false.
    ScriptRef& entry = mEntries[name];
    if (!entry)
        entry = std::make_shared<const AnimationDefinition>();
    return entry;
}

ScriptRef AnimationTable::FindDefined(const std::string& name)
{
    std::lock_guard locked(mLock);
    RecordIfMissed(name);
    // Checking the defined set first means the map's operator[] below only reaches an existing
    // entry, so nothing is created.
    if (mDefinedNames.count(name) == 0)
        return nullptr;
    return mEntries[name];
}

void AnimationTable::RecordIfMissed(const std::string& name)
{
    // The empty name stands for no script: every plain menu asks for it.
    if (!name.empty() && mDefinedNames.count(name) == 0)
        mMissedNames.insert(name);
}

bool AnimationTable::Contains(const std::string& name) const
{
    std::lock_guard locked(mLock);
    return mEntries.count(name) != 0;
}

bool AnimationTable::IsDefined(const std::string& name) const
{
    std::lock_guard locked(mLock);
    return mDefinedNames.count(name) != 0;
}

void AnimationTable::Store(AnimationDefinition definition)
{
    // The shared script is built before the lock is taken, keeping the move out of the locked
    // section.
    auto script = std::make_shared<const AnimationDefinition>(std::move(definition));
    std::lock_guard locked(mLock);
    mDefinedNames.insert(script->mName);
    // Replacing the map's reference leaves every holder of the old ScriptRef with the old script
    // intact.
    mEntries[script->mName] = std::move(script);
}

std::vector<std::string> AnimationTable::MissedNames() const
{
    std::lock_guard locked(mLock);
    return {mMissedNames.begin(), mMissedNames.end()};
}

void AnimationTable::ClearMissedNames()
{
    std::lock_guard locked(mLock);
    mMissedNames.clear();
}

AnimationTable& GlobalAnimationTable()
{
    static platform::NeverDestroyed<AnimationTable> table;
    return *table;
}

ScriptRef LookupAnimation(const std::string& name)
{
    return GlobalAnimationTable().Lookup(name);
}

bool HasAnimation(const std::string& name)
{
    return GlobalAnimationTable().Contains(name);
}

bool IsAnimationDefined(const std::string& name)
{
    return GlobalAnimationTable().IsDefined(name);
}
