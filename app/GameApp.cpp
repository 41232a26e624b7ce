/*
 * Builds the single application object, registers it as the menu host and the property source, and
 * tears everything down in a fixed order at exit. Init runs after the base has made the renderer.
 * It creates the sound player, voice channel, script audio and asset catalogue, counts every
 * loading step with counting passes, then starts the start-up sequence. ShowSplash advances a step
 * counter through two splash screens to the title screen, which doubles as the loading screen.
 * Focus changes drive a pause counter, and the save folder is looked up lazily.
 */
#include "app/GameApp.h"

#include "animation/AnimationStats.h"
#include "animation/AnimationTable.h"
#include "animation/PerlinNoise.h"
#include "animation/ScriptAudio.h"
#include "app/Log.h"
#include "app/PathUtils.h"
#include "audio/MusicInterface.h"
#include "audio/SoundPlayer.h"
#include "graphics/D3DInterface.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "graphics/PrefetchedImages.h"
#include "graphics/ShaderEffect.h"
#include "menus/DistributorScreen.h"
#include "menus/LoadingTitleScreen.h"
#include "menus/LogoScreen.h"
#include "menus/NoticeMenu.h"
#include "resources/AssetCatalogue.h"
#include "resources/Assets.h"
#include "resources/Constants.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "widgets/Board.h"
#include "widgets/WidgetManager.h"

// Set by the constructor and cleared at the end of the destructor.
GameApp* gGameApp = nullptr;

namespace {

// The splash before this step of the start-up sequence shows the title screen.
constexpr int kFirstSplashStep = 1;
constexpr int kSecondSplashStep = 2;
// Where the sequence starts when the logo and splashes are skipped.
constexpr int kNoIntroSplashStep = 100;
// The font of the player's notices, as the options' notice has it.
constexpr const char* kNoticeFont = "menu";

} // namespace

GameApp::GameApp(const std::string& title, const std::string& version, int width, int height)
{
    gGameApp = this;
    mProductName = title;
    mProductVersion = version;
    mWindowTitle = title;
    mCompanyName = "Kovatro";
    // The registry key is the company name, a backslash, then the title.
    mRegistryKey = mCompanyName + "\\" + title;
    mWidth = width;
    mHeight = height;
    mCustomCursors = true;
    mWindowed = false;
    // As the executable's name told the base; "-screensaver" comes later.
    mShowIntro = !mScreenSaverMode;
    SetMenuHost(this);
    SetAppProperties(this);
}

GameApp::~GameApp()
{
    // The loading thread calls StepLoadingProgress and uses the catalogue and renderer, so it must
    // stop before anything it touches is torn down.
    WaitForLoadingThread();
    // The screens go while this layer still answers their menu list.
    KillAllDialogs();
    mWidgetManager->RemoveAllChildren(false, false);
    // Frees the widgets just removed while this object is still registered as the menu host.
    ProcessDeferredDeletes();
    SetMenuHost(nullptr);
    SetAppProperties(nullptr);
    SetScriptAudio(nullptr);

    // Cursor slots hold raw pointers into mCursorPictures, so they are cleared before the
    // catalogue frees its resources.
    for (int number = 0; number < static_cast<int>(mCursorPictures.size()); ++number)
        SetCursorImage(number, nullptr);
    if (mAssetCatalogue)
        mAssetCatalogue->FreeAllResources();
    FreeAllFonts();
    LogMessage("Stopped Game", true);
    LogMessage("", false);
    CloseLogFiles();
    // The global is cleared before the shader it points at is destroyed.
    gOverlayShaderEffect = nullptr;
    mOverlayShader.reset();
    // The script audio holds raw pointers to the sound player and the voice channel, so it goes
    // before them.
    mScriptAudio.reset();
    mSoundPlayer.reset();
    mVoiceChannel.reset();
    mAssetCatalogue.reset();
    gGameApp = nullptr;
}

