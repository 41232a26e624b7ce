/*
 * Tests how the asset catalogue reads properties/assets.xml in two passes. The counting pass loads
 * the intro and persistent groups at once and returns how many game items remain. The loading pass
 * loads the game group, calling the step callback once per item, and keeps assets on dynamic paths
 * as definitions only. Other tests cover aliases, freeing, image attributes, id order, failed
 * files and their log lines, unknown names, on-demand images and music picked by text.
 */
#include "tests/resources/AssetCatalogueFixture.h"

#include "graphics/ImageFlags.h"
#include "graphics/PackedPixels.h"
#include "graphics/PrefetchedImages.h"
#include "resources/FatalErrorReport.h"

namespace {

// One asset of each kind in each group, with two dynamic paths.
class AssetsFileTest : public AssetCatalogueTest {
protected:
    void SetUp() override
    {
        AssetCatalogueTest::SetUp();
        // A game asset whose file path contains a dynamic path, here "levels" or "bg_", is
        // deferred; the unknown element still counts as an item.
        WriteAssets(R"(
            <dynamic path="levels"/>
            <dynamic path="bg_"/>
            <intro>
              <image path="images" name="logo"/>
              <sound path="sounds" name="chime"/>
            </intro>
            <persistent>
              <image path="images" name="cursor" cols="3"/>
              <sound path="sounds" name="click"/>
              <music path="music" name="theme_title"/>
              <alias name="pointer" image="cursor"/>
            </persistent>
            <game>
              <image path="images" name="button_up"/>
              <image path="levels" name="level1_sky"/>
              <image path="images" name="bg_sky"/>
              <sound path="sounds" name="coin"/>
              <sound path="levels" name="level1_cheer"/>
              <voice path="voices" name="hello"/>
              <voice path="levels" name="level1_intro"/>
              <music path="music" name="theme_game"/>
              <alias name="button" image="button_up"/>
              <alias name="ding" sound="coin"/>
              <alias name="lost" image="no_such_image"/>
              <something name="x"/>
            </game>)");
        for (const char* image : {"images/logo.png", "images/cursor.png", "images/button_up.png",
                                  "levels/level1_sky.png", "images/bg_sky.png"})
            PutImage(image);
        for (const char* sound : {"sounds/chime.wav", "sounds/click.wav", "sounds/coin.wav", "levels/level1_cheer.wav"})
            PutSound(sound);
        // Voices and songs only have to exist for the recording music interfaces, so placeholder
        // bytes are enough, while images and sounds must decode.
        for (const char* file : {"voices/hello.wav", "levels/level1_intro.ogg", "music/theme_title.ogg",
                                 "music/theme_game.ogg"})
            PutFile(file);
    }
};

TEST_F(AssetsFileTest, CountingPassLoadsTheFirstScreensAndOnlyCountsTheGame)
{
    // button_up, coin, hello, theme_game, three aliases and the unknown element.
    EXPECT_EQ(Count(), 8);
    // Loading the first groups reports no steps; steps belong to the loading pass.
    EXPECT_EQ(mSteps, 0);

    for (const char* name : {"logo", "cursor"}) {
        std::shared_ptr<Image> image = ImageTable().Find(name).value_or(nullptr);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->GetName(), name);
        // The image fixture is two pixels wide.
        EXPECT_EQ(image->GetWidth(), 2);
    }
    EXPECT_EQ(LookupImage("cursor")->GetColumns(), 3);
    // Sound ids start at 0 in file order: chime 0, click 1.
    EXPECT_EQ(SoundTable().Find("chime"), 0);
    EXPECT_EQ(SoundTable().Find("click"), 1);
    EXPECT_TRUE(HoldsSound(0));
    EXPECT_TRUE(HoldsSound(1));
    EXPECT_EQ(MusicTable().Find("theme_title"), 0);
    EXPECT_EQ(mMusic.Loaded().at(0), "music/theme_title.ogg");

    // Neither game assets nor aliases exist before the loading pass, not even pointer, whose
    // target is already loaded.
    for (const char* name : {"button_up", "level1_sky", "bg_sky", "pointer", "button"})
        EXPECT_FALSE(ImageTable().Contains(name)) << name;
    for (const char* name : {"coin", "ding"})
        EXPECT_FALSE(SoundTable().Contains(name)) << name;
    EXPECT_FALSE(VoiceTable().Contains("hello"));
    EXPECT_FALSE(MusicTable().Contains("theme_game"));
    // The counting pass stores no game definitions, deferred ones included.
    EXPECT_EQ(mCatalogue.ImageDefinitions().Size(), 0u);
}

