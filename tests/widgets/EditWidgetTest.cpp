// The text field: typing, caret and selection, clipboard and undo, the
// listener's vetoes, limits, scrolling and drawing, driven through the
// widget manager as the main loop drives it.
#include "app/ZanduAppBase.h"
#include "graphics/Graphics.h"
#include "platform/Video.h"
#include "tests/graphics/RecordingDestination.h"
#include "text/Font.h"
#include "widgets/EditListener.h"
#include "widgets/EditWidget.h"
#include "widgets/WidgetManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Key codes passed to OnKeyDown and OnKeyUp; Type sends characters only through OnCharInput.
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kRight = 39;
constexpr int kDelete = 46;

// Every character the same width, except those it has no glyph for; writes
// down every run it is asked to draw.
class GridFont : public Font {
public:
    struct Run {
        std::string text;
        int x = 0;
        int y = 0;
        Color color;
        FloatRect clip;
    };

    // An ascent of 8 and a height of 10 give the baseline 13 in a 20-pixel field: (20 - 10) / 2 +
    // 8.
    explicit GridFont(int unit = 10) : mUnit(unit)
    {
        mAscent = 8;
        mHeight = 10;
    }

    int StringWidth(const std::string& text) override
    {
        int width = 0;
        for (char c : text)
            width += CharWidth(c);
        return width;
    }
    // A character listed in mMissing measures 0 wide; the paste test shows the field skips such a
    // character as having no glyph.
    int CharWidth(char c) override { return mMissing.count(c) != 0 ? 0 : mUnit; }
    void DrawString(Graphics*, int x, int y, const std::string& text, const Color& color,
                    const FloatRect& clip) override
    {
        mRuns.push_back(Run{text, x, y, color, clip});
    }
    // The field holds its own copy in mFont, so Draw() reads the runs from that copy, not from the
    // font the test built.
    std::unique_ptr<Font> Duplicate() const override { return std::make_unique<GridFont>(*this); }

    std::set<char> mMissing;
    std::vector<Run> mRuns;

private:
    int mUnit;
};

// Writes down what it hears; may veto.
class RecordingListener : public EditListener {
public:
    void TextEntered(int, const std::string& text) override
    {
        mHeard.push_back("entered " + text);
        if (mOnEntered)
            mOnEntered();
    }
    // Logs every key the field asks about, then refuses any key in mRefusedKeys.
    bool AcceptKey(int, int key) override
    {
        mHeard.push_back("key " + std::to_string(key));
        return mRefusedKeys.count(key) == 0;
    }
    bool AcceptChar(int, char c) override { return mRefusedChars.find(c) == std::string::npos; }
    // While mRefuseText is set, only an edit whose result equals mAllowedText is accepted.
    bool AcceptText(int, const std::string& text) override { return !mRefuseText || text == mAllowedText; }

    std::vector<std::string> mHeard;
    std::set<int> mRefusedKeys;
    std::string mRefusedChars;
    bool mRefuseText = false;
    std::string mAllowedText;
    std::function<void()> mOnEntered;
};

class EditWidgetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The clipboard lives with the video system.
        ASSERT_TRUE(platform::StartVideo(platform::VideoMode::Headless));
    }

    // Gives the field a 200 by 20 box at the origin and the focus, so key and character input
    // reach it.
    EditWidgetTest()
    {
        mField->SetFont(GridFont());
        mField->Resize(0, 0, 200, 20);
        mManager.AddChild(mField);
        mManager.SetFocusWidget(mField);
    }

    // Sends characters only, with no key events, so AcceptKey is never asked about typed text.
    void Type(const std::string& text)
    {
        for (char c : text)
            mManager.OnCharInput(c);
    }
    void Press(int key)
    {
        mManager.OnKeyDown(key);
        mManager.OnKeyUp(key);
    }
    // A key with a modifier held around it.
    void PressWith(int modifier, int key)
    {
        mManager.OnKeyDown(modifier);
        Press(key);
        mManager.OnKeyUp(modifier);
    }
    void Control(char c)
    {
        mManager.OnKeyDown(kControl);
        mManager.OnCharInput(c);
        mManager.OnKeyUp(kControl);
    }
    // y = 10 is the middle of the field's height; signedCount follows the manager's button
    // convention.
    void Click(int x, int signedCount = 1)
    {
        mManager.OnMouseDown(x, 10, signedCount);
        mManager.OnMouseUp(x, 10, signedCount);
    }
    std::string Selected() const
    {
        if (!mField->HasSelection())
            return "";
        // Counts from whichever of cursor and anchor comes first; for example, cursor 5 and anchor
        // 3 give substr(3, 2).
        const int start = std::min(mField->mCursor, mField->mAnchor);
        return mField->GetText().substr(size_t(start), size_t(std::abs(mField->mCursor - mField->mAnchor)));
    }

    RecordingListener mListener;
    ZanduAppBase mApp;
    // Binds into mApp, so it must be declared after mApp to be constructed after it.
    WidgetManager& mManager = *mApp.mWidgetManager;
    // Declared after mListener, which it is constructed with.
    EditWidget* mField = new EditWidget(mListener);
};

// Characters are 10 pixels wide and drawn from x = 4; a point at or right of
// 10 x (i + 1) puts the cursor after character i.

TEST_F(EditWidgetTest, TypedRunIsOneUndoStepAndUndoAgainRedoes)
{
    // The three typed characters form one undo step: the first Control(26) clears the text, and a
    // second one brings "abc" back with the cursor at 3.
    Type("abc");
    EXPECT_EQ(mField->GetText(), "abc");
    EXPECT_EQ(mField->mCursor, 3);

    Control(26);
    EXPECT_EQ(mField->GetText(), "");
    Control(26);
    EXPECT_EQ(mField->GetText(), "abc");
    EXPECT_EQ(mField->mCursor, 3);
}

TEST_F(EditWidgetTest, CursorMoveEndsTheTypingRun)
{
    Type("ab");
    // The cursor moves to 1, so "c" is inserted between "a" and "b". Undo then removes only "c",
    // because the move ended the typing run.
    Press(kLeft);
    Type("c");
    EXPECT_EQ(mField->GetText(), "acb");
    EXPECT_EQ(mField->mCursor, 2);

    Control(26);
    EXPECT_EQ(mField->GetText(), "ab");
}

TEST_F(EditWidgetTest, DeletingRunsAreOneUndoStepToo)
{
    Type("abcdef");
    Press(kHome);
    // The cursor sits at 1, so the two deletes remove "b" and "c". Undoing the backspace run
    // restores "adef" with the cursor at its end, 4.
    Press(kRight);
    Press(kDelete);
    Press(kDelete);
    EXPECT_EQ(mField->GetText(), "adef");
    Press(kEnd);
    Press(kBackspace);
    Press(kBackspace);
    EXPECT_EQ(mField->GetText(), "ad");

    Control(26);
    EXPECT_EQ(mField->GetText(), "adef");
    EXPECT_EQ(mField->mCursor, 4);
    Control(26);
    EXPECT_EQ(mField->GetText(), "ad");
}

TEST_F(EditWidgetTest, CaretMovesByKey)
{
    struct Case {
        int start;
        int modifier;   // 0 for none
        int key;
        int expected;
    };
    // "abc def" has length 7 and "def" starts at 4. Control with an arrow stops at word starts or
    // at the text's ends: for example, from 5 Control+Right goes to 7 and from 2 it goes to 4.
    const Case cases[] = {
        {3, 0, kHome, 0},         {3, 0, kEnd, 7},          {3, 0, kLeft, 2},  {3, 0, kRight, 4},
        {0, 0, kLeft, 0},         {7, 0, kRight, 7},        // the ends hold the caret
        {7, kControl, kLeft, 4},  {0, kControl, kRight, 4}, // to the start of a word
        {4, kControl, kLeft, 0},  {5, kControl, kRight, 7},
        {3, kControl, kLeft, 0},  {2, kControl, kRight, 4},
    };
    for (const Case& c : cases) {
        mField->SetText("abc def", true);
        // SetText selected everything; an anchor of -1 clears that selection before the key is
        // pressed.
        mField->mAnchor = -1;
        mField->mCursor = c.start;
        if (c.modifier != 0)
            PressWith(c.modifier, c.key);
        else
            Press(c.key);
        EXPECT_EQ(mField->mCursor, c.expected) << "from " << c.start << " key " << c.key << " with " << c.modifier;
        EXPECT_FALSE(mField->HasSelection());
    }
}

