/*
 * Builds the application and its profile manager, runs the game's five loading steps after the
 * framework's own, and checks the data before the game is entered. It supplies the game's buttons,
 * title screen and transitions, which come from GetGameScreens factories when those are set. At
 * shutdown it stops open intros' threads, keeps dialog choices, and saves the profiles. The
 * destructor undoes everything in an order where widgets go before the profiles are saved, and
 * stall images go before the renderer does.
 */
#include "game/MyGameApp.h"

#include <algorithm>

#include "app/Log.h"
#include "app/StringUtils.h"
#include "game/GameDataCheck.h"
#include "game/GameScreens.h"
#include "game/LevelIntroMenu.h"
#include "game/LevelMedals.h"
#include "game/MyBoard.h"
#include "game/PlayLevelMenu.h"
#include "game/data/GameStats.h"
#include "game/data/GridStats.h"
#include "game/data/LevelData.h"
#include "game/data/LevelStats.h"
#include "game/data/MyLocalization.h"
#include "game/data/ProfileManager.h"
#include "game/data/StallData.h"
#include "game/menus/OptionsMenu.h"
#include "menus/MenuStack.h"
#include "menus/TitleScreen.h"
#include "platform/FileSystem.h"
#include "resources/ConstantTables.h"
#include "resources/FontsStats.h"
#include "resources/Localization.h"
#include "simulation/GridTransform.h"
#include "text/Font.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

namespace {

// Its field: "file".
constexpr const char* kProfilesDamagedKey = "profiles_damaged";

} // namespace

MyGameApp* gMyGameApp = nullptr;

MyGameApp::MyGameApp()
    : GameApp("Plenova", "v1.0", 1280, 720),
      mProfiles(std::make_unique<ProfileManager>(
          [this](const std::string& name) { mPlayerName = name; },
          [this](const std::string& folder, const std::error_code& reason) {
              mPlayerNotices.ReportSaveFailure(folder, reason);
          }))
{
    gMyGameApp = this;
    SetScriptApplication(this);
    mWidgetManager->mLeftButtonOnly = true;
}

MyGameApp::~MyGameApp()
{
    // The global pointer is cleared first, so nothing reaches the application while it is torn
    // down.
    gMyGameApp = nullptr;
    SetScriptApplication(nullptr);
    // The loading thread may still fill the tables the screens read.
    WaitForLoadingThread();
    // Dialogs, widgets and deferred deletes go before saving, so screens that write to the profile
    // have done so.
    KillAllDialogs();
    mWidgetManager->RemoveAllChildren(false, false);
    ProcessDeferredDeletes();
    SaveProgress();
    mProfiles->Clear();
    // The stall records hold images, which must go before the renderer does.
    ClearStallData();
    gGrids.clear();
    gLevels.clear();
}

void MyGameApp::LoadingThreadProc()
{
    GameApp::LoadingThreadProc();
    // Nothing more is loaded once shutdown is asked for.
    if (mShutdownRequested)
        return;
    LoadGameStats();
    // Each StepLoadingProgress call matches one of the kGameLoadingSteps: stats, layouts, levels,
    // profiles and texts, five in all. LoadGridTransform runs after the last step and has none of
    // its own.
    StepLoadingProgress();
    LoadGridStats();
    StepLoadingProgress();
    LoadLevelStats();
    StepLoadingProgress();
    // Profiles are not written when the application does not own its data folder.
    mProfiles->SetReadOnly(!mOwnsDataFolder);
    if (mProfiles->Load() == ProfilesFileState::Damaged)
        mPlayerNotices.Post(
            PlayerNotice{kProfilesDamagedKey, {{"file", platform::ShownPath(ProfileManager::GetProfilesPath())}}});
    // Medals are derived for every profile once all profiles are loaded.
    mProfiles->ForEachState(DeriveLevelMedals);
    StepLoadingProgress();
    if (!mScreenSaverMode)
        LoadMyLocalization();
    StepLoadingProgress();
    LoadGridTransform();
}

std::vector<std::string> MyGameApp::GetRequiredDataFiles() const
{
    std::vector<std::string> files = {"properties/assets.xml", "properties/fonts.xml", "properties/constants.xml",
                                      "properties/animations.xml", "properties/game.xml", "properties/grids.xml",
                                      "properties/levels.xml"};
    // The screen saver shows no texts.
    if (!mScreenSaverMode)
        files.push_back("properties/localization.xml");
    return files;
}

// Ending the process at once would pull the process's tables from under
// everything now running: the run ends in order, as a failure.
void MyGameApp::LoadingCompleted()
{
    // The check is skipped when shutdown was already asked for. A failed check ends the run with
    // exit code 1.
    if (!mShutdownRequested && !ReportGameDataProblems()) {
        mExitCode = 1;
        Shutdown();
        return;
    }
    GameApp::LoadingCompleted();
}

TitleScreen* MyGameApp::CreateTitleScreen()
{
    const auto& factory = GetGameScreens().titleScreen;
    // The game's factory is used when it is set; otherwise the framework's title screen is used.
    return factory ? factory() : GameApp::CreateTitleScreen();
}

