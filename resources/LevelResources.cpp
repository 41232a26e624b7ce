/*
 * Moves per-level images, sounds and voices between levels under one lock. Swap runs the same
 * difference for each kind: it loads the wanted names that are not loaded, then unloads what is no
 * longer wanted, and it records the level key only when not cancelled. Loading takes the
 * catalogue's definitions into the shared name tables. Unloading takes the entry out of its table,
 * and for sounds and voices it hands the id back to the catalogue.
 */
#include "resources/LevelResources.h"

#include "resources/AssetCatalogue.h"
#include "resources/ImageTable.h"
#include "resources/SoundTables.h"

void LevelResources::Swap(const std::string& levelKey, const ResourceKeySets& wanted, const std::atomic<bool>& cancel)
{
    std::lock_guard lock(mLock);
    // An empty key never matches, so it always runs the difference again.
    if (!levelKey.empty() && levelKey == mLoadedLevelKey)
        return;
    SwapKeys(mLoaded.mImageKeys, wanted.mImageKeys, cancel, [this](const std::string& name) { return LoadImage(name); },
             [this](const std::string& name) { UnloadImage(name); });
    SwapKeys(mLoaded.mSoundKeys, wanted.mSoundKeys, cancel, [this](const std::string& name) { return LoadSound(name); },
             [this](const std::string& name) { UnloadSound(name); });
    SwapKeys(mLoaded.mVoiceKeys, wanted.mVoiceKeys, cancel, [this](const std::string& name) { return LoadVoice(name); },
             [this](const std::string& name) { UnloadVoice(name); });
    mLoadedLevelKey = cancel ? std::string() : levelKey;
}

void LevelResources::Forget()
{
    std::lock_guard lock(mLock);
    mLoaded = {};
    mLoadedLevelKey.clear();
}

void LevelResources::SwapKeys(std::set<std::string>& loaded, const std::set<std::string>& wanted,
                              const std::atomic<bool>& cancel, const Loader& load, const Unloader& unload)
{
    // leftOver starts as everything loaded; each wanted name that is already loaded is struck off
    // it, and whatever remains is unloaded.
    std::set<std::string> leftOver = loaded;
    for (const std::string& name : wanted) {
        // Names not yet reached stay in leftOver. For example, with {a,b} loaded, {b} wanted and
        // the cancel flag already set, both a and b are unloaded.
        if (cancel)
            break;
        if (leftOver.erase(name) != 0)
            continue;
        // A failed load leaves the name out of loaded, so a later swap tries it again.
        if (load(name))
            loaded.insert(name);
    }
    for (const std::string& name : leftOver) {
        unload(name);
        loaded.erase(name);
    }
}

bool LevelResources::LoadImage(const std::string& name)
{
    std::optional<ImageDefinition> definition = mCatalogue.ImageDefinitions().Find(name);
    if (!definition)
        return false;
    // A lookup made before the level was loaded left a null entry; that must
    // not keep the image from loading.
    if (ImageTable().Find(name).value_or(nullptr))
        return false;
    ImageTable().Set(name, mCatalogue.LoadImageFromDef(*definition));
    return true;
}

bool LevelResources::LoadSound(const std::string& name)
{
    std::optional<SoundDefinition> definition = mCatalogue.SoundDefinitions().Find(name);
    if (!definition)
        return false;
    SoundTable().Set(name, mCatalogue.LoadSoundFromDef(name, *definition));
    return true;
}

bool LevelResources::LoadVoice(const std::string& name)
{
    std::optional<SoundDefinition> definition = mCatalogue.VoiceDefinitions().Find(name);
    if (!definition)
        return false;
    VoiceTable().Set(name, mCatalogue.LoadVoiceFromDef(name, *definition));
    return true;
}

void LevelResources::UnloadImage(const std::string& name)
{
    // Only the table's hold goes: a screen still drawing the image keeps it.
    ImageTable().Take(name);
}

void LevelResources::UnloadSound(const std::string& name)
{
    // When the table held no entry, -1 is passed on.
    mCatalogue.ReleaseSound(SoundTable().Take(name).value_or(-1));
}

void LevelResources::UnloadVoice(const std::string& name)
{
    // As with sounds, an absent entry passes -1 to the catalogue.
    mCatalogue.UnloadVoice(VoiceTable().Take(name).value_or(-1));
}
