#include "app/ZanduAppBase.h"

#include "app/BuiltInCursors.h"
#include "app/CrashHandler.h"
#include "app/DebugOverlay.h"
#include "app/MersenneRandom.h"
#include "app/PathUtils.h"
#include "app/StringUtils.h"
#include "graphics/D3DInterface.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/EventPump.h"
#include "platform/FileSystem.h"
#include "audio/MusicInterface.h"
#include "platform/AudioDevice.h"
#include "platform/CloseSignals.h"
#include "platform/GLDriverPreload.h"
#include "platform/KnownFolders.h"
#include "platform/LibraryPreload.h"
#include "platform/LostDisplay.h"
#include "platform/MallocSettings.h"
#include "platform/PointerSpeed.h"
#include "platform/ScreenSaverState.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "platform/Text8.h"
#include "platform/Thread.h"
#include "platform/Video.h"
#include "platform/Window.h"
#include "resources/ConfigStats.h"
#include "resources/ContentProblems.h"
#include "resources/FatalErrorReport.h"
#include "resources/PakClient.h"
#include "resources/PakInterface.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

ZanduAppBase* gAppBase = nullptr;

namespace {

// How long a box, or the end of the run, waits for the libraries still
// loading once their loads stand still, before taking them to hang.
constexpr auto kLibraryLoadPatience = std::chrono::seconds(3);

std::string ExecutablePath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

// Screen-saver mode is known from the executable's own extension.
bool HasScreenSaverExtension(const std::string& path)
{
    const std::string name = GetFileName(path);
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && StringToLower(name.substr(dot + 1)) == "scr";
}

} // namespace

ZanduAppBase::ZanduAppBase()
{
    gAppBase = this;
    mProgramPath = ExecutablePath();
    mProductVersion = PLENOVA_VERSION;
    mProgramFolder = std::filesystem::path(mProgramPath).parent_path().string();
    mConstructTime = platform::GetClock().TickCount();
    mLastDrawTime = mConstructTime;
    mNextDrawTime = mConstructTime;
    mWidgetManager = std::make_unique<WidgetManager>(this);
    mScreenSaverMode = HasScreenSaverExtension(mProgramPath);
    CrashHandler::SetApplication(this);
}

ZanduAppBase::~ZanduAppBase()
{
    Shutdown();
    // A run that ends before Init does (after a screen saver's options box)
    // may still be loading its libraries.
    if (!WaitForLibraryPreloads())
        platform::EndProcessAtOnce(mExitCode);
    for (const auto& [id, dialog] : mDialogMap)
        mWidgetManager->RemoveChild(dialog);
    mDialogMap.clear();
    mDialogList.clear();
    mInvisibleWindow.reset();
    // Widgets still in the tree or waiting for deletion may use the manager
    // and the renderer, so they go first.
    mWidgetManager->RemoveAllChildren(false, false);
    ProcessDeferredDeletes();
    mWidgetManager.reset();
    mDebugOverlay.reset();
    mRenderer.reset();
    mMusicInterface.reset();
    mSoundManager.reset();
    mAudioDevice.reset();
    mPakInterface.reset();
    mMainWindow.reset();
    WaitForLoadingThread();
    StopCursorThread();
    mHandCursor.reset();
    mDraggingCursor.reset();
    mEventPump.reset();
    SetFatalErrorHandler({});
    CrashHandler::SetApplication(nullptr);
    gAppBase = nullptr;
}

bool ZanduAppBase::IsMainThread() const
{
    return mMainThreadId == std::thread::id() || std::this_thread::get_id() == mMainThreadId;
}

