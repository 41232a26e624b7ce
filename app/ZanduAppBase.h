#pragma once

#include "app/CritSect.h"
#include "app/CursorNumber.h"
#include "app/ErrorFile.h"
#include "app/IdleScreenSaver.h"
#include "app/PlayerNotices.h"
#include "app/ScreenSaverFilter.h"
#include "audio/SoundManager.h"
#include "graphics/RendererHost.h"
#include "platform/OpenUrl.h"
#include "platform/TextureMemory.h"
#include "platform/WindowMessage.h"
#include "widgets/ButtonListener.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>


class D3DInterface;
class DebugOverlay;
class Image;
class MusicInterface;
class PakInterface;
class Widget;
class WidgetManager;

namespace platform {
class AudioDevice;
class Cursor;
class EventPump;
class LibraryPreload;
enum class MessageBoxIcon;
class ScreenSaverState;
class SettingsStore;
class SingleInstance;
class Window;
} // namespace platform

// The application object: one per process, reached through gAppBase. Owns the
// main window, the widget tree and the renderer, runs the fixed-step main loop
// with its loading and cursor threads, and queues window input for that loop.
class ZanduAppBase : public ButtonListener, public RendererHost {
public:
    using QueuedMessage = platform::WindowMessage;

    // Where the window's input last put the pointer, in client coordinates. Aligned to
    // eight bytes so the atomic holding it is lock-free without a helper library.
    struct alignas(8) PointerPosition {
        int x = 0;
        int y = 0;
    };

    struct DeferredDelete {
        int mDepth;
        Widget* mWidget;
    };

    static constexpr const char* kPakFileName = "main.pak";

    ZanduAppBase();
    ~ZanduAppBase() override;
    ZanduAppBase(const ZanduAppBase&) = delete;
    ZanduAppBase& operator=(const ZanduAppBase&) = delete;

    // --- life cycle ---
    virtual void Init();
    virtual void Start();
    virtual void Shutdown();
    // Ends the process at once; the settings are not written.
    [[noreturn]] void DoExit(int code);
    // The display is gone, or the window with it: keeps what the close path
    // keeps that needs no display (the settings, the player's progress), and
    // says why the game ends. On the thread whose call met it; the process
    // ends right after.
    void EndForLostDisplay(const std::string& cause);
    void RestoreDisplayMode();
    virtual void PreTerminate();

    virtual void PreInitHook() {}
    virtual void InitHook() {}
    // The data can be read and the video system is about to start, which
    // takes a while: work that needs no window can start here, beside it.
    virtual void PreVideoHook() {}
    virtual void PreWindowHook() {}
    virtual void ShutdownHook() {}
    // Takes the choices that open dialogs hold and have not applied yet, for
    // the settings written at the end. Main thread; needs no display.
    virtual void KeepDialogChoices() {}
    // Writes what a run keeps of the player's progress at its end, beside the
    // settings. Called once the loader has ended.
    virtual void SaveProgress() {}
    virtual void PostMainLoopHook() {}
    virtual void PreDisplayHook() {}
    virtual void RecreateShaders() {}
    virtual void CloseRequestHook() {}
    // False: Init changes the working folder itself.
    virtual bool ChangeDirHook(const char* /*folder*/) { return false; }
    // The data files (below the working folder, in the pack or beside it)
    // the program cannot run without: Init ends the run with the FATAL ERROR
    // box and exit code 1 when one is missing. None here.
    virtual std::vector<std::string> GetRequiredDataFiles() const { return {}; }
    virtual void LoadingThreadProc() {}
    virtual void LoadingCompleted();

    virtual bool IsAppPaused() { return false; }

