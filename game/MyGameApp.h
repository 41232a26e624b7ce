#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation/ScriptApplication.h"
#include "app/GameApp.h"

class ProfileManager;

// The game's application: Plenova's title, version and 1280 x 720 screen
// for the framework; five loading steps of its own (stall kinds, layouts,
// levels, players, texts); the title screen, its styled buttons and screen
// transitions; the board made when the player leaves the title screen; the
// script property "untimed"; and the developers' typed codes. The players'
// progress is saved when it goes.
class MyGameApp : public GameApp, public ScriptApplication {
public:
    static constexpr int kGameLoadingSteps = 5;
    static constexpr const char* kUnlockCode = "plenopen";
    static constexpr const char* kExpertCode = "plenstar";
    static constexpr const char* kSoundTestCode = "plenbeep";
    static constexpr const char* kTextReloadCode = "plentext";
    static constexpr const char* kLevelReloadCode = "plenlvls";

    MyGameApp();
    ~MyGameApp() override;

    int GetLoadingStepCount() override { return kGameLoadingSteps; }
    void LoadingThreadProc() override;
    // The data the game cannot run without: the framework's catalogues and
    // the game's own files.
    std::vector<std::string> GetRequiredDataFiles() const override;
    // The game data is checked: when no level can be played the run ends.
    void LoadingCompleted() override;
    void EnterGame() override;
    ButtonWidget* CreateButton(int id, ButtonListener* listener, const std::string& label) override;
    ButtonWidget* CreateCenteredButton(int id, ButtonListener* listener, const std::string& label) override;
    // The scripts' "menu" buttons, in the game's style, and the player's name.
    std::unique_ptr<ButtonWidget> CreateButton(int x, int y, const std::string& label) override;
    std::string GetPlayerName() const override { return mPlayerName; }
    Menu* CreateScreenTransition(Menu* menu) override;
    void HandleDeveloperCode(const std::string& code) override;
    std::string GetAppProperty(const std::string& name) const override;
    TitleScreen* CreateTitleScreen() override;
    // A level's intro left open prepares its level on a thread that
    // registers images with this application: the thread stops as the run
    // ends, before the application goes.
    void ShutdownHook() override;
    // An open options dialog's check boxes are kept, as its sliders are.
    void KeepDialogChoices() override;
    void SaveProgress() override;

    ProfileManager& GetProfileManager() { return *mProfiles; }

    bool mSaveProfilesAtExit = true;

private:
    // The unlock codes: every level up to the last becomes playable, the
    // ones before it at least done (the first at least with expert time, or
    // every one with expert time for the expert code).
    void UnlockLevels(bool expert);
    // A level or its intro is open: the level tables are in use.
    bool IsLevelOpen();
    void ReloadLevels();

    std::unique_ptr<ProfileManager> mProfiles;
};

// The application while it lives; null otherwise.
extern MyGameApp* gMyGameApp;
