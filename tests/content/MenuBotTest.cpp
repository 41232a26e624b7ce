// A bot plays the menus of the program over the built content, headless:
// the title screen with its loading bar and play button, the name entry,
// the main menu, the mode choice, the level map, the medals, the credits,
// the options and the player selection. It reaches every screen through
// the real scripts and buttons, by pointing and clicking where the buttons
// are drawn and typing as a player does, and takes a picture of each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/ScriptApplication.h"
#include "app/GameApp.h"
#include "game/data/GameStats.h"
#include "game/data/GridStats.h"
#include "game/data/LevelData.h"
#include "game/data/LevelStats.h"
#include "game/data/MyLocalization.h"
#include "game/data/ProfileManager.h"
#include "game/data/StallData.h"
#include "game/menus/AchievementMenu.h"
#include "game/menus/ChooseModeMenu.h"
#include "game/menus/ConfirmDeleteMenu.h"
#include "game/menus/CreditsMenu.h"
#include "game/menus/EnterNameMenu.h"
#include "game/menus/LevelScreens.h"
#include "game/menus/LevelSelectMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MyTitleScreen.h"
#include "game/menus/OptionsMenu.h"
#include "game/menus/PlayerSelectMenu.h"
#include "game/menus/ProfileNameWidget.h"
#include "game/menus/ScreenTransition.h"
#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "graphics/PngFile.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "tests/app/HeadlessApp.h"
#include "tests/content/BuiltContent.h"
#include "widgets/ButtonWidget.h"
#include "widgets/Checkbox.h"
#include "widgets/EditWidget.h"
#include "widgets/Slider.h"
#include "widgets/WidgetManager.h"

namespace {

using testing_support::Headless;

constexpr int kLeftButton = 1;

// The program's application as far as the menus need it: the title
// screen, the game's data and profiles loaded after the framework's, the
// styled buttons, the screen transitions and the main menu on entering the
// game; the level's own screens are only noted.
class MenuApp : public Headless<GameApp>, public LevelScreens, public ScriptApplication {
public:
    MenuApp() : Headless<GameApp>("Plenova", "v1.0", 1280, 720)
    {
        mWindowed = true;
        SetLevelScreens(this);
        SetScriptApplication(this);
    }
    ~MenuApp() override
    {
        SetScriptApplication(nullptr);
        SetLevelScreens(nullptr);
    }

    TitleScreen* CreateTitleScreen() override { return new MyTitleScreen; }
    void LoadingThreadProc() override
    {
        GameApp::LoadingThreadProc();
        LoadGameStats();
        LoadGridStats();
        LoadLevelStats();
        LoadMyLocalization();
        mProfiles.Load();
    }
    ButtonWidget* CreateButton(int, ButtonListener*, const std::string& label) override
    {
        return new ButtonWidget(0, 0, "WideButton", label, true);
    }
    std::unique_ptr<ButtonWidget> CreateButton(int x, int y, const std::string& label) override
    {
        return std::make_unique<ButtonWidget>(x, y, "Button", label, true);
    }
    std::string GetPlayerName() const override { return mPlayerName; }
    Menu* CreateScreenTransition(Menu* menu) override { return new ScreenTransition(menu); }
    void EnterGame() override
    {
        GameApp::EnterGame();
        ShowMainMenu();
    }
    // The framework's AddMenu: the application's own only lists a menu.
    void ShowMainMenu() override { ::AddMenu(new MainMenu); }

    Menu* MakeLevelIntro(int levelIndex, bool restart) override
    {
        intros.push_back(levelIndex);
        (void)restart;
        return nullptr;
    }
    Menu* MakeRestartQuestion(Widget*, int) override { return nullptr; }

    ProfileManager mProfiles{[this](const std::string& name) { mPlayerName = name; }};
    std::vector<int> intros;
};

class MenuBotTest : public testing_support::HeadlessAppTest {
protected:
    void SetUp() override
    {
        mContent = std::make_unique<testing_support::MountedContent>();
        ASSERT_TRUE(dynamic_cast<testing_support::MountedContent&>(*mContent).IsMounted());
        mApp = std::make_unique<MenuApp>();
    }
    // The tables let their images go while the renderer is still there.
    void TearDown() override
    {
        ImageTable().TakeAll();
        FreeAllFonts();
        ClearStallData();
        gGrids.clear();
        gLevels.clear();
        mApp.reset();
    }