    // --- settings (the registry of the desktop the program was made for) ---
    virtual void ReadFromRegistry();
    virtual void WriteToRegistry();
    // All of these do nothing (reads answer false) while mRegistryKey is empty.
    bool RegistryWriteInteger(const std::string& name, int value);
    bool RegistryWriteBoolean(const std::string& name, bool value);
    bool RegistryWriteString(const std::string& name, const std::string& value);
    // A volume from 0 to 1 as the nearest whole percent, so that it reads
    // back as it was.
    bool RegistryWritePercent(const std::string& name, double volume);
    bool RegistryReadInteger(const std::string& name, int& value);
    // Only a stored number from low to high is taken: one outside that range
    // is damaged and leaves the value as it was.
    bool RegistryReadInteger(const std::string& name, int& value, int low, int high);
    // Only 0 and 1 are flags.
    bool RegistryReadBoolean(const std::string& name, bool& value);
    // A volume from 0 to 1, kept as a whole percent from 0 to 100.
    bool RegistryReadPercent(const std::string& name, double& volume);

    // --- command line, single instance, screen saver ---
    virtual void ParseCommandLine();
    // Each argument is one parameter (see CommandLine.h).
    virtual void ParseCommandLineArgs(const std::vector<std::string>& arguments);
    // The same for arguments written as one text, split as a shell would.
    void ParseCommandLineArgs(const std::string& text);
    virtual void HandleCommandLineParam(const std::string& name, const std::string& value);
    virtual void NotifyRunningInstance();
    // Restores a minimised main window and raises it (a later instance asked).
    virtual void BringToFront();
    // The screen saver's input filter; true when the message ends here.
    bool CheckScreenSaverPassword(const platform::WindowMessage& message);

    // --- message boxes; in screen-saver mode they go to "ScrError.txt" ---
    void ShowFatalError(const std::string& message);
    int ShowMessageBox(const std::string& caption, const std::string& text);

    // --- dialogs: top-level widgets by id (screens, popups) ---
    Widget* GetDialog(int id);
    void AddDialog(Widget* dialog);
    void AddDialogWithId(int id, Widget* dialog);
    bool KillDialogWidget(Widget* widget);
    bool KillDialog(int id);
    bool KillDialogEx(int id, bool remove, bool deleteDialog);
    // Kills every dialog still registered (their deletion is deferred).
    void KillAllDialogs();
    int GetDialogCount() const { return static_cast<int>(mDialogMap.size()); }
    virtual void ModalOpenHook() {}
    virtual void ModalCloseHook() {}

    // --- sound ---
    virtual std::unique_ptr<MusicInterface> CreateMusicInterface();
    double GetMasterVolume();
    void SetMasterVolume(double volume);
    double GetMusicVolume() const { return mMusicVolume; }
    void SetMusicVolume(double volume);
    double GetSfxVolume() const { return mSfxVolume; }
    void SetSfxVolume(double volume);
    bool IsMuted() const { return mMuteCount > 0; }
    // Counted: muted while more mutes than unmutes were asked for.
    virtual void Mute(bool automatic);
    virtual void Unmute(bool automatic);
    virtual void PlaySample(SoundId id, int pan);
    void PlaySample(SoundId id);
    // The click that buttons make; nothing before the sounds are loaded.
    void PlayClickSound();

    // --- images, URLs, crash information, debug keys ---
    // The image in the file, or null; the caller owns it.
    std::unique_ptr<Image> GetImage(const std::string& path, bool premultiply, int columns, int rows, int flags);
    // Opens a web page (http, https) or a page the program wrote in its data
    // folder in the browser; any other address is refused.
    bool OpenURL(const std::string& url, bool shutdownAfter);
    virtual void UrlOpenFailed(const std::string& url);
    virtual void UrlOpenSucceeded(const std::string& url);
    virtual std::string GetCrashInfoText();
    // True when the key was used up and should not reach the widgets.
    virtual bool HandleDebugKey(int key);
    // Count a frame and redraw the overlay image of its kind (before each frame).
    void DrawFpsOverlay();
    void DrawMouseOverlay(int x, int y);
    // The memory the live images hold, in a box titled "Video Stats".
    void ShowVideoStats();
    // The draw buffer as the next numbered PNG in "_screenshots".
    void TakeScreenshot();
    // Every live image into the dump folder, listed on a page that is opened.
    void DumpImages();

