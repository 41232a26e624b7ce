#pragma once

#include <memory>
#include <set>
#include <string>

#include "animation/PassiveWidget.h"
#include "app/ObjectRegistry.h"
#include "game/GoalLine.h"
#include "game/data/LevelData.h"
#include "game/data/ProfileState.h"
#include "game/level/GoalTracker.h"

class Image;
class LevelScreen;

// The bar at the top of the play screen and the referee of a level: it
// shows the money, the customers, the level clock and the goal lines; it
// hears every goal event and money change of the level's field; it counts
// the clock down one centisecond per update step once the first worker is
// out; and it ends the level once, won or lost, recording a win in the
// current player's progress. Once the level is over, events, money changes
// and sounds are ignored and the clock stands still.
class Hud : public PassiveWidget, public GoalTracker {
public:
    // The most money a level keeps: five digits, which the scoreboard's
    // place for the money holds clear of its coins.
    static constexpr int kMostMoney = 99'999;

    Hud(LevelScreen& screen, int levelIndex);
    ~Hud() override;

    // --- the goal tracker ---
    void ReportEvent(const GoalEvent& event) override;
    void AddMoney(int amount) override;
    bool IsLevelOver() override { return mLevelOver; }
    void DrawGoals(Graphics& graphics, const std::string& fontName, const std::string& highlightFontName,
                   bool reachedMode, int x, int y, int dx, int dy, int rows) override;
    void StartClock() override { mRunning = true; }
    void PlaySound(const std::string& soundName) override;
    std::set<std::string>& GetWantedCommodities(std::set<std::string>& commodities) override;

    // --- the widget ---
    void UpdateStep() override;
    void Draw(Graphics* g) override;
    // "highlight-<line>" from a reached-goal animation marks the line
    // reached; "won" from the level's closing animation leads to the
    // complete screen.
    void AnimationSignal(int id, const std::string& message) override;
    // A closing animation that ends without saying "won" leads on as well,
    // at the next update step.
    void AnimationComplete(int id) override;

    // Ends the level: a win records the result and plays the closing
    // animation, a loss opens the fail screen. Only the first call counts.
    void EndLevel(bool won);

    // --- what the result screens read ---
    const GoalLines& GetGoalLines() const { return mLines; }
    int GetClock() const { return mClock; }
    void SetClock(int clock) { mClock = clock; }
    int GetClockTotal() const { return mClockTotal; }
    int GetExpertThreshold() const { return mExpertThreshold; }
    bool GetExpertResult() const { return mExpertResult; }
    bool GetMedalRose() const { return mMedalRose; }
    bool IsUntimed() const { return mUntimed; }
    bool IsRunning() const { return mRunning; }
    // Centiseconds the clock has run, past the expert's time too in a
    // relaxed game.
    int GetTimePlayed() const;
    // The timer picture shown now: "TimerGreen", "TimerRed" or "TimerGray".
    const std::string& GetTimerImageName() const { return mTimerName; }
    int GetExpertMarkX() const { return mExpertMarkX; }

private:
    void AddMoneyCounter();
    void ShowGoalReached(int index, bool wasComplete);
    void ShowReachedAnimation(int index);
    void UpdateGoals();
    void ActivateLine(int index);
    void UpdateTimedClock();
    void SetTimerImage(const std::string& name);
    void RecordWin();
    void DrawScoreboard(Graphics& g);
    void DrawPopulation(Graphics& g);
    void DrawPopulationLabel(Graphics& g, int countLeft);
    void DrawTimer(Graphics& g);
    void DrawTime(Graphics& g, int timerHeight);
    void LeadToCompleteScreen();
    // The goal line a script's text names; -1 for none.
    int LineNumberIn(const std::string& text) const;

    LevelScreen& mScreen;
    int mLevelIndex;
    LevelRecord mLevel;
    // The current player's state; a level played without one keeps its own.
    ProfileState mNoProfile;
    ProfileState& mProfile;
    RegisteredObject<int> mMoneyEntry;
    GoalLines mLines;

    int mClock = 0;
    int mClockTotal = 0;
    int mExpertThreshold = 1;
    int mExpertMarkX = 0;
    int mWarningTime = 0;
    // Centiseconds a relaxed game has run on past the expert's time, on
    // which its clock stands still at 0.
    int mTimePastExpert = 0;
    bool mRunning = false;
    bool mUntimed = false;
    bool mRedShown = false;
    bool mLevelOver = false;
    bool mExpertResult = false;
    bool mMedalRose = false;
    bool mGoalsEvaluated = false;
    bool mClosingEnded = false;
    bool mCompleteShown = false;
    int mClosingAnimationId = -1;

    std::set<std::string> mWantedCommodities;
    bool mWantedDirty = true;

    std::string mTimerName;
    std::shared_ptr<Image> mTimer;
    // Held so the catalogue cannot free them while the HUD shows them.
    std::shared_ptr<Image> mTopHud;
    std::shared_ptr<Image> mGoalComplete;
    std::shared_ptr<Image> mGoalIncomplete;
    std::shared_ptr<Image> mMoneyIcon;
    std::shared_ptr<Image> mClockIcon;
    std::shared_ptr<Image> mPopulationIcon;
    std::shared_ptr<Image> mTimerEmpty;
    std::shared_ptr<Image> mExpertMark;
};