    void Step(int steps = 1)
    {
        for (int step = 0; step < steps; ++step)
            mApp->StepOnce();
    }

    // The open menu of that kind attached last; null when none is open.
    template <typename T>
    T* Open() const
    {
        T* found = nullptr;
        for (Menu* menu : mApp->GetMenuStack().GetMenus())
            if (auto* each = dynamic_cast<T*>(menu))
                found = each;
        return found;
    }

    // Steps until a menu of that kind is open and has had time to come in.
    template <typename T>
    T* WaitFor(int limit = 600)
    {
        for (int step = 0; step < limit && Open<T>() == nullptr; ++step)
            Step();
        Step(60);
        return Open<T>();
    }

    // A click where the widget is drawn, as the pointer gives it.
    void Click(Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        const FloatPoint corner = widget->GetAbsolutePosition();
        const int x = static_cast<int>(corner.mX) + widget->mWidth / 2;
        const int y = static_cast<int>(corner.mY) + widget->mHeight / 2;
        WidgetManager& manager = *mApp->mWidgetManager;
        manager.OnMouseMove(x, y);
        Step();
        manager.OnMouseDown(x, y, kLeftButton);
        manager.OnMouseUp(x, y, kLeftButton);
        Step();
    }
    // The button that the menu's script bound under the name.
    void ClickScriptButton(Menu* menu, const std::string& name)
    {
        ASSERT_NE(menu, nullptr);
        Click(menu->FindBoundButton(name));
    }
    void Type(const std::string& text)
    {
        for (char c : text)
            mApp->mWidgetManager->OnCharInput(c);
        Step();
    }

    // A picture of the screen, to be looked at.
    void Shoot(const std::string& name)
    {
        mApp->mWidgetManager->MarkScreenDirty();
        mApp->mWidgetManager->DrawFrame();
        const std::unique_ptr<Image> frame = mApp->mRenderer->CaptureDrawBuffer();
        ASSERT_NE(frame, nullptr);
        WritePNGImage(testing_support::ContentShotPath("menus_" + name + ".png"), frame->GetWidth(),
                      frame->GetHeight(), frame->GetBits());
    }

    // From start-up to the title screen's play button: the loader shares
    // the render device with this thread, which hands it over while it
    // waits for the loading to end.
    MyTitleScreen* RunToPlayButton()
    {
        mApp->Init();
        mApp->StartLoadingThread();
        for (int step = 0; step < 3000 && Open<MyTitleScreen>() == nullptr; ++step)
            Step();
        Shoot("title_loading");
        mApp->WaitForLoadingThread();
        Step();
        auto* title = Open<MyTitleScreen>();
        return title != nullptr && title->GetPlayButton() != nullptr ? title : nullptr;
    }

    std::unique_ptr<testing_support::ContentFolder> mContent;
    std::unique_ptr<MenuApp> mApp;
};

TEST_F(MenuBotTest, ABotPlaysTheMenusByTheirButtons)
{
    MyTitleScreen* title = RunToPlayButton();
    ASSERT_NE(title, nullptr);
    Step(30);
    Shoot("title");

    // A first run has no player: the name comes first.
    Click(title->GetPlayButton());
    EnterNameMenu* enterName = WaitFor<EnterNameMenu>();
    ASSERT_NE(enterName, nullptr);
    Type("4nna Lee!");
    EXPECT_EQ(enterName->GetEditBox()->GetText(), "nna Lee");
    Shoot("enter_name");
    Click(enterName->GetOkButton());

    MainMenu* mainMenu = WaitFor<MainMenu>();
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_EQ(mApp->mPlayerName, "nna Lee");
    EXPECT_EQ(mApp->mProfiles.GetSelectedSlot(), 0);
    Shoot("main_menu");

    // A new player chooses the mode once, then sees the map.
    ClickScriptButton(mainMenu, "play");
    ChooseModeMenu* mode = WaitFor<ChooseModeMenu>();
    ASSERT_NE(mode, nullptr);
    Shoot("choose_mode");
    ClickScriptButton(mode, "untimed");
    LevelSelectMenu* map = WaitFor<LevelSelectMenu>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Open<MainMenu>(), nullptr);
    EXPECT_TRUE(gCurrentProfileState->chosenMode);
    EXPECT_TRUE(gCurrentProfileState->untimed);
    EXPECT_EQ(map->GetSelectedLevel(), 0);
    EXPECT_EQ(map->GetLevelButtonCount(), 1);
    Shoot("level_select");
    // The selected level's button opens its intro.
    Click(map->GetLevelButton(0));
    EXPECT_EQ(mApp->intros, std::vector<int>{0});
    ClickScriptButton(map, "play");
    EXPECT_EQ(mApp->intros, (std::vector<int>{0, 0}));
    ClickScriptButton(map, "back");

