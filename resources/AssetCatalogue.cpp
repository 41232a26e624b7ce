/*
 * Fills and empties the global name tables of images, sounds, voice clips and songs, loading each
 * file through the given services and logging any that fails. Sound, voice and song ids come from
 * one sequence per kind, so a deferred definition and a later load of that name share one id.
 * Aliases are only recorded while reading and are copied over their targets' entries when
 * ResolveAliases runs, so that call must come after the targets are stored. The intro name lists
 * are shared between the storing calls and the freeing calls under mIntroLock.
 */
#include "resources/AssetCatalogue.h"

#include <map>
#include <set>

#include "app/MersenneRandom.h"
#include "app/StringUtils.h"
#include "audio/MusicInterface.h"
#include "audio/SoundManager.h"
#include "graphics/Image.h"
#include "graphics/ImageDecodeQueue.h"
#include "graphics/ImageFileLoader.h"
#include "graphics/PackedPixels.h"
#include "resources/ContentProblems.h"
#include "resources/PakClient.h"
#include "resources/ImageTable.h"
#include "resources/SoundTables.h"
#include "text/FontImageLoader.h"

namespace {

// The ids held in a table, each once, without the failed ones (-1).
std::set<int> LoadedIds(const std::map<std::string, int>& entries)
{
    // A set, so an id stored under several names comes out once: {"a": 3, "b": 3, "c": -1} gives
    // {3}.
    std::set<int> ids;
    for (const auto& [name, id] : entries)
        if (id >= 0)
            ids.insert(id);
    return ids;
}

// The table's undefined names that have no deferred definition either.
template <typename Value, typename Definition>
std::vector<std::string> WithoutDefinitions(const NameTable<Value>& table, const NameTable<Definition>& definitions)
{
    std::vector<std::string> names;
    for (const std::string& name : table.UndefinedNames())
        if (!definitions.Contains(name))
            names.push_back(name);
    return names;
}

std::vector<std::string> WithExtensions(const std::string& base, std::initializer_list<const char*> extensions)
{
    std::vector<std::string> names;
    // Each extension is appended to the base in order: "sfx/boom" with {".wav", ".ogg"} gives
    // "sfx/boom.wav" and "sfx/boom.ogg".
    for (const char* extension : extensions)
        names.push_back(base + extension);
    return names;
}

// An asset whose file did not load: the log tells the file that is there
// and could not be read, or the files the loader looked for.
void ReportUnloadedAsset(const char* kind, const std::string& name, const std::vector<std::string>& lookedFor)
{
    // An empty result from FindDataFile is taken to mean that none of the files exists, which
    // picks the "can't find" message over the "damaged" one.
    const std::string found = FindDataFile(lookedFor);
    ContentProblems().Report(
        found.empty()
            ? StrFormat("Can't find the %s \"%s\": there is no file %s", kind, name.c_str(),
                        ListInWords(lookedFor, "or").c_str())
            : StrFormat("Can't load the %s \"%s\": the file %s is damaged", kind, name.c_str(), found.c_str()));
}

} // namespace

AssetCatalogue::AssetCatalogue(const AssetServices& services) : mServices(services)
{
    // Glyph images are table images too: fonts naming one image share it.
    SetFontImageLoader([this](const std::string& name, const std::string& path) {
        return GetOrLoadImage(name, path).get();
    });
}

AssetCatalogue::~AssetCatalogue()
{
    // The loader lambda holds this, so it is cleared before anything else; otherwise a later font
    // load could call into a destroyed catalogue.
    SetFontImageLoader({});
    // The images need the renderer they were made on, which outlives this.
    FreeAllResources();
}

void AssetCatalogue::StoreImage(const ImageDefinition& definition, std::unique_ptr<PackedPixels> pixels, bool intro)
{
    // A null from MakeImage is stored too, leaving a failed entry under the name.
    ImageTable().Set(definition.mName, MakeImage(definition, std::move(pixels)));
    if (intro) {
        std::lock_guard lock(mIntroLock);
        mIntroImages.push_back(definition.mName);
    }
}

void AssetCatalogue::LoadSound(const std::string& name, const std::string& filePath, bool intro)
{
    // The id is taken from the sequence before loading, so a sound that fails still uses up its
    // id, and -1 is stored in its place.
    SoundTable().Set(name, LoadSoundFromDef(name, {filePath, mSoundIds.IdFor(name)}));
    if (intro) {
        std::lock_guard lock(mIntroLock);
        mIntroSounds.push_back(name);
    }
}