TEST_F(AssetsFileTest, TheFirstScreensImagesAreListedForDecodingAhead)
{
    // Only intro and persistent images are listed, in file order, by path without extension.
    const std::vector<PrefetchedImages::File> files = StartupImageFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].mPath, "images/logo");
    EXPECT_EQ(files[1].mPath, "images/cursor");
}

// The counting pass takes what was decoded ahead in place of decoding it.
TEST_F(AssetsFileTest, ImagesDecodedAheadLoadAsTheCountingPassWouldHaveThem)
{
    PrefetchedImages prefetched(StartupImageFiles);
    EXPECT_EQ(LoadAssets(mCatalogue, true, &prefetched), 8);
    for (const char* name : {"logo", "cursor"}) {
        std::shared_ptr<Image> image = ImageTable().Find(name).value_or(nullptr);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->GetWidth(), 2);
        std::unique_ptr<PackedPixels> left;
        // Take fails afterwards, so the counting pass used each decoded image instead of decoding
        // the file again.
        EXPECT_FALSE(prefetched.Take(std::string("images/") + name, true, &left)) << name;
    }
    EXPECT_EQ(LookupImage("cursor")->GetColumns(), 3);
}

TEST_F(AssetsFileTest, LoadingPassLoadsTheGameStepByStepAndDefersTheDynamicPaths)
{
    const int count = Count();
    Load();
    // One step per counted item, aliases and the unknown element included, so mSteps reaches 8.
    EXPECT_EQ(mSteps, count);

    EXPECT_TRUE(LookupImage("button_up"));
    // coin gets id 2, after chime 0 and click 1.
    EXPECT_EQ(SoundTable().Find("coin"), 2);
    EXPECT_TRUE(HoldsSound(2));
    EXPECT_EQ(VoiceTable().Find("hello"), 0);
    EXPECT_EQ(mVoices.Loaded().at(0), "voices/hello.wav");
    // theme_game gets id 1, after theme_title 0.
    EXPECT_EQ(MusicTable().Find("theme_game"), 1);

    // Deferred: stored as definitions only, "bg_" found inside "images/bg_sky".
    for (const char* name : {"level1_sky", "bg_sky"}) {
        EXPECT_FALSE(ImageTable().Contains(name)) << name;
        EXPECT_TRUE(mCatalogue.ImageDefinitions().Contains(name)) << name;
    }
    EXPECT_EQ(mCatalogue.ImageDefinitions().Find("bg_sky")->mFilePath, "images/bg_sky");
    EXPECT_FALSE(SoundTable().Contains("level1_cheer"));
    // A deferred sound still takes an id: level1_cheer gets 3, after coin's 2, yet the sound
    // manager holds nothing there.
    EXPECT_EQ(mCatalogue.SoundDefinitions().Find("level1_cheer")->mId, 3);
    EXPECT_FALSE(HoldsSound(3));
    EXPECT_FALSE(VoiceTable().Contains("level1_intro"));
    // level1_intro gets voice id 1, after hello's 0.
    EXPECT_EQ(mCatalogue.VoiceDefinitions().Find("level1_intro")->mId, 1);
}

TEST_F(AssetsFileTest, AliasesTakeEffectAfterTheLoadingPass)
{
    Count();
    EXPECT_FALSE(ImageTable().Contains("pointer"));
    Load();
    EXPECT_EQ(LookupImage("pointer"), LookupImage("cursor"));
    EXPECT_EQ(LookupImage("button"), LookupImage("button_up"));
    EXPECT_TRUE(LookupImage("button"));
    // ding resolves to coin's id 2.
    EXPECT_EQ(LookupSound("ding"), 2);
    // An alias to nothing is an empty entry, and its target is reported missing.
    EXPECT_TRUE(ImageTable().Contains("lost"));
    EXPECT_FALSE(LookupImage("lost"));
    EXPECT_EQ(mCatalogue.ListUndefinedNames().mImages, std::vector<std::string>{"no_such_image"});
}