    // --- main loop and timing ---
    virtual void MainLoop();
    virtual bool UpdateApp();
    virtual bool UpdateAppStep(bool* updated);
    virtual bool Process(bool allowSleep);
    virtual bool UpdateFrame();
    virtual void UpdateTick();
    virtual void UpdateTickFraction(float fraction);
    virtual bool RedrawScreen();
    virtual void PresentScreen();
    void UpdateTimeAccumulator();
    void ClearUpdateBacklog();
    // Whether the desktop's screen saver runs over the window (in a window only).
    void CheckIdleScreenSaver(uint32_t now);
    void QueueDeferredDelete(Widget* widget);
    void ProcessDeferredDeletes();
    void WriteRunStatistics(uint32_t loopMilliseconds);

    // --- threads ---
    void StartLoadingThread();
    void LoadingThreadMain();
    void WaitForLoadingThread();
    // Sleeps, first handing the render device to a thread that asked for it
    // (the main thread keeps the device between frames); the desktop's next
    // event ends the sleep early.
    void SleepMainThread(uint32_t milliseconds);
    void StartCursorThread();
    // Sets the shutdown flag, wakes the cursor thread and waits for its end.
    void StopCursorThread();
    void CursorThreadMain();
    void TrackCursor();

    // --- window, input and focus ---
    virtual void MakeWindow();
    int InitRenderer();
    virtual void SwitchScreenMode(bool windowed, bool force);
    virtual void ReapplyScreenMode() { SwitchScreenMode(mWindowed, true); }
    void SetStretchFullscreen(bool stretch);
    // Pumps the desktop's events into the window procedure.
    void PumpMessages();
    // Answers whether the message was queued for the main loop.
    bool WindowProc(const platform::WindowMessage& message);
    bool ProcessDeferredMessages();
    void UpdateFocusState();
    virtual void AppGotFocus() { ApplyMouseSpeed(false); }
    virtual void AppLostFocus() { ApplyMouseSpeed(true); }
    void ClearKeyStates();
    virtual void KeyDown(int key);
    virtual bool IsEnterOrSpace(int c) { return c == 13 || c == 32; }
    virtual bool AllowsRestore() { return !mDisabled; }
    // The box, shown on any thread, or written as without a display where it
    // cannot be shown (see BeforeMessageBox).
    int PresentMessageBox(const std::string& caption, const std::string& text, platform::MessageBoxIcon icon);
    // On the main thread, around each box; false when it cannot be shown.
    bool BeforeMessageBox();
    void AfterMessageBox();

    // --- cursors, clipboard, mouse speed ---
    virtual void EnforceCursor();
    void SetCursorNumber(int number);
    int GetCursorNumber() const { return mCursorNumber; }
    void SetCursorImage(int number, Image* image);
    void EnableCustomCursors(bool enable);
    void SetClipboardText(const std::string& text);
    std::string GetClipboardText();
    int GetMouseSpeed() const { return mMouseSpeed; }
    void SetMouseSpeed(int speed);
    void ApplyMouseSpeed(bool restore);

    double GetLoadingProgress() const;

    // --- what the renderer asks of its owner ---
    int GetAppWidth() const override { return mWidth; }
    int GetAppHeight() const override { return mHeight; }
    bool IsMinimizedNow() const override { return mIsMinimizedNow; }
    void SetVSyncBroken() override { mVSyncBroken = true; }
    void RecordRuntimeError(const std::string& text) override;
    void SetMouseRemapRects(const IntRect& source, const IntRect& presentation) override;
    void AddMemoryImage(Image* image) override;
    void RemoveMemoryImage(Image* image) override;
    bool CanRedrawFrame() const override { return true; }
    bool RedrawFrame() override;
    bool IsDrawingFrame() const override { return mDrawing; }

