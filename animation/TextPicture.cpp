/*
 * Lays out and draws the word pictures that script commands make. The constructor measures the
 * wrapped text using a graphics that has no image. From that it fixes the picture's size, inner
 * height and top-left from the align codes. Draw then paints either plain wrapped text inside
 * fixed margins or hands the work to a TextBoxFrame. A TextBoxFrame is nine images found by a base
 * name: corners are drawn as they are, while the edges and centre are stretched.
 */
#include "animation/TextPicture.h"

#include <algorithm>
#include <utility>

#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ImageTable.h"
#include "text/Font.h"

namespace {

// The wrap width of a text given none, and of a box given none.
constexpr int kUnboundedWidth = 10000;
// The size of a picture of no words given none.
constexpr int kEmptyTextSize = 64;
// The margins of a plain text, all told: left and right, above and below.
constexpr int kPlainSide = 16;
constexpr int kPlainVerticalPad = 8;

void DrawStretched(Graphics& g, Image* piece, int x, int y, int width, int height)
{
    // A frame too small for its corners has no room for the edge between them.
    if (piece != nullptr && width > 0 && height > 0)
        g.DrawImageStretched(piece, x, y, width, height);
}

void DrawCorner(Graphics& g, Image* piece, int x, int y)
{
    if (piece != nullptr)
        g.DrawImage(piece, x, y);
}

} // namespace

TextBoxFrame::TextBoxFrame(const std::string& baseName)
{
    // Piece names are the base, "_", then the column letter and the row letter; for example, base
    // "box" gives "box_lt" at top left and "box_rb" at bottom right. A null piece draws nothing
    // and measures 0.
    static const char kLetters[] = "lcr";
    static const char kRowLetters[] = "tcb";
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row)
            mPieces[column][row] = LookupImage(baseName + "_" + kLetters[column] + kRowLetters[row]);
    }
}

int TextBoxFrame::PieceWidth(int column, int row) const
{
    const Image* piece = Piece(column, row);
    return piece ? piece->GetWidth() : 0;
}

int TextBoxFrame::PieceHeight(int column, int row) const
{
    const Image* piece = Piece(column, row);
    return piece ? piece->GetHeight() : 0;
}

int TextBoxFrame::ColumnWidth(int column) const
{
    // Uses the widest of the column's three pieces, so a corner and an edge of uneven widths both
    // fit.
    return std::max({PieceWidth(column, kTop), PieceWidth(column, kCentre), PieceWidth(column, kBottom)});
}

void TextBoxFrame::Draw(Graphics& g, int outerWidth, int x, int innerHeight, int alignment, const std::string& text,
                        int justification, int textDy, bool forceWidth) const
{
    const int left = ColumnWidth(kLeft);
    const int right = ColumnWidth(kRight);
    // Without forceWidth, the box shrinks to one line of text plus its side columns. Example: text
    // 200 wide, sides of 12 and 14, and an outer width of 500 give a width of 226.
    int width = outerWidth > 0 ? outerWidth : kUnboundedWidth;
    if (Font* font = g.GetFont(); font != nullptr && !text.empty() && !forceWidth)
        width = std::min(width, font->StringWidth(text) + left + right);
    // With -1, x stays the left edge; 0 centres the box on x, and 1 ends the box at x.
    if (alignment == 0)
        x -= width / 2;
    else if (alignment == 1)
        x -= width;
    int innerWidth = width - left - right;
    const int top = PieceHeight(kCentre, kTop);
    const int bottom = PieceHeight(kCentre, kBottom);
    // An inner height of 0 means fit to the text. The wrapped height is measured and, without
    // forceWidth, the inner width narrows to the widest line. Any other height is taken as the
    // outer height, less the centre column's top and bottom pieces.
    if (innerHeight == 0 && !text.empty()) {
        int widest = 0;
        innerHeight = Graphics::GetWrappedTextHeight(g, innerWidth, text, &widest);
        if (!forceWidth)
            innerWidth = widest;
    } else {
        innerHeight -= top + bottom;
    }
    const auto columnHeight = [this](int column) {
        return PieceHeight(column, kTop) + PieceHeight(column, kCentre) + PieceHeight(column, kBottom);
    };
    // The frame is as tall as its tallest column, so side corners that are taller than the centre
    // still show in full.
    const int total = std::max({columnHeight(kLeft), top + innerHeight + bottom, columnHeight(kRight)});

    const int innerLeft = x + left;
    // A side column's corners are drawn as they are and its middle
    // stretched between them; the left pieces end where the inner area
    // begins, each by its own width.
    const auto drawSide = [&](int column, auto pieceX) {
        const int topHeight = PieceHeight(column, kTop);
        const int bottomHeight = PieceHeight(column, kBottom);
        DrawCorner(g, Piece(column, kTop), pieceX(kTop), 0);
        DrawStretched(g, Piece(column, kCentre), pieceX(kCentre), topHeight, PieceWidth(column, kCentre),
                      total - topHeight - bottomHeight);
        DrawCorner(g, Piece(column, kBottom), pieceX(kBottom), total - bottomHeight);
    };
    drawSide(kLeft, [&](int row) { return innerLeft - PieceWidth(kLeft, row); });
    DrawStretched(g, Piece(kCentre, kTop), innerLeft, 0, innerWidth, top);
    DrawStretched(g, Piece(kCentre, kCentre), innerLeft, top, innerWidth, total - top - bottom);
    DrawStretched(g, Piece(kCentre, kBottom), innerLeft, total - bottom, innerWidth, bottom);
    drawSide(kRight, [&](int) { return innerLeft + innerWidth; });
    if (!text.empty())
        g.DrawTextWrapped(text, IntRect{innerLeft, top + textDy, innerWidth, innerHeight}, kFontLineSpacing,
                          justification);
}