TEST_F(AssetsFileTest, IntroResourcesGoWhenTheGameIsEntered)
{
    Count();
    Load();
    // A weak pointer shows the image itself is destroyed, not just removed from the table.
    std::weak_ptr<Image> logo = LookupImage("logo");
    mCatalogue.FreeIntroResources();
    EXPECT_FALSE(ImageTable().Contains("logo"));
    EXPECT_TRUE(logo.expired());
    EXPECT_FALSE(SoundTable().Contains("chime"));
    EXPECT_FALSE(HoldsSound(0));
    // Persistent assets outlive the intro ones.
    EXPECT_TRUE(LookupImage("cursor"));
    EXPECT_TRUE(HoldsSound(1));
}

TEST_F(AssetsFileTest, FreeAllResourcesEmptiesEveryTable)
{
    Count();
    Load();
    std::weak_ptr<Image> button = LookupImage("button_up");
    mCatalogue.FreeAllResources();
    EXPECT_TRUE(button.expired());
    EXPECT_EQ(ImageTable().Size(), 0u);
    EXPECT_EQ(SoundTable().Size(), 0u);
    EXPECT_EQ(VoiceTable().Size(), 0u);
    EXPECT_EQ(MusicTable().Size(), 0u);
    EXPECT_EQ(mSounds.GetNumSounds(), 0);
    EXPECT_TRUE(mMusic.Loaded().empty());
    EXPECT_TRUE(mVoices.Loaded().empty());
    // The definitions stay for a later run of the levels.
    EXPECT_TRUE(mCatalogue.ImageDefinitions().Contains("level1_sky"));
}

TEST_F(AssetCatalogueTest, ImageAttributesReachTheImage)
{
    struct Case {
        const char* attributes;
        int cols;
        int rows;
        int flags;
        bool premultiplied;
    };
    const Case cases[] = {
        {"", 1, 1, 0, true},
        {R"(cols="3" rows="2")", 3, 2, 0, true},
        {R"(cols="")", 1, 1, 0, true},   // read as 0 cels, which an image cannot have
        {R"(premultiply="false")", 1, 1, 0, false},
        {R"(premultiply="TRUE")", 1, 1, 0, false},
        {R"(minsubdivide="true")", 1, 1, kImageMinSubdivide, true},
        {R"(singleframe="1")", 1, 1, kImageMinSubdivide | kImageSingleFrame, true},
    };
    std::string body = "<persistent>";
    for (size_t i = 0; i < std::size(cases); ++i)
        body += "<image path=\"images\" name=\"i" + std::to_string(i) + "\" " + cases[i].attributes + "/>";
    WriteAssets(body + "</persistent>");
    PutImage("images/i0.png");
    // Each case needs its own file under its own name, so the one fixture is copied once per case.
    for (size_t i = 1; i < std::size(cases); ++i)
        std::filesystem::copy_file(mFolder.Path() / "images/i0.png", mFolder.Path() / ("images/i" + std::to_string(i) + ".png"));
    Count();

    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].attributes);
        std::shared_ptr<Image> image = LookupImage("i" + std::to_string(i));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetColumns(), cases[i].cols);
        EXPECT_EQ(image->GetRows(), cases[i].rows);
        EXPECT_EQ(image->GetImageFlags(), cases[i].flags);
        EXPECT_EQ(image->IsPremultiplied(), cases[i].premultiplied);
    }
    // The second pixel of the fixture is green at half alpha.
    EXPECT_EQ(LookupImage("i0")->GetBits()[1], 0x80008000u);
    // Without premultiplication the green byte stays 0xFF; in i0 it is scaled by alpha 0x80 to
    // 0x80.
    EXPECT_EQ(LookupImage("i3")->GetBits()[1], 0x8000FF00u);
}

