/*
 * Draws and measures text through the context's current font. DrawString hands the text to the
 * font with the tinted colour and the clip, and DrawTextAligned cuts out a run and shifts it for
 * justification. DrawTextWrapped walks the text character by character to find breaks and draws
 * each line through DrawTextAligned. DrawTextWrappedAt and GetWrappedTextHeight both enter that
 * walk, the second through a context without a destination.
 */
#include "graphics/Graphics.h"

#include <algorithm>
#include <cstdint>

#include "text/Font.h"

namespace {

// Bounds the walk over a text that a very narrow width splits endlessly.
constexpr int kMostWrappedLines = 100000;
constexpr size_t kNoBreak = std::string::npos;

// Blanks after a line's break, and one line feed after them, belong to no line.
size_t SkipBreakingBlanks(const std::string& text, size_t position)
{
    while (position < text.size() && text[position] == ' ')
        ++position;
    if (position < text.size() && text[position] == '\n')
        ++position;
    return position;
}

} // namespace

void Graphics::DrawString(const std::string& text, int x, int y)
{
    if (Font* font = GetFont())
        font->DrawString(this, x, y, text, GetEffectiveColor(mState.mColor), mState.mClipRect);
}

int Graphics::DrawTextAligned(const std::string& text, int x, int y, int width, int justification, bool draw,
                              int start, int length)
{
    Font* font = GetFont();
    if (!font)
        return 0;
    // A run starting outside the text is empty; one reaching past its end stops there.
    const size_t from = std::min(size_t(std::max(start, 0)), text.size());
    // A negative length becomes npos, which takes the rest of the text.
    const std::string run = text.substr(from, length < 0 ? std::string::npos : size_t(length));
    const int runWidth = font->StringWidth(run);
    if (!draw)
        return runWidth;
    // Centring halves the spare width with integer division: a width of 100 and a run 40 wide
    // shift x by 30, and right justification shifts it by 60. A run wider than the width shifts
    // left.
    if (justification == kJustifyCentre)
        x += (width - runWidth) / 2;
    else if (justification == kJustifyRight)
        x += width - runWidth;
    DrawString(run, x, y);
    return runWidth;
}

int Graphics::DrawTextWrapped(const std::string& text, const IntRect& rect, int lineSpacing, int justification,
                              int* widestLine)
{
    Font* font = GetFont();
    if (!font)
        return 0;
    // A batching font's lines go out as one batch when the state comes back.
    const GraphicsState kept = mState;
    const bool batched = font->IsBatched();
    if (batched)
        SetBatching(true, 0);
    if (lineSpacing == -1)
        lineSpacing = font->GetLineSpacing();

    // The first baseline sits this far below the rectangle's top, and yOffset then advances by one
    // line spacing for each drawn line.
    int yOffset = font->GetAscent() - font->GetAscentPadding();
    int widest = 0;
    int lineCount = 0;
    const auto drawLine = [&](size_t start, size_t end) {
        const int lineWidth = DrawTextAligned(text, rect.mX, rect.mY + yOffset, rect.mWidth, justification, true,
                                              int(start), int(end - start));
        widest = std::max(widest, lineWidth);
        if (widestLine)
            *widestLine = std::max(*widestLine, widest);
        yOffset += lineSpacing;
        ++lineCount;
    };

    size_t lineStart = 0;
    int64_t lineWidth = 0;
    char previous = 0;
    size_t breakAt = kNoBreak;
    size_t breakSkip = 1;
    size_t i = 0;
    while (i < text.size() && lineCount < kMostWrappedLines) {
        const char c = text[i];
        const bool lineFeed = c == '\n';
        if (c == ' ') {
            breakAt = i;
            breakSkip = 1;
        } else if (c == '-') {
            breakAt = i + 1;   // the hyphen stays on the line
            breakSkip = 0;
        } else if (lineFeed) {
            breakAt = i;
            breakSkip = 1;
            ++i;
        }
        lineWidth += font->CharWidthKern(c, previous);
        previous = c;
        // A character that fits only advances; an overflowing one or a line feed ends the line at
        // the last break. With characters 10 wide and a width of 25, "ab cd" overflows at the
        // blank (30), draws "ab", restarts at "c" and draws "cd" after the loop.
        if (!lineFeed && lineWidth <= rect.mWidth) {
            ++i;
            continue;
        }
        size_t next = 0;
        if (breakAt != kNoBreak) {
            drawLine(lineStart, breakAt);
            next = breakAt + breakSkip;
            if (!lineFeed)
                next = SkipBreakingBlanks(text, next);
        } else {
            // A word wider than the line: cut it before the character that
            // overflows, keeping at least one character on the line.
            if (i == lineStart)
                ++i;
            drawLine(lineStart, i);
            next = i;
        }
        lineStart = i = next;
        lineWidth = 0;
        previous = 0;
        breakAt = kNoBreak;
    }
    // The tail after the last break is drawn here; a text ending in a line feed gets one more
    // empty line's spacing instead.
    if (lineStart < text.size())
        drawLine(lineStart, text.size());
    else if (!text.empty() && text.back() == '\n')
        yOffset += lineSpacing;

    if (widestLine)
        *widestLine = widest;
    if (batched)
        CopyState(kept);
    return yOffset - lineSpacing + font->GetDescent();
}

int Graphics::DrawTextWrappedAt(const std::string& text, int x, int y, int width, int justification)
{
    Font* font = GetFont();
    if (!font)
        return 0;
    // Raising the top by the ascent less its padding puts the first baseline on y; the wrap never
    // reads the height of 0.
    const IntRect rect{x, y - font->GetAscent() + font->GetAscentPadding(), width, 0};
    return DrawTextWrapped(text, rect, -1, justification);
}

int Graphics::GetWrappedTextHeight(const Graphics& fontSource, int width, const std::string& text, int* widestLine)
{
    // With no destination the context draws nothing, so the wrap yields only the height and the
    // widest line.
    Graphics measuring(nullptr);
    measuring.SetFont(fontSource.GetFont());
    return measuring.DrawTextWrapped(text, IntRect{0, 0, width, 0}, -1, kJustifyLeft, widestLine);
}
