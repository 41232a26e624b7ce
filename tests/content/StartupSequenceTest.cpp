// The program as its main function makes it, run headless over the built
// content and stepped update by update: the logo, the two splashes and the
// title screen in turn, each for its number of updates, the loading bar
// filled to its total; pictures of the screens, two of them held against
// small golden images; and nothing the run asked for missing from the
// content. Then the same over damaged content, which must still reach the
// title screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "graphics/Image.h"
#include "menus/ConfirmMenu.h"
#include "menus/DistributorScreen.h"
#include "menus/LogoScreen.h"
#include "menus/TitleScreen.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "tests/app/HeadlessApp.h"
#include "tests/content/BuiltContent.h"
#include "tests/content/GoldenImage.h"
#include "tests/support/content/ContentLookup.h"
#include "widgets/WidgetManager.h"

namespace {

using testing_support::Headless;

// The program's own application, as main makes it.
class ProgramApp : public Headless<GameApp> {
public:
    ProgramApp() : Headless<GameApp>("Plenova", "v1.0", 1280, 720) { mWindowed = true; }
};

// Which start-up screen is in front.
std::string ScreenName(Widget* widget)
{
    if (dynamic_cast<LogoScreen*>(widget))
        return "logo";
    if (auto* splash = dynamic_cast<DistributorScreen*>(widget))
        return splash->mImage ? "splash " + splash->mImage->GetName() : "splash";
    if (dynamic_cast<TitleScreen*>(widget))
        return "title";
    return widget ? "other" : "none";
}

struct Stage {
    std::string mScreen;
    int mUpdates;
};

// The startup goldens hold the mean of each 8 x 8 block.
constexpr int kStartupGoldenScale = 8;

// The program over content that each test sets up in its working folder.
class StartupTest : public testing_support::HeadlessAppTest {
protected:
    StartupTest() { ClearMissedLookups(); }
    void TearDown() override
    {
        ImageTable().TakeAll();
        FreeAllFonts();
    }

    // One update step as the main loop runs it, and a frame when asked.
    void Step(bool draw)
    {
        mApp.StepOnce();
        if (draw)
            mApp.RedrawScreen();
    }

    Widget* Front() const
    {
        return mApp.mWidgetManager->mChildren.empty() ? nullptr : mApp.mWidgetManager->mChildren.back();
    }

    // Steps until the title screen is in front, noting how many updates
    // each screen stayed; calls the watcher at every update.
    template <typename Watch>
    std::vector<Stage> RunToTitle(Watch&& watch)
    {
        std::vector<Stage> stages;
        for (int update = 0; update < 3000; ++update) {
            const std::string screen = ScreenName(Front());
            if (stages.empty() || stages.back().mScreen != screen)
                stages.push_back({screen, 0});
            if (screen == "title")
                break;
            ++stages.back().mUpdates;
            watch(update);
            Step(false);
        }
        return stages;
    }

    testing_support::Frame Frame() { return testing_support::CaptureFrame(mApp); }

    // Writes the frame among the shots to be looked at, and holds it against
    // its small golden image.
    void CompareWithGolden(const testing_support::Frame& frame, const std::string& name)
    {
        testing_support::WriteFramePNG(testing_support::ContentShotPath(name + ".png"), frame);
        EXPECT_TRUE(testing_support::GoldenImage(name, kStartupGoldenScale, PLENOVA_CONTENT_SHOTS).Compare(frame));
    }

    // Made before the application starts; let go after it has gone.
    std::unique_ptr<testing_support::ContentFolder> mContent;
    ProgramApp mApp;
};

class StartupSequenceTest : public StartupTest {
protected:
    void SetUp() override
    {
        auto content = std::make_unique<testing_support::MountedContent>();
        ASSERT_TRUE(content->IsMounted());
        mContent = std::move(content);
    }
};

class DamagedContentStartupTest : public StartupTest {
protected:
    void SetUp() override { mContent = std::make_unique<testing_support::CopiedContent>(); }

