// What the screens tell a player, seen in the game's own application over
// the built content, headless, as drawn: the tear-down button's warning red
// and its tip, the HUD clock's expert mark clear of the time's digits, the
// scoreboard holding its largest figures whole and apart, the rule of names
// under the name field and the sign of a refused key, a row of the player
// list holding the widest name clear of its ok button, and a toolbar button
// the first level's lesson keeps out of use drawn locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "animation/DynamicWidget.h"
#include "game/Hud.h"
#include "game/LevelIntroMenu.h"
#include "game/LevelScreen.h"
#include "game/PlayLevelMenu.h"
#include "game/TextTemplates.h"
#include "game/data/LevelData.h"
#include "game/data/ProfileManager.h"
#include "game/data/ProfileState.h"
#include "game/menus/EnterNameMenu.h"
#include "game/menus/LevelScreens.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MyTitleScreen.h"
#include "game/menus/PlayerSelectMenu.h"
#include "game/menus/ProfileNameWidget.h"
#include "game/toolbar/Toolbar.h"
#include "game/toolbar/ToolbarButton.h"
#include "game/tutorial/Tutorial.h"
#include "graphics/Graphics.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "simulation/FoodStall.h"
#include "simulation/Grid.h"
#include "simulation/Plot.h"
#include "simulation/Stall.h"
#include "tests/content/Frame.h"
#include "tests/content/GameBot.h"
#include "tests/content/LessonFollower.h"
#include "tests/content/PixelColour.h"
#include "tests/graphics/RecordingDestination.h"
#include "text/Font.h"
#include "text/ImageFont.h"
#include "widgets/EditWidget.h"
#include "widgets/FlagsMod.h"

