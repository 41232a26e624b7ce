/*
 * Tests the catalogue's level swapping. The fixture writes an asset description with a dynamic
 * "levels/" path, puts matching image, sound and voice files on disk, and loads it.
 * CollectDeferredKeys gathers the deferred names whose path contains a piece of text.
 * SwapLevelResources then loads one level's key sets while freeing the previous level's, and skips
 * the work when the level key repeats. The tests check which names stay in the tables, that images
 * already handed out outlive their unloading through shared ownership, and what a cancel flag
 * shared with the swap leaves behind.
 */
#include "tests/resources/AssetCatalogueFixture.h"

#include <thread>

namespace {

// Two levels' deferred images, sounds and a voice clip, plus images both use.
class LevelResourcesTest : public AssetCatalogueTest {
protected:
    // Every defined image and sound, and the voice file, is put on disk before Load, so each
    // definition can load when its level asks for it; only "always" lies outside the dynamic path.
    void SetUp() override
    {
        AssetCatalogueTest::SetUp();
        WriteAssets(R"(<dynamic path="levels/"/><game>
            <image path="levels/common" name="shared"/>
            <image path="levels/l1" name="sky1"/>
            <image path="levels/l2" name="sky2"/>
            <sound path="levels/l1" name="cheer1"/>
            <sound path="levels/l2" name="cheer2"/>
            <voice path="levels/l1" name="intro1"/>
            <image path="images" name="always"/></game>)");
        for (const char* image : {"levels/common/shared.png", "levels/l1/sky1.png", "levels/l2/sky2.png", "images/always.png"})
            PutImage(image);
        PutSound("levels/l1/cheer1.wav");
        PutSound("levels/l2/cheer2.wav");
        PutFile("levels/l1/intro1.ogg");
        Load();
    }

    // Builds a level's key sets the way the game would: the names whose path contains the given
    // text, plus those under "common". So "l1" yields sky1, cheer1 and shared, but no voice keys.
    ResourceKeySets Level(const std::string& text)
    {
        ResourceKeySets keys;
        mCatalogue.CollectDeferredKeys(text, keys);
        mCatalogue.CollectDeferredKeys("common", keys);
        return keys;
    }

    // Every swap passes the fixture's shared cancel flag, so a test cancels a call by setting
    // mCancel before it.
    void Swap(const std::string& key, const ResourceKeySets& keys) { mCatalogue.SwapLevelResources(key, keys, mCancel); }

