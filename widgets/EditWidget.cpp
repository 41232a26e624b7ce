/*
 * Keeps a single-line text field's text, caret and selection in step with keyboard and mouse
 * input, and draws them. Keys and characters both end in ProcessEditKey, which runs one edit,
 * trims the text to the limits, clamps the caret and anchor, and scrolls the caret into view. It
 * then asks the listener to accept the result, restoring the saved state when refused. mCursor and
 * mAnchor are byte indices into mText, with anchor -1 for no selection, and drawing and hit
 * testing measure the display text. Undo holds one earlier state, and a run of adjacent typing or
 * deletions shares one entry.
 */
#include "widgets/EditWidget.h"

#include "app/ZanduAppBase.h"
#include "graphics/Graphics.h"
#include "platform/WindowMessage.h"
#include "text/SysFont.h"
#include "widgets/EditListener.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <cstdlib>

namespace {


// Control characters that Ctrl with C, V, X and Z produce; they reach ProcessEditKey through
// CharInput as characters, not as key codes.
constexpr char kCtrlC = 3;
constexpr char kCtrlV = 22;
constexpr char kCtrlX = 24;
constexpr char kCtrlZ = 26;

// The text starts this far in; the visible area is the width less twice it.
constexpr int kTextInset = 4;
constexpr int kCaretWidth = 2;
// Characters scrolled per step when FocusCursor is asked for big steps; small steps move one.
constexpr int kBigScrollStep = 10;

constexpr const char* kDefaultFace = "Arial Unicode MS";
constexpr int kDefaultPointSize = 10;

// Rows follow the kColor indices, three 0–255 components each; the constructor installs all five
// so Draw can use every slot.
const int kDefaultColors[][3] = {
    {255, 255, 255},   // background
    {0, 0, 0},         // outline
    {0, 0, 0},         // text
    {0, 0, 0},         // selection and caret
    {255, 255, 255},   // selected text
};

// The largest n from 0 to count for which fits(n) holds (taking fits(0)
// for granted); fits must turn false once and stay so as n grows.
template <typename Fits>
int LargestFitting(int count, Fits fits)
{
    int low = 0;
    int high = count;
    while (low < high) {
        // Rounding the middle up keeps the loop moving when low is set to it. E.g. count 5 where 3
        // fits and 4 does not: middle 3 fits (low 3), middle 4 fails (high 3), answer 3.
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

std::string Prefix(const std::string& text, int count)
{
    // A negative count gives an empty string, and a count past the end gives the whole text.
    return text.substr(0, static_cast<size_t>(std::clamp(count, 0, static_cast<int>(text.size()))));
}

std::string Suffix(const std::string& text, int from)
{
    // Clamping keeps substr from throwing when the scroll position is past the end; that case
    // returns an empty string.
    return text.substr(static_cast<size_t>(std::clamp(from, 0, static_cast<int>(text.size()))));
}

} // namespace

EditWidget::EditWidget(EditListener& listener) : mListener(listener)
{
    SetColors(kDefaultColors, static_cast<int>(std::size(kDefaultColors)));
}

std::string EditWidget::GetDisplayText() const
{
    // With a password character the display has one of it per byte of mText, so display and text
    // indices match and one cursor serves both.
    if (mPasswordChar == 0)
        return mText;
    return std::string(mText.size(), mPasswordChar);
}

Font* EditWidget::EnsureFont()
{
    // Made lazily from the application's renderer. Before a widget manager, application and
    // renderer exist this returns null, and callers then skip pixel checks and text drawing.
    if (!mFont && mWidgetManager != nullptr && mWidgetManager->mApplication != nullptr &&
        mWidgetManager->mApplication->mRenderer)
        mFont = std::make_unique<SysFont>(*mWidgetManager->mApplication->mRenderer, kDefaultFace, kDefaultPointSize);
    return mFont.get();
}

void EditWidget::SetFont(const Font& font, const Font* widthCheckFont)
{
    // Both fonts are duplicated so the field owns them. Earlier width-check fonts are dropped, and
    // the new one carries -1, meaning it is measured against mMaxPixels.
    mFont = font.Duplicate();
    mWidthCheckFonts.clear();
    if (widthCheckFont != nullptr)
        mWidthCheckFonts.push_back({widthCheckFont->Duplicate(), -1});
}

void EditWidget::SetText(const std::string& text, bool scrollToStart)
{
    mText = text;
    // The cursor at the end with the anchor at 0 selects the whole new text, or nothing when it is
    // empty, since HasSelection needs the two to differ.
    mCursor = static_cast<int>(mText.size());
    mAnchor = 0;
    if (scrollToStart)
        mFirstVisible = 0;
    else
        FocusCursor(true);
    MarkDirty();
}

void EditWidget::Resize(int x, int y, int width, int height)
{
    ResizeWidget(static_cast<float>(x), static_cast<float>(y), width, height);
    // A new width can leave the caret outside the view, so it is brought back one character at a
    // time.
    FocusCursor(false);
}

bool EditWidget::IsWordChar(char c)
{
    // Only ASCII letters, digits, underscore and NUL count; any other byte, non-ASCII included,
    // ends a word.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == 0;
}

// --- keyboard ---

void EditWidget::KeyDown(int key)
{
    // Letters arrive as characters.
    const bool letter = key >= 'A' && key <= 'Z';
    // Letters are neither offered to the listener nor edited here, as they come in through
    // CharInput. Other keys are edited only if the listener accepts them, and the base class sees
    // every key.
    const bool accepted = !letter && mListener.AcceptKey(mId, key);
    if (accepted)
        ProcessEditKey(key, 0);
    ColorWidget::KeyDown(key);
    // Last: the listener may delete the field.
    if (accepted && key == platform::VK_RETURN)
        mListener.TextEntered(mId, mText);
}

void EditWidget::CharInput(char c)
{
    // Typed characters and the Ctrl shortcut codes take the same path as keys, with key 0.
    ProcessEditKey(0, c);
}

void EditWidget::ProcessEditKey(int key, char c)
{
    // Shift or Ctrl pressed alone changes nothing; they act only as held modifiers read below.
    if (key == platform::VK_SHIFT || key == platform::VK_CONTROL)
        return;
    const bool shift = mWidgetManager != nullptr && mWidgetManager->IsKeyDown(platform::VK_SHIFT);
    const bool ctrl = mWidgetManager != nullptr && mWidgetManager->IsKeyDown(platform::VK_CONTROL);
    bool clearAnchor = !shift;
    bool saveUndo = false;
    // Starting a Shift selection pins the anchor where the caret stood before this step moves it.
    if (shift && mAnchor == -1)
        mAnchor = mCursor;

    // The snapshot is taken after the anchor is pinned. It is what a refused edit restores and
    // what undo stores.
    const std::string oldText = mText;
    const int oldCursor = mCursor;
    const int oldAnchor = mAnchor;

    if (c == kCtrlC || c == kCtrlX) {
        if (HasSelection()) {
            CopySelection();
            if (c == kCtrlC) {
                clearAnchor = false;
            } else {
                DeleteSelection();
                saveUndo = true;
            }
        }
    } else if (c == kCtrlV) {
        Paste(saveUndo);
    } else if (c == kCtrlZ) {
        // Undo swaps the live and saved states, so a second Ctrl+Z returns to the state the first
        // one left.
        std::swap(mText, mUndoText);
        std::swap(mCursor, mUndoCursor);
        std::swap(mAnchor, mUndoAnchor);
        // Breaks any typing or deletion run so the next edit starts a new undo entry.
        mLastEditPosition = -1;
        clearAnchor = false;
    } else if (key == platform::VK_LEFT) {
        MoveLeft(shift, ctrl);
    } else if (key == platform::VK_RIGHT) {
        MoveRight(shift, ctrl);
    } else if (key == platform::VK_BACK && !mText.empty()) {
        saveUndo = Backspace();
    } else if (key == platform::VK_DELETE && !mText.empty()) {
        saveUndo = Delete();
    } else if (key == platform::VK_HOME) {
        mCursor = 0;
    } else if (key == platform::VK_END) {
        mCursor = static_cast<int>(mText.size());
    } else if (key == platform::VK_RETURN) {
        // Enter edits nothing; KeyDown hands the text over when the step is done.
    } else if (!TypeCharacter(c, saveUndo)) {
        // A refused character, including the 0 sent with any unhandled key, leaves the selection
        // in place.
        clearAnchor = false;
    }

    // Trims text set from outside or left over a lowered limit; edits themselves insert only what
    // fits.
    ApplyLimits();
    // Limits and undo may have shortened the text under both ends.
    const int length = static_cast<int>(mText.size());
    mCursor = std::clamp(mCursor, 0, length);
    if (mAnchor != -1)
        mAnchor = std::clamp(mAnchor, 0, length);
    if (mCursor != oldCursor) {
        // The caret shows at once wherever it moves.
        mBlinkCounter = 0;
        mCaretVisible = true;
    }
    FocusCursor(true);
    // Without Shift every step ends the selection, except copy, undo and refused characters, which
    // turn clearAnchor off. An empty selection is always dropped.
    if (clearAnchor || mAnchor == mCursor)
        mAnchor = -1;

    // The listener sees the finished text; refusing it restores the snapshot and scrolls toward
    // the old caret. Undo stores the state before this step, and only for accepted edits that
    // asked for it.
    if (!mListener.AcceptText(mId, mText)) {
        mText = oldText;
        mCursor = oldCursor;
        mAnchor = oldAnchor;
        FocusCursor(false);
    } else if (saveUndo) {
        mUndoText = oldText;
        mUndoCursor = oldCursor;
        mUndoAnchor = oldAnchor;
    }
    MarkDirty();
}

void EditWidget::DeleteSelection()
{
    const int start = SelectionStart();
    // The selection spans start up to, not including, end; the cursor ends at its start.
    mText.erase(static_cast<size_t>(start), static_cast<size_t>(SelectionEnd() - start));
    mCursor = start;
    mAnchor = -1;
}

void EditWidget::CopySelection()
{
    if (mWidgetManager == nullptr || mWidgetManager->mApplication == nullptr)
        return;
    const int start = SelectionStart();
    // Cut from the display text, so a password field puts password characters on the clipboard,
    // not the text.
    mWidgetManager->mApplication->SetClipboardText(
        GetDisplayText().substr(static_cast<size_t>(start), static_cast<size_t>(SelectionEnd() - start)));
}

void EditWidget::Paste(bool& saveUndo)
{
    if (mWidgetManager == nullptr || mWidgetManager->mApplication == nullptr)
        return;
    const std::string clipboard = mWidgetManager->mApplication->GetClipboardText();
    if (clipboard.empty())
        return;
    Font* font = EnsureFont();
    std::string accepted;
    // Only the clipboard's first line is used. Characters the font draws with zero width, or the
    // listener refuses, are dropped; without a font only the listener decides.
    for (char c : clipboard.substr(0, clipboard.find_first_of("\r\n")))
        if ((font == nullptr || font->CharWidth(c) != 0) && mListener.AcceptChar(mId, c))
            accepted += c;
    if (HasSelection())
        DeleteSelection();
    // Replaces the selection with the leading part of what is left that fits the limits; the caret
    // ends after it, and undo is asked for even when nothing went in.
    mCursor += InsertFitting(mCursor, accepted);
    mAnchor = -1;
    saveUndo = true;
}

void EditWidget::MoveLeft(bool shift, bool ctrl)
{
    if (ctrl) {
        // Skips non-word characters left of the caret, then the word, ending at its start. E.g. in
        // "ab  cd" with the caret at 6, the first loop stops at once and the second ends at 4,
        // before c.
        while (mCursor > 0 && !IsWordChar(mText[static_cast<size_t>(mCursor - 1)]))
            --mCursor;
        while (mCursor > 0 && IsWordChar(mText[static_cast<size_t>(mCursor - 1)]))
            --mCursor;
        return;
    }
    // Without Shift a selection collapses rather than moving; a caret at 0 can reach -1 here, and
    // ProcessEditKey clamps it.
    if (!shift && mAnchor != -1)
        mCursor = std::min(mCursor, mAnchor);   // the selection collapses to its left end
    else
        --mCursor;
}

void EditWidget::MoveRight(bool shift, bool ctrl)
{
    // last is the final character's index. E.g. in "ab cd" from 0, Ctrl+Right stops the loops at 1
    // and then 2, and the step below puts the caret at 3, before c.
    const int last = static_cast<int>(mText.size()) - 1;
    if (ctrl) {
        while (mCursor < last && IsWordChar(mText[static_cast<size_t>(mCursor + 1)]))
            ++mCursor;
        while (mCursor < last && !IsWordChar(mText[static_cast<size_t>(mCursor + 1)]))
            ++mCursor;
    }
    // Without Shift a selection collapses to its right end; otherwise the caret steps one right,
    // possibly past the end, which the caller clamps.
    if (!shift && mAnchor != -1)
        mCursor = std::max(mCursor, mAnchor);
    else
        ++mCursor;
}

bool EditWidget::Backspace()
{
    if (HasSelection()) {
        DeleteSelection();
        return true;
    }
    mAnchor = -1;
    if (mCursor == 0)
        return false;
    mText.erase(static_cast<size_t>(mCursor - 1), 1);
    --mCursor;
    // A run of deletions is one undo step.
    const bool startsRun = mCursor != mLastEditPosition;
    // Records where the next backspace will land. E.g. from caret 6 the first press leaves 5 and
    // records 4; the second leaves 4, matches, and adds no undo entry.
    mLastEditPosition = mCursor - 1;
    return startsRun;
}

bool EditWidget::Delete()
{
    if (HasSelection()) {
        DeleteSelection();
        return true;
    }
    if (mCursor >= static_cast<int>(mText.size()))
        return false;
    mText.erase(static_cast<size_t>(mCursor), 1);
    // A forward delete keeps the caret still, so a run is repeated presses at the same position.
    const bool startsRun = mCursor != mLastEditPosition;
    mLastEditPosition = mCursor;
    return startsRun;
}

bool EditWidget::CharFits(char c)
{
    Font* font = EnsureFont();
    // A character the font draws narrower than one pixel is refused; with no font every character
    // passes.
    return font == nullptr || font->StringWidth(std::string(1, c)) >= 1;
}

bool EditWidget::TypeCharacter(char c, bool& saveUndo)
{
    // Bytes below 32, including the 0 sent with keys that have no character, are refused before
    // the font and listener are asked.
    if (static_cast<unsigned char>(c) < 32 || !CharFits(c) || !mListener.AcceptChar(mId, c))
        return false;
    if (HasSelection()) {
        DeleteSelection();
        saveUndo = true;
    } else {
        // A run of typing is one undo step.
        saveUndo = mCursor != mLastEditPosition + 1;
        // E.g. typing at 3 records 3; the next key finds the caret at 4, which is 3 + 1, and joins
        // the same undo entry. The result is true even when the limits let nothing in.
        mLastEditPosition = mCursor;
    }
    mCursor += InsertFitting(mCursor, std::string(1, c));
    mAnchor = -1;
    FocusCursor(false);
    return true;
}

// --- limits ---

bool EditWidget::ExceedsWidth(Font& font, int limit) const
{
    return font.StringWidth(mText) > limit;
}

bool EditWidget::ExceedsLimits()
{
    // A negative mMaxChars means no character limit; the count is in bytes.
    if (mMaxChars >= 0 && static_cast<int>(mText.size()) > mMaxChars)
        return true;
    // Without width-check fonts the field's own font is measured against mMaxPixels. With them,
    // only those fonts are measured.
    if (mWidthCheckFonts.empty()) {
        Font* font = EnsureFont();
        return mMaxPixels > 0 && font != nullptr && ExceedsWidth(*font, mMaxPixels);
    }
    for (const WidthCheckFont& check : mWidthCheckFonts) {
        // A check font's own positive limit wins, else mMaxPixels; a limit of 0 or less means that
        // font is not checked.
        const int limit = check.mMaxWidth > 0 ? check.mMaxWidth : mMaxPixels;
        if (limit > 0 && ExceedsWidth(*check.mFont, limit))
            return true;
    }
    return false;
}

int EditWidget::InsertFitting(int position, const std::string& characters)
{
    // Only what fits goes in: a long paste or a key in a full field never
    // pushes the characters already there out at the end.
    const std::string before = mText;
    // Each trial rebuilds from the saved text because ExceedsLimits reads mText.
    const auto insertFirst = [&](int count) {
        mText = before;
        mText.insert(static_cast<size_t>(position), characters, 0, static_cast<size_t>(count));
    };
    // Searches for how many leading characters fit. E.g. 5 pasted characters of which 3 fit leave
    // those 3 inserted at position.
    const int inserted = LargestFitting(static_cast<int>(characters.size()), [&](int count) {
        insertFirst(count);
        return !ExceedsLimits();
    });
    insertFirst(inserted);
    return inserted;
}

void EditWidget::ApplyLimits()
{
    // A text over the limits before this edit (set from outside, or a limit
    // made smaller) is cut from its end.
    if (!ExceedsLimits())
        return;
    const std::string full = mText;
    // Finds the longest prefix within the limits, again measuring through mText; the tail is
    // dropped.
    const int kept = LargestFitting(static_cast<int>(full.size()), [&](int count) {
        mText = Prefix(full, count);
        return !ExceedsLimits();
    });
    mText = Prefix(full, kept);
}

// --- scrolling and hit testing ---

int EditWidget::DisplayWidth(const std::string& display, int count)
{
    // Uses only a font already present, not EnsureFont, so widths read 0 until one exists.
    return mFont ? mFont->StringWidth(Prefix(display, count)) : 0;
}

void EditWidget::FocusCursor(bool bigSteps)
{
    const int step = bigSteps ? kBigScrollStep : 1;
    // Scrolling left needs no measuring: the first visible character must not lie past the caret.
    while (mCursor < mFirstVisible) {
        mFirstVisible = std::max(mFirstVisible - step, 0);
        MarkDirty();
    }
    const int visibleWidth = mWidth - 2 * kTextInset;
    if (!mFont || visibleWidth <= 0)
        return;
    const std::string display = GetDisplayText();
    const int caretX = DisplayWidth(display, mCursor);
    // The caret shows when its x, less the width of the scrolled-off prefix, is under the visible
    // width.
    const auto caretInView = [&](int first) { return caretX - DisplayWidth(display, first) < visibleWidth; };
    if (caretInView(mFirstVisible))
        return;
    // Scrolling never passes the caret, so it ends even when the character
    // before the caret is wider than the visible area.
    const int last = std::min(static_cast<int>(display.size()) - 1, mCursor);
    if (last <= mFirstVisible)
        return;
    const int start = mFirstVisible;
    const auto afterSteps = [&](int steps) { return std::min(start + steps * step, last); };
    // Distance over the step size, rounded up. E.g. first 0, last 25, step 10 gives 3, with trial
    // positions 10, 20 and 25.
    const int maxSteps = (last - start + step - 1) / step;
    // The fewest steps that bring the caret into view.
    int low = 1;
    int high = maxSteps;
    while (low < high) {
        // Rounding down and keeping high on success finds the fewest steps that show the caret;
        // when none does, low ends at maxSteps.
        const int middle = low + (high - low) / 2;
        if (caretInView(afterSteps(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    mFirstVisible = afterSteps(low);
    MarkDirty();
}

int EditWidget::GetCharAt(int x, int /*y*/)
{
    const std::string display = GetDisplayText();
    const std::string shown = Suffix(display, mFirstVisible);
    int position = 0;
    int leftWidth = 0;
    // Keeps the last boundary whose character midpoint lies left of x. E.g. widths 6 and 8 for
    // "ab" set thresholds 8 and 15, so x 10 gives mFirstVisible + 1.
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        const int rightWidth = mFont ? mFont->StringWidth(Prefix(shown, i + 1)) : 0;
        // One pixel right of the drawn middle of the character.
        if (x >= (leftWidth + rightWidth) / 2 + kTextInset + 1)
            position = mFirstVisible + i + 1;
        leftWidth = rightWidth;
    }
    return position;
}

void EditWidget::SelectWord()
{
    const std::string display = GetDisplayText();
    const int length = static_cast<int>(display.size());
    // A caret at or past the end selects nothing.
    if (mCursor >= length)
        return;
    // E.g. in "ab cd" with the caret at 0, the anchor stays 0, the caret walks to 1, and the final
    // step puts it at 2, selecting "ab".
    mAnchor = mCursor;
    while (mAnchor > 0 && IsWordChar(display[static_cast<size_t>(mAnchor - 1)]))
        --mAnchor;
    while (mCursor + 1 < length && IsWordChar(display[static_cast<size_t>(mCursor + 1)]))
        ++mCursor;
    if (mCursor < length)
        ++mCursor;
}

// --- mouse ---

void EditWidget::SetApplicationCursor(int number)
{
    if (mWidgetManager != nullptr && mWidgetManager->mApplication != nullptr)
        mWidgetManager->mApplication->SetCursorNumber(number);
}

void EditWidget::MouseEnter()
{
    SetApplicationCursor(CURSOR_TEXT);
}

void EditWidget::MouseLeave()
{
    SetApplicationCursor(CURSOR_POINTER);
}

void EditWidget::MouseDown(int x, int y, int /*button*/, int clickCount)
{
    mAnchor = -1;
    mCursor = GetCharAt(x, y);
    if (clickCount > 1) {
        // The word is selected now, and again at MouseUp from where the button is released.
        mWordSelectPending = true;
        SelectWord();
    }
    MarkDirty();
    FocusCursor(false);
}

void EditWidget::MouseDrag(int x, int y)
{
    // The first drag pins the anchor at the press position; later drags only move the caret.
    if (mAnchor == -1)
        mAnchor = mCursor;
    mCursor = GetCharAt(x, y);
    MarkDirty();
    FocusCursor(false);
}

void EditWidget::MouseUp(int x, int y, int /*button*/, int /*clickCount*/)
{
    // A press without a drag leaves no empty selection.
    if (mAnchor == mCursor)
        mAnchor = -1;
    if (mWordSelectPending) {
        mAnchor = -1;
        mCursor = GetCharAt(x, y);
        SelectWord();
        mWordSelectPending = false;
    }
    MarkDirty();
}

// --- focus, caret and drawing ---

void EditWidget::GotFocus()
{
    ColorWidget::GotFocus();
    mCaretVisible = true;
    mBlinkCounter = 0;
    MarkDirty();
}

void EditWidget::LostFocus()
{
    ColorWidget::LostFocus();
    mCaretVisible = false;
    MarkDirty();
}

void EditWidget::Update()
{
    ColorWidget::Update();
    if (!mHasFocus)
        return;
    // The caret flips once the counter exceeds mBlinkPeriod, so with 40 it changes every 41
    // updates; unfocused fields stop counting.
    if (++mBlinkCounter > mBlinkPeriod) {
        MarkDirty();
        mBlinkCounter = 0;
        mCaretVisible = !mCaretVisible;
    }
}

void EditWidget::DrawTextPass(Graphics* g, const std::string& display, int baseline)
{
    // Both passes draw from the first visible character at the inset; the clip decides which pass
    // shows where.
    g->DrawString(Suffix(display, mFirstVisible), kTextInset, baseline);
}

void EditWidget::Draw(Graphics* g)
{
    Font* font = EnsureFont();
    g->SetColor(mColors[kColorBackground]);
    g->FillRect(0, 0, mWidth, mHeight);
    if (font != nullptr) {
        g->SetFont(font);
        const GraphicsState saved = g->GetState();
        const std::string display = GetDisplayText();
        // Text is centred vertically: e.g. height 24 and font height 16 put its top at 4 and the
        // baseline at 4 plus the ascent.
        const int textTop = (mHeight - font->GetHeight()) / 2;
        const int baseline = textTop + font->GetAscent();
        const int visibleWidth = std::max(mWidth - 2 * kTextInset, 0);

        // First pass: all visible text in the text colour, clipped to the inset area.
        g->ClipRect(static_cast<float>(kTextInset), 0, visibleWidth, mHeight);
        g->SetColor(mColors[kColorText]);
        DrawTextPass(g, display, baseline);
        g->CopyState(saved);

        // The same text again, clipped to the selection (or the caret) and
        // in the selection's colours.
        const int scroll = DisplayWidth(display, mFirstVisible);
        int caretX = DisplayWidth(display, mCursor) - scroll;
        // With a selection the second clip runs from caret to anchor; without one it is the caret,
        // kCaretWidth wide.
        int otherX = HasSelection() ? DisplayWidth(display, mAnchor) - scroll : caretX + kCaretWidth;
        // A hidden caret moves its start onto the other end, leaving a clip of zero width.
        if (!mCaretVisible && !HasSelection())
            caretX += kCaretWidth;
        caretX = std::clamp(caretX, 0, visibleWidth);
        otherX = std::clamp(otherX, 0, visibleWidth);
        g->ClipRect(static_cast<float>(kTextInset + std::min(caretX, otherX)), static_cast<float>(textTop),
                    std::abs(otherX - caretX), font->GetHeight());
        // Without focus the second pass redraws in the text colour with no fill, so neither
        // selection nor caret shows.
        if (mHasFocus || mDrawAsFocused) {
            g->SetColor(mColors[kColorSelection]);
            g->FillRect(0, 0, mWidth, mHeight);
            g->SetColor(mColors[kColorSelectedText]);
        } else {
            g->SetColor(mColors[kColorText]);
        }
        DrawTextPass(g, display, baseline);
        g->CopyState(saved);
    }
    g->SetColor(mColors[kColorOutline]);
    g->DrawRect(0, 0, mWidth, mHeight);
}
