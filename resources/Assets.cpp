/*
 * Walks "assets.xml" through the parser's OnElement callback, tracking the current group and the
 * dynamic paths seen so far. Each entry is sent to the catalogue to be loaded, deferred, queued
 * for decoding or only counted. Decoded images must be flushed with Finish before any other kind
 * of entry is handled. StartupImageList applies the counting pass's group rule to the same file,
 * so its list matches what that pass decodes.
 */
#include "resources/Assets.h"

#include <algorithm>

#include "graphics/PackedPixels.h"
#include "graphics/ImageFlags.h"
#include "resources/AssetCatalogue.h"

Assets::Assets(AssetCatalogue& catalogue, bool counting, PrefetchedImages* prefetched)
    : mCatalogue(catalogue), mCounting(counting), mImages(prefetched)
{
    LoadPropertiesFile("assets.xml");
    // This flushes a run of images at the end of the file. Aliases are resolved only after the
    // loading pass, when the game group's targets are in the tables as well.
    mImages.Finish();
    if (!mCounting)
        mCatalogue.ResolveAliases();
}

void Assets::OnElement(const std::string& tag)
{
    // Whatever follows a run of images comes after them, as in the file.
    if (tag != "image")
        mImages.Finish();
    if (tag == "assets")
        return;
    if (tag == "intro" || tag == "persistent" || tag == "game") {
        mGroup = tag == "intro" ? kIntroGroup : tag == "persistent" ? kPersistentGroup : kGameGroup;
        return;
    }
    if (tag == "dynamic") {
        // A dynamic path affects only the entries that come after it in the file.
        mDynamicPaths.push_back(GetAttribute("path"));
        return;
    }
    const std::string name = GetAttribute("name");
    const std::string filePath = EntryFilePath();
    // Deferred entries are neither counted nor loaded, so they take no loading step in either
    // pass.
    if (IsDeferred(tag, filePath)) {
        if (!mCounting)
            Defer(tag, name, filePath);
        return;
    }
    // The counting pass loads what the first screens need and counts the
    // rest; the loading pass loads the rest, stepping as it was counted.
    if (mGroup == kGameGroup && mCounting) {
        ++mCount;
        return;
    }
    // The loading pass skips the intro and persistent groups, which the counting pass has already
    // loaded.
    if (mGroup != kGameGroup && !mCounting)
        return;
    if (tag == "image") {
        QueueImage(ReadImageDefinition(name, filePath));
        return;
    }
    // Each item that the counting pass counted takes one step here, so the bar stays in line with
    // the count.
    Load(tag, name, filePath);
    if (!mCounting)
        mCatalogue.StepLoadingProgress();
}

bool Assets::IsDeferred(const std::string& tag, const std::string& filePath) const
{
    if (mGroup != kGameGroup || (tag != "image" && tag != "sound" && tag != "voice"))
        return false;
    // The match is on a substring of the entry's file, so a dynamic path "levels/3" also matches
    // files under "levels/30".
    return std::any_of(mDynamicPaths.begin(), mDynamicPaths.end(),
                       [&filePath](const std::string& path) { return filePath.find(path) != std::string::npos; });
}

void Assets::Defer(const std::string& tag, const std::string& name, const std::string& filePath)
{
    if (tag == "image")
        mCatalogue.DeferImage(ReadImageDefinition(name, filePath));
    else if (tag == "sound")
        mCatalogue.DeferSound(name, filePath);
    else
        mCatalogue.DeferVoice(name, filePath);
}

void Assets::QueueImage(const ImageDefinition& definition)
{
    mImages.Add(definition.mFilePath, definition.mPremultiply,
                [this, definition, intro = mGroup == kIntroGroup](auto pixels) {
        mCatalogue.StoreImage(definition, std::move(pixels), intro);
        if (!mCounting)
            mCatalogue.StepLoadingProgress();
    });
}

void Assets::Load(const std::string& tag, const std::string& name, const std::string& filePath)
{
    const bool intro = mGroup == kIntroGroup;
    // An alias that names both an image and a sound becomes an image alias; one that names neither
    // does nothing.
    if (tag == "sound")
        mCatalogue.LoadSound(name, filePath, intro);
    else if (tag == "voice")
        mCatalogue.LoadVoice(name, filePath);
    else if (tag == "music")
        mCatalogue.LoadMusic(name, filePath);
    else if (tag == "alias" && HasAttribute("image"))
        mCatalogue.AddImageAlias(name, GetAttribute("image"));
    else if (tag == "alias" && HasAttribute("sound"))
        mCatalogue.AddSoundAlias(name, GetAttribute("sound"));
}

ImageDefinition Assets::ReadImageDefinition(const std::string& name, const std::string& filePath) const
{
    ImageDefinition definition;
    definition.mFilePath = filePath;
    definition.mName = name;
    definition.mCols = GetIntAttributeOr("cols", 1);
    definition.mRows = GetIntAttributeOr("rows", 1);
    if (GetBoolAttribute("minsubdivide"))
        definition.mFlags |= kImageMinSubdivide;
    // A single-frame image is also subdivided minimally.
    if (GetBoolAttribute("singleframe"))
        definition.mFlags |= kImageMinSubdivide | kImageSingleFrame;
    definition.mPremultiply = ImagePremultiplied();
    return definition;
}

int LoadAssets(AssetCatalogue& catalogue, bool counting, PrefetchedImages* prefetched)
{
    // The whole pass runs in the constructor; the temporary is kept only to read its count.
    return Assets(catalogue, counting, prefetched).GetCount();
}

namespace {

// Lists what the counting pass decodes, as it reads the file.
class StartupImageList : public AssetsFileReader {
public:
    StartupImageList()
    {
        LeaveErrorsUnreported();
        LoadPropertiesFile("assets.xml");
    }

    std::vector<PrefetchedImages::File> mFiles;

protected:
    void OnElement(const std::string& tag) override
    {
        if (tag == "intro" || tag == "persistent" || tag == "game")
            mStartup = tag != "game";
        else if (tag == "image" && mStartup)
            mFiles.push_back({EntryFilePath(), ImagePremultiplied()});
    }

private:
    // True before any group tag, matching the intro group that Assets starts in.
    bool mStartup = true;
};

} // namespace

std::vector<PrefetchedImages::File> StartupImageFiles()
{
    return StartupImageList().mFiles;
}
