#include "animation/AnimationTable.h"

#include <utility>

AnimationDefinition& AnimationTable::Lookup(const std::string& name)
{
    std::lock_guard locked(mLock);
    return mEntries[name];
}

bool AnimationTable::Contains(const std::string& name) const
{
    std::lock_guard locked(mLock);
    return mEntries.count(name) != 0;
}

void AnimationTable::Store(AnimationDefinition definition)
{
    std::lock_guard locked(mLock);
    AnimationDefinition& entry = mEntries[definition.mName];
    entry = std::move(definition);
}

AnimationTable& GlobalAnimationTable()
{
    static AnimationTable table;
    return table;
}

AnimationDefinition& LookupAnimation(const std::string& name)
{
    return GlobalAnimationTable().Lookup(name);
}

bool HasAnimation(const std::string& name)
{
    return GlobalAnimationTable().Contains(name);
}
