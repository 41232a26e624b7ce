#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "animation/AnimationDefinition.h"

// A script as the table hands it out: shared, so a script that a later file
// replaces stays whole for every interpreter still walking it.
using ScriptRef = std::shared_ptr<const AnimationDefinition>;

// Every script by name. The loading thread stores scripts while the main
// thread already looks names up, so one lock guards every search, insert and
// store. Entries are never removed while the program runs; storing under a
// name replaces what later lookups of that name give. Every lookup of a name
// that no script was stored under is kept in a record of misses, which only
// clearing empties, for tests that play the game and then ask whether a
// script was missing.
class AnimationTable {
public:
    // The entry under the name; a missing one is created with an empty name
    // and an empty body.
    ScriptRef Lookup(const std::string& name);
    // The script stored under the name, or null; creates nothing.
    ScriptRef FindDefined(const std::string& name);
    // Whether an entry exists under exactly this name; creates nothing.
    bool Contains(const std::string& name) const;
    // Whether a script was stored under the name (an entry that a lookup
    // made is none).
    bool IsDefined(const std::string& name) const;
    // Makes the definition the entry under its name, replacing any earlier
    // one completely.
    void Store(AnimationDefinition definition);
    // Names looked up that no script was stored under, for the content check.
    std::vector<std::string> UndefinedNames() const;

    // Names looked up without a stored script since the record was
    // cleared, in name order.
    std::vector<std::string> MissedNames() const;
    void ClearMissedNames();

private:
    // Called with the lock held.
    void RecordIfMissed(const std::string& name);

    mutable std::mutex mLock;
    std::map<std::string, ScriptRef> mEntries;
    std::set<std::string> mDefinedNames;
    std::set<std::string> mMissedNames;
};

// The program's one table, freed at exit.
AnimationTable& GlobalAnimationTable();

// Lookup, Contains and IsDefined on the program's table.
ScriptRef LookupAnimation(const std::string& name);
bool HasAnimation(const std::string& name);
bool IsAnimationDefined(const std::string& name);