    // The medals, the credits and back.
    mainMenu = WaitFor<MainMenu>();
    ASSERT_NE(mainMenu, nullptr);
    ClickScriptButton(mainMenu, "achievements");
    AchievementMenu* medals = WaitFor<AchievementMenu>();
    ASSERT_NE(medals, nullptr);
    EXPECT_EQ(gCurrentProfileState->stats.count("acres"), 1u);
    Shoot("achievements");
    ClickScriptButton(medals, "credits");
    CreditsMenu* credits = WaitFor<CreditsMenu>();
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->GetVariable("version"), "v1.0");
    Shoot("credits");
    ClickScriptButton(credits, "back");
    medals = WaitFor<AchievementMenu>();
    ASSERT_NE(medals, nullptr);
    EXPECT_EQ(medals->GetVariable("new-achievement"), "0");
    ClickScriptButton(medals, "menu");

    // The options: the music slider acts at once; "close" closes.
    mainMenu = WaitFor<MainMenu>();
    ASSERT_NE(mainMenu, nullptr);
    ClickScriptButton(mainMenu, "options");
    OptionsMenu* options = WaitFor<OptionsMenu>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetVariable("main-menu"), "1");
    Shoot("options");
    const double music = mApp->GetMusicVolume();
    Slider* slider = options->GetMusicSlider();
    const FloatPoint track = slider->GetAbsolutePosition();
    mApp->mWidgetManager->OnMouseMove(static_cast<int>(track.mX) + 20, static_cast<int>(track.mY) + 5);
    mApp->mWidgetManager->OnMouseDown(static_cast<int>(track.mX) + 20, static_cast<int>(track.mY) + 5, kLeftButton);
    mApp->mWidgetManager->OnMouseUp(static_cast<int>(track.mX) + 20, static_cast<int>(track.mY) + 5, kLeftButton);
    Step();
    EXPECT_LT(mApp->GetMusicVolume(), music);
    Click(options->GetCursorsBox());
    const bool cursors = options->GetCursorsBox()->IsChecked();
    ClickScriptButton(options, "close");
    Step(60);
    EXPECT_EQ(Open<OptionsMenu>(), nullptr);
    EXPECT_EQ(mApp->mCustomCursors, cursors);

    // The player selection: a second player, then deleted.
    mainMenu = Open<MainMenu>();
    ASSERT_NE(mainMenu, nullptr);
    ClickScriptButton(mainMenu, "players");
    PlayerSelectMenu* players = WaitFor<PlayerSelectMenu>();
    ASSERT_NE(players, nullptr);
    ASSERT_NE(players->GetRow(0), nullptr);
    EXPECT_EQ(players->GetHighlightedRow(), 0);
    Click(players->GetRow(1));
    Type("Bo");
    Shoot("player_select");
    Click(players->GetRowOkButton(1));
    EXPECT_EQ(mApp->mProfiles.GetSelectedSlot(), 1);
    EXPECT_EQ(mApp->mProfiles.GetProfile(1).name, "Bo");
    EXPECT_EQ(mApp->mPlayerName, "Bo");

    Click(players->GetDeleteButton());
    ConfirmDeleteMenu* question = WaitFor<ConfirmDeleteMenu>();
    ASSERT_NE(question, nullptr);
    Shoot("delete_player");
    ClickScriptButton(question, "ok");
    Step(60);
    EXPECT_EQ(mApp->mProfiles.GetProfile(1).name, "");
    EXPECT_EQ(mApp->mProfiles.GetSelectedSlot(), -1);
    EXPECT_TRUE(players->GetRow(1)->IsEmpty());
    EXPECT_TRUE(players->GetCancelButton()->mDisabled);

    // Picking the first player again lets the screen be left.
    Click(players->GetRow(0));
    EXPECT_EQ(mApp->mPlayerName, "nna Lee");
    EXPECT_FALSE(players->GetCancelButton()->mDisabled);
    Click(players->GetCancelButton());
    EXPECT_NE(WaitFor<MainMenu>(), nullptr);
}

} // namespace
