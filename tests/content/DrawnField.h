#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/GridStats.h"
#include "game/data/LevelData.h"
#include "graphics/Graphics.h"
#include "resources/AssetCatalogue.h"
#include "resources/Assets.h"
#include "resources/Constants.h"
#include "simulation/GridTransform.h"
#include "tests/content/DeferredImages.h"
#include "tests/content/BuiltContent.h"
#include "tests/graphics/RendererFixture.h"
#include "tests/support/script/ScriptHost.h"

namespace testing_support {

// The built content's pictures on the headless OpenGL device, its tuning
// constants and the grid's transform, a script host for the widgets, and
// widget trees drawn into pictures of the playing area.
class DrawnFieldTest : public RendererTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mContent.IsMounted());
        StartRenderer({kWidth, kHeight, kWidth, kHeight});
        mCatalogue = std::make_unique<AssetCatalogue>(AssetServices{mRenderer.get(), nullptr, nullptr, nullptr, {}});
        LoadAssets(*mCatalogue, true);
        LoadAssets(*mCatalogue, false);
        LoadDeferredImages(*mCatalogue);
        LoadConstants();
        LoadGridTransform();
    }
    void TearDown() override
    {
        mHost.reset();
        gGrids.clear();
        gLevels.clear();
        mCatalogue.reset();
        RendererTest::TearDown();
    }

    // The tree of the widget drawn into a picture of the playing area.
    std::vector<uint32_t> Draw(WidgetContainer& tree)
    {
        Image* target = MakeTarget(kWidth, kHeight, true);
        {
            Graphics g(target);
            FlagsModRecord record;
            tree.DrawTree(record, &g);
        }
        return PixelsOf(*target);
    }

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    MountedContent mContent;
    std::unique_ptr<AssetCatalogue> mCatalogue;
    std::unique_ptr<ScriptHost> mHost = std::make_unique<ScriptHost>();
};

} // namespace testing_support
