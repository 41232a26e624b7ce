// The start-up screens: the logo's timeline, the splashes and how each ends.
#include "menus/LogoScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/PngFile.h"
#include "menus/DistributorScreen.h"
#include "menus/LoadingTitleScreen.h"
#include "menus/LogoPieces.h"
#include "resources/SoundTables.h"
#include "tests/menus/MenuTestApp.h"

namespace {

// Distinct ids registered under the logo's sound names, so each played sound in mApp.mSounds can
// be told apart.
constexpr SoundId kWhoosh = 21;
constexpr SoundId kBounce = 22;
constexpr SoundId kLand = 23;

class LogoScreenTest : public MenuTest {
protected:
    void SetUp() override
    {
        // The four upright letters share a width of 88. The tilted U and N differ (84 and 91), and
        // the 300-wide "Ball" image is split into 3 columns of cels.
        for (const char* letter : {"S", "U", "N", "Y"})
            DefineImage(letter, 88, 100);
        mUTilt = DefineImage("U_Tilt", 84, 100);
        mNTilt = DefineImage("N_Tilt", 91, 100);
        DefineImage("Ball", 300, 100, 3);
        SoundTable().Set("whoosh", kWhoosh);
        SoundTable().Set("bounce", kBounce);
        SoundTable().Set("land", kLand);
    }

    // Counts how often the request appears in mApp.mRequests.
    int Requests(const std::string& request) const
    {
        return static_cast<int>(std::count(mApp.mRequests.begin(), mApp.mRequests.end(), request));
    }

    Image* mUTilt = nullptr;
    Image* mNTilt = nullptr;
};

TEST_F(LogoScreenTest, LettersDropInTurnAndTheBallBouncesOnTwoOfThemAndLands)
{
    auto* logo = Show(new LogoScreen());
    const std::vector<LogoLetter*> letters = logo->GetLetters();
    ASSERT_EQ(letters.size(), 5u);
    // The first gap matches the 88-wide letter images, and the last gap matches the 91-wide
    // "N_Tilt" image.
    EXPECT_EQ(letters[1]->mX - letters[0]->mX, 88);
    EXPECT_EQ(letters[4]->mX - letters[3]->mX, 91);

    // The update at which each letter begins to fall, and the ball arrives.
    std::vector<int> dropped(letters.size(), -1);
    int ballArrived = -1;
    int firstLanding = -1;
    for (int update = 0; update < 500; ++update) {
        for (size_t i = 0; i < letters.size(); ++i) {
            // A letter counts as dropped at the first update where its velocity is not zero.
            if (dropped[i] < 0 && letters[i]->GetVelocity() != 0)
                dropped[i] = update;
        }
        // The update > 0 check skips the rest state before anything has moved. The first later
        // update where letter 0 is still again is its landing.
        if (firstLanding < 0 && letters[0]->GetVelocity() == 0 && update > 0)
            firstLanding = update;
        if (ballArrived < 0 && logo->GetBall() != nullptr)
            ballArrived = update;
        mHost.Step();
    }
    for (size_t i = 1; i < letters.size(); ++i)
        EXPECT_GT(dropped[i], dropped[i - 1]) << "letter " << i << " drops after the one before";
    EXPECT_GE(ballArrived, firstLanding) << "the ball comes once the first letter has landed";
    for (LogoLetter* letter : letters)
        EXPECT_EQ(letter->GetVelocity(), 0) << "every letter has come to rest";

    const LogoBall* ball = logo->GetBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->GetHitCount(), 3);
    EXPECT_TRUE(ball->IsStopped());
    // The ball comes to rest at 720 / 2 + 4 = 364.
    EXPECT_EQ(ball->mY, 720 / 2 + 4);
    EXPECT_EQ(letters[1]->mImage, mUTilt);
    EXPECT_EQ(letters[3]->mImage, mNTilt);
    EXPECT_NE(letters[2]->mImage, mNTilt);

    // Every sound that is not a whoosh belongs to the ball. Five whooshes match the five letters,
    // and bounce, bounce, land match the three hits.
    std::vector<SoundId> ballSounds;
    std::copy_if(mApp.mSounds.begin(), mApp.mSounds.end(), std::back_inserter(ballSounds),
                 [](SoundId id) { return id != kWhoosh; });
    EXPECT_EQ(std::count(mApp.mSounds.begin(), mApp.mSounds.end(), kWhoosh), 5);
    EXPECT_EQ(ballSounds, (std::vector<SoundId>{kBounce, kBounce, kLand}));
    EXPECT_EQ(Requests("splash"), 0) << "still on screen after 500 updates";
    EXPECT_TRUE(IsDialog(logo));

    // The 501st update ends the logo: "splash" is asked for once and the logo leaves the dialogs.
    // Three more steps do not ask again.
    mHost.Step();
    EXPECT_EQ(Requests("splash"), 1);
    EXPECT_FALSE(IsDialog(logo));
    mHost.Step(3);
    EXPECT_EQ(Requests("splash"), 1);
}

