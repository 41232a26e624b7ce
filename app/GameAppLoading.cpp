// The loading thread's work and its end.
#include "app/GameApp.h"

#include "animation/AnimationStats.h"
#include "animation/AnimationTable.h"
#include "app/Log.h"
#include "app/PathUtils.h"
#include "app/StringUtils.h"
#include "menus/TitleScreen.h"
#include "resources/AssetCatalogue.h"
#include "resources/Assets.h"
#include "resources/ConstantTables.h"
#include "resources/Constants.h"
#include "resources/ContentProblems.h"
#include "resources/FontsStats.h"
#include "widgets/WidgetManager.h"

void GameApp::LoadingThreadProc()
{
    ZanduAppBase::LoadingThreadProc();
    if (!mAssetCatalogue || !mRenderer)
        return;
    LoadAssets(*mAssetCatalogue, false);
    // The stored volumes now reach what was just loaded.
    SetMusicVolume(GetMusicVolume());
    SetSfxVolume(GetSfxVolume());
    LoadFonts(false, *mRenderer, [this] { StepLoadingProgress(); });
    LoadConstants();
    StepLoadingProgress();
    AnimationStats scripts(GlobalAnimationTable(), false, [this] { StepLoadingProgress(); });
    if (LookupIntConstant("logging") > 0)
        mLoggingEnabled = true;
    OpenLogFiles(mLoggingEnabled, mProductName, GetAppDataFolder());
    LogMessage(StrFormat("Started %s, version %s", mProductName.c_str(), mProductVersion.c_str()), true);
    // What was missing or damaged among the files read so far.
    ContentProblems().LogReported();
}

void GameApp::StepLoadingProgress()
{
    ++mLoadingStepsDone;
    // Only the manager's flag is touched here: the screen belongs to the main thread.
    if (mLoadingScreen.load() != nullptr)
        mWidgetManager->MarkScreenDirty();
}

void GameApp::LoadingCompleted()
{
    ZanduAppBase::LoadingCompleted();
    if (mShutdownRequested)
        return;
    if (TitleScreen* title = mLoadingScreen.load()) {
        title->Refresh();
        title->MarkDirty();
    }
    mLoadingDone = true;
}
