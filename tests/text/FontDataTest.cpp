/*
 * Tests FontData, which runs a font descriptor command by command to build layers, definitions, a
 * character map and a default point size. Each test writes a descriptor through
 * DescriptorFilesTest and loads it into a fresh FontData bound to a D3DInterface over a test
 * renderer host, then checks the layers' fields. The base fixture collects error boxes and logged
 * content problems, which are compared with exact texts, the box text built by ErrorText. The
 * cases cover each command's effect, how failures name their line and command, what survives a
 * failure, and sharing an image through the global image table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "graphics/ImageFlags.h"
#include "resources/AssetCatalogue.h"
#include "resources/ContentProblems.h"
#include "resources/ImageTable.h"
#include "tests/graphics/RendererFixture.h"
#include "tests/text/DescriptorFiles.h"
#include "text/FontData.h"

namespace {

// Font data read from descriptors written by the test, beside a copy of the
// fixture glyph image "tiny.png" (32 x 12). Images are plain CPU pixels: no
// device is needed to parse.
class FontDataTest : public testing_support::DescriptorFilesTest {
protected:
    // The base SetUp runs first so the error and log observers are in place. The glyph image is
    // copied into the same folder the descriptors are written to, so they can name it as tiny.png.
    void SetUp() override
    {
        DescriptorFilesTest::SetUp();
        std::filesystem::copy_file(testing_support::FixturePath("fonts/tiny.png"), mFolder.Path() / "tiny.png");
    }

    FontData& Load(const std::string& descriptor, bool batched = false)
    {
        // Each call replaces mData, so a test may load twice and Layer then reads the newest data;
        // a reference kept from an earlier Load no longer points at live data.
        mData = std::make_unique<FontData>(&mRenderer);
        // Set before Load because the batched flag decides the flags the layer image is loaded
        // with.
        mData->SetBatched(batched);
        mPath = WriteDescriptor(descriptor);
        mData->Load(mPath);
        return *mData;
    }

    // at() throws for an index past the last layer, so a missing layer fails the test instead of
    // reading out of range.
    const FontLayer& Layer(size_t index) const { return *mData->GetLayers().at(index); }

    std::string ErrorText(const std::string& message, int line, const std::string& command) const
    {
        return "Font Descriptor Error in " + mPath + "\r\n" + message + " on Line " + std::to_string(line) +
               ":\r\n\r\n" + command;
    }

    TestRendererHost mHost;
    D3DInterface mRenderer{&mHost};
    std::unique_ptr<FontData> mData;
    std::string mPath;
};

struct CommandCase {
    const char* name;
    // Appended after "CreateLayer L;\n", so layer L exists and is handed to check as layer 0.
    const char* descriptor;   // after "CreateLayer L;"
    std::function<void(const FontData& data, const FontLayer& layer)> check;
};

TEST_F(FontDataTest, EachCommandDoesItsWork)
{
    // Colour parts are fractions scaled by 255 and truncated: 0.5 gives 127, 0.25 gives 63 and 0.4
    // gives 102. The hex 0x14 gives a point size of 20.
    const std::vector<CommandCase> cases = {
        {"Define", "Define W (1 2); Define X w; Define Y 'q'; Define Z (\"a b\" Y);",
         [](const FontData& data, const FontLayer&) {
             // X names w in lower case yet resolves to W's list. Inside Z the literal "a b" loses
             // its quotes, while Y's stored 'q' keeps them.
             EXPECT_EQ(DescParser::DataElementToString(*data.GetDefine("x")), "(1, 2)");
             EXPECT_EQ(DescParser::DataElementToString(*data.GetDefine("Y")), "'q'");
             EXPECT_EQ(DescParser::DataElementToString(*data.GetDefine("Z")), "(a b, 'q')");
         }},
        {"CreateHorzSpanRectList", "CreateHorzSpanRectList R (10 5 0 16) (4 6 8);",
         [](const FontData& data, const FontLayer&) {
             // The first list is x, y, width and height; each following width makes a rectangle at
             // the running x. Here x 10 takes width 4, x 14 takes width 6 and x 20 takes width 8,
             // and the 0 width given in the first list is never used.
             EXPECT_EQ(DescParser::DataElementToString(*data.GetDefine("R")),
                       "((10, 5, 4, 16), (14, 5, 6, 16), (20, 5, 8, 16))");
         }},
        {"SetDefaultPointSize", "SetDefaultPointSize 20;",
         [](const FontData& data, const FontLayer&) { EXPECT_EQ(data.GetDefaultPointSize(), 20); }},
        {"SetCharMap", "SetCharMap (\"a\" \"b\") (\"x\" \"y\");",
         [](const FontData& data, const FontLayer&) {
             // Characters of the first list map to the matching ones of the second, and any other
             // character maps to itself.
             EXPECT_EQ(data.MapCharacter('a'), 'x');
             EXPECT_EQ(data.MapCharacter('b'), 'y');
             EXPECT_EQ(data.MapCharacter('c'), 'c');
         }},
        {"CreateLayer", "CreateLayer M;",
         [](const FontData& data, const FontLayer&) { EXPECT_EQ(data.GetLayers().size(), 2u); }},
        {"CreateLayerFrom", "LayerSetSpacing L 3; LayerSetCharWidths L (\"A\") (7); CreateLayerFrom M L;",
         [](const FontData& data, const FontLayer&) {
             // The new layer M comes second and carries L's spacing and glyph widths.
             const FontLayer& copy = *data.GetLayers().at(1);
             EXPECT_EQ(copy.mSpacing, 3);
             EXPECT_EQ(copy.FindGlyph('A')->mWidth, 7);
         }},
        {"LayerRequireTags", "LayerRequireTags L (\"bold\" 'Italic');",
         [](const FontData&, const FontLayer& layer) {
             // Tags are stored in upper case, whichever kind of quote they were written with.
             EXPECT_EQ(layer.mRequiredTags, (std::vector<std::string>{"BOLD", "ITALIC"}));
         }},
        {"LayerExcludeTags", "LayerExcludeTags L (\"small\");",
         [](const FontData&, const FontLayer& layer) {
             EXPECT_EQ(layer.mExcludedTags, (std::vector<std::string>{"SMALL"}));
         }},
        {"LayerPointRange", "LayerPointRange L 10 -1;",
         [](const FontData&, const FontLayer& layer) {
             EXPECT_EQ(layer.mMinPointSize, 10);
             // The maximum is stored as given, -1 included.
             EXPECT_EQ(layer.mMaxPointSize, -1);
         }},
        {"LayerSetPointSize", "LayerSetPointSize L 0x14;",
         [](const FontData&, const FontLayer& layer) { EXPECT_EQ(layer.mPointSize, 20); }},
        {"LayerSetImage", "LayerSetImage L \"tiny.png\";",
         [](const FontData&, const FontLayer& layer) {
             // The image is checked for null before its width is read, so a failed load stops this
             // case instead of dereferencing null.
             ASSERT_NE(layer.mImage, nullptr);
             EXPECT_EQ(layer.mImage->GetWidth(), 32);
         }},
        {"LayerSetDrawMode", "LayerSetDrawMode L 1;",
         [](const FontData&, const FontLayer& layer) { EXPECT_EQ(layer.mDrawMode, 1); }},
        {"LayerSetColorMult", "LayerSetColorMult L (1 0.5 0.25 1);",
         [](const FontData&, const FontLayer& layer) { EXPECT_EQ(layer.mColorMult, Color::FromRgba(255, 127, 63, 255)); }},
        {"LayerSetColorAdd", "LayerSetColorAdd L (0.4 0 0 0);",
         [](const FontData&, const FontLayer& layer) { EXPECT_EQ(layer.mColorAdd, Color::FromRgba(102, 0, 0, 0)); }},
        {"LayerSetAscent", "LayerSetAscent L 10;",
         [](const FontData&, const FontLayer& layer) { EXPECT_EQ(layer.mAscent, 10); }},
        {"LayerSetAscentPadding", "LayerSetAscentPadding L 2;",
         [](const FontData&, const FontLayer& layer) { EXPECT_EQ(layer.mAscentPadding, 2); }},
        {"LayerSetLineSpacingOffset", "LayerSetLineSpacingOffset L -2;",
         [](const FontData&, const FontLayer& layer) { EXPECT_EQ(layer.mLineSpacingOffset, -2); }},
        {"LayerSetOffset", "LayerSetOffset L (3 -4);",
         [](const FontData&, const FontLayer& layer) {
             // The two-item list gives the x and y offsets in that order.
             EXPECT_EQ(layer.mOffsetX, 3);
             EXPECT_EQ(layer.mOffsetY, -4);
         }},
        {"LayerSetCharWidths", "LayerSetCharWidths L (\"A\" \"\xE9\") (7 9);",
         [](const FontData&, const FontLayer& layer) {
             // Widths pair with the characters by position.
             EXPECT_EQ(layer.FindGlyph('A')->mWidth, 7);
             // A byte above 0x7F lives in block 0xFF.
             ASSERT_NE(layer.GetBlock(0xFF), nullptr);
             EXPECT_EQ((*layer.GetBlock(0xFF))[0xE9].mWidth, 9);
             // Only the blocks that characters fall in are made.
             EXPECT_EQ(layer.GetBlock(1), nullptr);
         }},
        {"LayerSetSpacing", "LayerSetSpacing L 1;",
         [](const FontData&, const FontLayer& layer) { EXPECT_EQ(layer.mSpacing, 1); }},
        {"LayerSetImageMap",
         "LayerSetImage L 'tiny.png'; LayerSetCharOffsets L (\"V\") ((0 2));"
         "LayerSetImageMap L (\"A\" \"V\") ((0 0 8 12) (8 0 8 10));",
         [](const FontData&, const FontLayer& layer) {
             // Each rectangle is x, y, width and height in the image. The layer height comes out
             // 12, which covers both A's 12-pixel rectangle and V's 10 with its offset of 2.
             EXPECT_EQ(layer.FindGlyph('A')->mRect, (IntRect{0, 0, 8, 12}));
             EXPECT_EQ(layer.FindGlyph('V')->mRect, (IntRect{8, 0, 8, 10}));
             EXPECT_EQ(layer.mHeight, 12);
         }},
        {"LayerSetCharOffsets", "LayerSetCharOffsets L (\"A\") ((1 3));",
         [](const FontData&, const FontLayer& layer) {
             // Each row of offsets is an (x y) pair for the matching character.
             EXPECT_EQ(layer.FindGlyph('A')->mOffsetX, 1);
             EXPECT_EQ(layer.FindGlyph('A')->mOffsetY, 3);
         }},
        {"LayerSetKerningPairs", "LayerSetCharWidths L (\"A\") (7); LayerSetKerningPairs L (\"AV\" \"AB\") (-3 200);",
         [](const FontData&, const FontLayer& layer) {
             // Each pair names the first and second character; 200 comes back as -56, which is 200
             // - 256, so the amount is kept in a signed byte.
             EXPECT_EQ(layer.FindGlyph('A')->mKerning.Get('V'), -3);
             EXPECT_EQ(layer.FindGlyph('A')->mKerning.Get('B'), -56);
             // A pair that was never set gives 0.
             EXPECT_EQ(layer.FindGlyph('A')->mKerning.Get('C'), 0);
         }},
        {"LayerSetBaseOrder", "LayerSetBaseOrder L -1;",
         [](const FontData&, const FontLayer& layer) { EXPECT_EQ(layer.mBaseOrder, -1); }},
        {"LayerSetCharOrders", "layersetcharorders L (\"A\") (2);",
         [](const FontData&, const FontLayer& layer) { EXPECT_EQ(layer.FindGlyph('A')->mOrder, 2); }},
    };
    // SCOPED_TRACE names the case in any failure. mErrors.front() is evaluated only when the
    // expectation fails, so it never reads an empty vector. The errors are cleared so one case's
    // box does not fail the next.
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        FontData& data = Load(std::string("CreateLayer L;\n") + c.descriptor);
        EXPECT_TRUE(data.IsLoaded());
        EXPECT_TRUE(mErrors.empty()) << mErrors.front();
        c.check(data, Layer(0));
        mErrors.clear();
    }
}

struct ErrorCase {
    const char* name;
    const char* descriptor;
    // Each message becomes one expected box, all with the same line and command, and no messages
    // means no box at all.
    std::vector<std::string> messages;   // each box: message, line, command text
    int line;
    const char* command;
    bool loads;
};

TEST_F(FontDataTest, FailedCommandsAreShownWithTheirLine)
{
    // Line numbers count every line of the file, comments and blanks included. A command over
    // several lines reports its last line, and its text comes back with the leading blanks of each
    // line gone. An unknown layer gives two boxes, and a second layer with the same name in other
    // case gives a box while the load still succeeds.
    const std::vector<ErrorCase> cases = {
        {"list as a number", "SetDefaultPointSize (20);", {"Invalid Paramater Type"}, 1, "SetDefaultPointSize (20)", false},
        {"defined name as a number", "Define S 20;\nSetDefaultPointSize S;", {"Invalid Paramater Type"}, 2,
         "SetDefaultPointSize S", false},
        {"unknown command", "# one\n\nFrobnicate 1;", {"Unknown Command"}, 3, "Frobnicate 1", false},
        {"parameter count", "CreateLayer;", {"Invalid Number of Parameters"}, 1, "CreateLayer", false},
        {"draw mode", "CreateLayer L;\nLayerSetDrawMode L 2;", {"Invalid Paramater Type"}, 2, "LayerSetDrawMode L 2",
         false},
        {"unknown layer", "LayerSetAscent Nope 1;", {"Undefined Layer", "Invalid Paramater Type"}, 1,
         "LayerSetAscent Nope 1", false},
        {"row counts", "CreateLayer L;\nLayerSetCharWidths L (\"A\" \"B\") (1);", {"List Size Mismatch"}, 2,
         "LayerSetCharWidths L (\"A\" \"B\") (1)", false},
        {"no image", "CreateLayer L;\nLayerSetImageMap L (\"A\") ((0 0 1 1));", {"Layer image not set"}, 2,
         "LayerSetImageMap L (\"A\") ((0 0 1 1))", false},
        {"rectangle past the edge", "CreateLayer L; LayerSetImage L tiny.png;\nLayerSetImageMap L (\"A\") ((40 0 1 1));",
         {"Image rectangle out of bounds"}, 2, "LayerSetImageMap L (\"A\") ((40 0 1 1))", false},
        {"negative rectangle", "CreateLayer L; LayerSetImage L tiny.png;\nLayerSetImageMap L (\"A\") ((4 0 -2 1));",
         {"Image rectangle out of bounds"}, 2, "LayerSetImageMap L (\"A\") ((4 0 -2 1))", false},
        {"colour needs four", "CreateLayer L;\nLayerSetColorMult L (1 1 1);", {"Invalid Paramater Type"}, 2,
         "LayerSetColorMult L (1 1 1)", false},
        {"layer twice", "CreateLayer L;\nCreateLayer l;\nLayerSetAscent L 4;", {"Layer Already Exists"}, 2,
         "CreateLayer l", true},
        {"command over lines", "CreateLayer L;\nLayerSetAscent\n  L\n  x;", {"Invalid Paramater Type"}, 4,
         "LayerSetAscent\nL\nx", false},
        // Damage the reader finds in the text, and a list naming something
        // never defined, stop the loading without a box.
        {"open list", "CreateLayer (L;", {}, 1, "CreateLayer (L", false},
        {"undefined name", "Define X (nope);", {}, 1, "Define X (nope)", false},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each case, since the loop checks the whole list of boxes.
        mErrors.clear();
        FontData& data = Load(c.descriptor);
        EXPECT_EQ(data.IsLoaded(), c.loads);
        std::vector<std::string> expected;
        for (const std::string& message : c.messages)
            expected.push_back(ErrorText(message, c.line, c.command));
        EXPECT_EQ(mErrors, expected);
    }
}

// The game goes on without the font's rest, so the damage is logged, not boxed.
TEST_F(FontDataTest, DamageInTheTextStopsTheLoadingWithoutABoxAndIsLogged)
{
    FontData& data = Load("CreateLayer L;\nCreateLayer L;\nCreateLayer (M;\nCreateLayer N;");
    EXPECT_FALSE(data.IsLoaded());
    EXPECT_EQ(data.ErrorText(), "Unterminated List");
    EXPECT_EQ(data.GetLayers().size(), 2u) << "the commands before it keep their effect";
    EXPECT_EQ(mErrors, (std::vector<std::string>{ErrorText("Layer Already Exists", 2, "CreateLayer L")}));
    EXPECT_EQ(mLogged, (std::vector<std::string>{"Font Descriptor Error in " + mPath + ": Unterminated List on Line 3"}));
}

TEST_F(FontDataTest, MissingEmptyOrUndefinedDescriptorsAreLoggedByName)
{
    struct Case {
        const char* name;
        const char* descriptor; // null: no file at all
        std::string logged;     // after the file's name
    };
    const Case cases[] = {
        {"missing", nullptr, ""},
        {"empty", "", ": it makes no layer, so nothing shows"},
        {"comments only", "# a font yet to be drawn\n", ": it makes no layer, so nothing shows"},
        {"name never defined", "CreateLayer L;\nDefine X (nope);", ": Unable to Dereference \"nope\" on Line 2"},
        {"sound", "CreateLayer L;", ""},
    };
    for (const Case& c : cases) {
        mLogged.clear();
        ContentProblems().Forget();
        // The path is built even when no file is written, so the missing case asks for a file that
        // is not there.
        const std::string path = (mFolder.Path() / (std::string(c.name) + ".txt")).string();
        if (c.descriptor != nullptr)
            WriteDescriptor(c.descriptor, std::string(c.name) + ".txt");
        FontData data(&mRenderer);
        data.Load(path);
        // A missing file logs its own line, a case with empty logged text logs nothing, and any
        // other case logs "Font Descriptor Error in" with the path and the logged text appended.
        const std::vector<std::string> expected =
            c.descriptor == nullptr ? std::vector<std::string>{"Can't find the font descriptor " + path}
            : c.logged.empty()      ? std::vector<std::string>{}
                                    : std::vector<std::string>{"Font Descriptor Error in " + path + c.logged};
        EXPECT_EQ(mLogged, expected) << c.name;
        EXPECT_TRUE(mErrors.empty()) << c.name;
    }
}

TEST_F(FontDataTest, RowsAroundAFaultyRowAreStillApplied)
{
    // "AB" is not a single character, so that row fails with one box while the row after it still
    // gives C a width of 2.
    FontData& data = Load("CreateLayer L;\nLayerSetCharWidths L (\"AB\" \"C\") (1 2);");
    EXPECT_FALSE(data.IsLoaded());
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_NE(mErrors[0].find("Invalid Paramater Type"), std::string::npos);
    EXPECT_EQ(Layer(0).FindGlyph('C')->mWidth, 2);

    // B's rectangle runs from x 30 to 46, past the image's 32, so B keeps an empty rectangle while
    // A's row still applies.
    Load("CreateLayer L; LayerSetImage L tiny.png;\nLayerSetImageMap L (\"A\" \"B\") ((0 0 8 8) (30 0 16 8));");
    EXPECT_EQ(Layer(0).FindGlyph('A')->mRect, (IntRect{0, 0, 8, 8}));
    EXPECT_EQ(Layer(0).FindGlyph('B')->mRect, IntRect{});
}

TEST_F(FontDataTest, KerningStopsAtAFirstGlyphWithoutItsBlock)
{
    // Only the block holding A has glyphs, so the pair starting with the high byte stops the
    // kerning. AV before it is applied, AB after it is not, and the load still succeeds without a
    // box.
    FontData& data = Load("CreateLayer L;\nLayerSetCharWidths L (\"A\") (5);\n"
                          "LayerSetKerningPairs L (\"AV\" \"\xE9V\" \"AB\") (-1 -2 -3);");
    EXPECT_TRUE(data.IsLoaded());
    EXPECT_EQ(Layer(0).FindGlyph('A')->mKerning.Get('V'), -1);
    EXPECT_EQ(Layer(0).FindGlyph('A')->mKerning.Get('B'), 0);
}

TEST_F(FontDataTest, LayerNamesKeepTheFirstLayer)
{
    // Layer names match without regard to case, so the second CreateLayer still adds a layer while
    // L reaches the first.
    FontData& data = Load("CreateLayer L;\nCreateLayer l;\nLayerSetAscent L 4;");
    ASSERT_EQ(data.GetLayers().size(), 2u);
    EXPECT_EQ(Layer(0).mAscent, 4);
    EXPECT_EQ(Layer(1).mAscent, 0);
}

TEST_F(FontDataTest, CommandsBeforeAFailureKeepTheirEffect)
{
    // Bogus is an unknown command, so reading stops there and the later point size of 30 is never
    // set.
    FontData& data = Load("SetDefaultPointSize 12; CreateLayer L; Bogus; SetDefaultPointSize 30;");
    EXPECT_FALSE(data.IsLoaded());
    EXPECT_EQ(data.GetDefaultPointSize(), 12);
    EXPECT_EQ(data.GetLayers().size(), 1u);
}

TEST_F(FontDataTest, LoadedDataIsNotReadAgain)
{
    FontData& data = Load("CreateLayer L;");
    ASSERT_TRUE(data.IsLoaded());
    // A second Load on loaded data returns false and adds no layer.
    EXPECT_FALSE(data.Load(mPath));
    EXPECT_EQ(data.GetLayers().size(), 1u);
}

TEST_F(FontDataTest, BatchedFontsAskForTightTiles)
{
    // The second argument makes the data batched before the image is loaded.
    Load("CreateLayer L; LayerSetImage L tiny.png;", true);
    ASSERT_NE(Layer(0).mImage, nullptr);
    EXPECT_TRUE(Layer(0).mImage->GetImageFlags() & kImageMinSubdivide);
}

TEST_F(FontDataTest, DescriptorsNamingOneImageShareItThroughTheImageTable)
{
    // The global table is emptied first, so an image left there by an earlier test cannot be the
    // one found.
    ImageTable().TakeAll();
    AssetServices services;
    services.mRenderer = &mRenderer;
    AssetCatalogue catalogue(services);
    FontData first(&mRenderer);
    FontData second(&mRenderer);
    const std::string descriptor = "CreateLayer L; LayerSetImage L tiny.png;";
    first.Load(WriteDescriptor(descriptor, "first.txt"));
    second.Load(WriteDescriptor(descriptor, "second.txt"));
    Image* shared = first.GetLayers().at(0)->mImage;
    ASSERT_NE(shared, nullptr);
    // Both fonts point at the same image object, and it is the one the table holds under
    // "tiny.png".
    EXPECT_EQ(second.GetLayers().at(0)->mImage, shared);
    EXPECT_EQ(ImageTable().Find("tiny.png").value_or(nullptr).get(), shared);
}


} // namespace