TEST_F(LogoScreenTest, ALeftClickEndsTheLogoAndOtherButtonsDoNot)
{
    struct Case {
        int signedCount;
        bool ends;
    };
    // Counts 1 and 2 end the logo, while -1 and 0 leave it open. Ten steps in, the logo is still
    // far from its own end.
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{-1, false}, Case{0, false}}) {
        mApp.mRequests.clear();
        auto* logo = Show(new LogoScreen());
        mHost.Step(10);
        mApp.mWidgetManager->OnMouseDown(640, 600, c.signedCount);
        mApp.mWidgetManager->OnMouseUp(640, 600, c.signedCount);
        EXPECT_EQ(Requests("splash"), c.ends ? 1 : 0) << c.signedCount;
        EXPECT_EQ(IsDialog(logo), !c.ends) << c.signedCount;
        // Removes whatever is left so the next case starts with no logo open.
        mApp.KillAllDialogs();
        mHost.Step();
    }
}

class DistributorScreenTest : public MenuTest {
protected:
    // A picture file of the size, every pixel the colour.
    std::string WritePicture(const std::string& name, int width, int height, uint32_t color)
    {
        // Writes a PNG named after the picture into the user folders. Writing under the same name
        // again replaces the earlier file, as the loop further down does.
        const std::vector<uint32_t> pixels(size_t(width) * height, color);
        const std::string path = (mUserFolders.Path() / (name + ".png")).string();
        EXPECT_TRUE(WritePNGImage(path, width, height, pixels.data()));
        return path;
    }
};

TEST_F(DistributorScreenTest, ASplashWithoutItsPictureEndsAsSoonAsItArrives)
{
    mApp.Init();
    // Nothing is written at this path, so the splash ends on Show and asks for "splash" at once.
    auto* splash = Show(new DistributorScreen((mUserFolders.Path() / "missing").string()));
    EXPECT_FALSE(IsDialog(splash));
    EXPECT_EQ(mApp.mRequests, std::vector<std::string>{"splash"});
}

TEST_F(DistributorScreenTest, ASplashEndsAfterFourHundredUpdatesOrALeftClick)
{
    mApp.Init();
    const std::string picture = WritePicture("splash", 1280, 720, 0xFF336699);
    auto* timed = Show(new DistributorScreen(picture));
    // After 400 steps the splash is still up; the 401st step ends it.
    mHost.Step(400);
    EXPECT_TRUE(IsDialog(timed));
    EXPECT_TRUE(mApp.mRequests.empty());
    mHost.Step();
    EXPECT_FALSE(IsDialog(timed));
    EXPECT_EQ(mApp.mRequests, std::vector<std::string>{"splash"});

    auto* clicked = Show(new DistributorScreen(picture));
    // The press alone at (10, 10) ends the second splash, with no release needed, adding a second
    // "splash" request.
    mApp.mWidgetManager->OnMouseDown(10, 10, 1);
    EXPECT_FALSE(IsDialog(clicked));
    EXPECT_EQ(mApp.mRequests.size(), 2u);
}

TEST_F(DistributorScreenTest, ASmallerPictureStandsCentredOnWhiteAndAFullOneCoversTheScreen)
{
    mApp.Init();
    constexpr uint32_t kBlue = 0xFF336699;
    constexpr uint32_t kWhite = 0xFFFFFFFF;
    struct Case {
        int width;
        int height;
        uint32_t corner;
    };
    // The 640 x 360 picture leaves the white screen corner showing. Its top-left corner lands at
    // row 360 - 180 = 180, column 640 - 320 = 320. The full-size picture covers pixel 0 as well.
    for (const Case& c : {Case{640, 360, kWhite}, Case{1280, 720, kBlue}}) {
        Show(new DistributorScreen(WritePicture("splash", c.width, c.height, kBlue)));
        const std::vector<uint32_t> pixels = DrawScreen();
        ASSERT_EQ(pixels.size(), 1280u * 720u);
        EXPECT_EQ(pixels[0], c.corner) << c.width;
        // Index of the screen centre (640, 360) in the row-by-row frame.
        EXPECT_EQ(pixels[360 * 1280 + 640], kBlue) << c.width;
        EXPECT_EQ(pixels[(360 - c.height / 2) * 1280 + 640 - c.width / 2], kBlue) << c.width << ": its top-left corner";
        mApp.KillAllDialogs();
        mHost.Step();
    }
}

// The title screen's loading bar fills as loading goes on; its images may
// come after the screen.
TEST_F(DistributorScreenTest, TheTitleScreensBarFillsWithTheLoadingOnceItsImagesAreThere)
{
    mApp.Init();
    auto* title = Show(new LoadingTitleScreen(WritePicture("title", 1280, 720, 0xFF336699)));
    // A quarter of the way, as the loading thread reports it.
    mApp.mLoadingThreadStarted = true;
    mApp.mLoadingStepsTotal = 4;
    // One of four steps done, a quarter of the load.
    mApp.mLoadingStepsDone = 1;
    DrawScreen();
    // The bar's images are not defined yet, so nothing is filled.
    EXPECT_EQ(title->GetFilledWidth(), 0) << "no bar yet";

    DefineImage("Loadingbar_base", 480, 34);
    DefineImage("Loadingbar_Top", 480, 34);
    DrawScreen();
    // A quarter of the 480-wide bar is 120. At 4 of 4 it is 480, read without another draw.
    EXPECT_EQ(title->GetFilledWidth(), 120);
    mApp.mLoadingStepsDone = 4;
    EXPECT_EQ(title->GetFilledWidth(), 480);
}

} // namespace