void ZanduAppBase::Init()
{
    platform::ConfigureMalloc();
    // Loaded beside everything up to the first window, which needs it.
    mGLDriverPreload = platform::PreloadGLDriver();
    mMainThreadId = std::this_thread::get_id();
    mMainThreadSystemId = platform::CurrentThreadId();
    if (mShutdown)
        return;
    // From the first message box on, which may be shown before the window.
    platform::EndRunOnLostDisplay([](const std::string& cause) {
        if (gAppBase)
            gAppBase->EndForLostDisplay(cause);
    });
    SetFatalErrorHandler([this](const std::string& message) { ShowFatalError(message); });
    PreInitHook();
    ReadFromRegistry();
    if (mSettingsStore && !mRegistryKey.empty())
        CrashHandler::ReadReportServer(*mSettingsStore, RegistryKeyPath());

    SetUpDataFolder();

    if (!mCommandLineParsed)
        ParseCommandLine();
    if (mScreenSaverMode) {
        if (mShutdown)
            return;
        EnterScreenSaverMode();
    }
    if (!ChangeDirHook(mProgramFolder.c_str()) && !mProgramFolder.empty())
        ChangeToProgramFolder();
    MountPak();
    // Claimed before the configuration is read: a new data version empties
    // the data folder, which only the run that holds the claim may do.
    if (!mScreenSaverMode)
        ClaimSingleInstance();
    ConfigStats config(mDataVersion, mWindowTitle, mOwnsDataFolder);
    CheckRequiredDataFiles();

    SeedRandom(platform::GetClock().TickCount());
    std::srand(platform::GetClock().TickCount());

    PreVideoHook();
    // The music module and the libraries it needs load while the video
    // system starts, so that opening the music later finds them loaded.
    mMusicModulePreload = std::make_unique<platform::LibraryPreload>(MusicModulePath());
    StartVideoAndPump();
    if (!mScreenSaverState)
        mScreenSaverState = platform::OpenScreenSaverState();
    mUserMouseSpeed = platform::ReadDesktopPointerSpeed();
    mHandCursor = CreateHandCursor();
    mDraggingCursor = CreateDraggingCursor();

    PreWindowHook();
    const IntRect playingArea{0, 0, mWidth, mHeight};
    mWidgetManager->SetMouseRemapRects(playingArea, playingArea);
    if (!PlayingAreaFitsDesktop(10)) {
        mWindowed = false;
        mForceFullscreen = true;
    }
    MakeWindow();
    CreateSoundAndMusic();
    if (mScreenSaverMode && mPreviewParent == 0)
        SetCursorNumber(CURSOR_NONE);
    InitHook();
    // Whatever needed them has opened them by now.
    mMusicModulePreload.reset();
    mGLDriverPreload.reset();
    mInitialized = true;
    CrashHandler::UpdateApplicationInfo();
}

// The user's own data folder, in the program's 8-bit form, which NativePath
// turns back into the system's, whatever its name. Only a system that names
// no such folder keeps the data beside the program. One that cannot be made
// is told as a failed save, and nothing is read or saved in its place.
void ZanduAppBase::SetUpDataFolder()
{
    const std::string wanted = platform::UserDataFolderPath(mCompanyName, mProductName);
    if (wanted.empty()) {
        SetAppDataFolder("AppData\\");
        return;
    }
    std::error_code error;
    platform::GetUserDataFolder(mCompanyName, mProductName, &error);
    SetAppDataFolder(error ? std::string() : platform::PathFromNative(wanted));
    if (error)
        mPlayerNotices.ReportSaveFailure(wanted, error);
}

// The folder is the program's own or the one "-changedir" named; without
// it there is no data to run on. The program's own is the system's name
// as it is, whatever it holds. A name given as text may separate its folders
// with "\", which is read so only when no folder has that very name.
void ZanduAppBase::ChangeToProgramFolder()
{
    std::error_code error;
    std::filesystem::current_path(mProgramFolder, error);
    if (error && mProgramFolderGivenAsText) {
        std::string folder = mProgramFolder;
        std::replace(folder.begin(), folder.end(), '\\', '/');
        std::filesystem::current_path(folder, error);
    }
    if (!error)
        return;
    ShowFatalError("Can't find the folder " + platform::Utf8ToLatin1(mProgramFolder) + ".");
    DoExit(0);
}

// Without a pack every data file comes from the folder.
void ZanduAppBase::MountPak()
{
    mPakInterface = std::make_unique<PakInterface>();
    mPakProblem.clear();
    mPakInterface->AddPakFile(kPakFileName, &mPakProblem);
}

// A pack that is missing or damaged is fatal only when the folder cannot
// stand in for it: then it heads the list of what the game lacks. With the
// folder standing in, a damaged pack is worth a line in the log; no pack at
// all is how a developer runs the game from its data folder, and is named
// only when no data is there at all.
void ZanduAppBase::CheckRequiredDataFiles()
{
    const std::vector<std::string> required = GetRequiredDataFiles();
    std::vector<std::string> missing;
    for (const std::string& file : required)
        if (!DataFileExists(file))
            missing.push_back(file);
    std::error_code error;
    const bool packThere = std::filesystem::exists(kPakFileName, error);
    if (missing.empty()) {
        if (!mPakProblem.empty() && packThere)
            ContentProblems().Report(mPakProblem);
        return;
    }
    // No pack and no data at all: the pack is what is missing.
    const bool packMatters = !mPakProblem.empty() && (packThere || missing.size() == required.size());
    std::string message = packMatters ? mPakProblem + ".\n" : std::string();
    const std::string lead = missing.size() == 1 ? "Can't find the data file " : "Can't find the data files ";
    ShowFatalError(message + lead + ListInWords(missing, "and") + ".");
    DoExit(1);
}