// The listing for decoding ahead reads the file as the counting pass does,
// and leaves the file's errors for that pass to report.
TEST_F(AssetCatalogueTest, ImagesListedAheadKeepTheirPremultiplicationAndAFileErrorIsNotReportedTwice)
{
    WriteAssets(R"(<intro><image path="a" name="x" premultiply="false"/></intro>
        <persistent><image path="b" name="y"/></persistent><game><image path="c" name="z"/></game>)");
    const std::vector<PrefetchedImages::File> files = StartupImageFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].mPath, "a/x");
    EXPECT_FALSE(files[0].mPremultiply);
    EXPECT_EQ(files[1].mPath, "b/y");
    EXPECT_TRUE(files[1].mPremultiply);

    std::vector<std::string> reports;
    // The handler collects fatal reports, so the test goes on after the damaged file.
    SetFatalErrorHandler([&reports](const std::string& message) { reports.push_back(message); });
    // The file is cut off after "<persistent": the listing keeps the intro image and reports
    // nothing, and the counting pass then reports once.
    WriteAssets(R"(<intro><image path="a" name="x"/></intro><persistent)");
    EXPECT_EQ(StartupImageFiles().size(), 1u);
    EXPECT_TRUE(reports.empty());
    Count();
    EXPECT_EQ(reports.size(), 1u);
    SetFatalErrorHandler({});
}

TEST_F(AssetCatalogueTest, IdsCountUpInStoringOrderAndAreNeverShared)
{
    WriteAssets(R"(<dynamic path="levels"/><game>
        <sound path="sounds" name="a"/><sound path="levels" name="b"/><sound path="sounds" name="c"/>
        <sound path="sounds" name="a"/><sound path="sounds" name="d"/>
        <music path="music" name="m1"/><music path="music" name="m2"/></game>)");
    for (const char* sound : {"sounds/a.wav", "sounds/c.wav", "sounds/d.wav"})
        PutSound(sound);
    // Looked up before the loading pass defines it, as a screen shown meanwhile may do.
    EXPECT_EQ(LookupSound("c"), 0);
    LookupMusic("m1");
    Load();
    // The second "a" takes no new id, so the order is a 0, b 1, c 2, d 3.
    EXPECT_EQ(LookupSound("a"), 0);
    EXPECT_EQ(mCatalogue.SoundDefinitions().Find("b")->mId, 1);
    EXPECT_EQ(LookupSound("c"), 2);
    EXPECT_EQ(LookupSound("d"), 3);
    // m1 has no file, so its lookup gives -1 even after loading.
    EXPECT_EQ(LookupMusic("m1"), -1);   // no file
    // Each song is tried once, so the lookup of m1 before loading tried no file.
    EXPECT_EQ(mMusic.mTried, (std::vector<std::string>{"music/m1.ogg", "music/m2.ogg"}));
    EXPECT_EQ(MusicTable().Find("m2"), -1);
    for (int id : {0, 2, 3})
        EXPECT_TRUE(HoldsSound(id)) << id;
}

TEST_F(AssetCatalogueTest, DamagedOrMissingFilesLeaveEmptyEntriesAndLoadingGoesOn)
{
    WriteAssets(R"(<persistent>
        <image path="images" name="truncated"/><image path="images" name="garbage"/>
        <image path="images" name="absent"/><image path="images" name="good"/>
        <sound path="sounds" name="broken"/><sound path="sounds" name="absent"/><sound path="sounds" name="fine"/>
        <voice path="voices" name="absent"/><music path="music" name="absent"/></persistent>)");
    PutImage("images/truncated.png", "truncated.png");
    PutImage("images/garbage.png", "not_a_png.png");
    PutImage("images/good.png");
    // A header-only WAV counts as damaged, not as missing.
    mFolder.WriteFile("sounds/broken.wav", "RIFF then nothing a sound needs");
    PutSound("sounds/fine.wav");
    Count();

    for (const char* name : {"truncated", "garbage", "absent"}) {
        EXPECT_TRUE(ImageTable().Contains(name)) << name;
        EXPECT_FALSE(LookupImage(name)) << name;
    }
    EXPECT_TRUE(LookupImage("good"));
    EXPECT_EQ(LookupSound("broken"), -1);
    EXPECT_EQ(LookupSound("absent"), -1);
    // Failed sounds still take ids, so fine gets 2 after broken 0 and absent 1.
    EXPECT_EQ(LookupSound("fine"), 2);
    EXPECT_EQ(LookupVoice("absent"), -1);
    // Voices try .ogg before .wav.
    EXPECT_EQ(mVoices.mTried, (std::vector<std::string>{"voices/absent.ogg", "voices/absent.wav"}));
    // Failed files are defined, just empty: the content check does not list them.
    EXPECT_TRUE(mCatalogue.ListUndefinedNames().mImages.empty());
    // Each is logged once, naming the file that is damaged or the ones looked for.
    std::vector<std::string> expected = {
        "Can't load the image \"truncated\": the file images/truncated.png is damaged",
        "Can't load the image \"garbage\": the file images/garbage.png is damaged",
        "Can't find the image \"absent\": there is no file images/absent.png, images/absent.jpg, images/absent.gif, "
        "images/absent.tga, images/absent.j2k or images/absent.jp2",
        "Can't load the sound \"broken\": the file sounds/broken.wav is damaged",
        "Can't find the sound \"absent\": there is no file sounds/absent.wav, sounds/absent.ogg or sounds/absent.au",
        "Can't find the voice \"absent\": there is no file voices/absent.ogg or voices/absent.wav",
        "Can't find the song \"absent\": there is no file music/absent.ogg",
    };
    EXPECT_EQ(mLogged, expected);
}

