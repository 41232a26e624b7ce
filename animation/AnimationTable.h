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
// name replaces what later lookups of that name give.
class AnimationTable {
public:
    // The entry under the name; a missing one is created with an empty name
    // and an empty body.
    ScriptRef Lookup(const std::string& name);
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

private:
    mutable std::mutex mLock;
    std::map<std::string, ScriptRef> mEntries;
    std::set<std::string> mDefinedNames;
};

// The program's one table, freed at exit.
AnimationTable& GlobalAnimationTable();

// Lookup, Contains and IsDefined on the program's table.
ScriptRef LookupAnimation(const std::string& name);
bool HasAnimation(const std::string& name);
bool IsAnimationDefined(const std::string& name);
