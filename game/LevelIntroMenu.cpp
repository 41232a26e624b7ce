/*
 * Runs the pre-level screen around a LevelPreparation that works on its own thread. The
 * constructor fills the script's variables and starts the preparation. HandleCommand lets the
 * script request the resources and wait on the preparation, and UpdateStep polls it on each step.
 * Once the preparation is done, UpdateStep resumes a script that was waiting for it and starts a
 * level that "play" asked for. StartLevel and ReportPreparationFailure decide whether the level
 * opens or the player goes back to the main menu. Detaching hands over the device and then stops
 * the preparation.
 */
#include "game/LevelIntroMenu.h"

#include "app/GameApp.h"
#include "app/Log.h"
#include "app/StringUtils.h"
#include "game/PlayLevelMenu.h"
#include "game/TextTemplates.h"
#include "game/data/GameTexts.h"
#include "game/data/LevelData.h"
#include "graphics/D3DInterface.h"
#include "menus/MenuHost.h"
#include "app/ZanduAppBase.h"
#include "menus/MenuStack.h"
#include "resources/AssetCatalogue.h"
#include "resources/FatalErrorReport.h"
#include "simulation/LayoutRoutes.h"

namespace {

// Null for an index outside the level table, so every lookup below copes with a bad index.
const LevelRecord* FindLevel(int levelIndex)
{
    return levelIndex >= 0 && levelIndex < static_cast<int>(gLevels.size()) ? &gLevels[levelIndex] : nullptr;
}

// Empty outside the grid table, and an empty name skips the deferred-resource search.
std::string LayoutNameOf(int levelIndex)
{
    return levelIndex >= 0 && levelIndex < static_cast<int>(gGrids.size()) ? gGrids[levelIndex].background
                                                                            : std::string();
}

AssetCatalogue* Catalogue()
{
    return gGameApp != nullptr ? gGameApp->GetAssetCatalogue() : nullptr;
}

void CloseAllMenus()
{
    // Closes only menus that are already marked; every caller marks them first.
    if (gAppBase != nullptr)
        GetMenuHost().GetMenuStack().CloseMarked(*gAppBase);
}

} // namespace

LevelIntroMenu::LevelIntroMenu(int levelIndex, bool restart) : InterpreterMenu("level_intro"), mLevelIndex(levelIndex)
{
    const LevelRecord* level = FindLevel(levelIndex);
    SetVariable("restart", StrFormat("%d", restart ? 1 : 0));
    SetVariable("level", FormatLocalized("current_level", {levelIndex + 1}));
    SetVariable("level_text", StrFormat("level%d_intro", levelIndex));
    SetVariable("intro_icon", level != nullptr ? level->introIcon : std::string());
    // Every goal, those that show only once others are reached too: the
    // player learns at the start all that wins the level.
    SetVariable("goals", StrFormat("%d", level != nullptr ? static_cast<int>(level->goals.size()) : 0));

    const std::string layoutName = LayoutNameOf(levelIndex);
    ResourceKeySets resources;
    AssetCatalogue* catalogue = Catalogue();
    // An empty name would match every deferred resource of every level.
    if (catalogue != nullptr && !layoutName.empty())
        catalogue->CollectDeferredKeys(layoutName, resources);
    // Started at once, so the routes are built while the script plays its opening.
    mPreparation = std::make_unique<LevelPreparation>(levelIndex, layoutName, std::move(resources), catalogue);
    mPreparation->Start();
}

int LevelIntroMenu::HandleCommand(const AnimationCommand& command)
{
    if (command.mName == "get-goal") {
        SetGoalText();
        return kGoOn;
    }
    if (command.mName == "load-assets") {
        // Only a request: the preparation thread loads the resources once its routes are built.
        mPreparation->RequestLoad();
        return kGoOn;
    }
    if (command.mName == "finish-loading") {
        if (mPreparation->IsDone())
            return kGoOn;
        // The script waits for a game event; UpdateStep resumes it on the first step at which the
        // preparation is done.
        Wait(WaitState::GameEvent);
        return kWait;
    }
    return InterpreterMenu::HandleCommand(command);
}

