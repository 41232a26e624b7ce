#include "game/Hud.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "animation/AnimationWidget.h"
#include "animation/ScriptAudio.h"
#include "app/StringUtils.h"
#include "game/GameDataCheck.h"
#include "game/LevelMedals.h"
#include "game/LevelScreen.h"
#include "game/TextTemplates.h"
#include "game/data/GameTexts.h"
#include "game/data/ProfileManager.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "menus/MenuHost.h"
#include "menus/NumericalTextWidget.h"
#include "menus/OverlayAnimation.h"
#include "resources/ConstantTables.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "resources/SoundTables.h"
#include "simulation/Grid.h"
#include "simulation/ItemToolbar.h"
#include "simulation/LevelEndStatistics.h"
#include "text/Font.h"

namespace {

constexpr int kMoneyX = 138;
constexpr int kMoneyY = 39;
constexpr int kMoneyCountStep = 5;
constexpr int kPopulationRight = 137;
constexpr int kPopulationBaseline = 66;
// The visitors' label: "Visitors", a space and one digit reach just to the
// count's end.
constexpr int kPopulationLabelX = 49;
constexpr int kTimerX = 48;
constexpr int kTimerY = 96;
constexpr int kTimeLeftInset = 6;
constexpr int kExpertMarkGap = 2;
constexpr int kCentisecondsPerSecond = 100;
constexpr int kSecondsPerMinute = 60;
constexpr const char* kHighlightPrefix = "highlight-";
constexpr std::size_t kMaxLineDigits = 4;

LevelRecord LevelOf(int levelIndex)
{
    if (levelIndex < 0 || levelIndex >= static_cast<int>(gLevels.size()))
        return {};
    return gLevels[levelIndex];
}

// Money past the most is not kept; a sum beyond an int's range is not
// wrapped on the way.
int KeptMoney(std::int64_t money)
{
    return static_cast<int>(std::clamp<std::int64_t>(money, std::numeric_limits<int>::min(), Hud::kMostMoney));
}

int GoalX(int index)
{
    return LookupIntConstant("goal_x") + index * LookupIntConstant("goal_dx");
}

void DrawPicture(Graphics& g, const std::shared_ptr<Image>& image, int x, int y)
{
    if (image)
        g.DrawImage(image.get(), x, y);
}

} // namespace

Hud::Hud(LevelScreen& screen, int levelIndex)
    : PassiveWidget(0, 0, nullptr, false),
      mScreen(screen),
      mLevelIndex(levelIndex),
      mLevel(LevelOf(levelIndex)),
      mProfile(gCurrentProfileState != nullptr ? *gCurrentProfileState : mNoProfile),
      mMoneyEntry(&mProfile.money),
      mWarningTime(LookupIntConstant("warning_time")),
      mTopHud(LookupImage("tophud")),
      mGoalComplete(LookupImage("goal_complete")),
      mGoalIncomplete(LookupImage("goal_incomplete")),
      mMoneyIcon(LookupImage("Money")),
      mClockIcon(LookupImage("Clock")),
      mPopulationIcon(LookupImage("Population")),
      mTimerEmpty(LookupImage("TimerEmpty"))
{
    mImage = mTopHud.get();
    if (mImage != nullptr)
        ResizeWidget(0, 0, mImage->GetCelWidth(), mImage->GetCelHeight());
    SetTimerImage("TimerGreen");

    mUntimed = mProfile.untimed;
    mProfile.money = KeptMoney(mLevel.cash);
    mClock = mClockTotal = mUntimed ? mLevel.expert : mLevel.time;
    for (const GoalRecord& goal : mLevel.goals) {
        GoalLine line;
        line.text = line.displayText = BuildGoalText(goal, true);
        line.active = goal.requiredGoals.empty();
        line.goal = goal;
        mLines.push_back(line);
    }
    mExpertMark = LookupImage("TimerExpertMark");
    const int timerWidth = mTimer ? mTimer->GetCelWidth() : 0;
    const int markWidth = mExpertMark ? mExpertMark->GetCelWidth() : 0;
    if (mUntimed) {
        // Relaxed, the bar fills with the time played: the expert's time is
        // where it is full, and the mark stands under its end.
        mExpertMarkX = timerWidth - markWidth;
    } else {
        mExpertThreshold = mLevel.time - mLevel.expert;
        // A level without time has no place for the mark but its start.
        const int markAt = mClockTotal > 0 ? timerWidth * mExpertThreshold / mClockTotal : 0;
        mExpertMarkX = markAt - markWidth / 2;
    }
    AddMoneyCounter();
    AddMoney(0);
}