void AssetCatalogue::LoadVoice(const std::string& name, const std::string& filePath)
{
    VoiceTable().Set(name, LoadVoiceFromDef(name, {filePath, mVoiceIds.IdFor(name)}));
}

void AssetCatalogue::LoadMusic(const std::string& name, const std::string& filePath)
{
    const int id = mMusicIds.IdFor(name);
    // Without a music service no load is tried and nothing is logged; either way a failed song is
    // stored as -1.
    const bool loaded = mServices.mMusic && mServices.mMusic->LoadMusic(id, filePath + ".ogg");
    if (mServices.mMusic && !loaded)
        ReportUnloadedAsset("song", name, {filePath + ".ogg"});
    MusicTable().Set(name, loaded ? id : -1);
}

void AssetCatalogue::DeferImage(const ImageDefinition& definition)
{
    mImageDefinitions.Set(definition.mName, definition);
}

void AssetCatalogue::DeferSound(const std::string& name, const std::string& filePath)
{
    mSoundDefinitions.Set(name, {filePath, mSoundIds.IdFor(name)});
}

void AssetCatalogue::DeferVoice(const std::string& name, const std::string& filePath)
{
    mVoiceDefinitions.Set(name, {filePath, mVoiceIds.IdFor(name)});
}

void AssetCatalogue::AddImageAlias(const std::string& alias, const std::string& target)
{
    mImageAliases.Set(alias, target);
}

void AssetCatalogue::AddSoundAlias(const std::string& alias, const std::string& target)
{
    mSoundAliases.Set(alias, target);
}

void AssetCatalogue::ResolveAliases()
{
    // Each alias takes what LookupImage returns for its target at this call. A target stored after
    // this call does not reach the alias.
    for (const auto& [alias, target] : mImageAliases.Entries())
        ImageTable().Set(alias, LookupImage(target));
    for (const auto& [alias, target] : mSoundAliases.Entries())
        SoundTable().Set(alias, LookupSound(target));
}

void AssetCatalogue::StepLoadingProgress()
{
    if (mServices.mStepLoadingProgress)
        mServices.mStepLoadingProgress();
}

std::shared_ptr<Image> AssetCatalogue::LoadImageFromDef(const ImageDefinition& definition)
{
    // This check comes before decoding, so no file is read when there is no renderer to make the
    // image on.
    if (!mServices.mRenderer)
        return nullptr;
    return MakeImage(definition, LoadPackedImage(definition.mFilePath, definition.mPremultiply));
}

std::shared_ptr<Image> AssetCatalogue::MakeImage(const ImageDefinition& definition, std::unique_ptr<PackedPixels> pixels)
{
    if (!mServices.mRenderer)
        return nullptr;
    if (!pixels) {
        // The log names the candidates from ImageFileCandidates, or the bare path without an
        // extension when that list is empty.
        std::vector<std::string> candidates = ImageFileCandidates(definition.mFilePath);
        ReportUnloadedAsset("image", definition.mName,
                            candidates.empty() ? std::vector<std::string>{definition.mFilePath} : candidates);
        return nullptr;
    }
    auto image = std::make_shared<Image>(*mServices.mRenderer);
    // The cels and flags first: a single-frame image is cut into its cels as the pixels arrive.
    image->SetCelLayout(definition.mRows, definition.mCols);
    image->SetImageFlags(definition.mFlags);
    image->TakePackedPixels(std::move(pixels), definition.mPremultiply);
    image->DropBitsKeepTexture();
    image->SetName(definition.mName);
    return image;
}

int AssetCatalogue::LoadSoundFromDef(const std::string& name, const SoundDefinition& definition)
{
    if (!mServices.mSoundManager)
        return -1;
    // A failure is logged with the .wav, .ogg and .au names, and -1 is returned for the table.
    if (mServices.mSoundManager->LoadSound(definition.mId, definition.mFilePath))
        return definition.mId;
    ReportUnloadedAsset("sound", name, WithExtensions(definition.mFilePath, {".wav", ".ogg", ".au"}));
    return -1;
}

int AssetCatalogue::LoadVoiceFromDef(const std::string& name, const SoundDefinition& definition)
{
    MusicInterface* voices = mServices.mVoiceChannel;
    if (!voices)
        return -1;
    // The .wav file is tried only when the .ogg one fails to load; both go into the definition's
    // id.
    if (voices->LoadMusic(definition.mId, definition.mFilePath + ".ogg") ||
        voices->LoadMusic(definition.mId, definition.mFilePath + ".wav"))
        return definition.mId;
    ReportUnloadedAsset("voice", name, WithExtensions(definition.mFilePath, {".ogg", ".wav"}));
    return -1;
}