namespace testing_support {
namespace {

// The level with a drink stand and a judging booth from the start, beside
// its food stalls.
constexpr int kBoothLevel = 7;
constexpr uint32_t kWarningRed = 0xe5484d;
constexpr uint32_t kTeal = 0x2bb3a3;
constexpr uint32_t kSmallButtonOrange = 0xf2994a;
constexpr uint32_t kPanelText = 0x3b2a1f;

// The pixels of the frame within the rectangle that are near the colour.
int CountNear(const Frame& frame, const IntRect& rect, uint32_t colour, int tolerance = 24)
{
    int count = 0;
    for (int y = std::max(rect.mY, 0); y < std::min(rect.mY + rect.mHeight, frame.height); ++y)
        for (int x = std::max(rect.mX, 0); x < std::min(rect.mX + rect.mWidth, frame.width); ++x)
            count += IsNearColour(frame.pixels[size_t(y) * size_t(frame.width) + size_t(x)], colour, tolerance);
    return count;
}

IntRect ScreenRectOf(const Widget& widget)
{
    const FloatPoint corner = widget.GetAbsolutePosition();
    return {int(corner.mX), int(corner.mY), widget.mWidth, widget.mHeight};
}

// Whether the bar's lock is drawn over the middle of the button: every
// opaque pixel of the "locked" picture where the lock stands.
bool ShowsTheLock(const Frame& frame, const Widget& button)
{
    const std::shared_ptr<Image> lock = LookupImage("locked");
    if (lock == nullptr || lock->GetBits() == nullptr)
        return false;
    const IntRect face = ScreenRectOf(button);
    const int left = face.mX + (face.mWidth - lock->GetWidth()) / 2;
    const int top = face.mY + (face.mHeight - lock->GetHeight()) / 2;
    int opaque = 0;
    int shown = 0;
    for (int y = 0; y < lock->GetHeight(); ++y) {
        for (int x = 0; x < lock->GetWidth(); ++x) {
            const uint32_t pixel = lock->GetBits()[size_t(y) * size_t(lock->GetWidth()) + size_t(x)];
            if (pixel >> 24 != 0xFF)
                continue;
            ++opaque;
            shown += IsNearColour(frame.pixels[size_t(top + y) * size_t(frame.width) + size_t(left + x)], pixel, 4);
        }
    }
    return opaque > 0 && shown == opaque;
}

bool Overlap(const IntRect& a, const IntRect& b)
{
    return a.mX < b.mX + b.mWidth && b.mX < a.mX + a.mWidth && a.mY < b.mY + b.mHeight && b.mY < a.mY + a.mHeight;
}

// A text as drawn: the rectangles of its glyphs where they land.
struct DrawnText {
    std::string text;
    std::vector<IntRect> glyphs;
};

bool Overlap(const DrawnText& a, const DrawnText& b)
{
    return std::any_of(a.glyphs.begin(), a.glyphs.end(), [&b](const IntRect& glyph) {
        return std::any_of(b.glyphs.begin(), b.glyphs.end(),
                           [&glyph](const IntRect& other) { return Overlap(glyph, other); });
    });
}

// One of the game's fonts that writes down every text it draws, with its
// glyphs' rectangles as the font places them.
class MeasuringFont : public ImageFont {
public:
    MeasuringFont(const ImageFont& font, std::shared_ptr<std::vector<DrawnText>> drawn)
        : ImageFont(font), mDrawn(std::move(drawn))
    {
    }
    void DrawString(Graphics* graphics, int x, int y, const std::string& text, const Color& color,
                    const FloatRect& clip) override
    {
        DrawnText run{text, {}};
        DrawStringEx(graphics, x, y, text, color, clip, &run.glyphs, nullptr);
        for (IntRect& glyph : run.glyphs) {
            glyph.mX += int(graphics->GetTranslateX());
            glyph.mY += int(graphics->GetTranslateY());
        }
        mDrawn->push_back(std::move(run));
    }
    std::unique_ptr<Font> Duplicate() const override { return std::make_unique<MeasuringFont>(*this); }

private:
    std::shared_ptr<std::vector<DrawnText>> mDrawn;
};

class NoLevelScreen : public LevelScreen {
public:
    void ShowLevelComplete() override {}
    void ShowLevelFail() override {}
    void CancelCurrentAction() override {}
};

class ScreenCluesTest : public GameBotTest {
protected:
    void SetUp() override
    {
        GameBotTest::SetUp();
        ASSERT_TRUE(mBot->StepUntil([this] { return PlayButton() != nullptr; }, "the title's play button"));
    }
    ButtonWidget* PlayButton() const
    {
        auto* title = dynamic_cast<MyTitleScreen*>(mBot->App().mLoadingScreen.load());
        return title != nullptr ? title->GetPlayButton() : nullptr;
    }
    // A timed player, on the level's field.
    PlayLevelMenu* EnterLevel(int levelIndex)
    {
        mBot->App().GetProfileManager().CreateProfile("Robin");
        gCurrentProfileState->chosenMode = true;
        gCurrentProfileState->untimed = false;
        mBot->App().MarkAllMenusForClose();
        mBot->App().CloseMarkedMenus();
        mBot->Step();
        ShowLevelIntro(levelIndex, false);
        LevelIntroMenu* intro = mBot->WaitForFront<LevelIntroMenu>();
        if (intro == nullptr || !mBot->StepUntil([intro] { return intro->FindBoundButton("play") != nullptr; },
                                                 "the intro's play"))
            return nullptr;
        EXPECT_TRUE(mBot->ClickButton("play"));
        PlayLevelMenu* level = mBot->WaitForFront<PlayLevelMenu>();
        mBot->Step(30);
        return level;
    }
    void ClickItem(const GridItem& item)
    {
        int x = 0;
        int y = 0;
        GameBot::MiddleOf(*item.GetSelfSprite(), x, y);
        mBot->ClickAt(x, y);
        mBot->Step(30);
    }
    Toolbar& Bar() const { return dynamic_cast<Toolbar&>(*gCurrentToolbar); }
};

// The tear-down button of a food stall and of a service stall is drawn in
// the warning red; resting the pointer on it shows its tip: what it does,
// what becomes of the plot, and that it costs and gives back nothing, which
// is what a tear-down then does.
TEST_F(ScreenCluesTest, TheTearDownButtonIsRedAndItsTipSaysWhatItDoesAndCosts)
{
    PlayLevelMenu* level = EnterLevel(kBoothLevel);
    ASSERT_NE(level, nullptr);
    Grid& grid = *level->GetLevelGrid();
    Stall* foodStall = nullptr;
    Stall* serviceStall = nullptr;
    for (GridItem* item : grid.GetItems()) {
        auto* stall = dynamic_cast<Stall*>(item);
        if (stall == nullptr)
            continue;
        Stall*& kind = dynamic_cast<FoodStall*>(stall) != nullptr ? foodStall : serviceStall;
        if (kind == nullptr)
            kind = stall;
    }
    ASSERT_NE(foodStall, nullptr);
    ASSERT_NE(serviceStall, nullptr);
    EXPECT_EQ(LookupString("demolish_tip_title"), "Tear Down");
    EXPECT_EQ(LookupString("demolish_tip_line"), "No cost, no refund");
    EXPECT_EQ(LookupString("demolish_tip_stall"), "A worker takes this stall away. The plot comes back empty.");

    for (Stall* stall : {serviceStall, foodStall}) {
        SCOPED_TRACE(stall->GetName());
        ClickItem(*stall);
        ToolbarButton* demolish = Bar().FindButton("demolish");
        ASSERT_NE(demolish, nullptr) << "the stall's panel is open";
        ASSERT_FALSE(demolish->mDisabled);
        mBot->Widgets().OnMouseMove(10, 300);
        mBot->Step(5);
        const IntRect face = ScreenRectOf(*demolish);
        const Frame frame = CaptureFrame(mBot->App());
        const int area = face.mWidth * face.mHeight;
        EXPECT_GT(CountNear(frame, face, kWarningRed), area / 4) << "the button's face is red";
        EXPECT_EQ(CountNear(frame, face, kTeal), 0) << "and not the teal of the other buttons";

        EXPECT_EQ(Bar().FindScriptObject("tip-panel"), nullptr);
        int x = 0;
        int y = 0;
        GameBot::MiddleOf(*demolish, x, y);
        mBot->Widgets().OnMouseMove(x, y);
        mBot->Step(10);
        const DynamicWidget* tip = Bar().FindScriptObject("tip-panel");
        ASSERT_NE(tip, nullptr) << "the tip is open";
        EXPECT_EQ(Bar().GetVariable("tip-title"), "Tear Down");
        EXPECT_EQ(Bar().GetVariable("tip-text"), LookupString("demolish_tip_stall"));
        EXPECT_EQ(Bar().GetVariable("tip-line"), "No cost, no refund");
        // Drawn: the words in the panel's ink, the cost in the warning red.
        const IntRect tipRect = ScreenRectOf(*tip);
        const Frame tipFrame = CaptureFrame(mBot->App());
        EXPECT_GT(CountNear(tipFrame, tipRect, kPanelText, 16), 400) << "the tip's words are drawn";
        EXPECT_GT(CountNear(tipFrame, tipRect, kWarningRed, 16), 100) << "its cost line is drawn in red";
        mBot->Widgets().OnMouseMove(10, 300);
        mBot->Step(5);
        EXPECT_EQ(Bar().FindScriptObject("tip-panel"), nullptr) << "the tip goes with the pointer";
    }

    // The tip holds: the stall goes, the plot comes back, the money stays.
    const CellPoint cell = foodStall->GetCell();
    const Handle<Widget> torn = foodStall->GetHandle();
    const int money = gCurrentProfileState->money;
    ASSERT_TRUE(mBot->Click(*Bar().FindButton("demolish")));
    EXPECT_EQ(gCurrentProfileState->money, money);
    ASSERT_TRUE(mBot->StepUntil([&grid, cell] { return grid.GetPlots().count(cell) == 1; }, "the plot back"));
    EXPECT_EQ(torn.Get(), nullptr);
    EXPECT_EQ(gCurrentProfileState->money, money);
}

// Timed, the expert mark hangs under the clock's bar and the time's digits
// stand on the bar: on every level, at the widest time the clock shows, the
// mark's picture and the digits' glyphs, as drawn in the real font, do not
// meet. Relaxed, the mark is at the bar's end, clear of them as well.
TEST_F(ScreenCluesTest, TheExpertMarkStaysOffTheClocksDigits)
{
    const std::shared_ptr<Font> font = FontTable().Lookup("bold2");
    ASSERT_NE(font, nullptr);
    ProfileState player;
    gCurrentProfileState = &player;
    std::vector<const Image*> hudPictures;
    for (const char* name : {"tophud", "Money", "Population", "Clock", "TimerEmpty", "TimerGreen", "TimerRed",
                             "TimerGray", "TimerExpertMark", "goal_complete", "goal_incomplete"})
        hudPictures.push_back(LookupImage(name).get());
    const Image* mark = LookupImage("TimerExpertMark").get();
    ASSERT_NE(mark, nullptr);
    ASSERT_FALSE(gLevels.empty());
    for (bool relaxed : {false, true}) {
        for (int levelIndex = 0; levelIndex < int(gLevels.size()); ++levelIndex) {
            SCOPED_TRACE((relaxed ? "relaxed, level " : "timed, level ") + std::to_string(levelIndex + 1));
            player.untimed = relaxed;
            NoLevelScreen screen;
            Hud hud(screen, levelIndex);
            // The widest time the clock shows on this level.
            int widestClock = 0;
            int widest = -1;
            for (int clock = 0; clock <= hud.GetClockTotal(); clock += 100) {
                hud.SetClock(clock);
                const int seconds = relaxed ? hud.GetTimePlayed() / 100 : (clock + 99) / 100;
                const int width = font->StringWidth(FormatLocalized("hud_time_left", {seconds / 60, seconds % 60}));
                if (width > widest) {
                    widest = width;
                    widestClock = clock;
                }
            }
            hud.SetClock(widestClock);
            RecordingDestination destination(1280, 720);
            Graphics g(&destination);
            hud.Draw(&g);
            IntRect bar;
            IntRect markRect;
            std::vector<IntRect> glyphs;
            for (const DestinationCall& call : destination.mCalls) {
                std::vector<IntRect> placed;
                if (call.mWhat == "DrawImageBatch") {
                    for (const ImageRecord& record : call.mRecords)
                        placed.push_back({int(record.mX), int(record.mY), int(record.mSource.mWidth),
                                          int(record.mSource.mHeight)});
                } else {
                    placed.push_back({int(call.mX), int(call.mY), int(call.mSource.mWidth), int(call.mSource.mHeight)});
                }
                if (call.mImage == LookupImage("TimerEmpty").get())
                    bar = placed.front();
                else if (call.mImage == mark)
                    markRect = placed.front();
                else if (std::find(hudPictures.begin(), hudPictures.end(), call.mImage) == hudPictures.end())
                    glyphs.insert(glyphs.end(), placed.begin(), placed.end());
            }
            ASSERT_GT(markRect.mWidth, 0) << "the mark is drawn";
            ASSERT_GT(bar.mWidth, 0);
            int digits = 0;
            for (const IntRect& glyph : glyphs) {
                // The time is the text on the bar.
                if (glyph.mY >= bar.mY + bar.mHeight || glyph.mY + glyph.mHeight <= bar.mY || glyph.mX > bar.mX + bar.mWidth)
                    continue;
                ++digits;
                EXPECT_FALSE(Overlap(glyph, markRect))
                    << "a glyph at " << glyph.mX << "," << glyph.mY << " " << glyph.mWidth << "x" << glyph.mHeight
                    << " meets the mark at " << markRect.mX << "," << markRect.mY;
            }
            EXPECT_GE(digits, 4) << "the time is drawn";
        }
    }
    gCurrentProfileState = nullptr;
}

// The scoreboard's figures in one case: money, visitors now and the most
// the level has had, the clock's mode, and whether the visitors' label has
// room.
struct ScoreboardCase {
    const char* name;
    int money;
    int visitors;
    int mostVisitors;
    bool relaxed;
    bool labelShown;
};

void PrintTo(const ScoreboardCase& c, std::ostream* out)
{
    *out << c.name;
}

// Relaxed, the time played has no end: three digits of minutes.
constexpr int kLongTimePlayed = 100 * 60 * 100;

const ScoreboardCase kScoreboardCases[] = {
    {"LevelStart", 1200, 0, 0, false, true},
    {"NineVisitors", 1200, 9, 9, false, true},
    {"TenVisitors", 1200, 10, 10, false, false},
    {"NineAfterTen", 1200, 9, 10, false, false},
    {"NinetyNineVisitors", 1500, 99, 99, false, false},
    {"TheMostOfEachTimed", Hud::kMostMoney, 999, 999, false, false},
    {"TheMostOfEachRelaxed", Hud::kMostMoney, 999, 999, true, false},
};

// A HUD of the longest level, drawn over its live field in fonts that
// measure what they draw.
class ScoreboardTest : public ScreenCluesTest, public ::testing::WithParamInterface<ScoreboardCase> {
protected:
    // The texts drawn, the time as it reads, and the pictures at the start
    // of the rows with the expert mark beside them.
    struct Drawn {
        std::vector<DrawnText> texts;
        std::string time;
        std::vector<IntRect> icons;
        std::vector<IntRect> pictures;
    };

