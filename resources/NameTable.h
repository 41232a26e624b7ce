#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>

// A global name -> value catalogue, filled by the loading thread while other
// threads read it. A name looked up that is not there is added with an empty
// value, which is returned.
template <typename Value>
class NameTable {
public:
    Value Lookup(const std::string& name)
    {
        {
            std::shared_lock reading(mLock);
            auto found = mEntries.find(name);
            if (found != mEntries.end())
                return found->second;
        }
        std::unique_lock writing(mLock);
        return mEntries.try_emplace(name).first->second;
    }

    void Set(const std::string& name, const Value& value)
    {
        std::unique_lock writing(mLock);
        mEntries[name] = value;
    }

    bool Contains(const std::string& name) const
    {
        std::shared_lock reading(mLock);
        return mEntries.count(name) != 0;
    }

    // Empties the table; the values go with it.
    void Clear()
    {
        std::unique_lock writing(mLock);
        mEntries.clear();
    }

    std::size_t Size() const
    {
        std::shared_lock reading(mLock);
        return mEntries.size();
    }

private:
    mutable std::shared_mutex mLock;
    std::map<std::string, Value> mEntries;
};
