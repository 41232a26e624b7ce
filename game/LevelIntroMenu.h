#pragma once

#include <memory>

#include "game/LevelPreparation.h"
#include "menus/InterpreterMenu.h"

// The screen before a level ("level_intro"): the level's number, text, icon
// and every goal, while its preparation runs on a thread of its own. The
// script asks for the level's resources ("load-assets") and waits for the
// preparation where it chooses ("finish-loading"). Its actions: "play"
// (every open screen gives way to the level once it is prepared), "quit"
// (to the main menu) and "close" (back to what lies under it). However the
// intro goes, the preparation stops before it does, and it stops as the run
// ends. A level whose preparation failed is never started: the failure is
// reported and the main menu comes back.
class LevelIntroMenu : public InterpreterMenu {
public:
    LevelIntroMenu(int levelIndex, bool restart);

    int HandleCommand(const AnimationCommand& command) override;
    void DoAction(const std::string& action, const std::string& parameter, ObjectHandle object) override;
    void UpdateStep() override;
    void DetachedFromManager(WidgetManager* manager) override;

    int GetLevelIndex() const { return mLevelIndex; }
    const LevelPreparation& GetPreparation() const { return *mPreparation; }
    // "play" came before the preparation had finished; the level starts
    // once it has.
    bool IsPlayPending() const { return mPlayPending; }
    // Stops the preparation for good, as the intro goes or the run ends:
    // no level starts from what it left.
    void StopPreparation();

private:
    void SetGoalText();
    void StartLevel();
    void ReturnToMainMenu();
    // Reports, once, why the preparation failed and leaves for the main
    // menu; false when it did not fail.
    bool ReportPreparationFailure();

    int mLevelIndex;
    bool mResumePending = true;
    bool mPlayPending = false;
    bool mFailureReported = false;
    std::unique_ptr<LevelPreparation> mPreparation;
};
