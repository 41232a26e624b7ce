#pragma once

#include <string>
#include <vector>

#include "graphics/ImageDecodeQueue.h"
#include "graphics/PrefetchedImages.h"
#include "resources/Parser.h"

class AssetCatalogue;
struct ImageDefinition;

// What the readers of "assets.xml" take alike from an entry.
class AssetsFileReader : public Parser {
protected:
    // An entry's file: its path + "/" + its name (the loaders add the extension).
    std::string EntryFilePath() const { return GetAttribute("path") + "/" + GetAttribute("name"); }
    // Images are premultiplied unless the entry says otherwise.
    bool ImagePremultiplied() const { return !HasAttribute("premultiply") || GetBoolAttribute("premultiply"); }
};

// Reads "assets.xml" into the catalogue in one of two passes. The counting
// pass (start-up, main thread) loads the "intro" and "persistent" groups and
// counts the "game" group's items for the loading bar; the loading pass
// (loading thread) loads the game group, one loading step per item counted,
// keeps the definitions of items under a "dynamic" path for the levels to load
// on demand, and resolves the aliases at the end. Image files of a run of
// images are decoded side by side; the images are stored in file order.
class Assets : public AssetsFileReader {
public:
    // Images of the counting pass decoded ahead are taken from `prefetched`.
    Assets(AssetCatalogue& catalogue, bool counting, PrefetchedImages* prefetched = nullptr);

    // The game-group items the loading pass will load.
    int GetCount() const { return mCount; }

protected:
    void OnElement(const std::string& tag) override;

private:
    enum Group { kIntroGroup, kPersistentGroup, kGameGroup };

    bool IsDeferred(const std::string& tag, const std::string& filePath) const;
    void Defer(const std::string& tag, const std::string& name, const std::string& filePath);
    void Load(const std::string& tag, const std::string& name, const std::string& filePath);
    void QueueImage(const ImageDefinition& definition);
    ImageDefinition ReadImageDefinition(const std::string& name, const std::string& filePath) const;

    AssetCatalogue& mCatalogue;
    bool mCounting;
    int mCount = 0;
    Group mGroup = kIntroGroup;
    std::vector<std::string> mDynamicPaths;
    ImageDecodeQueue mImages;
};

// Runs one pass and returns the count (0 from the loading pass).
int LoadAssets(AssetCatalogue& catalogue, bool counting, PrefetchedImages* prefetched = nullptr);

// The image files the counting pass decodes (the "intro" and "persistent"
// groups'), for decoding ahead. A damaged file is left for that pass to report.
std::vector<PrefetchedImages::File> StartupImageFiles();
