#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>

#include "animation/AppProperties.h"
#include "app/ObjectRegistry.h"
#include "app/CursorNumber.h"
#include "app/ZanduAppBase.h"
#include "menus/MenuHost.h"
#include "menus/MenuStack.h"

class AssetCatalogue;
class Board;
class FrameworkScriptAudio;
class Image;
class Menu;
class MusicInterface;
class PrefetchedImages;
class ShaderEffect;
class SoundPlayer;
class TitleScreen;

// The layer between the application base and the game's own application:
// the sound player and the voice channel, the loading bar's total counted
// from the data files, the custom cursors, the start-up sequence (logo, two
// splashes, title screen), the loading thread's work (assets, volumes,
// fonts, constants, scripts, the log), the open menus and the focused one,
// pausing when the window loses the focus, the voice volume, the "overlay"
// shader, the save folder, the properties scripts ask for, the typed
// developer codes and the order of clean-up at exit. One per process; the
// game derives its application from it and gGameApp reaches it.
class GameApp : public ZanduAppBase, public MenuHost, public AppProperties {
public:
    // The loading pass counts one step for "constants.xml" besides its items.
    static constexpr int kConstantsLoadingSteps = 1;
    // The custom cursors drawn from images, by cursor number from 0.
    static constexpr std::array<const char*, 5> kCursorImageNames = {
        "custom_pointer", "custom_hand", "custom_dragging", "custom_text", "custom_no"};

    GameApp(const std::string& title, const std::string& version, int width, int height);
    // Widgets first (menus leave the list while this layer is still whole),
    // then the resources, fonts and log, the shader, the sound player and
    // the voice channel.
    ~GameApp() override;

    // --- what the game's application may change ---
    // The loading steps its own loading work adds after this layer's.
    virtual int GetLoadingStepCount() { return 0; }
    // The player leaves the title screen: the intro's images and sounds go.
    void EnterGame() override;
    virtual void PauseMusic();
    virtual void ResumeMusic();
    ButtonWidget* CreateButton(int id, ButtonListener* listener, const std::string& label) override;
    virtual ButtonWidget* CreateCenteredButton(int id, ButtonListener* listener, const std::string& label);
    Menu* CreateScreenTransition(Menu* menu) override;
    // "zimbrole" ends the program; "wexlonda" reads "constants.xml" again
    // once loading has completed (the loading thread fills the tables until then).
    void HandleDeveloperCode(const std::string& code) override;
    // "support-shader", "debug" and "mac", by exact name; "" for others.
    std::string GetAppProperty(const std::string& name) const override;
    // The title screen, which is also the loading screen. Without a game of
    // its own the application shows the picture "splash2" with a loading bar.
    virtual TitleScreen* CreateTitleScreen();

    // --- the application base ---
    void Init() override;
    void UpdateTick() override;
    void LoadingCompleted() override;
    void LoadingThreadProc() override;
    void WriteToRegistry() override;
    void ReadFromRegistry() override;
    void RecreateShaders() override;
    // Through the sound player: the int is the repeat interval in update
    // steps, within which the same sound is not played again.
    void PlaySample(SoundId id, int minimumInterval) override;
    using ZanduAppBase::PlaySample;
    void Mute(bool automatic) override;
    void Unmute(bool automatic) override;
    void AppGotFocus() override;
    void AppLostFocus() override;
    bool IsAppPaused() override { return mPauseCount > 0; }

    // --- start-up and loading ---
    // The next screen of the start-up sequence: "splash", "splash2", then
    // the title screen.
    void ShowSplash() override;
    // One loading step done; on the loading thread.
    void StepLoadingProgress();

    // --- menus ---
    MenuStack& GetMenuStack() override { return mMenuStack; }
    void AddMenu(Menu* menu) { mMenuStack.Add(menu); }
    void RemoveMenu(Menu* menu) { mMenuStack.Remove(menu, mWidgetManager.get()); }
    void SetActiveMenu(Menu* menu) { mMenuStack.SetActive(menu); }
    void MarkAllMenusForClose() { mMenuStack.MarkAllForClose(); }
    void CloseMarkedMenus() { mMenuStack.CloseMarked(*this); }
    void ShowMainMenu() override;

    // --- pause, save folder ---
    // Counted: each loss of the focus pauses once more, each gain once less.
    void SetPaused(bool paused);
    const std::string& GetSaveFolder();

    // --- sound, voice and music ---
    void SetVoiceVolume(double volume);
    virtual void PlayVoice(int musicId);
    virtual void PlayMusic(int musicId);
    void PlaySoundByName(const std::string& name);
    virtual void StartLoopedSound(SoundId id);
    virtual void StopLoopedSound(SoundId id);
    void StopAllLoopedSounds() override;

    // Turns the image grey in place, keeping its alpha.
    static void MakeGrayscale(Image& image);

    // Null before Init.
    AssetCatalogue* GetAssetCatalogue() { return mAssetCatalogue.get(); }

    std::unique_ptr<SoundPlayer> mSoundPlayer;
    std::unique_ptr<MusicInterface> mVoiceChannel;
    std::string mPlayerName;
    // Written on the loading thread before the log is opened there.
    std::atomic<bool> mLoggingEnabled{false};
    std::unique_ptr<ShaderEffect> mOverlayShader;
    bool mShowIntro;
    bool mPauseOnFocusLoss = true;
    int mPauseCount = 0;
    std::string mSaveFolder;
    Board* mBoard = nullptr;
    int mSplashStep = 0;
    // Read by the loading thread, which only asks the manager for a redraw.
    std::atomic<TitleScreen*> mLoadingScreen{nullptr};
    bool mLoadingDone = false;
    double mVoiceVolume = 0.85;

private:
    void PreVideoHook() override;
    void SetCustomCursorImages();
    void ShowTitleScreen();
    // The oldest notice waiting for the player, once the game itself shows
    // (the title screen with its texts loaded, or the board; not the intro
    // or the screen saver) and no other notice of theirs is open.
    void ShowWaitingNotice();

    MenuStack mMenuStack;
    std::unique_ptr<AssetCatalogue> mAssetCatalogue;
    // The first screens' pictures, decoded while the video system starts.
    std::unique_ptr<PrefetchedImages> mStartupImages;
    std::unique_ptr<FrameworkScriptAudio> mScriptAudio;
    std::array<std::shared_ptr<Image>, kCursorImageNames.size()> mCursorPictures;
    Handle<Widget> mShownNotice;
};

// The application in force, the same object as gAppBase; null outside its lifetime.
extern GameApp* gGameApp;