Hud::~Hud() = default;

void Hud::AddMoneyCounter()
{
    auto* counter = new NumericalTextWidget(kMoneyX, kMoneyY, 1, "bold3", LookupString("hud_money"),
                                            mMoneyEntry.GetHandle(), kMoneyCountStep);
    AddChild(counter);
}

// --- the goal tracker ---

void Hud::ReportEvent(const GoalEvent& event)
{
    if (mLevelOver)
        return;
    for (int index = 0; index < static_cast<int>(mLines.size()); ++index) {
        GoalLine& line = mLines[index];
        const GoalRecord& goal = line.goal;
        if (!line.active || goal.kind != event.kind || goal.category != event.category)
            continue;
        if (goal.name != event.name && goal.name != goal.category)
            continue;
        const bool wasComplete = line.complete;
        line.progress += event.amount;
        line.complete = line.progress >= goal.quantity;
        const bool showMissing = line.progress != 0 && !line.complete;
        line.suffix = showMissing ? FormatLocalized("hud_goal_target", {goal.quantity - line.progress}) : std::string();
        line.displayText = line.text + line.suffix;
        ShowGoalReached(index, wasComplete);
        if (mLevelOver)
            return;
    }
}

void Hud::AddMoney(int amount)
{
    if (mLevelOver)
        return;
    mProfile.money = KeptMoney(std::int64_t{mProfile.money} + amount);
    if (amount > 0) {
        PlaySound("cash");
        if (gCurrentGrid != nullptr)
            gCurrentGrid->Statistics().totalMoney += amount;
    }
    if (gCurrentToolbar != nullptr)
        gCurrentToolbar->RestartScript();
    const auto cashLine = std::find_if(mLines.begin(), mLines.end(),
                                       [](const GoalLine& line) { return line.goal.kind == "cash"; });
    if (cashLine == mLines.end())
        return;
    const bool wasComplete = cashLine->complete;
    cashLine->complete = mProfile.money >= cashLine->goal.amount;
    ShowGoalReached(static_cast<int>(cashLine - mLines.begin()), wasComplete);
}

void Hud::PlaySound(const std::string& soundName)
{
    if (mLevelOver)
        return;
    const int id = LookupSound(soundName);
    if (id >= 0)
        GetScriptAudio().PlaySample(id, 0);
}

std::set<std::string>& Hud::GetWantedCommodities(std::set<std::string>& commodities)
{
    if (mWantedDirty) {
        mWantedCommodities.clear();
        for (const GoalLine& line : mLines) {
            if (line.active && !line.complete && line.goal.category == "commodity")
                mWantedCommodities.insert(line.goal.name);
        }
        mWantedDirty = false;
    }
    commodities = mWantedCommodities;
    return commodities;
}

// --- goals ---

void Hud::ShowGoalReached(int index, bool wasComplete)
{
    GoalLine& line = mLines[index];
    if (line.complete && !wasComplete) {
        if (gCurrentGrid != nullptr && gCurrentGrid->IsLayoutBuilt())
            ShowReachedAnimation(index);
        else
            line.highlighted = true;
    } else if (!line.complete && wasComplete) {
        line.highlighted = false;
    }
    UpdateGoals();
}

void Hud::ShowReachedAnimation(int index)
{
    if (mParent == nullptr)
        return;
    auto* reached = new AnimationWidget("goal_reached", 0, 0, true);
    reached->mWidgetFlagsMod.mAddFlags |= WIDGETFLAGS_UPDATE;
    reached->SetVariable("goal-x", GoalX(index));
    reached->SetVariable("goal-message", StrFormat("%s%d", kHighlightPrefix, index));
    const std::shared_ptr<Font> font = FontTable().Lookup("bold2");
    reached->SetVariable("goal-text-width", font ? font->StringWidth(mLines[index].displayText) : 0);
    ListenTo(*reached);
    mParent->AddChild(reached);
}