void GameApp::Init()
{
    ZanduAppBase::Init();
    // Nothing more is built if the base shut down or made no renderer. Later code, such as
    // LoadingThreadProc, tests these members for null.
    if (mShutdown || !mRenderer)
        return;
    mSoundPlayer = std::make_unique<SoundPlayer>(mSoundManager.get());
    // An existing voice channel is kept; only a missing one is created.
    if (!mVoiceChannel)
        mVoiceChannel = CreateMusicInterface();
    SetVoiceVolume(mVoiceVolume);
    // The stored volumes are applied again once the sounds are loaded.
    if (mMusicInterface)
        mMusicInterface->SetVolume(1.0);
    mScriptAudio = std::make_unique<FrameworkScriptAudio>(mSoundManager.get(), mSoundPlayer.get(),
                                                          mMusicInterface.get(), mVoiceChannel.get());
    SetScriptAudio(mScriptAudio.get());

    // The catalogue gets raw pointers to the renderer and sound objects, and a callback that
    // advances the loading count for each item loaded.
    mAssetCatalogue = std::make_unique<AssetCatalogue>(
        AssetServices{mRenderer.get(), mSoundManager.get(), mMusicInterface.get(), mVoiceChannel.get(),
                      [this] { StepLoadingProgress(); }});
    // This first pass (true) returns the number of steps the assets take and uses the prefetched
    // start-up images, which are dropped right after. The loading thread later runs the pass with
    // false.
    const int assetSteps = LoadAssets(*mAssetCatalogue, true, mStartupImages.get());
    mStartupImages.reset();
    SetCustomCursorImages();
    int fontSteps = 0;
    int scriptSteps = 0;
    {
        // The counting readers live only for the count.
        const std::unique_ptr<Fonts> fonts = LoadFonts(true, *mRenderer, {});
        fontSteps = fonts->GetCount();
        const AnimationStats scripts(GlobalAnimationTable(), true);
        scriptSteps = scripts.GetCount();
    }
    InitPerlinNoise();
    // With 0 steps from the game, 30 scripts, 4 fonts, 120 assets and 1 for the constants, the
    // total is 155, against which mLoadingStepsDone is counted.
    mLoadingStepsTotal = GetLoadingStepCount() + scriptSteps + fontSteps + assetSteps + kConstantsLoadingSteps;
    mLoadingDone = false;

    // With the intro, the logo comes first. Without it the step is set to 100, so ShowSplash
    // raises it to 101, which matches neither splash and goes straight to the title screen.
    if (mShowIntro) {
        AddDialog(new LogoScreen());
    } else {
        mSplashStep = kNoIntroSplashStep;
        ShowSplash();
    }
}

void GameApp::PreVideoHook()
{
    mStartupImages = std::make_unique<PrefetchedImages>(StartupImageFiles);
}

void GameApp::SetCustomCursorImages()
{
    for (size_t number = 0; number < kCursorImageNames.size(); ++number) {
        mCursorPictures[number] = LookupImage(kCursorImageNames[number]);
        SetCursorImage(static_cast<int>(number), mCursorPictures[number].get());
    }
}

void GameApp::ShowSplash()
{
    // Counting from 0, the first call shows "splash", the second "splash2", and every later call
    // the title screen.
    ++mSplashStep;
    if (mSplashStep == kFirstSplashStep)
        AddDialog(new DistributorScreen("splash"));
    else if (mSplashStep == kSecondSplashStep)
        AddDialog(new DistributorScreen("splash2"));
    else
        ShowTitleScreen();
}

void GameApp::ShowTitleScreen()
{
    TitleScreen* title = CreateTitleScreen();
    // A derived CreateTitleScreen may return null, and then no loading screen is set.
    if (title == nullptr)
        return;
    mLoadingScreen = title;
    AddDialog(title);
    // If loading finished before this screen existed, LoadingCompleted had nothing to refresh, so
    // the refresh happens here.
    if (mLoadingDone)
        title->Refresh();
}

TitleScreen* GameApp::CreateTitleScreen()
{
    return new LoadingTitleScreen("splash2");
}

void GameApp::ShowWaitingNotice()
{
    const bool gameShows = mBoard != nullptr || (mLoadingDone && mLoadingScreen.load() != nullptr);
    // At most one notice is open at a time: while the previous one's handle is set, nothing new is
    // taken.
    if (mScreenSaverMode || !gameShows || mShownNotice.Get() != nullptr)
        return;
    // Taken only after every other condition holds, so a notice waits in the queue while the game
    // is not showing instead of being lost.
    const std::optional<PlayerNotice> notice = mPlayerNotices.Take();
    if (!notice)
        return;
    auto* menu = new NoticeMenu(notice->textKey, nullptr, kNoticeFont, notice->fields);
    mShownNotice = menu->GetHandle();
    // Shown on screen; the member of the same name only lists it.
    ::AddMenu(menu);
}

