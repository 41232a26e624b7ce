// Where the drawing context puts runs of text: alignment and word wrap,
// checked through a font that writes down what it is asked to draw.
#include "graphics/Graphics.h"
#include "tests/graphics/RecordingDestination.h"
#include "text/Font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character one unit wide (or of the chosen width); a line feed may
// be given another kerned width, as a font of negative spacing gives it.
class FixedWidthFont : public Font {
public:
    // One recorded DrawString call, holding what the Graphics passed along with whether it was
    // batching and which destination it was drawing into at that moment.
    struct Run {
        std::string text;
        int x = 0;
        int y = 0;
        Color color;
        FloatRect clip;
        bool batching = false;
        ImageInterface* destination = nullptr;
    };

    explicit FixedWidthFont(int unit = 1, bool batched = false) : mUnit(unit)
    {
        mAscent = 8;
        mAscentPadding = 1;
        mHeight = 10;
        mLineSpacingOffset = 2;
        mBatched = batched;
    }

    // Width is the text length times the unit, so "abcd" with a unit of 10 measures 40.
    int StringWidth(const std::string& text) override { return int(text.size()) * mUnit; }
    // The following character is ignored, so there is no kerning. A line feed gets mLineFeedWidth,
    // which lets a test give it a negative width.
    int CharWidthKern(char character, char) override { return character == '\n' ? mLineFeedWidth : mUnit; }
    void DrawString(Graphics* graphics, int x, int y, const std::string& text, const Color& color,
                    const FloatRect& clip) override
    {
        // Nothing is drawn. The call is only appended to mRuns, and batching and destination are
        // read from the Graphics at call time.
        mRuns.push_back(Run{text, x, y, color, clip, graphics->IsBatching(), graphics->GetDestination()});
    }
    // The copy keeps the unit, the line feed width and any runs already recorded.
    std::unique_ptr<Font> Duplicate() const override { return std::make_unique<FixedWidthFont>(*this); }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Run& run : mRuns)
            texts.push_back(run.text);
        return texts;
    }

    std::vector<Run> mRuns;
    int mLineFeedWidth = 1;

private:
    int mUnit;
};

class GraphicsTextTest : public testing::Test {
protected:
    GraphicsTextTest() { mGraphics.SetFont(&mFont); }

    RecordingDestination mDestination{200, 100};
    FixedWidthFont mFont;
    // Declared after mDestination and mFont, so both exist before this constructor takes the
    // destination's address and the fixture constructor sets the font.
    Graphics mGraphics{&mDestination};
};

TEST_F(GraphicsTextTest, RunsAreAlignedWithinTheWidth)
{
    // With a unit of 10, each character is 10 wide, which makes the offsets below easy to follow.
    FixedWidthFont wide(10);
    mGraphics.SetFont(&wide);
    // For 40 wide in 100 from x = 7: justification -1 keeps x at 7, 0 adds half the slack, giving
    // 7 + 60 / 2 = 37, and 1 adds all of it, giving 7 + 60 = 67.
    struct Case {
        int justification;
        int x;
    };
    // A run 40 wide in a width of 100, from x = 7.
    for (const Case& c : {Case{-1, 7}, Case{0, 37}, Case{1, 67}}) {
        wide.mRuns.clear();
        EXPECT_EQ(mGraphics.DrawTextAligned("abcd", 7, 20, 100, c.justification), 40);
        ASSERT_EQ(wide.mRuns.size(), 1u);
        EXPECT_EQ(wide.mRuns[0].x, c.x) << c.justification;
        EXPECT_EQ(wide.mRuns[0].y, 20);
    }
    // Measuring draws nothing and ignores the justification.
    wide.mRuns.clear();
    // The sixth argument, false, only measures the text.
    EXPECT_EQ(mGraphics.DrawTextAligned("abc", 0, 0, 100, 1, false), 30);
    EXPECT_TRUE(wide.mRuns.empty());
}

