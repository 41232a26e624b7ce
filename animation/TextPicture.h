#pragma once

#include <memory>
#include <optional>
#include <string>

class Font;
class Graphics;
class Image;

// The frame of a text box: nine pieces named after a base name B, as B +
// "_" + a column letter (l, c, r) + a row letter (t, c, b), corners drawn as
// they are and edges and centre stretched to fit. A piece the catalogue
// lacks counts as 0 x 0 and draws nothing.
class TextBoxFrame {
public:
    static constexpr int kLeft = 0;
    static constexpr int kCentre = 1;
    static constexpr int kRight = 2;
    static constexpr int kTop = 0;
    static constexpr int kBottom = 2;

    explicit TextBoxFrame(const std::string& baseName);

    int PieceWidth(int column, int row) const;
    int PieceHeight(int column, int row) const;
    // The widest piece of the column.
    int ColumnWidth(int column) const;

    // The box of the outer width (0 or less: 10000) with its left edge
    // anchored at x by the alignment code (-1 left, 0 centre, 1 right), and
    // the text wrapped inside it in the context's font. Without forceWidth a
    // text that fits on one line shrinks the box to its length. An inner
    // height of 0 is the text's; any other counts the top and bottom pieces.
    void Draw(Graphics& g, int outerWidth, int x, int innerHeight, int alignment, const std::string& text,
              int justification, int textDy, bool forceWidth) const;

private:
    Image* Piece(int column, int row) const { return mPieces[column][row].get(); }

    std::shared_ptr<Image> mPieces[3][3];
};

// What a script text looks like and where it goes: the words wrapped in a
// font, alone inside a margin (8 pixels left and right, 4 above and below)
// or inside a box frame, laid out once and drawn into any context.
class TextPicture {
public:
    struct Spec {
        std::string mText;              // already localised and personalised
        Font* mFont = nullptr;          // not owned
        std::string mBoxName;           // empty: a plain text
        std::optional<int> mWidth;      // the whole picture's wrap width
        int mHeight = 0;                // 0: from the text
        bool mForceWidth = false;       // keep the width instead of shrinking to the text
        int mJustification = -1;        // of the lines, -1 left, 0 centre, 1 right
        int mAlign = -1;                // of the picture at x, likewise
        int mValign = -1;               // of the picture at y, -1 top, 0 centre, 1 bottom
        int mX = 0;
        int mY = 0;
        int mTextDy = 0;                // a box's text this much lower
        int mPaddingBottom = 0;
    };

    explicit TextPicture(Spec spec);

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    // The picture's top-left corner in the coordinates of x and y.
    int GetX() const { return mLeft; }
    int GetY() const { return mTop; }

    // Draws with the picture's top-left corner at the context's origin, in
    // the context's colour.
    void Draw(Graphics& g) const;

private:
    Spec mSpec;
    std::optional<TextBoxFrame> mFrame;
    int mSide = 0;           // the width beside the text: margins or box columns
    int mVerticalPad = 0;    // the height above and below a plain text
    int mWidth = 0;
    int mHeight = 0;
    int mInnerHeight = 0;    // what a box is told its height is
    int mAnchorX = 0;        // how far right of the picture's left edge x is
    int mLeft = 0;
    int mTop = 0;
};