void GameApp::EnterGame()
{
    // Clearing the pointer stops StepLoadingProgress and LoadingCompleted from touching the title
    // screen once the game has begun.
    mLoadingScreen = nullptr;
    if (mAssetCatalogue)
        mAssetCatalogue->FreeIntroResources();
}

void GameApp::ShowMainMenu()
{
    if (mBoard != nullptr)
        mBoard->ShowMainMenu();
}

ButtonWidget* GameApp::CreateButton(int, ButtonListener*, const std::string&)
{
    return nullptr;
}

ButtonWidget* GameApp::CreateCenteredButton(int, ButtonListener*, const std::string&)
{
    return nullptr;
}

Menu* GameApp::CreateScreenTransition(Menu* menu)
{
    return menu;
}

void GameApp::HandleDeveloperCode(const std::string& code)
{
    if (code == "zimbrole")
        Shutdown();
    else if (code == "wexlonda" && mLoaded)
        LoadConstants();
}

std::string GameApp::GetAppProperty(const std::string& name) const
{
    if (name == "support-shader")
        return gShadersAvailable ? "1" : "0";
    if (name == "debug" || name == "mac")
        return "0";
    return {};
}

void GameApp::RecreateShaders()
{
    // The global is nulled before the old effect is destroyed and set again only once the new one
    // exists, so nothing can draw through a freed effect in between.
    gOverlayShaderEffect = nullptr;
    // Most screens never draw through it: it is compiled when first drawn with.
    mOverlayShader.reset(LoadShaderEffect(*mRenderer, "overlay", ShaderEffect::Compile::OnFirstUse));
    gOverlayShaderEffect = mOverlayShader.get();
}

void GameApp::SetPaused(bool paused)
{
    // A preview runs inside another program's window, which has the focus.
    if (mPreviewParent != 0 || !mPauseOnFocusLoss)
        return;
    if (paused) {
        ++mPauseCount;
        SetCursorNumber(CURSOR_POINTER);
    } else if (mPauseCount > 0) {
        --mPauseCount;
    }
    // Two losses followed by one gain leave the count at 1, so the board stays paused and the
    // active menu stays unfocused.
    if (mBoard != nullptr)
        mBoard->SetPaused(mPauseCount > 0);
    if (Menu* active = mMenuStack.GetActive())
        active->SetFocused(mPauseCount == 0);
}

void GameApp::AppGotFocus()
{
    ZanduAppBase::AppGotFocus();
    SetPaused(false);
}

void GameApp::AppLostFocus()
{
    ZanduAppBase::AppLostFocus();
    SetPaused(true);
}

const std::string& GameApp::GetSaveFolder()
{
    // A non-empty path is cached. An empty result is looked up again on the next call.
    if (!mSaveFolder.empty())
        return mSaveFolder;
    // Empty when the user's data folder could not be had, which was told:
    // the saves then go nowhere rather than somewhere the player would not look.
    mSaveFolder = GetAppDataFolder();
    if (mSaveFolder.empty())
        return mSaveFolder;
    // The folder is created and its permissions set only on a successful lookup.
    CreateFolders(mSaveFolder);
    GrantEveryoneFullAccess(mSaveFolder);
    return mSaveFolder;
}

void GameApp::MakeGrayscale(Image& image)
{
    uint32_t* bits = image.GetBits();
    if (bits == nullptr)
        return;
    // Treats the pixels as width × height contiguous 32-bit words, with alpha in the top byte and
    // then red, green and blue.
    const int count = image.GetWidth() * image.GetHeight();
    for (int i = 0; i < count; ++i) {
        const uint32_t pixel = bits[i];
        const uint32_t red = (pixel >> 16) & 0xFF;
        const uint32_t green = (pixel >> 8) & 0xFF;
        const uint32_t blue = pixel & 0xFF;
        // The weights 77 + 151 + 28 sum to 256, so the shift divides by 256 and grey stays within
        // 0..255. For pure red 255, (255×77)>>8 gives 76.
        const uint32_t grey = (green * 151 + red * 77 + blue * 28) >> 8;
        bits[i] = (pixel & 0xFF000000) | grey << 16 | grey << 8 | grey;
    }
    image.BitsChanged();
}