void LevelIntroMenu::SetGoalText()
{
    // The index comes from script text: a goal the level lacks has no text.
    const LevelRecord* level = FindLevel(mLevelIndex);
    // With no "goal" parameter the index is -1; goal 5 on a level with three goals also gives
    // empty text.
    const int index = GetParamInt("goal", -1);
    const bool known = level != nullptr && index >= 0 && index < static_cast<int>(level->goals.size());
    SetVariable("goal-text", known ? BuildGoalText(level->goals[index], false) : std::string());
}

void LevelIntroMenu::DoAction(const std::string& action, const std::string& parameter, ObjectHandle object)
{
    if (action == "play") {
        // A level never starts on routes or resources still being made: the
        // resources are asked for if the script has not, and the level
        // starts once the preparation is done.
        mPreparation->RequestLoad();
        mPlayPending = true;
        // Otherwise mPlayPending makes UpdateStep start the level on the first step at which the
        // preparation is done.
        if (mPreparation->IsDone())
            StartLevel();
    } else if (action == "quit") {
        ReturnToMainMenu();
    } else if (action == "close") {
        RemoveFromParent();
    } else {
        InterpreterMenu::DoAction(action, parameter, object);
    }
}

void LevelIntroMenu::ReturnToMainMenu()
{
    GetMenuHost().GetMenuStack().MarkAllForClose();
    GetMenuHost().ShowMainMenu();
    CloseAllMenus();
}

bool LevelIntroMenu::ReportPreparationFailure()
{
    const LevelPreparation::Failure failure = mPreparation->GetFailure();
    if (failure == LevelPreparation::Failure::None)
        return false;
    // Later calls still return true, so callers keep stopping, with no second report and no second
    // return to the main menu.
    if (mFailureReported)
        return true;
    mFailureReported = true;
    const std::string layout = LayoutNameOf(mLevelIndex);
    const std::string message =
        failure == LevelPreparation::Failure::RoutesTooLarge
            ? StrFormat("Level %d cannot be played: the routes of its layout \"%s\" would take more than the %d MB "
                        "allowed",
                        mLevelIndex + 1, layout.c_str(), int(LayoutRoutes::kMaxTableBytes >> 20))
            : StrFormat("Level %d cannot be played: there was not enough memory to prepare its layout \"%s\"",
                        mLevelIndex + 1, layout.c_str());
    LogMessage(message, true);
    ReportFatalError(message);
    ReturnToMainMenu();
    return true;
}

void LevelIntroMenu::StartLevel()
{
    mPlayPending = false;
    // A stopped preparation starts nothing, even if it had finished.
    if (mPreparation->IsStopped() || ReportPreparationFailure())
        return;
    // Kept in a local, because this intro is among the menus marked and closed next.
    const int levelIndex = mLevelIndex;
    GetMenuHost().GetMenuStack().MarkAllForClose();
    CloseAllMenus();
    AddMenu(new PlayLevelMenu(levelIndex));
}

void LevelIntroMenu::UpdateStep()
{
    InterpreterMenu::UpdateStep();
    // Nothing below runs until the preparation is done, and after a failure nothing below runs at
    // all.
    if (!mPreparation->IsDone() || ReportPreparationFailure())
        return;
    // mResumePending starts true and is cleared once, so only the first step after the preparation
    // finishes resumes a script that waits on a game event, as "finish-loading" makes it.
    if (mResumePending) {
        mResumePending = false;
        if (GetWaitState() == WaitState::GameEvent)
            RunScript(true);
    }
    if (mPlayPending)
        StartLevel();
}

void LevelIntroMenu::StopPreparation()
{
    // The preparation may be waiting for the device this thread keeps; it
    // could never stop while this thread waits for it.
    if (gAppBase != nullptr && gAppBase->mRenderer)
        gAppBase->mRenderer->HandOverDevice();
    mPreparation->Stop();
}

void LevelIntroMenu::DetachedFromManager(WidgetManager* manager)
{
    // Stopped before the base detaches, so the thread has been joined by the time this menu leaves
    // its manager.
    StopPreparation();
    InterpreterMenu::DetachedFromManager(manager);
}