void MyGameApp::EnterGame()
{
    GameApp::EnterGame();
    auto* board = new MyBoard();
    mBoard = board;
    mWidgetManager->AddChild(board);
}

ButtonWidget* MyGameApp::CreateButton(int, ButtonListener* listener, const std::string& label)
{
    auto* button = new ButtonWidget(0, 0, "Button", label, true);
    button->mListener = listener;
    button->mClip = false;
    // A wrap width of -1 is passed as given. The label offset comes from the constants table, and
    // the "button" font is used only when the table holds one.
    button->mWrapWidth = -1;
    button->mLabelOffsetY = LookupIntConstant("button_text_offset");
    if (const std::shared_ptr<Font> font = FontTable().Lookup("button"))
        button->SetFont(font.get());
    return button;
}

std::unique_ptr<ButtonWidget> MyGameApp::CreateButton(int x, int y, const std::string& label)
{
    std::unique_ptr<ButtonWidget> button(CreateButton(0, nullptr, label));
    // The button is centred on x, because half of its width is taken off. It has no listener.
    button->MoveWidget(float(x - button->mWidth / 2), float(y));
    return button;
}

ButtonWidget* MyGameApp::CreateCenteredButton(int id, ButtonListener* listener, const std::string& label)
{
    ButtonWidget* button = CreateButton(id, listener, label);
    // With no images, only the label is drawn. The button is sized to the text and shifted left by
    // half its width. With no font, it has zero size.
    button->mUpImage = nullptr;
    button->mOverImage = nullptr;
    button->mDownImage = nullptr;
    button->mLabelOffsetY = 0;
    Font* font = button->GetFont();
    const int width = font != nullptr ? font->StringWidth(button->mLabel) : 0;
    const int height = font != nullptr ? font->GetHeight() : 0;
    button->ResizeWidget(-width / 2.0f, 0, width, height);
    return button;
}

Menu* MyGameApp::CreateScreenTransition(Menu* menu)
{
    const auto& factory = GetGameScreens().screenTransition;
    return factory ? factory(menu) : GameApp::CreateScreenTransition(menu);
}

std::string MyGameApp::GetAppProperty(const std::string& name) const
{
    if (name == "untimed")
        return StrFormat("%d", gCurrentProfileState != nullptr && gCurrentProfileState->untimed ? 1 : 0);
    return GameApp::GetAppProperty(name);
}

void MyGameApp::HandleDeveloperCode(const std::string& code)
{
    // Every code, the framework's included, is ignored while no player is chosen.
    if (gCurrentProfileState == nullptr)
        return;
    if (code == kUnlockCode || code == kExpertCode) {
        UnlockLevels(code == kExpertCode);
        mProfiles->Save();
    } else if (code == kSoundTestCode) {
        PlayClickSound();
        mProfiles->Save();
    } else if (code == kTextReloadCode) {
        // The string table is emptied before reloading, so texts that were removed do not linger.
        StringTable().TakeAll();
        LoadMyLocalization();
    } else if (code == kLevelReloadCode) {
        ReloadLevels();
    } else {
        GameApp::HandleDeveloperCode(code);
    }
}

void MyGameApp::UnlockLevels(bool expert)
{
    const int lastLevel = LastPlayableLevel();
    if (lastLevel < 0)
        return;
    ProfileState& profile = *gCurrentProfileState;
    profile.lastLevel = lastLevel;
    for (int level = 0; level <= lastLevel; ++level) {
        // For example, with lastLevel 2 and no expert code: level 0 becomes expert-done, level 1
        // done, and level 2 not done. std::max never lowers a state already held.
        int unlocked = level == lastLevel ? kLevelNotDone : kLevelDone;
        if (expert || level == 0)
            unlocked = kLevelDoneExpert;
        int& state = profile.levelStates[level];
        state = std::max(state, unlocked);
    }
}

void MyGameApp::SaveProgress()
{
    if (mSaveProfilesAtExit)
        mProfiles->Save();
}

void MyGameApp::ShutdownHook()
{
    // Stopped before the base hook runs, because the intro's thread registers images with this
    // application.
    for (Menu* menu : GetMenuStack().GetMenus())
        if (auto* intro = dynamic_cast<LevelIntroMenu*>(menu))
            intro->StopPreparation();
    // The settings are written next.
    KeepDialogChoices();
    GameApp::ShutdownHook();
}

void MyGameApp::KeepDialogChoices()
{
    for (Menu* menu : GetMenuStack().GetMenus())
        if (auto* options = dynamic_cast<OptionsMenu*>(menu))
            options->ApplyCheckboxes();
}

bool MyGameApp::IsLevelOpen()
{
    const std::vector<Menu*>& menus = GetMenuStack().GetMenus();
    return std::any_of(menus.begin(), menus.end(), [](Menu* menu) {
        return dynamic_cast<PlayLevelMenu*>(menu) != nullptr || dynamic_cast<LevelIntroMenu*>(menu) != nullptr;
    });
}

void MyGameApp::ReloadLevels()
{
    // The open level and its intro's route thread read the level tables.
    if (IsLevelOpen()) {
        LogMessage("Levels not reloaded: a level is open", true);
        return;
    }
    gLevels.clear();
    LoadLevelStats();
}
