/*
 * A new name takes the count of names before it.
 */
#include "resources/AssetIdSequence.h"

int AssetIdSequence::IdFor(const std::string& name)
{
    std::lock_guard lock(mLock);
    return mIds.try_emplace(name, int(mIds.size())).first->second;
}