    // Tests run on the off-screen video driver, with no display needed.
    bool mHeadless = false;
    std::string mCompanyName;
    std::string mProductName = "Product";
    std::string mWindowTitle = "ZanduApp";
    std::string mRegistryKey;
    std::string mRegistryRoot = "SOFTWARE\\";
    // In the system's form, as the system gave them (from "-changedir" too):
    // they are only handed back to it, and converted where they are shown.
    std::string mProgramFolder;
    std::string mProgramPath;
    // The folder was named with "-changedir", not found from the program.
    bool mProgramFolderGivenAsText = false;
    int mDataVersion = 0;
    int mPreferredX = -1;
    int mPreferredY = -1;
    int mWidth = 640;
    int mHeight = 480;
    bool mStretchFullscreen = false;
    double mMusicVolume = 0.85;
    double mSfxVolume = 0.85;
    int mMouseSpeed = 0;
    // The desktop's own pointer speed, read at start.
    int mUserMouseSpeed = 10;
    bool mCommandLineParsed = false;
    std::unique_ptr<platform::SingleInstance> mSingleInstance;
    // The application data folder is this run's to change: it holds the
    // single-instance claim, or no claim can be had on this system and it
    // runs alone as far as can be known. A screen saver, which never claims,
    // and a run whose claim was not tried only read there.
    bool mOwnsDataFolder = false;
    CritSect mImageLock;
    std::unique_ptr<WidgetManager> mWidgetManager;
    std::map<int, Widget*> mDialogMap;
    std::list<Widget*> mDialogList;
    std::thread::id mMainThreadId;
    // The same thread as the system numbers it (crash reports name threads so).
    uint64_t mMainThreadSystemId = 0;
    bool mTerminating = false;
    // Read by the cursor thread.
    std::atomic<bool> mShutdown{false};
    // What the process ends with once the application has gone: a failure
    // found while the program runs shuts it down in order, with code 1.
    int mExitCode = 0;
    bool mExitLoop = false;
    bool mWindowed = true;
    bool mIsWindowedNow = true;
    bool mForceFullscreen = false;
    bool mFullscreenFailed = false;
    bool mInitialized = false;
    uint32_t mConstructTime = 0;
    std::unique_ptr<platform::Window> mMainWindow;
    std::unique_ptr<platform::Window> mInvisibleWindow;
    std::unique_ptr<platform::EventPump> mEventPump;
    // The screen-saver preview's parent window ("/p"); 0 for none.
    int64_t mPreviewParent = 0;
    bool mScreenSaverMode = false;
    ScreenSaverFilter mScreenSaverFilter;
    std::deque<QueuedMessage> mMessageQueue;
    std::unique_ptr<D3DInterface> mRenderer;
    std::unique_ptr<PakInterface> mPakInterface;
    // What is wrong with the pack; empty once it is mounted.
    std::string mPakProblem;
    std::unique_ptr<platform::AudioDevice> mAudioDevice;
    std::unique_ptr<SoundManager> mSoundManager;
    std::unique_ptr<MusicInterface> mMusicInterface;
    std::unique_ptr<platform::SettingsStore> mSettingsStore;
    // For the player, from any thread; the game shows them.
    PlayerNotices mPlayerNotices;
    bool mReadRegistry = false;
    std::string mProductVersion;
    Image* mCursorImages[CURSOR_COUNT] = {};
    bool mUrlOpenPending = false;
    bool mShutdownAfterUrl = false;
    std::string mPendingUrl;
    uint32_t mUrlOpenTime = 0;
    // Starts the browser; tests put a recorder here.
    platform::SpawnFunction mUrlOpener = platform::SpawnDetached;
    uint32_t mLastTimerTick = 0;
    uint32_t mLastStallTick = 0;
    int mMuteCount = 0;
    int mAutoMuteCount = 0;
    std::set<Image*> mMemoryImages;
    int mStepsInARow = 0;
    int mFrameTime = 10;
    bool mDrawing = false;
    bool mLastDrawSkipped = false;
    bool mDrawPending = true;
    double mFractionAccum = 0;
    double mTimeAccum = 0;
    uint32_t mLastAccumTime = 0;
    uint32_t mLastInputTime = 0;
    int mSleepCount = 0;
    int mDrawCount = 0;
    int mUpdateCount = 0;
    // mUpdateCount when the last frame was drawn.
    int mUpdateCountAtLastDraw = 0;
    int mStepPhase = 0;
    int mLoopDepth = 0;
    double mSpeedFactor = 1.0;
    uint32_t mLastDrawTime = 0;
    uint32_t mNextDrawTime = 0;
    int mDebugStepMode = 0;
    int mCursorNumber = CURSOR_POINTER;
    std::unique_ptr<platform::Cursor> mHandCursor;
    std::unique_ptr<platform::Cursor> mDraggingCursor;
    std::vector<DeferredDelete> mDeferredDeletes;
    bool mMouseInWindow = false;
    bool mInMainLoop = false;
    bool mActive = true;
    bool mMinimized = false;
    bool mIsMinimizedNow = false;
    bool mDisabled = false;
    bool mHasFocus = true;
    int mDrawTime = 0;
    int mLastPresentTime = 0;
    // Loading handshake: the loading thread sets Completed, the main thread the rest.
    std::atomic<bool> mLoadingThreadStarted{false};
    std::atomic<bool> mLoadingThreadCompleted{false};
    std::atomic<bool> mLoaded{false};
    std::atomic<bool> mLoadingThreadRunning{false};
    std::atomic<bool> mShutdownRequested{false};
    std::atomic<bool> mCursorThreadRunning{false};
    // Written by the main thread as input arrives, read by the cursor thread.
    std::atomic<PointerPosition> mPointerPosition{};
    // Counts the pointer's moves (and the wake-up to end): the cursor thread waits on it.
    std::atomic<uint32_t> mPointerMoves{0};
    bool mCustomCursors = false;
    bool mForceRedraw = false;
    std::atomic<int> mLoadingStepsTotal{0};
    std::atomic<int> mLoadingStepsDone{0};
    bool mDebugKeysEnabled = false;
    int mUpdateRate = 100;
    bool mVSyncBroken = false;
    int mVSyncFastCount = 0;
    uint32_t mVSyncCheckTime = 0;
    int mVSyncCheckSteps = 0;
    bool mWaitForVSync = false;
    bool mShowOverlay = false;
    int mOverlayKind = 0;   // 0 frames per second, 1 mouse position
    // Made on first use once the renderer exists.
    std::unique_ptr<DebugOverlay> mDebugOverlay;
    // Answers the video report's available texture memory; tests put a fixed figure here.
    std::function<uint64_t()> mTextureMemoryQuery = platform::AvailableTextureMemory;
    // The desktop's screen saver; Init opens it unless a test put a fake here.
    std::unique_ptr<platform::ScreenSaverState> mScreenSaverState;
    IdleScreenSaver mIdleScreenSaver;
    // The pointer's motion over the full-screen window is scaled to the game's
    // speed, and the renderer draws the cursor.
    bool mPointerScaled = false;

private:
    // The music module beside the program.
    std::string MusicModulePath() const;
    // Whether frames are paced to the display's refresh this pass.
    bool IsPacing() const;
    // The timing machine's work for one pass; false when it wanted to sleep and could not.
    bool ProcessStep(bool allowSleep);
    // A stopped game (speed 0 or below) runs no steps and draws nothing.
    bool IdleWhileStopped(bool allowSleep);
    // True while an update tick can change nothing on the screen: the window
    // is minimised, or the application and every screen are paused; or,
    // likely enough, the ticks of the last half second drew nothing and
    // nothing waits to be drawn (a still title or menu).
    bool TicksChangeNothingShown();
    // Sleeps until the desktop's next event (a tenth of a second at most),
    // then runs the ticks that came due in a row and draws what they marked.
    bool RestUntilNeeded(double step, double ticks, bool allowSleep);
    // False when no step was due (or the catch-up limit was reached).
    bool RunUpdateStep(double step, bool pacing, uint32_t now);
    void CheckVSync(uint32_t now);
    void RunFractionPhase(double ticks, double step, bool pacing);
    bool DrawOrSleep(double step, bool allowSleep, uint32_t& slept);
    bool YieldToLoadingThread(uint32_t now, uint32_t slept, bool allowSleep);
    bool SkipFrame();
    void AdvanceNextDrawTime(uint32_t drawStart, uint32_t presentEnd);
    void RecoverLostDevice();