    Drawn DrawScoreboard()
    {
        const ScoreboardCase& c = GetParam();
        const int levelIndex = LongestLevelIndex();
        PlayLevelMenu* level = EnterLevel(levelIndex);
        if (level == nullptr)
            return {};
        GridStatistics& statistics = level->GetLevelGrid()->Statistics();
        statistics.currentCustomers = c.visitors;
        statistics.maxCustomers = c.mostVisitors;
        LongestLevel().cash = c.money;
        gCurrentProfileState->untimed = c.relaxed;
        auto texts = std::make_shared<std::vector<DrawnText>>();
        for (const char* name : {"bold2", "bold3"})
            if (auto* font = dynamic_cast<ImageFont*>(FontTable().Lookup(name).get()))
                FontTable().Set(name, std::make_shared<MeasuringFont>(*font, texts));
        NoLevelScreen screen;
        Hud hud(screen, levelIndex);
        hud.StartClock();
        while (c.relaxed && hud.GetTimePlayed() < kLongTimePlayed)
            hud.UpdateStep();
        RecordingDestination destination(1280, 720);
        Graphics g(&destination);
        FlagsModRecord record;
        hud.DrawTree(record, &g);

        Drawn drawn;
        drawn.texts = *texts;
        const int seconds = c.relaxed ? hud.GetTimePlayed() / 100 : (hud.GetClock() + 99) / 100;
        drawn.time = FormatLocalized("hud_time_left", {seconds / 60, seconds % 60});
        for (const DestinationCall& call : destination.mCalls) {
            const IntRect placed{int(call.mX), int(call.mY), int(call.mSource.mWidth), int(call.mSource.mHeight)};
            for (const char* name : {"Money", "Population", "Clock"})
                if (call.mImage == LookupImage(name).get())
                    drawn.icons.push_back(placed);
            if (call.mImage == LookupImage("TimerExpertMark").get())
                drawn.pictures.push_back(placed);
        }
        drawn.pictures.insert(drawn.pictures.end(), drawn.icons.begin(), drawn.icons.end());
        return drawn;
    }
};

// The row of the scoreboard a picture stands at the start of: on the board's
// own picture, the run of the row's colour through the picture's middle.
std::pair<int, int> RowOfTheBoard(Image& board, const IntRect& picture)
{
    const uint32_t* line = board.GetBits() + size_t(picture.mY + picture.mHeight / 2) * size_t(board.GetWidth());
    const uint32_t colour = line[picture.mX - 1];
    int left = picture.mX - 1;
    int right = picture.mX;
    while (left > 0 && line[left - 1] == colour)
        --left;
    while (right < board.GetWidth() && line[right] == colour)
        ++right;
    return {left, right};
}

// Each figure of the scoreboard, the money, the visitors and the time, up to
// the largest a level reaches, drawn in the game's fonts and its language
// file, stays whole within its row of the board and clear of the pictures
// and of every other text drawn. The visitors have no limit but the fair's
// pull: up to three digits. The label of the visitors makes room for their
// count: whole beside a count of one digit, gone once the level has had a
// wider one.
TEST_P(ScoreboardTest, EachFigureStaysWholeWithinItsRowAndClearOfTheOthers)
{
    const ScoreboardCase& c = GetParam();
    const std::shared_ptr<Image> board = LookupImage("tophud");
    ASSERT_TRUE(board != nullptr && board->GetBits() != nullptr);
    const Drawn drawn = DrawScoreboard();
    ASSERT_EQ(drawn.icons.size(), 3u) << "the rows' pictures, drawn one by one";
    const auto find = [&drawn](const std::string& text) {
        const auto found = std::find_if(drawn.texts.begin(), drawn.texts.end(),
                                        [&text](const DrawnText& run) { return run.text == text; });
        return found == drawn.texts.end() ? nullptr : &*found;
    };
    std::vector<const DrawnText*> figures = {find(FormatLocalized("hud_money", {c.money})),
                                             find(FormatLocalized("hud_population", {c.visitors})), find(drawn.time)};
    ASSERT_EQ(std::count(figures.begin(), figures.end(), nullptr), 0) << "the figures are drawn whole";
    const DrawnText* label = find(LookupString("hud_population_label"));
    EXPECT_EQ(label != nullptr, c.labelShown) << "the visitors' label";
    if (label != nullptr)
        figures.push_back(label);

    for (const DrawnText* figure : figures) {
        SCOPED_TRACE(figure->text);
        for (const DrawnText& other : drawn.texts)
            EXPECT_TRUE(&other == figure || !Overlap(*figure, other)) << "meets \"" << other.text << "\"";
        int left = board->GetWidth();
        int right = 0;
        int top = board->GetHeight();
        int bottom = 0;
        for (const IntRect& glyph : figure->glyphs) {
            left = std::min(left, glyph.mX);
            right = std::max(right, glyph.mX + glyph.mWidth);
            top = std::min(top, glyph.mY);
            bottom = std::max(bottom, glyph.mY + glyph.mHeight);
            for (const IntRect& picture : drawn.pictures)
                EXPECT_FALSE(Overlap(glyph, picture)) << "meets a picture at " << picture.mX << "," << picture.mY;
        }
        const int middle = (top + bottom) / 2;
        const auto distance = [middle](const IntRect& icon) { return std::abs(icon.mY + icon.mHeight / 2 - middle); };
        const IntRect& icon = *std::min_element(drawn.icons.begin(), drawn.icons.end(),
                                                [&distance](const IntRect& a, const IntRect& b) {
                                                    return distance(a) < distance(b);
                                                });
        const auto [rowLeft, rowRight] = RowOfTheBoard(*board, icon);
        EXPECT_GE(left, rowLeft) << "within its row";
        EXPECT_LE(right, rowRight) << "within its row";
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, ScoreboardTest, ::testing::ValuesIn(kScoreboardCases),
                         [](const ::testing::TestParamInfo<ScoreboardCase>& info) { return info.param.name; });

// While the first level's lesson asks for the popcorn cart, the plot's bar
// keeps its other buttons out of use, the back arrow and the apple cart the
// level has among them, and draws them so: greyed under the lock, as the
// stalls the level does not have. Once the lesson has let go of the bar, the
// back arrow is drawn in its colour again.
TEST_F(ScreenCluesTest, ButtonsTheLessonKeepsOutOfUseAreDrawnLockedUntilTheLessonEnds)
{
    constexpr int kLessonSteps = 60000;
    PlayLevelMenu* level = EnterLevel(0);
    ASSERT_NE(level, nullptr);
    LessonFollower lesson(*mBot, *level);
    ASSERT_TRUE(lesson.FollowUntil(
        [](const Tutorial* now) { return now != nullptr && now->IsWaitingFor(Tutorial::kWaitButtonClick); },
        "call for the popcorn cart", kLessonSteps));
    ASSERT_EQ(CurrentTutorial()->GetParamString("id"), "build-popcorncart");
    mBot->Widgets().OnMouseMove(10, 300);
    mBot->Step(30);
    const ToolbarButton* notOnTheLevel = Bar().FindButton("build-bandstand");
    ASSERT_NE(notOnTheLevel, nullptr) << "the plot's bar is open";
    ASSERT_TRUE(notOnTheLevel->mDisabled) << "the first level has no band stand";
    const Frame locked = CaptureFrame(mBot->App());
    EXPECT_TRUE(ShowsTheLock(locked, *notOnTheLevel));
    const std::pair<const char*, uint32_t> keptOutOfUse[] = {{"back", kSmallButtonOrange}, {"build-applecart", kTeal}};
    for (const auto& [name, usableColour] : keptOutOfUse) {
        SCOPED_TRACE(name);
        const ToolbarButton* button = Bar().FindButton(name);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->mDisabled);
        EXPECT_TRUE(ShowsTheLock(locked, *button)) << "drawn under the lock";
        EXPECT_EQ(CountNear(locked, ScreenRectOf(*button), usableColour), 0) << "and greyed";
    }
    EXPECT_TRUE(mBot->Shoot("clues_lesson_locked_bar"));

    ASSERT_TRUE(lesson.FollowToTheEnd(kLessonSteps));
    Grid& grid = *level->GetLevelGrid();
    ASSERT_FALSE(grid.GetPlots().empty());
    ClickItem(*grid.GetPlots().begin()->second);
    mBot->Widgets().OnMouseMove(10, 300);
    mBot->Step(30);
    const ToolbarButton* back = Bar().FindButton("back");
    ASSERT_NE(back, nullptr) << "the plot's bar is open";
    EXPECT_FALSE(back->mDisabled);
    const Frame free = CaptureFrame(mBot->App());
    EXPECT_FALSE(ShowsTheLock(free, *back));
    const IntRect face = ScreenRectOf(*back);
    EXPECT_GT(CountNear(free, face, kSmallButtonOrange), face.mWidth * face.mHeight / 16)
        << "the back arrow is drawn in its colour";
    EXPECT_TRUE(mBot->Shoot("clues_lesson_free_bar"));
}

// The name field says its rule under it; a key the rule refuses leaves the
// name as it was and turns the rule to the warning colour for a moment.
TEST_F(ScreenCluesTest, TheNameFieldSaysItsRuleAndShowsAKeyItRefuses)
{
    ASSERT_TRUE(mBot->Click(*PlayButton()));
    EnterNameMenu* entry = mBot->WaitForFront<EnterNameMenu>();
    ASSERT_NE(entry, nullptr);
    mBot->Step(60);
    EXPECT_EQ(LookupString("enter_name_rule"), "Letters and spaces, up to ten");
    const IntRect panel = ScreenRectOf(*entry);
    const IntRect field = ScreenRectOf(*entry->GetEditBox());
    // The band under the field's frame, within the panel's border, where
    // the rule stands.
    const int ruleTop = field.mY + field.mHeight + 7;
    const IntRect rule{panel.mX + 8, ruleTop, panel.mWidth - 16, panel.mY + panel.mHeight - 5 - ruleTop};
    const auto ruleLook = [this, &rule] {
        const Frame frame = CaptureFrame(mBot->App());
        return std::pair{CountNear(frame, rule, kPanelText, 16), CountNear(frame, rule, kWarningRed, 16)};
    };
    const auto [plainText, plainRed] = ruleLook();
    EXPECT_GT(plainText, 40) << "the rule is written under the field";
    EXPECT_EQ(plainRed, 0);

    mBot->Type("Zo");
    EXPECT_EQ(ruleLook().second, 0) << "letters are taken without a word";
    mBot->Type("\xeb");
    EXPECT_EQ(entry->GetEditBox()->GetText(), "Zo");
    const auto [refusedText, refusedRed] = ruleLook();
    EXPECT_GT(refusedRed, 40) << "a refused key shows";
    EXPECT_LT(refusedText, plainText / 4);
    mBot->Step(EnterNameMenu::kRefusalSteps);
    EXPECT_EQ(ruleLook().second, 0) << "the rule is plain again";

    mBot->Type(" O'Neil-2");
    EXPECT_EQ(entry->GetEditBox()->GetText(), "Zo ONeil");
    EXPECT_GT(ruleLook().second, 40) << "the last key was refused";
    mBot->Step(EnterNameMenu::kRefusalSteps);
    mBot->Type("ab");
    EXPECT_EQ(entry->GetEditBox()->GetText(), "Zo ONeilab");
    EXPECT_EQ(ruleLook().second, 0);
    mBot->Type("c");
    EXPECT_EQ(entry->GetEditBox()->GetText(), "Zo ONeilab") << "ten letters at most";
    EXPECT_GT(ruleLook().second, 40) << "the eleventh is refused in sight";
}

// The longest name, in the widest letter, fits its row of the player list
// while it is typed, clear of the row's ok button beside it; a letter more
// is refused, and the name shakes.
TEST_F(ScreenCluesTest, ARowOfThePlayerListHoldsTenWideLettersClearOfItsOkButtonAndShakesAtAnEleventh)
{
    mBot->App().GetProfileManager().CreateProfile("Robin");
    gCurrentProfileState->chosenMode = true;
    ASSERT_TRUE(mBot->Click(*PlayButton()));
    ASSERT_NE(mBot->WaitForFront<MainMenu>(), nullptr);
    ASSERT_TRUE(mBot->ClickButton("players"));
    PlayerSelectMenu* players = mBot->WaitForFront<PlayerSelectMenu>();
    ASSERT_NE(players, nullptr);
    ASSERT_TRUE(mBot->StepUntil([players] { return players->GetRow(1) != nullptr; }, "the players' rows"));
    ASSERT_TRUE(mBot->Click(*players->GetRow(1)));
    mBot->Type("WWWWWWWWWW");
    const ProfileNameWidget& row = *players->GetRow(1);
    ASSERT_EQ(row.mLabel, "WWWWWWWWWW");
    const ButtonWidget& ok = *players->GetRowOkButton(1);
    ASSERT_TRUE(ok.mVisible);
    ASSERT_NE(row.GetFont(), nullptr);
    const int labelWidth = row.GetFont()->StringWidth(row.mLabel);
    const IntRect rowRect = ScreenRectOf(row);
    const IntRect okRect = ScreenRectOf(ok);
    // The label is centred on the row, which has rounded ends.
    const int labelRight = rowRect.mX + (rowRect.mWidth + labelWidth) / 2;
    EXPECT_LE(labelWidth, rowRect.mWidth - 20) << "the name fits the row";
    EXPECT_LT(rowRect.mX + rowRect.mWidth, okRect.mX) << "the row ends before its ok button";
    EXPECT_LT(labelRight, okRect.mX);
    EXPECT_TRUE(mBot->IsReachableAt(ok, okRect.mX + 2, okRect.mY + okRect.mHeight / 2));
    EXPECT_TRUE(mBot->Shoot("clues_player_select_wide_name"));

    // An eleventh letter is refused, in sight: the name shakes a moment.
    ProfileNameWidget& edited = *players->GetRow(1);
    EXPECT_EQ(edited.mLabelOffsetX, 0);
    mBot->Widgets().OnCharInput('W');
    std::set<int> shifts;
    for (int step = 0; step < ProfileNameWidget::kShakeSteps; ++step) {
        mBot->Step();
        shifts.insert(edited.mLabelOffsetX);
    }
    EXPECT_EQ(edited.mLabel, "WWWWWWWWWW");
    EXPECT_GE(shifts.size(), 3u) << "the name moves to and fro";
    EXPECT_EQ(edited.mLabelOffsetX, 0) << "and comes to rest";
}

} // namespace
} // namespace testing_support