TEST_F(EditWidgetTest, ShiftSelectsAndATypedCharacterReplacesTheSelection)
{
    Type("hello");
    PressWith(kShift, kLeft);
    PressWith(kShift, kLeft);
    // Starting from 5, two Shift+Left presses leave the cursor at 3 and the anchor at 5.
    EXPECT_EQ(Selected(), "lo");

    Type("X");
    EXPECT_EQ(mField->GetText(), "helX");
    EXPECT_EQ(mField->mCursor, 4);
    EXPECT_FALSE(mField->HasSelection());
}

TEST_F(EditWidgetTest, ArrowWithoutShiftCollapsesTheSelectionToItsEnd)
{
    mField->SetText("hello", true);   // all selected, cursor at the end
    Press(kLeft);
    // With "hello" selected as 0..5, Left collapses the selection to its low end, 0; in the second
    // case Right goes to the high end, 3.
    EXPECT_EQ(mField->mCursor, 0);
    EXPECT_FALSE(mField->HasSelection());

    mField->SetText("hello", true);
    mField->mCursor = 1;
    mField->mAnchor = 3;
    Press(kRight);
    EXPECT_EQ(mField->mCursor, 3);
}

TEST_F(EditWidgetTest, SetTextSelectsAllSoTheNextCharacterReplacesIt)
{
    mField->SetText("old", false);
    EXPECT_EQ(Selected(), "old");
    Type("n");
    EXPECT_EQ(mField->GetText(), "n");
}

TEST_F(EditWidgetTest, MouseDragSelectsAndAnyButtonPlacesTheCursor)
{
    mField->SetText("abcdefgh", true);
    // x = 25 passes the threshold 20 but not 30, so the cursor goes to 2. Dragging to 55 puts the
    // cursor at 5, which selects indices 2 to 4.
    mManager.OnMouseDown(25, 10, 1);
    EXPECT_EQ(mField->mCursor, 2);
    mManager.OnMouseMove(55, 10);
    mManager.OnMouseUp(55, 10, 1);
    EXPECT_EQ(Selected(), "cde");

    Click(9);   // left of the first character's threshold
    EXPECT_EQ(mField->mCursor, 0);
    EXPECT_FALSE(mField->HasSelection());

    Click(35, -1);   // the right button
    EXPECT_EQ(mField->mCursor, 3);
    Click(45, 0);    // the middle button
    EXPECT_EQ(mField->mCursor, 4);
}

TEST_F(EditWidgetTest, DoubleClickSelectsTheWordUnderTheMouse)
{
    mField->SetText("one two_2 three", true);
    // x = 65 puts the cursor at 6, inside "two_2" (indices 4 to 8). The double click selects that
    // word, underscore and digit included, and leaves the cursor at its end, 9.
    Click(65);
    Click(65, 2);
    EXPECT_EQ(Selected(), "two_2");
    EXPECT_EQ(mField->mCursor, 9);
}