void Hud::UpdateGoals()
{
    MarkDirty();
    mWantedDirty = true;
    mGoalsEvaluated = true;
    bool allComplete = true;
    for (int index = 0; index < static_cast<int>(mLines.size()); ++index) {
        allComplete = allComplete && mLines[index].complete;
        if (!mLines[index].active)
            ActivateLine(index);
    }
    // A level without goals is won as soon as its goals are looked at.
    if (allComplete)
        EndLevel(true);
}

void Hud::ActivateLine(int index)
{
    GoalLine& line = mLines[index];
    for (int required : line.goal.requiredGoals) {
        const bool known = required >= 0 && required < static_cast<int>(mLines.size());
        if (!known || !mLines[required].complete)
            return;
    }
    line.active = true;
    if (mParent == nullptr)
        return;
    auto* newGoal = new OverlayAnimation("new_goal");
    newGoal->SetVariable("x", StrFormat("%d", GoalX(index)));
    newGoal->SetVariable("text", StrFormat("newgoal_%d_%d", mLevelIndex + 1, index + 1));
    mParent->AddChild(newGoal);
}

void Hud::DrawGoals(Graphics& graphics, const std::string& fontName, const std::string& highlightFontName,
                    bool reachedMode, int x, int y, int dx, int dy, int rows)
{
    const std::shared_ptr<Font> font = FontTable().Lookup(fontName);
    const std::shared_ptr<Font> highlightFont = FontTable().Lookup(highlightFontName);
    const int iconWidth = mGoalIncomplete ? mGoalIncomplete->GetCelWidth() : 0;
    const int iconHeight = mGoalIncomplete ? mGoalIncomplete->GetCelHeight() : 0;
    rows = std::max(rows, 1);
    for (int index = 0; index < static_cast<int>(mLines.size()); ++index) {
        const GoalLine& line = mLines[index];
        if (!line.active)
            continue;
        const int cellX = x + index / rows * dx;
        const int cellY = y + index % rows * dy;
        const bool highlight = line.highlighted || (line.complete && !reachedMode);
        const std::shared_ptr<Font>& lineFont = highlight ? highlightFont : font;
        std::shared_ptr<Image> icon = line.complete ? mGoalComplete : mGoalIncomplete;
        if (reachedMode && line.complete && !line.highlighted)
            icon = nullptr;
        if (reachedMode && line.highlighted)
            icon = mGoalComplete;
        DrawPicture(graphics, icon, cellX, cellY);
        if (!lineFont)
            continue;
        graphics.SetFont(lineFont.get());
        graphics.SetColor(gColorWhite);
        graphics.DrawString(line.displayText, cellX + iconWidth + 5,
                            cellY + (lineFont->GetAscent() + iconHeight) / 2 - 1);
    }
}

// --- the clock ---

void Hud::UpdateStep()
{
    PassiveWidget::UpdateStep();
    if (mClosingEnded)
        LeadToCompleteScreen();
    if (!mGoalsEvaluated && !mLevelOver)
        UpdateGoals();
    const bool timerOn = gCurrentGrid != nullptr && gCurrentGrid->IsFeatureEnabled("timer");
    if (!mRunning || mLevelOver || !timerOn)
        return;
    if (mClock <= 0) {
        // A relaxed game goes on past the expert's time, and its time played with it.
        if (mUntimed) {
            ++mTimePastExpert;
            MarkDirty();
        }
        return;
    }
    --mClock;
    MarkDirty();
    if (mUntimed) {
        // An untimed level never fails: the timer only shows it has run out.
        if (mClock == 0)
            SetTimerImage("TimerGray");
        return;
    }
    UpdateTimedClock();
}

void Hud::UpdateTimedClock()
{
    if (!mRedShown && mClock < mExpertThreshold) {
        mRedShown = true;
        SetTimerImage("TimerRed");
    }
    if (mClock == mWarningTime && gCurrentGrid->IsFeatureEnabled("time-warning"))
        AddChild(new AnimationWidget("time_warning", 0, 0, true));
    if (mClock == 0)
        EndLevel(false);
}

