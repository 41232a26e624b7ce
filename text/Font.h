#pragma once

#include <memory>
#include <string>

#include "graphics/Color.h"
#include "graphics/Geometry.h"

class Graphics;

// A font through which text is measured and drawn: a system font or a
// bitmap font. Metrics are in pixels.
class Font {
public:
    Font() = default;
    Font(const Font&) = default;
    Font& operator=(const Font&) = delete;
    virtual ~Font() = default;

    int GetAscent() const { return mAscent; }
    // The part of the ascent left out above the first line of a text block.
    int GetAscentPadding() const { return mAscentPadding; }
    int GetDescent() const { return mHeight - mAscent; }
    int GetHeight() const { return mHeight; }
    int GetLineSpacingOffset() const { return mLineSpacingOffset; }
    // Distance between baselines.
    int GetLineSpacing() const { return mHeight + mLineSpacingOffset; }

    virtual int StringWidth(const std::string& text);
    virtual int CharWidth(char character);
    // The width of the character when it follows the other one.
    virtual int CharWidthKern(char character, char previous);
    // (x, y) is the left end of the baseline before the drawing context's
    // translation; the clip is the context's.
    virtual void DrawString(Graphics* graphics, int x, int y, const std::string& text, const Color& color,
                            const FloatRect& clip);
    virtual std::unique_ptr<Font> Duplicate() const = 0;

    void SetLineSpacingOffset(int offset) { mLineSpacingOffset = offset; }
    // Multiplies the colour text is drawn with.
    void SetColor(const Color& color) { mColor = color; }
    const Color& GetColor() const { return mColor; }
    bool IsBatched() const { return mBatched; }

protected:
    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mLineSpacingOffset = 0;
    Color mColor = gColorWhite;
    bool mBatched = false;
};