TEST_F(EditWidgetTest, CutCopyAndPasteGoThroughTheClipboard)
{
    mField->SetText("hello", false);
    // In these tests Control(3) copies, Control(24) cuts, Control(22) pastes and Control(26)
    // undoes.
    Control(3);
    EXPECT_EQ(mApp.GetClipboardText(), "hello");
    EXPECT_EQ(Selected(), "hello");   // copying keeps the selection

    Control(24);
    EXPECT_EQ(mField->GetText(), "");
    EXPECT_EQ(mApp.GetClipboardText(), "hello");

    Type("<>");
    // The cursor sits at 1, between "<" and ">". The paste leaves it at 1 + 5 = 6, and undo
    // removes only the paste.
    Press(kLeft);
    Control(22);
    EXPECT_EQ(mField->GetText(), "<hello>");
    EXPECT_EQ(mField->mCursor, 6);

    Control(26);
    EXPECT_EQ(mField->GetText(), "<>");
}

TEST_F(EditWidgetTest, PasteStopsAtALineBreakAndSkipsCharactersTheFontOrListenerRefuse)
{
    GridFont font;
    font.mMissing.insert('~');
    mField->SetFont(font);
    mListener.mRefusedChars = "9";
    // '~' has no glyph and '9' is refused by the listener, and the paste stops at '\r', which
    // leaves "abc".
    mApp.SetClipboardText("a~b9c\r\nsecond line");
    Control(22);
    EXPECT_EQ(mField->GetText(), "abc");
    EXPECT_EQ(mField->mCursor, 3);
}

TEST_F(EditWidgetTest, PasswordFieldCopiesItsPasswordCharacters)
{
    mField->mPasswordChar = '*';
    mField->SetText("abc", false);
    Control(3);
    EXPECT_EQ(mApp.GetClipboardText(), "***");
    EXPECT_EQ(mField->GetDisplayText(), "***");
}

TEST_F(EditWidgetTest, PasteIntoAFieldOfFiveKeepsTheFirstFiveWithTheCursorAfterThem)
{
    mField->mMaxChars = 5;
    mApp.SetClipboardText("1234567");
    Control(22);
    EXPECT_EQ(mField->GetText(), "12345");
    EXPECT_EQ(mField->mCursor, 5);
}

TEST_F(EditWidgetTest, WhatDoesNotFitStaysOutInsteadOfPushingTheEndOut)
{
    mField->mMaxChars = 5;
    Type("abc");
    Press(kHome);
    Press(kRight);
    mApp.SetClipboardText("1234567");
    Control(22);
    // Typing "abc" and moving right leaves the cursor at 1. Only two of the seven pasted
    // characters fit, so the cursor ends at 3.
    EXPECT_EQ(mField->GetText(), "a12bc");
    EXPECT_EQ(mField->mCursor, 3);

    Type("x");   // the field is full
    EXPECT_EQ(mField->GetText(), "a12bc");
    EXPECT_EQ(mField->mCursor, 3);
}

TEST_F(EditWidgetTest, TextKeepsWithinThePixelLimit)
{
    mField->mMaxPixels = 45;
    // Four 10-pixel characters (40) fit within 45 and a fifth (50) would not.
    Type("abcdef");
    EXPECT_EQ(mField->GetText(), "abcd");

    GridFont wide(20);
    // The text must fit the limit in both fonts: in the 20-pixel font, two characters (40) fit and
    // three (60) do not.
    mField->SetFont(GridFont(), &wide);   // measured in the wider font too
    mField->SetText("", true);
    Type("abcdef");
    EXPECT_EQ(mField->GetText(), "ab");
}

TEST_F(EditWidgetTest, LimitSetBelowTheTextCutsItAndLeavesNoSelectionPastTheEnd)
{
    mField->SetText("abcdefgh", true);
    mField->mMaxChars = 5;
    mField->mAnchor = -1;
    // The cut to five characters shows up after this key event; the expectations only require the
    // anchor to lie within the cut text.
    PressWith(kShift, kLeft);   // the anchor was at 8
    EXPECT_EQ(mField->GetText(), "abcde");
    EXPECT_EQ(mField->mCursor, 5);
    EXPECT_LE(mField->mAnchor, 5);
    Control(3);
    Type("z");
    EXPECT_EQ(mField->GetText(), "abcde");
}