void AssetCatalogue::ReleaseSound(int id)
{
    // A -1 from a failed load and a missing service both do nothing, so callers can pass any
    // stored id.
    if (mServices.mSoundManager && id >= 0)
        mServices.mSoundManager->ReleaseSound(id);
}

void AssetCatalogue::UnloadVoice(int id)
{
    if (mServices.mVoiceChannel && id >= 0)
        mServices.mVoiceChannel->UnloadMusic(id);
}

void AssetCatalogue::UnloadSong(int id)
{
    if (mServices.mMusic && id >= 0)
        mServices.mMusic->UnloadMusic(id);
}

std::shared_ptr<Image> AssetCatalogue::GetOrLoadImage(const std::string& name, const std::string& filePath)
{
    // value_or makes a missing name and a stored failure (null) look alike, so both lead to a
    // fresh load.
    if (std::shared_ptr<Image> image = ImageTable().Find(name).value_or(nullptr))
        return image;
    ImageDefinition definition;
    definition.mFilePath = filePath;
    definition.mName = name;
    std::shared_ptr<Image> image = LoadImageFromDef(definition);
    // The result is stored even when null, so the next call for this name tries the file again.
    ImageTable().Set(name, image);
    return image;
}

int AssetCatalogue::PickMusicByText(const std::string& text)
{
    std::vector<int> candidates;
    for (const auto& [name, id] : MusicTable().Entries())
        if (name.find(text) != std::string::npos && !(mServices.mMusic && mServices.mMusic->IsPlaying(id)))
            candidates.push_back(id);
    if (candidates.empty())
        return -1;
    return candidates[size_t(Rand(unsigned(candidates.size())))];
}

void AssetCatalogue::CollectDeferredKeys(const std::string& text, ResourceKeySets& keys) const
{
    // Matching is on the definition's file path, but the name is what gets inserted; the sets keep
    // each key once.
    for (const auto& [name, definition] : mImageDefinitions.Entries())
        if (definition.mFilePath.find(text) != std::string::npos)
            keys.mImageKeys.insert(name);
    for (const auto& [name, definition] : mSoundDefinitions.Entries())
        if (definition.mFilePath.find(text) != std::string::npos)
            keys.mSoundKeys.insert(name);
}

void AssetCatalogue::SwapLevelResources(const std::string& levelKey, const ResourceKeySets& wanted,
                                        const std::atomic<bool>& cancel)
{
    mLevelResources.Swap(levelKey, wanted, cancel);
}

void AssetCatalogue::FreeIntroResources()
{
    std::lock_guard lock(mIntroLock);
    // Taking an entry ends the table's hold on the image; any other holder, such as an alias
    // entry, keeps it alive.
    for (const std::string& name : mIntroImages)
        ImageTable().Take(name);
    for (const std::string& name : mIntroSounds)
        ReleaseSound(SoundTable().Take(name).value_or(-1));
    mIntroImages.clear();
    mIntroSounds.clear();
}

void AssetCatalogue::FreeAllResources()
{
    mLevelResources.Forget();
    {
        std::lock_guard lock(mIntroLock);
        mIntroImages.clear();
        mIntroSounds.clear();
    }
    // An alias shares its target's image, which goes with the last holder.
    mImageAliases.TakeAll();
    ImageTable().TakeAll();
    // Sound aliases are taken out of the table first, so the ids released below come only from the
    // names that loaded them.
    for (const auto& [alias, target] : mSoundAliases.TakeAll())
        SoundTable().Take(alias);
    for (int id : LoadedIds(SoundTable().TakeAll()))
        ReleaseSound(id);
    for (int id : LoadedIds(VoiceTable().TakeAll()))
        UnloadVoice(id);
    for (int id : LoadedIds(MusicTable().TakeAll()))
        UnloadSong(id);
}

UndefinedAssetNames AssetCatalogue::ListUndefinedNames() const
{
    // Songs are never deferred, so their undefined names need no filtering.
    return {WithoutDefinitions(ImageTable(), mImageDefinitions), WithoutDefinitions(SoundTable(), mSoundDefinitions),
            WithoutDefinitions(VoiceTable(), mVoiceDefinitions), MusicTable().UndefinedNames()};
}
