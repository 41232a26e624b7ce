#include "animation/AnimationTable.h"

#include <utility>

ScriptRef AnimationTable::Lookup(const std::string& name)
{
    std::lock_guard locked(mLock);
    ScriptRef& entry = mEntries[name];
    if (!entry)
        entry = std::make_shared<const AnimationDefinition>();
    return entry;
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
    auto script = std::make_shared<const AnimationDefinition>(std::move(definition));
    std::lock_guard locked(mLock);
    mDefinedNames.insert(script->mName);
    mEntries[script->mName] = std::move(script);
}

std::vector<std::string> AnimationTable::UndefinedNames() const
{
    std::lock_guard lock(mLock);
    std::vector<std::string> names;
    for (const auto& [name, script] : mEntries) {
        // The empty name stands for no script: every plain menu asks for it.
        if (!name.empty() && mDefinedNames.count(name) == 0)
            names.push_back(name);
    }
    return names;
}

AnimationTable& GlobalAnimationTable()
{
    static AnimationTable table;
    return table;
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