TEST_F(EditWidgetTest, ListenerHearsAndVetoes)
{
    struct Case {
        const char* name;
        int key;
        std::set<int> refusedKeys;
        std::vector<std::string> heard;
        std::string text;
    };
    // Press sends key events but no characters. Letter keys are neither asked about nor typed, and
    // '1' is asked about (49) but adds nothing; Enter is asked about first and then passes the
    // text to TextEntered unless it is refused.
    const Case cases[] = {
        {"a letter key waits for its character", 'A', {}, {}, "abc"},
        {"an edit key is asked for", kBackspace, {}, {"key 8"}, "ab"},
        {"a refused key does not edit", kBackspace, {kBackspace}, {"key 8"}, "abc"},
        {"enter hands over the text", kEnter, {}, {"key 13", "entered abc"}, "abc"},
        {"a refused enter says nothing", kEnter, {kEnter}, {"key 13"}, "abc"},
        {"digits come as characters", '1', {}, {"key 49"}, "abc"},
    };
    for (const Case& c : cases) {
        mField->SetText("abc", true);
        mField->mAnchor = -1;
        mListener.mHeard.clear();
        mListener.mRefusedKeys = c.refusedKeys;
        Press(c.key);
        EXPECT_EQ(mListener.mHeard, c.heard) << c.name;
        EXPECT_EQ(mField->GetText(), c.text) << c.name;
    }
}

TEST_F(EditWidgetTest, AListenerMayDeleteTheFieldWhenEnterHandsItTheText)
{
    Type("name");
    // The listener deletes the field inside TextEntered; afterwards the manager must hold neither
    // the child nor the focus.
    mListener.mOnEntered = [this] { delete mField; };
    Press(kEnter);
    EXPECT_EQ(mListener.mHeard, (std::vector<std::string>{"key 13", "entered name"}));
    EXPECT_TRUE(mManager.mChildren.empty());
    EXPECT_EQ(mManager.mFocusWidget, nullptr);
}

TEST_F(EditWidgetTest, RefusedCharactersStayOut)
{
    mListener.mRefusedChars = "0123456789";
    Type("a1b2");
    EXPECT_EQ(mField->GetText(), "ab");
}

TEST_F(EditWidgetTest, RejectedEditIsRolledBackWhole)
{
    Type("abcd");
    // Selects "d", with the cursor at 3 and the anchor at 4. The backspace would leave "abc",
    // which the listener refuses, so the text, cursor and anchor all stay as they were.
    PressWith(kShift, kLeft);
    mListener.mRefuseText = true;
    mListener.mAllowedText = "abcd";
    Press(kBackspace);
    EXPECT_EQ(mField->GetText(), "abcd");
    EXPECT_EQ(mField->mCursor, 3);
    EXPECT_EQ(mField->mAnchor, 4);

    mListener.mRefuseText = false;
    Control(26);   // the undo state was left as it was
    EXPECT_EQ(mField->GetText(), "");
}

TEST_F(EditWidgetTest, CaretBlinksWithTheFocusAndShowsAtOnceAfterAMove)
{
    EXPECT_TRUE(mField->mCaretVisible);
    // The caret stays visible through 40 updates and hides on the 41st. A typed character shows it
    // at once and resets the counter to 0.
    for (int i = 0; i < 40; ++i)
        mField->Update();
    EXPECT_TRUE(mField->mCaretVisible);
    mField->Update();
    EXPECT_FALSE(mField->mCaretVisible);

    Type("a");
    EXPECT_TRUE(mField->mCaretVisible);
    EXPECT_EQ(mField->mBlinkCounter, 0);

    // Once focus is lost the caret hides, and further updates do not bring it back.
    mManager.SetFocusWidget(nullptr);
    EXPECT_FALSE(mField->mCaretVisible);
    for (int i = 0; i < 100; ++i)
        mField->Update();
    EXPECT_FALSE(mField->mCaretVisible);
}

