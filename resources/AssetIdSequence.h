#pragma once

#include <map>
#include <mutex>
#include <string>

// Hands out sound, voice or song ids from 0 in the order names are first
// stored. A name stored again keeps its id, and a name looked up before it was
// stored takes none, so two names never share one id.
class AssetIdSequence {
public:
    int IdFor(const std::string& name);

private:
    std::mutex mLock;
    std::map<std::string, int> mIds;
};
