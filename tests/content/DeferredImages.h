#pragma once

#include "resources/AssetCatalogue.h"
#include "resources/ImageTable.h"

namespace testing_support {

// Every image the catalogue leaves for a level to load, loaded into the
// image table as each level's intro would: the layouts' backgrounds.
inline void LoadDeferredImages(AssetCatalogue& catalogue)
{
    for (const auto& [name, definition] : catalogue.ImageDefinitions().Entries())
        ImageTable().Set(name, catalogue.LoadImageFromDef(definition));
}

} // namespace testing_support
