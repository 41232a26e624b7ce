#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

// A global name -> value catalogue, filled by the loading thread while other
// threads read it. A name looked up that is not there is added with an empty
// value, which is returned; the table remembers such names until a value is
// stored under them, so a content check can list what was never defined.
// Every lookup that finds no stored value is also kept in a record of
// misses, which only clearing empties, so a test that plays the game can ask
// afterwards whether anything it showed was missing.
template <typename Value>
class NameTable {
public:
    Value Lookup(const std::string& name)
    {
        {
            std::shared_lock reading(mLock);
            auto found = mEntries.find(name);
            if (found != mEntries.end() && mUndefinedNames.count(name) == 0)
                return found->second;
        }
        std::unique_lock writing(mLock);
        auto [entry, added] = mEntries.try_emplace(name);
        if (added)
            mUndefinedNames.insert(name);
        if (mUndefinedNames.count(name) != 0)
            mMissedNames.insert(name);
        return entry->second;
    }

    void Set(const std::string& name, const Value& value)
    {
        std::unique_lock writing(mLock);
        mEntries[name] = value;
        mUndefinedNames.erase(name);
    }

    bool Contains(const std::string& name) const
    {
        std::shared_lock reading(mLock);
        return mEntries.count(name) != 0;
    }

    // Whether a value was stored under the name; one that a lookup only
    // added is not.
    bool IsDefined(const std::string& name) const
    {
        std::shared_lock reading(mLock);
        return mEntries.count(name) != 0 && mUndefinedNames.count(name) == 0;
    }

    // The value under the name, without adding it when absent.
    std::optional<Value> Find(const std::string& name) const
    {
        std::shared_lock reading(mLock);
        auto found = mEntries.find(name);
        if (found == mEntries.end())
            return std::nullopt;
        return found->second;
    }

    // Removes the entry and hands back its value, if there was one.
    std::optional<Value> Take(const std::string& name)
    {
        std::unique_lock writing(mLock);
        mUndefinedNames.erase(name);
        auto found = mEntries.find(name);
        if (found == mEntries.end())
            return std::nullopt;
        Value value = found->second;
        mEntries.erase(found);
        return value;
    }

    // Empties the table and hands back what it held.
    std::map<std::string, Value> TakeAll()
    {
        std::unique_lock writing(mLock);
        mUndefinedNames.clear();
        return std::exchange(mEntries, {});
    }

    // A copy in name order, to walk without holding the lock.
    std::map<std::string, Value> Entries() const
    {
        std::shared_lock reading(mLock);
        return mEntries;
    }

    // Names added by a lookup that no value has been stored under since.
    std::vector<std::string> UndefinedNames() const
    {
        std::shared_lock reading(mLock);
        return {mUndefinedNames.begin(), mUndefinedNames.end()};
    }

    // Names looked up without a stored value since the record was cleared,
    // in name order; a value stored later does not take a name off.
    std::vector<std::string> MissedNames() const
    {
        std::shared_lock reading(mLock);
        return {mMissedNames.begin(), mMissedNames.end()};
    }

    void ClearMissedNames()
    {
        std::unique_lock writing(mLock);
        mMissedNames.clear();
    }

    std::size_t Size() const
    {
        std::shared_lock reading(mLock);
        return mEntries.size();
    }

private:
    mutable std::shared_mutex mLock;
    std::map<std::string, Value> mEntries;
    std::set<std::string> mUndefinedNames;
    std::set<std::string> mMissedNames;
};