TEST_F(EditWidgetTest, FieldScrollsToKeepTheCaretInView)
{
    mField->Resize(0, 0, 48, 20);   // room for three characters and the caret
    // Only three 10-pixel characters fit, so after eight are typed the first visible index is 5
    // and "fgh" shows before the caret.
    Type("abcdefgh");
    EXPECT_EQ(mField->mFirstVisible, 5);

    // Left of the first threshold is the start of the whole text.
    Click(9);
    EXPECT_EQ(mField->mCursor, 0);
    EXPECT_EQ(mField->mFirstVisible, 0);
}

TEST_F(EditWidgetTest, CharacterWiderThanTheFieldEndsTheScrolling)
{
    mField->SetFont(GridFont(100));
    mField->Resize(0, 0, 48, 20);
    Type("ab");
    EXPECT_EQ(mField->GetText(), "ab");
    // A single 100-pixel character cannot fit the 48-pixel field; scrolling stops with the last
    // character, index 1, as the first visible one.
    EXPECT_EQ(mField->mFirstVisible, 1);
}

// --- drawing ---

class EditWidgetDrawTest : public EditWidgetTest {
protected:
    // Clears the runs recorded so far, then draws into a fresh Graphics, so the returned font
    // holds only this draw's runs.
    GridFont& Draw()
    {
        auto* font = static_cast<GridFont*>(mField->mFont.get());
        font->mRuns.clear();
        Graphics g(&mDestination);
        mField->Draw(&g);
        return *font;
    }

    RecordingDestination mDestination{300, 100};
};

TEST_F(EditWidgetDrawTest, SelectionShowsInItsColoursOverTheWholeText)
{
    mField->SetText("abcdef", true);
    mField->mCursor = 4;
    mField->mAnchor = 1;
    const GridFont& font = Draw();

    // The whole text is drawn in black, clipped to the 4-pixel inset box (4, 0, 192, 20). A second
    // run in white is clipped to the selection: characters 1 to 3 start at x = 4 + 10 = 14 and
    // span 30 pixels, at y = 5 and height 10.
    ASSERT_EQ(font.mRuns.size(), 2u);
    const Color black = Color::FromRgba(0, 0, 0, 255);
    const Color white = Color::FromRgba(255, 255, 255, 255);
    // Baseline: (20 - 10) / 2 + 8.
    EXPECT_EQ(font.mRuns[0].text, "abcdef");
    EXPECT_EQ(font.mRuns[0].x, 4);
    EXPECT_EQ(font.mRuns[0].y, 13);
    EXPECT_EQ(font.mRuns[0].color, black);
    EXPECT_EQ(font.mRuns[0].clip, FloatRect(4, 0, 192, 20));
    EXPECT_EQ(font.mRuns[1].color, white);
    EXPECT_EQ(font.mRuns[1].clip, FloatRect(14, 5, 30, 10));

    ASSERT_GE(mDestination.mCalls.size(), 2u);
    EXPECT_EQ(mDestination.mCalls.front().mColor, white);   // the background
    EXPECT_EQ(mDestination.mCalls.front().mRect, (IntRect{0, 0, 200, 20}));
}

TEST_F(EditWidgetDrawTest, CaretIsTwoPixelsWideOnlyWhileVisibleAndFocused)
{
    Type("abc");
    Press(kLeft);
    // Cursor 2 puts the caret at x = 4 + 20 = 24, and it is 2 pixels wide.
    EXPECT_EQ(Draw().mRuns[1].clip, FloatRect(24, 5, 2, 10));

    mField->mCaretVisible = false;
    EXPECT_EQ(Draw().mRuns[1].clip.mWidth, 0);

    mField->mCaretVisible = true;
    mManager.SetFocusWidget(nullptr);
    // Losing focus clears mCaretVisible, so it is forced on again here; the black second run shows
    // that the lack of focus alone keeps the caret unpainted.
    mField->mCaretVisible = true;
    EXPECT_EQ(Draw().mRuns[1].color, Color::FromRgba(0, 0, 0, 255));   // plain text: no caret painted
}

} // namespace
