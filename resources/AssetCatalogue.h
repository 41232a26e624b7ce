#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "resources/AssetIdSequence.h"
#include "resources/LevelResources.h"
#include "resources/NameTable.h"
#include "resources/ResourceKeySets.h"

class D3DInterface;
class Image;
class PackedPixels;
class MusicInterface;
class SoundManager;

// What the catalogue needs of the application. A null pointer makes that kind
// of asset load as failed (a null image, id -1).
struct AssetServices {
    D3DInterface* mRenderer = nullptr;
    SoundManager* mSoundManager = nullptr;
    MusicInterface* mMusic = nullptr;
    MusicInterface* mVoiceChannel = nullptr;
    // Once per item that the loading pass loads, on the loading thread.
    std::function<void()> mStepLoadingProgress;
};

// How to load one image of "assets.xml"; kept for images loaded on demand.
struct ImageDefinition {
    std::string mFilePath;   // without extension: the image loader tries them
    std::string mName;
    int mCols = 1;
    int mRows = 1;
    int mFlags = 0;          // ImageFlags
    bool mPremultiply = true;
};

// A sound or voice clip loaded on demand, always into the id it was given
// when "assets.xml" was read.
struct SoundDefinition {
    std::string mFilePath;
    int mId = -1;
};

// Names that something asked for and the content never defined.
struct UndefinedAssetNames {
    std::vector<std::string> mImages;
    std::vector<std::string> mSounds;
    std::vector<std::string> mVoices;
    std::vector<std::string> mSongs;
};

// The images, sounds, voice clips and songs of "assets.xml": fills the global
// tables (ImageTable, SoundTable, VoiceTable, MusicTable), keeps the
// definitions of deferred level resources and the aliases, and frees it all.
// An asset whose file is missing or damaged is logged once, naming the file.
// The application keeps one for its whole run and lets it go before the
// renderer and the audio it was given.
class AssetCatalogue {
public:
    explicit AssetCatalogue(const AssetServices& services);
    ~AssetCatalogue();
    AssetCatalogue(const AssetCatalogue&) = delete;
    AssetCatalogue& operator=(const AssetCatalogue&) = delete;

    // --- what the "assets.xml" reader stores; intro items are freed on entering the game ---
    // The image made of pixels decoded from the definition's file (null pixels store a failed entry).
    void StoreImage(const ImageDefinition& definition, std::unique_ptr<PackedPixels> pixels, bool intro);
    void LoadSound(const std::string& name, const std::string& filePath, bool intro);
    void LoadVoice(const std::string& name, const std::string& filePath);
    // Songs are the file + ".ogg".
    void LoadMusic(const std::string& name, const std::string& filePath);
    void DeferImage(const ImageDefinition& definition);
    void DeferSound(const std::string& name, const std::string& filePath);
    void DeferVoice(const std::string& name, const std::string& filePath);
    void AddImageAlias(const std::string& alias, const std::string& target);
    void AddSoundAlias(const std::string& alias, const std::string& target);
    // Stores every alias over its target's entry (null or 0 for a missing target).
    void ResolveAliases();
    void StepLoadingProgress();

    // --- loading one definition ---
    std::shared_ptr<Image> LoadImageFromDef(const ImageDefinition& definition);
    // The id, or -1 when the sound could not be loaded (logged with its name).
    int LoadSoundFromDef(const std::string& name, const SoundDefinition& definition);
    // The id, or -1 when neither the ".ogg" nor the ".wav" file loaded.
    int LoadVoiceFromDef(const std::string& name, const SoundDefinition& definition);
    void ReleaseSound(int id);
    void UnloadVoice(int id);
    const NameTable<ImageDefinition>& ImageDefinitions() const { return mImageDefinitions; }
    const NameTable<SoundDefinition>& SoundDefinitions() const { return mSoundDefinitions; }
    const NameTable<SoundDefinition>& VoiceDefinitions() const { return mVoiceDefinitions; }

    // --- for the rest of the program ---
    // The table's image; a missing or failed one is loaded from the file
    // (one cel, no flags, premultiplied) and stored first.
    std::shared_ptr<Image> GetOrLoadImage(const std::string& name, const std::string& filePath);
    // A random song whose name contains the text and that is not playing; -1 for none.
    int PickMusicByText(const std::string& text);
    // Adds the deferred images and sounds whose file contains the text.
    void CollectDeferredKeys(const std::string& text, ResourceKeySets& keys) const;
    void SwapLevelResources(const std::string& levelKey, const ResourceKeySets& wanted,
                            const std::atomic<bool>& cancel);
    void FreeIntroResources();
    void FreeAllResources();
    // For the content check: asked for, never defined, not deferred either.
    UndefinedAssetNames ListUndefinedNames() const;

private:
    void UnloadSong(int id);
    std::shared_ptr<Image> MakeImage(const ImageDefinition& definition, std::unique_ptr<PackedPixels> pixels);

    AssetServices mServices;
    NameTable<ImageDefinition> mImageDefinitions;
    NameTable<SoundDefinition> mSoundDefinitions;
    NameTable<SoundDefinition> mVoiceDefinitions;
    NameTable<std::string> mImageAliases;
    NameTable<std::string> mSoundAliases;
    AssetIdSequence mSoundIds;
    AssetIdSequence mVoiceIds;
    AssetIdSequence mMusicIds;
    std::mutex mIntroLock;
    std::vector<std::string> mIntroImages;
    std::vector<std::string> mIntroSounds;
    LevelResources mLevelResources{*this};
};
