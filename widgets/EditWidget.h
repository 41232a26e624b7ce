#pragma once

#include "text/Font.h"
#include "widgets/ColorWidget.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class EditListener;

// The single-line text field: a blinking caret, a selection made with Shift
// and the arrow keys or the mouse, cut, copy, paste and one level of undo
// through the control characters, limits on length and pixel width, an
// optional password character and horizontal scrolling that keeps the caret
// in view. Colours: 0 background, 1 outline, 2 text, 3 selection and caret,
// 4 selected text.
class EditWidget : public ColorWidget {
public:
    static constexpr int kColorBackground = 0;
    static constexpr int kColorOutline = 1;
    static constexpr int kColorText = 2;
    static constexpr int kColorSelection = 3;
    static constexpr int kColorSelectedText = 4;

    // A font whose width the text must also fit.
    struct WidthCheckFont {
        std::unique_ptr<Font> mFont;
        int mMaxWidth = -1;   // above 0: a limit of its own; else the field's max pixels
    };

    explicit EditWidget(EditListener& listener);

    void Update() override;
    void Draw(Graphics* g) override;
    bool AcceptsFocus() override { return true; }
    void GotFocus() override;
    void LostFocus() override;
    void CharInput(char c) override;
    void KeyDown(int key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;
    using Widget::MouseDown;
    using Widget::MouseUp;

    // One edit step: a key (with c 0) or a character (with key 0).
    virtual void ProcessEditKey(int key, char c);
    // Selects the word around the cursor.
    virtual void SelectWord();
    // Copies the fonts; a width-check font makes the text also fit max pixels in it.
    virtual void SetFont(const Font& font, const Font* widthCheckFont = nullptr);
    // Selects the whole new text, the cursor at its end.
    virtual void SetText(const std::string& text, bool scrollToStart);
    virtual bool IsWordChar(char c);
    // The text position a widget-local x points at.
    virtual int GetCharAt(int x, int y);
    virtual void Resize(int x, int y, int width, int height);
    // Scrolls so the caret is in view; big steps move ten characters at a time.
    virtual void FocusCursor(bool bigSteps);

    const std::string& GetText() const { return mText; }
    // The text as shown: password characters in place of a password.
    std::string GetDisplayText() const;
    bool HasSelection() const { return mAnchor != -1 && mAnchor != mCursor; }

    std::string mText;
    std::unique_ptr<Font> mFont;
    std::vector<WidthCheckFont> mWidthCheckFonts;
    EditListener& mListener;
    bool mCaretVisible = false;
    bool mDrawAsFocused = false;
    bool mWordSelectPending = false;
    int mCursor = 0;
    int mAnchor = -1;   // the other end of the selection; -1 for none
    int mBlinkCounter = 0;
    int mBlinkPeriod = 40;
    int mFirstVisible = 0;
    int mMaxChars = -1;
    int mMaxPixels = -1;
    char mPasswordChar = 0;
    std::string mUndoText;
    int mUndoCursor = 0;
    int mUndoAnchor = 0;
    int mLastEditPosition = 0;

private:
    // The field's own font is made on first need when none was set; null
    // only without a renderer.
    Font* EnsureFont();
    bool CharFits(char c);
    // Width of the first count characters of the display text.
    int DisplayWidth(const std::string& display, int count);
    int SelectionStart() const { return std::min(mCursor, mAnchor); }
    int SelectionEnd() const { return std::max(mCursor, mAnchor); }
    void DeleteSelection();
    // Inserts what of the characters fits the limits at the position;
    // answers how many went in.
    int InsertFitting(int position, const std::string& characters);
    bool ExceedsLimits();
    bool ExceedsWidth(Font& font, int limit) const;
    void ApplyLimits();
    void CopySelection();
    // Nothing happens for an empty clipboard.
    void Paste(bool& saveUndo);
    void MoveLeft(bool shift, bool ctrl);
    void MoveRight(bool shift, bool ctrl);
    bool Backspace();
    bool Delete();
    // False when the character is refused.
    bool TypeCharacter(char c, bool& saveUndo);
    void DrawTextPass(Graphics* g, const std::string& display, int baseline);
    void SetApplicationCursor(int number);
};