void Hud::SetTimerImage(const std::string& name)
{
    mTimerName = name;
    mTimer = LookupImage(name);
}

// --- the level's end ---

void Hud::EndLevel(bool won)
{
    if (mLevelOver)
        return;
    mLevelOver = true;
    mExpertResult = won && mClock >= mExpertThreshold;
    if (gCurrentGrid != nullptr)
        gCurrentGrid->NotifyAllVisitorsGone();
    mScreen.CancelCurrentAction();
    GetMenuHost().StopAllLoopedSounds();
    if (!won) {
        mScreen.ShowLevelFail();
        return;
    }
    RecordWin();
    if (gCurrentGrid == nullptr) {
        LeadToCompleteScreen();
        return;
    }
    AnimationWidget* closing = gCurrentGrid->PlayLevelCompleteAnimations(mExpertResult);
    mClosingAnimationId = closing->mId;
    ListenTo(*closing);
    // A closing script that is missing has ended before the HUD could listen.
    if (closing->IsScriptFinished() || closing->mWidgetManager == nullptr)
        mClosingEnded = true;
}

void Hud::RecordWin()
{
    // The levels the game offers, and the one just won whatever became of it.
    const int lastLevel = std::max(LastPlayableLevel(), mLevelIndex);
    const int nextLevel = NextPlayableLevel(mLevelIndex);
    const auto counted = [this](int level) { return level == mLevelIndex || IsLevelPlayable(level); };
    if (gCurrentGrid != nullptr)
        mMedalRose = UpdateLevelEndStats(gCurrentGrid->Statistics());
    int& state = mProfile.levelStates[mLevelIndex];
    state = std::max(state, mExpertResult ? kLevelDoneExpert : kLevelDone);
    mProfile.lastLevel = std::min(lastLevel, std::max(mProfile.lastLevel, nextLevel < 0 ? mLevelIndex : nextLevel));
    if (mLevelIndex >= 0 && mLevelIndex < static_cast<int>(gGrids.size())) {
        const std::string& background = gGrids[mLevelIndex].background;
        const int layoutState = LowestLevelState(mProfile, lastLevel, background, counted);
        mMedalRose = UpdateProfileStat(background, layoutState, false, false) || mMedalRose;
    }
    if (mProfile.lastLevel == lastLevel) {
        const int gameState = LowestLevelState(mProfile, lastLevel, std::string(), counted);
        mMedalRose = UpdateProfileStat("wholegame", gameState, false, false) || mMedalRose;
    }
    if (gProfileManager != nullptr)
        gProfileManager->Save();
}

void Hud::AnimationSignal(int id, const std::string& message)
{
    if (message == "won" && id == mClosingAnimationId) {
        LeadToCompleteScreen();
        return;
    }
    const std::string prefix = kHighlightPrefix;
    if (message.size() <= prefix.size() || message.compare(0, prefix.size(), prefix) != 0)
        return;
    // The line number comes from script text: only the number of a line
    // that exists counts.
    const int index = LineNumberIn(message.substr(prefix.size()));
    if (index < 0)
        return;
    if (mLines[index].complete) {
        mLines[index].highlighted = true;
        MarkDirty();
    }
}

int Hud::LineNumberIn(const std::string& text) const
{
    const bool digits = !text.empty() && text.size() <= kMaxLineDigits &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits)
        return -1;
    const int index = std::stoi(text);
    return index < static_cast<int>(mLines.size()) ? index : -1;
}

void Hud::AnimationComplete(int id)
{
    // Told also when the screen is being taken down: the next update step,
    // which only a live screen has, leads on.
    if (id == mClosingAnimationId)
        mClosingEnded = true;
}

void Hud::LeadToCompleteScreen()
{
    if (mCompleteShown)
        return;
    mCompleteShown = true;
    mScreen.ShowLevelComplete();
}

// --- drawing ---