    std::atomic<bool> mCancel{false};
};

// The same key sets collect across calls: "levels" matches all three level paths and adds to what
// "l1" found, and each set keeps a single copy of sky1 and cheer1.
TEST_F(LevelResourcesTest, CollectDeferredKeysFindsImagesAndSoundsByPathText)
{
    ResourceKeySets keys;
    mCatalogue.CollectDeferredKeys("l1", keys);
    EXPECT_EQ(keys.mImageKeys, std::set<std::string>{"sky1"});
    EXPECT_EQ(keys.mSoundKeys, std::set<std::string>{"cheer1"});
    EXPECT_TRUE(keys.mVoiceKeys.empty());   // voice clips are named by the level screens themselves

    mCatalogue.CollectDeferredKeys("levels", keys);
    EXPECT_EQ(keys.mImageKeys, (std::set<std::string>{"shared", "sky1", "sky2"}));
    EXPECT_EQ(keys.mSoundKeys, (std::set<std::string>{"cheer1", "cheer2"}));
}

TEST_F(LevelResourcesTest, SwapLoadsTheLevelAndFreesTheLastOnesRest)
{
    // A voice name with no definition is asked for too; the swap must load intro1 without adding
    // that name to the voice table.
    ResourceKeySets first = Level("l1");
    first.mVoiceKeys.insert("intro1");
    first.mVoiceKeys.insert("no_definition");
    Swap("1", first);
    const int cheer1 = LookupSound("cheer1");
    std::shared_ptr<Image> sky1 = LookupImage("sky1");   // a screen still drawing it
    std::shared_ptr<Image> shared = LookupImage("shared");
    ASSERT_TRUE(sky1);
    ASSERT_TRUE(shared);
    EXPECT_TRUE(HoldsSound(cheer1));
    EXPECT_EQ(mVoices.Loaded().count(VoiceTable().Lookup("intro1")), 1u);
    EXPECT_FALSE(VoiceTable().Contains("no_definition"));

    // The weak pointer shows that the image object lives on after the swap drops it from the
    // table, and dies only when the test's last shared pointer is reset.
    std::weak_ptr<Image> sky1Alive = sky1;
    Swap("2", Level("l2"));
    EXPECT_FALSE(ImageTable().Contains("sky1"));
    EXPECT_FALSE(sky1Alive.expired());
    EXPECT_EQ(sky1->GetName(), "sky1");
    sky1.reset();
    EXPECT_TRUE(sky1Alive.expired());

    EXPECT_EQ(LookupImage("shared"), shared);   // wanted by both: kept, not reloaded
    EXPECT_TRUE(LookupImage("sky2"));
    EXPECT_FALSE(SoundTable().Contains("cheer1"));
    EXPECT_FALSE(HoldsSound(cheer1));
    EXPECT_TRUE(HoldsSound(LookupSound("cheer2")));
    EXPECT_TRUE(mVoices.Loaded().empty());
    EXPECT_TRUE(LookupImage("always"));   // not a level resource
}

TEST_F(LevelResourcesTest, TheSameLevelKeyIsLoadedOnce)
{
    // The second swap under key "1" is skipped, so l2's sky2 never loads and sky1 stays.
    Swap("1", Level("l1"));
    Swap("1", Level("l2"));
    EXPECT_FALSE(ImageTable().Contains("sky2"));
    EXPECT_TRUE(LookupImage("sky1"));
    // No key means no level to remember: every call swaps.
    Swap("", Level("l2"));
    // With an empty key this swap does run: l1 replaces l2, which frees sky2 again.
    Swap("", Level("l1"));
    EXPECT_FALSE(ImageTable().Contains("sky2"));
    EXPECT_TRUE(LookupImage("sky1"));
}

TEST_F(LevelResourcesTest, ACancelledSwapStillUnloadsAndIsDoneAgainNextTime)
{
    Swap("1", Level("l1"));
    // With the flag set, the old level is still freed, including shared, which l2 also wants, but
    // nothing of l2 is loaded.
    mCancel = true;
    Swap("2", Level("l2"));
    for (const char* name : {"sky1", "shared", "sky2"})
        EXPECT_FALSE(ImageTable().Contains(name)) << name;
    EXPECT_FALSE(SoundTable().Contains("cheer2"));

    mCancel = false;
    // The same key "2" swaps again because the cancelled swap was not remembered as loaded.
    Swap("2", Level("l2"));
    EXPECT_TRUE(LookupImage("sky2"));
    EXPECT_TRUE(LookupImage("shared"));
}

TEST_F(LevelResourcesTest, ALookupBeforeTheLevelDoesNotKeepItsImageFromLoading)
{
    // This miss on a name whose level is not loaded yet must not leave it listed as undefined, nor
    // stop the later swap from loading it.
    EXPECT_FALSE(LookupImage("sky1"));
    Swap("1", Level("l1"));
    EXPECT_TRUE(LookupImage("sky1"));
    EXPECT_TRUE(mCatalogue.ListUndefinedNames().mImages.empty());
}

TEST_F(LevelResourcesTest, ImagesStayDrawableWhileAnotherThreadSwapsLevels)
{
    // Keys "0" to "99" make every swap distinct, so each one really switches between l1 and l2.
    const ResourceKeySets levels[] = {Level("l1"), Level("l2")};
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int i = 0; i < 100; ++i)
            Swap(std::to_string(i), levels[i % 2]);
        done = true;
    });
    int drawn = 0;
    // Until the loader is done and something was drawn: its last level stays loaded.
    while (!done || drawn == 0) {
        for (const char* name : {"sky1", "sky2", "shared"}) {
            // Holding the shared pointer keeps the bits alive during the read even if the loader
            // frees the image at that moment; each fixture image is expected to start with the
            // pixel 0xFFFF0000.
            if (std::shared_ptr<Image> image = LookupImage(name)) {
                const uint32_t* bits = image->GetBits();
                EXPECT_TRUE(bits && bits[0] == 0xFFFF0000u) << name;
                ++drawn;
            }
        }
    }
    loader.join();
    EXPECT_GT(drawn, 0);
}

} // namespace