void ZanduAppBase::StartVideoAndPump()
{
    std::string error;
    if (!platform::StartVideo(mHeadless ? platform::VideoMode::Headless : platform::VideoMode::Automatic, &error)) {
        OutputDebugFormat("Video: %s\n", error.c_str());
        HandleRendererResult(D3DInterface::RESULT_DIRECTX_CREATE_FAIL);
        return;
    }
    // Without a display the video system comes up on the off-screen driver,
    // where the game would play on unseen and hold the single-instance lock.
    const std::string noWindow = mHeadless ? std::string() : platform::WhyNoWindowShows();
    if (!noWindow.empty()) {
        HandleRendererResult(D3DInterface::RESULT_DIRECTX_CREATE_FAIL, "No window can be opened: " + noWindow + ".");
        return;
    }
    mEventPump = std::make_unique<platform::EventPump>([] { return platform::GetClock().TickCount(); });
    platform::WindowOptions options;
    options.caption = mWindowTitle;
    options.clientWidth = 1;
    options.clientHeight = 1;
    options.visible = false;
    options.openGL = false;
    mInvisibleWindow = platform::Window::Create(options);
}

void ZanduAppBase::Start()
{
    if (mShutdown)
        return;
    StartCursorThread();
    StartLoadingThread();
    if (mMainWindow) {
        mMainWindow->Show();
        mMainWindow->Raise();
    }
    const uint32_t loopStart = platform::GetClock().TickCount();
    mInMainLoop = true;
    mLastInputTime = loopStart;
    mLastTimerTick = loopStart;
    MainLoop();
    ProcessDeferredDeletes();
    mInMainLoop = false;
    WaitForLoadingThread();
    WriteRunStatistics(platform::GetClock().TickCount() - loopStart);
    PostMainLoopHook();
    WriteToRegistry();
}

void ZanduAppBase::Shutdown()
{
    if (!IsMainThread()) {
        mShutdownRequested = true;
        return;
    }
    if (mShutdownDone)
        return;
    mShutdownDone = true;
    mShutdown = true;
    mExitLoop = true;
    ShutdownHook();
    StopCursorThread();
    if (mMusicInterface)
        mMusicInterface->StopAllMusic();
    if (mMainWindow)
        mMainWindow->Hide();
    RestoreDisplayMode();
    if (mReadRegistry)
        WriteToRegistry();
}

void ZanduAppBase::RestoreDisplayMode()
{
    ApplyMouseSpeed(true);
}

void ZanduAppBase::DoExit(int code)
{
    RestoreDisplayMode();
    if (!StopThreadsForExit())
        platform::EndProcessAtOnce(code);
    // The tables still hold images, fonts and sounds, which the process's own
    // clean-up would end after what they need.
    platform::EndProcessWithCode(code);
}

void ZanduAppBase::EndForLostDisplay(const std::string& cause)
{
    std::fprintf(stderr, "%s: the game ends.\n", cause.c_str());
    // The dialogs are the main thread's. The rest of the close path would
    // hand the device over, and wait for threads that may wait for the display.
    if (IsMainThread()) {
        mShutdown = true;
        KeepDialogChoices();
    }
    if (mReadRegistry)
        WriteToRegistry();
    // Before the loader has ended the players may be half read, and nobody
    // has played.
    if (mLoadingThreadCompleted)
        SaveProgress();
}

bool ZanduAppBase::StopThreadsForExit()
{
    // Nothing the ending would cut short may still run: the cursor thread
    // ends, loading is waited for, the sound outputs close.
    StopCursorThread();
    if (mLoadingThread.joinable() && mLoadingThread.get_id() != std::this_thread::get_id())
        WaitForLoadingThread();
    // A library still loading is waited for: closing the music would wait for
    // the loader anyway.
    if (!WaitForLibraryPreloads())
        return false;
    mMusicInterface.reset();
    mSoundManager.reset();
    mAudioDevice.reset();
    return true;
}

// A load taken to hang is not waited for again.
bool ZanduAppBase::WaitForLibraryPreloads()
{
    if (!mLibraryLoadHung)
        mLibraryLoadHung = !platform::WaitForLibraryLoads(kLibraryLoadPatience);
    return !mLibraryLoadHung;
}

void ZanduAppBase::PreTerminate()
{
    if (mMainWindow)
        mMainWindow->Hide();
    mTerminating = true;
    EnforceCursor();
}

void ZanduAppBase::LoadingCompleted() {}

double ZanduAppBase::GetLoadingProgress() const
{
    if (mLoaded)
        return 1.0;
    if (!mLoadingThreadStarted || mLoadingStepsTotal <= 0)
        return 0.0;
    return std::min(1.0, static_cast<double>(mLoadingStepsDone) / mLoadingStepsTotal);
}

void ZanduAppBase::KeyDown(int key)
{
    mWidgetManager->OnKeyDown(key);
}