    void SetUpDataFolder();
    void ChangeToProgramFolder();
    void MountPak();
    void CheckRequiredDataFiles();
    void StartVideoAndPump();
    // False when a library still loads: the process cannot clean up.
    bool StopThreadsForExit();
    // False when a library still loads, its load taken to hang.
    bool WaitForLibraryPreloads();
    void OpenSettingsStore();
    std::string RegistryKeyPath() const;
    // The answer is whether the value was written; a failure is reported.
    bool CheckSettingWritten(bool written, const std::error_code& error);
    void ClaimSingleInstance();
    void CheckComeForwardRequest();
    void EnterScreenSaverMode();
    void HandleScreenSaverParam(const std::string& name, const std::string& value);
    // Ends the run, with the reason in the error file.
    [[noreturn]] void RefusePreview(const std::string& reason);
    void CreateSoundAndMusic();
    void ApplyVolumes();
    bool StartUrlOpener(const std::string& url);
    void ToggleProfiler();
    void ToggleSlowMotion();
    void ToggleOverlay(bool nextKind);
    // Null until the renderer exists.
    DebugOverlay* Overlay();
    // Before a frame: brings the overlay image up to date; after it: shows it.
    void UpdateOverlayImage();
    void DrawOverlayOnFrame();
    bool PlayingAreaFitsDesktop(int margin) const;
    // The renderer can draw the pointer (there is a picture for it).
    bool CanDrawPointer() const;
    void PlaceWindow();
    // Lets the desktop's screen saver start, or keeps it off, as the state allows.
    void ApplyScreenSaverPermission();
    // True when the window may go on to its final set-up; fatal results end the
    // process, their text followed by the cause where one is known.
    bool HandleRendererResult(int result, const std::string& cause = {});
    void AfterRendererReady();
    void ShowSystemCursor(int number);
    void ShowBuiltInOrSystemCursor(int number);