void Hud::Draw(Graphics* g)
{
    DrawPicture(*g, mTopHud, 0, 0);
    DrawScoreboard(*g);
    DrawTimer(*g);
    DrawGoals(*g, "bold2", "bold2_highlight", true, LookupIntConstant("goal_x"), LookupIntConstant("goal_y"),
              LookupIntConstant("goal_dx"), 0, 1);
}

void Hud::DrawScoreboard(Graphics& g)
{
    DrawPicture(g, mMoneyIcon, 20, 39);
    DrawPicture(g, mPopulationIcon, 20, 64);
    DrawPicture(g, mClockIcon, 20, 90);
    DrawPopulation(g);
}

// The count keeps the layout's place, right-aligned; its label makes room.
// The label keeps clear of the widest count the level has had, so that it
// does not come and go as visitors do.
void Hud::DrawPopulation(Graphics& g)
{
    const std::shared_ptr<Font> font = FontTable().Lookup("bold3");
    if (!font)
        return;
    const GridStatistics none;
    const GridStatistics& statistics = gCurrentGrid != nullptr ? gCurrentGrid->Statistics() : none;
    const std::string count = FormatLocalized("hud_population", {statistics.currentCustomers});
    const std::string most = FormatLocalized("hud_population", {statistics.maxCustomers});
    DrawPopulationLabel(g, kPopulationRight - std::max(font->StringWidth(count), font->StringWidth(most)));
    g.SetFont(font.get());
    g.SetColor(gColorWhite);
    g.DrawString(count, kPopulationRight - font->StringWidth(count), kPopulationBaseline + font->GetAscent());
}

// The count says what it counts, where there is room: the picture alone
// does not. A space apart, the two read as words.
void Hud::DrawPopulationLabel(Graphics& g, int countLeft)
{
    const std::shared_ptr<Font> font = FontTable().Lookup("bold2");
    if (!font)
        return;
    const std::string label = LookupString("hud_population_label");
    if (kPopulationLabelX + font->StringWidth(label) + font->CharWidth(' ') > countLeft)
        return;
    g.SetFont(font.get());
    g.SetColor(gColorWhite);
    g.DrawString(label, kPopulationLabelX, kPopulationBaseline + font->GetAscent());
}

void Hud::DrawTimer(Graphics& g)
{
    DrawPicture(g, mTimerEmpty, kTimerX, kTimerY);
    if (!mTimer)
        return;
    const int timerHeight = mTimer->GetCelHeight();
    // Timed, the bar is the time left; relaxed, the time played toward the
    // expert's time.
    const int shown = mUntimed ? mClockTotal - mClock : mClock;
    // A level without time shows an empty timer rather than dividing by it.
    const int width = mClockTotal > 0 ? mTimer->GetCelWidth() * shown / mClockTotal : 0;
    g.DrawImageRegion(mTimer.get(), kTimerX, kTimerY, IntRect{0, 0, width, timerHeight});
    // The mark points up at the bar from below it, clear of the time's digits.
    DrawPicture(g, mExpertMark, kTimerX + mExpertMarkX, kTimerY + timerHeight + kExpertMarkGap);
    DrawTime(g, timerHeight);
}

int Hud::GetTimePlayed() const
{
    return mClockTotal - mClock + mTimePastExpert;
}

// The time in words on the bar's left end. Timed, the time left, in whole
// seconds rounded up so that it reads 0:00 only once the time is out.
// Relaxed, the time played, which counts up past the expert's time: the
// mode has no limit to count down to.
void Hud::DrawTime(Graphics& g, int timerHeight)
{
    const std::shared_ptr<Font> font = FontTable().Lookup("bold2");
    if (!font)
        return;
    const int seconds = mUntimed ? GetTimePlayed() / kCentisecondsPerSecond
                                 : (mClock + kCentisecondsPerSecond - 1) / kCentisecondsPerSecond;
    const std::string text =
        FormatLocalized("hud_time_left", {seconds / kSecondsPerMinute, seconds % kSecondsPerMinute});
    g.SetFont(font.get());
    g.SetColor(gColorWhite);
    g.DrawString(text, kTimerX + kTimeLeftInset, kTimerY + (timerHeight + font->GetAscent()) / 2 - 1);
}
