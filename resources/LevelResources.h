#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "resources/ResourceKeySets.h"

class AssetCatalogue;

// The deferred ("dynamic") resources loaded for the current level. A
// level-intro thread swaps them while the main thread draws; an image dropped
// here leaves the table but lives on with whoever still holds it.
class LevelResources {
public:
    explicit LevelResources(AssetCatalogue& catalogue) : mCatalogue(catalogue) {}

    // Loads the wanted names that have a definition and are not loaded, then
    // unloads what the last level loaded and this one does not want. The same
    // non-empty key as the last finished call does nothing. The cancel flag
    // stops the loading (never the unloading) and leaves no level key, so the
    // next call does the work again.
    void Swap(const std::string& levelKey, const ResourceKeySets& wanted, const std::atomic<bool>& cancel);
    // Forgets what was loaded, once the catalogue has freed everything.
    void Forget();

private:
    using Loader = std::function<bool(const std::string&)>;
    using Unloader = std::function<void(const std::string&)>;

    static void SwapKeys(std::set<std::string>& loaded, const std::set<std::string>& wanted,
                         const std::atomic<bool>& cancel, const Loader& load, const Unloader& unload);
    bool LoadImage(const std::string& name);
    bool LoadSound(const std::string& name);
    bool LoadVoice(const std::string& name);
    void UnloadImage(const std::string& name);
    void UnloadSound(const std::string& name);
    void UnloadVoice(const std::string& name);

    AssetCatalogue& mCatalogue;
    std::mutex mLock;   // one swap at a time
    ResourceKeySets mLoaded;
    std::string mLoadedLevelKey;
};