    void Overwrite(const std::string& file, const std::string& text)
    {
        std::ofstream(mContent->Path() / file, std::ios::binary | std::ios::trunc) << text;
    }
    // The first half of the file only, as a broken copy leaves it.
    void CutInHalf(const std::string& file)
    {
        const std::string text = testing_support::TempFolder::ReadFile(mContent->Path() / file);
        Overwrite(file, text.substr(0, text.size() / 2));
    }
};

TEST_F(StartupSequenceTest, LogoSplashesAndTitleComeInTurnAndLoadingFillsTheBar)
{
    mApp.Init();
    ASSERT_TRUE(mApp.mRenderer);
    ASSERT_GE(mApp.mLoadingStepsTotal, 1);
    mApp.StartLoadingThread();

    const std::vector<Stage> stages = RunToTitle([this](int update) {
        if (update == 240)
            CompareWithGolden(Frame(), "startup_logo");
    });
    ASSERT_EQ(stages.size(), 4u);
    EXPECT_EQ(stages[0].mScreen, "logo");
    EXPECT_EQ(stages[0].mUpdates, 501);
    EXPECT_EQ(stages[1].mScreen, "splash splash");
    EXPECT_EQ(stages[1].mUpdates, 401);
    EXPECT_EQ(stages[2].mScreen, "splash splash2");
    EXPECT_EQ(stages[2].mUpdates, 401);
    EXPECT_EQ(stages[3].mScreen, "title");
    EXPECT_EQ(mApp.mSplashStep, 3);

    mApp.WaitForLoadingThread();
    Step(true);
    EXPECT_TRUE(mApp.mLoadingDone);
    EXPECT_GE(mApp.mLoadingStepsDone, mApp.mLoadingStepsTotal) << "the bar is full";
    EXPECT_DOUBLE_EQ(mApp.GetLoadingProgress(), 1.0);
    EXPECT_EQ(mApp.mLoadingScreen.load(), Front());
    CompareWithGolden(Frame(), "startup_title");

    // The texts are the game's to load with its own loading work.
    Localization localization;
    localization.LoadPropertiesFile("localization.xml");
    AddMenu(new ConfirmQuitMenu());
    for (int i = 0; i < 40; ++i)
        Step(false);
    const testing_support::Frame confirm = Frame();
    testing_support::WriteFramePNG(testing_support::ContentShotPath("startup_confirm.png"), confirm);

    // Nothing the run looked up by name was missing from the content.
    std::string missing;
    for (const AskedName& name : MissingFrom(MissedLookups()))
        missing += name.Describe() + "\n";
    EXPECT_EQ(missing, "");
    EXPECT_TRUE(mContent->Errors().empty()) << mContent->Errors().front();
}

// A damaged or missing file is reported in the program's own words or
// comes out an empty asset, and the program still reaches its title
// screen, with every loading step taken.
TEST_F(DamagedContentStartupTest, TheProgramStillReachesItsTitleScreen)
{
    std::filesystem::remove(mContent->Path() / "splash2.png");
    std::filesystem::remove(mContent->Path() / "sounds/whoosh.ogg");
    Overwrite("images/logo/Ball.png", "no picture");
    CutInHalf("properties/constants.xml");
    CutInHalf("properties/scripts/popups.xml");

    // Headless, the program's message box writes its text out.
    testing::internal::CaptureStderr();
    mApp.Init();
    ASSERT_TRUE(mApp.mRenderer);
    mApp.StartLoadingThread();
    std::vector<std::string> screens;
    for (const Stage& stage : RunToTitle([](int) {}))
        screens.push_back(stage.mScreen);
    EXPECT_EQ(screens, (std::vector<std::string>{"logo", "splash splash", "title"})) << "the missing splash is skipped";

    mApp.WaitForLoadingThread();
    Step(true);
    EXPECT_TRUE(mApp.mLoadingDone);
    EXPECT_DOUBLE_EQ(mApp.GetLoadingProgress(), 1.0);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("constants.xml"), std::string::npos) << errors;
    EXPECT_NE(errors.find("popups.xml"), std::string::npos) << errors;
}

} // namespace
