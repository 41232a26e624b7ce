/*
 * Tests how text is laid out and drawn, both as a new object made by the add command and as a
 * `TextPicture` with a nine-piece box frame. `RecordingFont` writes each drawn line into `mRuns`
 * with its font, text, baseline-left position and colour, and tests compare that list exactly.
 * `TextObjectTest` runs one add command from a table and checks the object's placement, size,
 * ownership of its image, and runs. `TextBoxTest` draws a picture into a recording destination and
 * lists each image call, while `TextIntoObjectTest` checks text painted into another object's
 * image.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "animation/TextPicture.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "tests/animation/ScriptCommandFixture.h"
#include "tests/graphics/RecordingDestination.h"

namespace {

using Runs = RecordingFont::Runs;

// The expected run for sc-font in white, with 255 as the default alpha. x and y are where the
// line's baseline starts.
RecordingFont::Run At(const std::string& text, int x, int y, int alpha = 255)
{
    return RecordingFont::Run{"sc-font", text, x, y, Color::FromRgba(255, 255, 255, alpha)};
}

// The size and place of a text object and the lines drawn into it, with
// their baselines' left ends in the picture.
struct TextCase {
    const char* mName;
    const char* mCommand;
    float mX, mY;
    int mWidth, mHeight;
    std::vector<RecordingFont::Run> mRuns;
};

class TextObjectTest : public ScriptCommandTest, public testing::WithParamInterface<TextCase> {
protected:
    TextObjectTest()
    {
        mHost.DefineString("tc-hello", "Hello");
        // The [player] row expects this name at every place the token appears.
        mApplication.mPlayerName = "Ann";
    }
};

TEST_P(TextObjectTest, IsSizedPlacedAndDrawnByItsLayout)
{
    const TextCase& test = GetParam();
    Run(test.mCommand);
    const DynamicWidget* object = Object("t");
    ASSERT_NE(object, nullptr);
    // Plain text keeps the anchor's x when left-aligned, and its y is the anchor minus 4. For the
    // first row that is (100, 50 - 4 = 46). Right or bottom alignment also subtracts the width or
    // height: x is 100 - 46 and y is 50 - 4 - 24.
    EXPECT_FLOAT_EQ(object->mX, test.mX);
    EXPECT_FLOAT_EQ(object->mY, test.mY);
    // The width is the widest line at 6 pixels a character, plus 8 on each side; the height is 16
    // a line plus 8. Example: "Hello" is 30 + 16 = 46 wide and 24 high, and its run starts at (8,
    // 4 + 12 = 16). With a width of 80, "aaaa bbbb cccc" would need 84 pixels, so it wraps after
    // "aaaa bbbb" (54) and the object shrinks to 70. Right justification moves "ab" by 24 - 12 =
    // 12 inside the 24-pixel text area.
    EXPECT_EQ(object->mWidth, test.mWidth);
    EXPECT_EQ(object->mHeight, test.mHeight);
    // The object owns the image made for the text.
    EXPECT_TRUE(object->mOwnsImage);
    // Every run the font drew must match the row's runs, in order.
    EXPECT_EQ(*mRuns, test.mRuns);
}

// The font draws 6 pixels a character, 16 a line, baseline 12 below the
// line's top.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextObjectTest,
    testing::Values(
        TextCase{"OneShortLineInItsMargins", "<add text='tc-hello' font='sc-font' x='100' y='50' id='t'/>", 100, 46,
                 5 * 6 + 16, 16 + 8, {At("Hello", 8, 16)}},
        TextCase{"ForcedWidthWrapsInsideItsMargins",
                 "<add text='aaaa bbbb cccc dddd eeee ffff gggg' lookup='false' font='sc-font' width='200'"
                 " force-width='true' id='t'/>",
                 0, -4, 216, 2 * 16 + 8, {At("aaaa bbbb cccc dddd eeee ffff", 8, 16), At("gggg", 8, 32)}},
        TextCase{"WrapsAtItsWidthAndShrinksToTheWidestLine",
                 "<add text='aaaa bbbb cccc' lookup='false' font='sc-font' width='80' id='t'/>", 0, -4,
                 9 * 6 + 16, 2 * 16 + 8, {At("aaaa bbbb", 8, 16), At("cccc", 8, 32)}},
        TextCase{"EmptyIsASquareOfSixtyFour", "<add text='' x='100' y='50' align='center' valign='center' id='t'/>",
                 100 - 32, 50 - 4 - 32, 64, 64, {}},
        TextCase{"EmptyTakesItsHeight", "<add text='' width='10' height='20' id='t'/>", 0, -4, 10, 20, {}},
        TextCase{"RightAndBottomEdgesAtTheAnchor",
                 "<add text='tc-hello' font='sc-font' x='100' y='50' align='right' valign='bottom' id='t'/>",
                 100 - 46, 50 - 4 - 24, 46, 24, {At("Hello", 8, 16)}},
        TextCase{"JustifiedWithinItsArea",
                 "<add text='ab abcd' lookup='false' font='sc-font' width='40' justification='right' id='t'/>", 0,
                 -4, 4 * 6 + 16, 2 * 16 + 8, {At("ab", 8 + 12, 16), At("abcd", 8, 32)}},
        TextCase{"PaddingBelow", "<add text='tc-hello' font='sc-font' padding-bottom='5' id='t'/>", 0, -4, 46,
                 24 + 5, {At("Hello", 8, 16)}},
        TextCase{"ThePlayersNameAtEveryPlace",
                 "<add text='[player], [player]!' lookup='false' font='sc-font' id='t'/>", 0, -4, 9 * 6 + 16, 24,
                 {At("Ann, Ann!", 8, 16)}}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.mName); });

// Draws the box frame "tb" of 4 x 4 corners, 4-pixel edges and a 1 x 1
// centre into a recording destination.
class TextBoxTest : public ScriptCommandTest {
protected:
    TextBoxTest()
    {
        // Corners are 4 x 4, the top and bottom edges 1 x 4, the side edges 4 x 1, and the centre
        // 1 x 1. The drawing stretches each edge and the centre to fit the text.
        for (const char* piece : {"lt", "rt", "lb", "rb"})
            mHost.DefineImage(std::string("tb_") + piece, 4, 4);
        for (const char* piece : {"ct", "cb"})
            mHost.DefineImage(std::string("tb_") + piece, 1, 4);
        for (const char* piece : {"lc", "rc"})
            mHost.DefineImage(std::string("tb_") + piece, 4, 1);
        mHost.DefineImage("tb_cc", 1, 1);
    }

    // "piece at x,y" for a corner, "piece x,y wxh" for a stretched piece.
    std::vector<std::string> Drawn(const TextPicture& picture)
    {
        // 400 x 300 is larger than any picture these tests draw.
        RecordingDestination destination(400, 300);
        {
            // The `Graphics` lives in its own block, so it is gone before the recorded calls are
            // read.
            Graphics g(&destination);
            g.SetColor(gColorWhite);
            picture.Draw(g);
        }
        std::vector<std::string> drawn;
        for (const DestinationCall& call : destination.mCalls) {
            std::ostringstream line;
            line << call.mImage->GetName() << " ";
            // For a stretched piece the destination rectangle is listed; for any other call only
            // the drawing position is listed.
            if (call.mWhat == "DrawImageStretched")
                line << call.mRect.mX << "," << call.mRect.mY << " " << call.mRect.mWidth << "x" << call.mRect.mHeight;
            else
                line << "at " << call.mX << "," << call.mY;
            drawn.push_back(line.str());
        }
        return drawn;
    }

    TextPicture::Spec Box(const std::string& text)
    {
        TextPicture::Spec spec;
        spec.mText = text;
        // The spec holds a raw pointer; `mFont` keeps the font alive for the whole test.
        spec.mFont = mFont.get();
        spec.mBoxName = "tb";
        return spec;
    }

    // The font is built around `mRuns`, so every line it draws lands in the list the tests check.
    std::shared_ptr<RecordingFont> mFont = std::make_shared<RecordingFont>("sc-font", mRuns);
};

// Width: 8 characters x 6 = 48 of text, plus the two 4-pixel side columns, gives 56. Height: one
// 16-pixel line plus the 4-pixel top and bottom rows gives 24. The pieces are listed column by
// column: left, centre, right, each from top to bottom. The text sits inside the frame, with no
// margins: the baseline starts at (4, 4 + 12).
TEST_F(TextBoxTest, ABoxAroundOneLineShrinksToItAndDrawsItsNinePieces)
{
    TextPicture::Spec spec = Box("Hi there");
    spec.mWidth = 200;
    const TextPicture picture(spec);
    EXPECT_EQ(picture.GetWidth(), 8 * 6 + 4 + 4);
    EXPECT_EQ(picture.GetHeight(), 16 + 4 + 4);
    EXPECT_EQ(Drawn(picture), (std::vector<std::string>{"tb_lt at 0,0", "tb_lc 0,4 4x16", "tb_lb at 0,20",
                                                        "tb_ct 4,0 48x4", "tb_cc 4,4 48x16", "tb_cb 4,20 48x4",
                                                        "tb_rt at 52,0", "tb_rc 52,4 4x16", "tb_rb at 52,20"}));
    EXPECT_EQ(*mRuns, Runs{At("Hi there", 4, 16)});
}

TEST_F(TextBoxTest, AForcedWidthKeepsTheBoxWideAndCentredTextSitsLowerByItsOffset)
{
    TextPicture::Spec spec = Box("Hi there");
    spec.mWidth = 100;
    spec.mForceWidth = true;
    // Justification 0 centres the text in its 100-pixel area, and align 0 centres the picture on
    // `mX`. That puts the left edge at 300 - 108 / 2 = 246.
    spec.mJustification = 0;
    spec.mTextDy = 3;
    spec.mAlign = 0;
    spec.mX = 300;
    const TextPicture picture(spec);
    // The forced width is the text's; the box's columns come on top.
    EXPECT_EQ(picture.GetWidth(), 108);
    EXPECT_EQ(picture.GetX(), 300 - 54);
    const std::vector<std::string> drawn = Drawn(picture);
    ASSERT_EQ(drawn.size(), 9u);
    EXPECT_EQ(drawn[3], "tb_ct 4,0 100x4");
    EXPECT_EQ(drawn[6], "tb_rt at 104,0");
    // The text starts at 4 + (100 - 48) / 2 = 30. `mTextDy` moves the baseline from 16 down to 19.
    EXPECT_EQ(*mRuns, Runs{At("Hi there", 4 + (100 - 48) / 2, 3 + 16)});
}

TEST_F(TextBoxTest, AFrameWithMissingPiecesDrawsWhatItHas)
{
    // Only the top edge of "half" exists, so the other eight pieces are neither drawn nor given
    // any space.
    mHost.DefineImage("half_ct", 1, 4);
    TextPicture::Spec spec = Box("Hi");
    spec.mBoxName = "half";
    const TextPicture picture(spec);
    // With no side columns the width is just 2 x 6 = 12, and only the top row's 4 pixels are added
    // to the line's 16 in the height. The text starts at x 0, and its baseline is at 4 + 12.
    EXPECT_EQ(picture.GetWidth(), 12);
    EXPECT_EQ(picture.GetHeight(), 16 + 4);
    EXPECT_EQ(Drawn(picture), std::vector<std::string>{"half_ct 0,0 12x4"});
    EXPECT_EQ(*mRuns, Runs{At("Hi", 0, 16)});
}

TEST_F(TextBoxTest, TheCommandDrawsTheBoxTextIntoItsObject)
{
    // Through the add command the box text gets the same 56 x 24 size as in the first box test.
    // Unlike plain text, its y stays at the anchor's 20 rather than moving up by 4.
    Run("<add text='Hi there' lookup='false' textbox='tb' font='sc-font' width='200' x='10' y='20' id='t'/>");
    const DynamicWidget* object = Object("t");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->mWidth, 56);
    EXPECT_EQ(object->mHeight, 24);
    EXPECT_FLOAT_EQ(object->mY, 20);
    EXPECT_EQ(*mRuns, Runs{At("Hi there", 4, 16)});
}

class TextIntoObjectTest : public ScriptCommandTest {};

TEST_F(TextIntoObjectTest, PaintsAtTheLayersPointIntoItsOwnCopyWithScaledAlpha)
{
    // The sign sits at (30, 10), so layer points move by (-30, -10) inside its image.
    const auto sign = mHost.DefineImage("tc-sign", 100, 40);
    AnimationWidget& root = Run("<add image='tc-sign' x='30' y='10' id='sign'/>"
                                "<add text='Hi' lookup='false' font='sc-font' x='40' y='20' opacity='0.5'"
                                " alpha='0.8' to='sign'/>");
    const DynamicWidget* target = Object("sign");
    ASSERT_NE(target, nullptr);
    // The sign now owns a copy, so the text is not painted into the defined image itself.
    EXPECT_TRUE(target->mOwnsImage);
    EXPECT_NE(target->mImage, sign.get());
    // Painting into the sign adds no child of its own.
    EXPECT_EQ(root.mChildren.size(), 1u);
    // The text's corner is the layer's (40, 16), which is (10, 6) in the sign.
    EXPECT_EQ(*mRuns, Runs{At("Hi", 10 + 8, 6 + 4 + 12, int(204 * 0.5f))});
}

TEST_F(TextIntoObjectTest, NothingIsMadeOrPaintedWithoutAFontATargetOrItsImage)
{
    // Three adds can't draw: one has a font nothing defines, one a target that doesn't exist, and
    // one a target without an image. Each gives one problem, nothing is made or drawn, and the
    // script still reaches the define.
    AnimationWidget& root = Run("<add image='' id='blank'/>"
                                "<add text='Hi' lookup='false' font='tc-nofont' id='a'/>"
                                "<add text='Hi' lookup='false' font='sc-font' to='nobody'/>"
                                "<add text='Hi' lookup='false' font='sc-font' to='blank'/>"
                                "<define after='1'/>");
    EXPECT_EQ(Object("a"), nullptr);
    EXPECT_EQ(Object("blank")->mImage, nullptr);
    EXPECT_EQ(root.mChildren.size(), 1u);
    EXPECT_TRUE(mRuns->empty());
    EXPECT_EQ(mHost.Problems().size(), 3u);
    EXPECT_EQ(root.GetVariable("after"), "1");
}

} // namespace