TEST_F(GraphicsTextTest, RunsAreCutToTheText)
{
    struct Case {
        int start;
        int length;
        const char* run;
    };
    // A length of -1 runs to the end, and lengths past the end are cut. A start at or past the end
    // gives an empty run that is still drawn once. A negative start counts from 0, so {-3, 2}
    // gives "ab". The return value is the run's width, which with a unit of 1 is its length.
    for (const Case& c : {Case{0, -1, "abcdef"}, Case{2, -1, "cdef"}, Case{2, 2, "cd"}, Case{4, 10, "ef"},
                          Case{6, 1, ""}, Case{50, 3, ""}, Case{-3, 2, "ab"}}) {
        mFont.mRuns.clear();
        EXPECT_EQ(mGraphics.DrawTextAligned("abcdef", 0, 0, 100, -1, true, c.start, c.length),
                  int(std::string(c.run).size()));
        ASSERT_EQ(mFont.mRuns.size(), 1u);
        EXPECT_EQ(mFont.mRuns[0].text, c.run) << c.start << "," << c.length;
    }
}

TEST_F(GraphicsTextTest, StringsGoOutInTheEffectiveColourAndClip)
{
    // The translation moves the clip to (3, 4, 50, 40) but not the x passed to the font. The
    // tint's alpha of 128 is folded into the colour the font receives.
    mGraphics.Translate(3, 4);
    mGraphics.ClipRect(0, 0, 50, 40);
    mGraphics.SetColor(Color::FromRgb(200, 100, 50));
    mGraphics.MultiplyTint(Color::FromRgba(255, 255, 255, 128));
    mGraphics.DrawString("hi", 5, 6);
    ASSERT_EQ(mFont.mRuns.size(), 1u);
    EXPECT_EQ(mFont.mRuns[0].x, 5);   // the font adds the translation
    EXPECT_EQ(mFont.mRuns[0].color, mGraphics.GetEffectiveColor(Color::FromRgb(200, 100, 50)));
    EXPECT_EQ(mFont.mRuns[0].clip, FloatRect(3, 4, 50, 40));
}

TEST_F(GraphicsTextTest, WithoutAFontNothingIsDrawnOrMeasured)
{
    // This Graphics never had SetFont called, so every text call returns 0 and nothing is
    // recorded.
    Graphics plain(&mDestination);
    plain.DrawString("text", 0, 0);
    EXPECT_EQ(plain.DrawTextAligned("text", 0, 0, 100, 0), 0);
    EXPECT_EQ(plain.DrawTextWrapped("text", IntRect{0, 0, 100, 0}, -1, -1), 0);
    EXPECT_EQ(plain.DrawTextWrappedAt("text", 0, 0, 100, -1), 0);
    EXPECT_EQ(Graphics::GetWrappedTextHeight(plain, 100, "text"), 0);
}