TEST_F(AssetCatalogueTest, MissingFileLoadsNothing)
{
    // With no assets.xml there is nothing to count, and the loading pass that follows does
    // nothing.
    EXPECT_EQ(Count(), 0);
    Load();
    EXPECT_EQ(mSteps, 0);
    EXPECT_EQ(ImageTable().Size(), 0u);
}

TEST_F(AssetCatalogueTest, UnknownNamesReadAsEmptyAndAreListed)
{
    WriteAssets(R"(<dynamic path="levels"/><persistent><sound path="sounds" name="known"/></persistent>
        <game><image path="levels" name="later"/></game>)");
    PutSound("sounds/known.wav");
    Count();
    Load();

    EXPECT_EQ(LookupImage("nowhere"), nullptr);
    EXPECT_TRUE(ImageTable().Contains("nowhere"));
    EXPECT_EQ(LookupSound("silence"), 0);   // the first sound's id, as data files expect
    EXPECT_EQ(LookupVoice("mute"), 0);
    EXPECT_EQ(LookupMusic("quiet"), 0);
    // A defined name and a deferred one are looked up as well, to show that neither is listed.
    LookupSound("known");
    LookupImage("later");   // deferred, so defined

    const UndefinedAssetNames undefined = mCatalogue.ListUndefinedNames();
    EXPECT_EQ(undefined.mImages, std::vector<std::string>{"nowhere"});
    EXPECT_EQ(undefined.mSounds, std::vector<std::string>{"silence"});
    EXPECT_EQ(undefined.mVoices, std::vector<std::string>{"mute"});
    EXPECT_EQ(undefined.mSongs, std::vector<std::string>{"quiet"});
}

TEST_F(AssetCatalogueTest, GetOrLoadImageLoadsOnceAndRetriesAFailure)
{
    PutImage("fonts/glyphs.png");
    std::shared_ptr<Image> first = mCatalogue.GetOrLoadImage("glyphs", "fonts/glyphs");
    ASSERT_TRUE(first);
    // A name already stored returns the same image and ignores the new path.
    EXPECT_EQ(mCatalogue.GetOrLoadImage("glyphs", "fonts/other"), first);
    // A failed load is not remembered, so the same call succeeds once the file appears.
    EXPECT_FALSE(mCatalogue.GetOrLoadImage("late", "fonts/late"));
    PutImage("fonts/late.png");
    EXPECT_TRUE(mCatalogue.GetOrLoadImage("late", "fonts/late"));
}

TEST_F(AssetCatalogueTest, PickMusicByTextChoosesAmongSongsNotPlaying)
{
    MusicTable().Set("level_a", 4);
    MusicTable().Set("level_b", 5);
    MusicTable().Set("title", 6);
    // Only names containing the text are candidates, and none contains "credits".
    EXPECT_EQ(mCatalogue.PickMusicByText("credits"), -1);
    mMusic.mPlaying = {4};
    // The choice is random, so it is repeated; level_b is the only match not playing.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(mCatalogue.PickMusicByText("level"), 5);
    mMusic.mPlaying = {4, 5};
    EXPECT_EQ(mCatalogue.PickMusicByText("level"), -1);
    mMusic.mPlaying.clear();
    std::set<int> picked;
    // With nothing playing, 100 picks should reach both level songs; title never matches "level".
    for (int i = 0; i < 100; ++i)
        picked.insert(mCatalogue.PickMusicByText("level"));
    EXPECT_EQ(picked, (std::set<int>{4, 5}));
}

} // namespace