TextPicture::TextPicture(Spec spec) : mSpec(std::move(spec))
{
    if (!mSpec.mBoxName.empty())
        mFrame.emplace(mSpec.mBoxName);
    // A frame's margins are the widths of its side edges. Plain text gets fixed margins: 16 across
    // and 8 down, split evenly between the two sides.
    mSide = mFrame ? mFrame->PieceWidth(TextBoxFrame::kLeft, TextBoxFrame::kCentre) +
                         mFrame->PieceWidth(TextBoxFrame::kRight, TextBoxFrame::kCentre)
                   : kPlainSide;
    mVerticalPad = mFrame ? 0 : kPlainVerticalPad;
    mWidth = mSpec.mWidth.value_or(kUnboundedWidth);
    mInnerHeight = mSpec.mHeight;
    if (mSpec.mText.empty()) {
        mHeight = mInnerHeight != 0 ? mInnerHeight : kEmptyTextSize;
        if (!mSpec.mWidth)
            mWidth = kEmptyTextSize;
    } else {
        Graphics measuring(nullptr);
        measuring.SetFont(mSpec.mFont);
        int widest = 0;
        const int textHeight = measuring.DrawTextWrapped(mSpec.mText, IntRect{0, 0, mWidth - mSide, 0},
                                                         kFontLineSpacing, -1, &widest);
        mHeight = textHeight + mVerticalPad + mSpec.mPaddingBottom;
        // Example: a widest line of 120 with plain margins gives a width of 136. With forceWidth,
        // the width is the wrap width plus the margins instead.
        mWidth = (mSpec.mForceWidth ? mWidth : widest) + mSide;
    }
    if (mFrame)
        mHeight += mFrame->PieceHeight(TextBoxFrame::kCentre, TextBoxFrame::kTop) +
                   mFrame->PieceHeight(TextBoxFrame::kCentre, TextBoxFrame::kBottom);
    if (mInnerHeight == 0)
        mInnerHeight = mHeight;
    // Align codes -1, 0 and 1 put x at the left, middle or right of the picture. For example, a
    // width of 136 with code 0 gives an anchor of 68, so the picture starts 68 to the left of x.
    mAnchorX = ((mSpec.mAlign + 1) * mWidth) / 2;
    mLeft = mSpec.mX - mAnchorX;
    // Plain text is raised by half its vertical padding, 4, so that with top alignment its words
    // rather than its margin sit at y.
    mTop = mSpec.mY - mVerticalPad / 2 - ((mSpec.mValign + 1) * mHeight) / 2;
}

void TextPicture::Draw(Graphics& g) const
{
    g.SetFont(mSpec.mFont);
    if (mFrame) {
        // The frame gets the anchor as its x, so its own alignment step subtracts it again. The
        // frame therefore starts at the picture's left edge when its width matches mWidth.
        mFrame->Draw(g, mWidth, mAnchorX, mInnerHeight, mSpec.mAlign, mSpec.mText, mSpec.mJustification,
                     mSpec.mTextDy, mSpec.mForceWidth);
        return;
    }
    // Example: a 136 by 40 plain picture wraps its words into a rectangle of 120 by 32, placed 8
    // in from the left and 4 down.
    g.DrawTextWrapped(mSpec.mText,
                      IntRect{mSide / 2, mVerticalPad / 2, mWidth - mSide, mHeight - mVerticalPad},
                      kFontLineSpacing, mSpec.mJustification);
}