TEST_F(GraphicsTextTest, WordWrapBreaksAtBlanksHyphensAndLineFeeds)
{
    struct Case {
        const char* what;
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // Widths count characters. A blank at a break is dropped, while a hyphen stays on its line. A
    // word longer than the width is cut at the width. Blanks and a line feed straight after a
    // break add no empty line. A width of 0 still puts one character on each line.
    const Case cases[] = {
        {"two words", "abc def", 5, {"abc", "def"}},
        {"after the hyphen", "abcd-efghij", 7, {"abcd-", "efghij"}},
        {"overlong word", "abcdefghij", 5, {"abcde", "fghij"}},
        {"empty middle line", "a\n\nb", 10, {"a", "", "b"}},
        {"blanks and a line feed after a break", "ab   \ncd", 2, {"ab", "cd"}},
        {"a line narrower than one character", "abc", 0, {"a", "b", "c"}},
        {"fits", "abc def", 7, {"abc def"}},
    };
    for (const Case& c : cases) {
        mFont.mRuns.clear();
        mGraphics.DrawTextWrapped(c.text, IntRect{5, 20, c.width, 0}, -1, -1);
        EXPECT_EQ(mFont.Texts(), c.lines) << c.what;
        // The first baseline lies ascent minus padding below the top; lines follow at the line spacing.
        for (size_t line = 0; line < mFont.mRuns.size(); ++line) {
            EXPECT_EQ(mFont.mRuns[line].x, 5) << c.what;
            // For example, the third line, "b" of "a\n\nb", has its baseline at 20 + 7 + 2 * 12 =
            // 51.
            EXPECT_EQ(mFont.mRuns[line].y, 20 + 7 + int(line) * 12) << c.what;
        }
    }
}

TEST_F(GraphicsTextTest, ALineFeedEndsTheLineWhateverItsWidth)
{
    // A line feed measuring -1 would never overflow the width, yet it must still end the line.
    mFont.mLineFeedWidth = -1;
    mGraphics.DrawTextWrapped("a\nb", IntRect{0, 0, 10, 0}, -1, -1);
    EXPECT_EQ(mFont.Texts(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(GraphicsTextTest, WrappedLinesAreAlignedAndMeasured)
{
    int widest = 100;   // raised to, then set to, the widest line
    // "ab cdef" is 7 wide, more than 6, so it breaks into "ab" and "cdef". With justification 1
    // they go right: x = 6 - 2 = 4 and x = 6 - 4 = 2. A spacing of 20 puts the baselines at 7 and
    // 27.
    const int height = mGraphics.DrawTextWrapped("ab cdef", IntRect{0, 0, 6, 0}, 20, 1, &widest);
    EXPECT_EQ(widest, 4);
    // Baselines at 7 and 27; the last line's bottom is its descent below.
    EXPECT_EQ(height, 27 + 2);
    ASSERT_EQ(mFont.mRuns.size(), 2u);
    EXPECT_EQ(mFont.mRuns[0].x, 4);
    EXPECT_EQ(mFont.mRuns[1].x, 2);

    // A closing line feed adds an empty line.
    EXPECT_EQ(mGraphics.DrawTextWrapped("ab\n", IntRect{0, 0, 6, 0}, 20, -1), 27 + 2);
}

TEST_F(GraphicsTextTest, WrappedTextIsPlacedByItsFirstBaseline)
{
    mGraphics.DrawTextWrappedAt("ab cd", 3, 50, 2, -1);
    ASSERT_EQ(mFont.mRuns.size(), 2u);
    EXPECT_EQ(mFont.mRuns[0].y, 50);
    EXPECT_EQ(mFont.mRuns[1].y, 62);
}

TEST_F(GraphicsTextTest, WrappedHeightIsMeasuredWithoutDrawing)
{
    // Ascent 8 - padding 1 - line spacing 12 + descent 2.
    EXPECT_EQ(Graphics::GetWrappedTextHeight(mGraphics, 100, ""), -3);
    int widest = 0;
    // At width 5, "abc defg" wraps to "abc" and "defg", giving a widest line of 4 and a height of
    // 7 + 12 + 2 = 21.
    EXPECT_EQ(Graphics::GetWrappedTextHeight(mGraphics, 5, "abc defg", &widest), 7 + 12 + 2);
    EXPECT_EQ(widest, 4);
    // Measuring still sends each line to the font, but into gEmptyImageInterface rather than the
    // real destination.
    ASSERT_EQ(mFont.mRuns.size(), 2u);
    for (const FixedWidthFont::Run& run : mFont.mRuns)
        EXPECT_EQ(run.destination, &gEmptyImageInterface);
}

TEST_F(GraphicsTextTest, ABatchingFontWrapsInOneBatchAndRestoresTheState)
{
    // The second argument, true, marks this font as batched. Both lines must be drawn inside a
    // single batch, and the Graphics must no longer be batching once the call returns.
    FixedWidthFont batched(1, true);
    mGraphics.SetFont(&batched);
    mGraphics.DrawTextWrapped("ab cd", IntRect{0, 0, 2, 0}, -1, -1);
    ASSERT_EQ(batched.mRuns.size(), 2u);
    EXPECT_TRUE(batched.mRuns[0].batching);
    EXPECT_TRUE(batched.mRuns[1].batching);
    EXPECT_FALSE(mGraphics.IsBatching());
}

} // namespace
