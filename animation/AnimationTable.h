#pragma once

#include <map>
#include <mutex>
#include <string>

#include "animation/AnimationDefinition.h"

// Every script by name. The loading thread stores scripts while the main
// thread already looks names up, so one lock guards every search, insert and
// store. Entries are never removed while the program runs and never move: a
// definition reference obtained under the lock stays valid afterwards.
class AnimationTable {
public:
    // The entry under the name; a missing one is created with an empty name
    // and an empty body.
    AnimationDefinition& Lookup(const std::string& name);
    // Whether an entry exists under exactly this name; creates nothing.
    bool Contains(const std::string& name) const;
    // Finds or creates the entry under the definition's name and replaces its
    // whole content with the definition.
    void Store(AnimationDefinition definition);

private:
    mutable std::mutex mLock;
    std::map<std::string, AnimationDefinition> mEntries;
};

// The program's one table, freed at exit.
AnimationTable& GlobalAnimationTable();

// Lookup and Contains on the program's table.
AnimationDefinition& LookupAnimation(const std::string& name);
bool HasAnimation(const std::string& name);