    // Leaves the pointer's place in the window for the cursor thread, which
    // never asks the window itself: the main thread may be re-creating it.
    void HandOverPointer(const QueuedMessage& message);
    bool QueueMessage(const QueuedMessage& message);
    void HandleQueuedMessage(const QueuedMessage& message);
    void HandleMove(const QueuedMessage& message);
    void HandleSize(const QueuedMessage& message);
    void HandleActivation();
    void HandleKeyDown(const QueuedMessage& message);
    void HandleMouse(const QueuedMessage& message);
    void HandleTimer();
    void WatchUrlOpen(uint32_t now);
    void CheckPointerInWindow();
    bool IsMainThread() const;

    std::thread mLoadingThread;
    std::thread mCursorThread;
    // The GL driver and the music module, loading on threads of their own
    // while Init goes on; kept loaded until Init ends.
    std::unique_ptr<platform::LibraryPreload> mGLDriverPreload;
    std::unique_ptr<platform::LibraryPreload> mMusicModulePreload;
    // A load stood still too long: the run no longer waits for them.
    bool mLibraryLoadHung = false;
    uint32_t mMainWindowId = 0;
    std::map<int, std::unique_ptr<platform::Cursor>> mSystemCursors;
    bool mDeviceLost = false;
    uint32_t mLastRecoveryTime = 0;
    uint32_t mLastScreenSaverCheck = 0;
    bool mShutdownDone = false;
    // Why the preview cannot be shown, in the folder the host started the
    // program in, whether the reason is found before or after the move to
    // the program's own folder, which may be read-only.
    ErrorFile mPreviewErrorFile{ErrorFilePathInWorkingFolder()};
};

// The application object in force; null outside its lifetime.
extern ZanduAppBase* gAppBase;
