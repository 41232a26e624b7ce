// The game's art as the build made it, checked against its index, against
// "assets.xml", against the grid the layouts are drawn for and against the
// rules the pictures follow; and contact sheets of the persons and stalls,
// written beside the test's output to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/GridStats.h"
#include "game/data/LevelData.h"
#include "graphics/PngFile.h"
#include "resources/ConstantTables.h"
#include "resources/Constants.h"
#include "resources/Parser.h"
#include "simulation/LayoutCheck.h"
#include "tests/content/BuiltContent.h"
#include "tests/content/PixelColour.h"
#include "tools/artgen/LayoutData.h"
#include "tools/artgen/LayoutLook.h"

namespace {

// The suffixes appended, in this order, to the name of a row marked "+states".
const char* const kStates[] = {"Up", "Over", "Down", "Disabled"};

// One row of the art index: an image (or a button's four states), its
// folder, cel size and cels.
struct IndexRow {
    // The text between the first cell's backticks.
    std::string name;
    // Set when the first cell holds "+states".
    bool states = false;
    std::string folder;
    int celWidth = 0;
    int celHeight = 0;
    int cols = 0;
    int rows = 0;

    // A row "ok" with states gives okUp, okOver, okDown, okDisabled; without states, just its own
    // name.
    std::vector<std::string> Names() const
    {
        if (!states)
            return {name};
        std::vector<std::string> names;
        for (const char* state : kStates)
            names.push_back(name + state);
        return names;
    }
    // For folder "ui" and image "Dialog" this gives "images/ui/Dialog.png".
    std::string File(const std::string& imageName) const { return "images/" + folder + "/" + imageName + ".png"; }
};

// "W×H" (the multiplication sign in UTF-8) into two numbers.
bool ReadPair(const std::string& text, int& a, int& b)
{
    // The sign is two bytes long, hence the +2 below. "64×80" gives 64 and 80.
    const size_t sign = text.find("\xC3\x97");
    if (sign == std::string::npos)
        return false;
    a = std::atoi(text.substr(0, sign).c_str());
    b = std::atoi(text.substr(sign + 2).c_str());
    // atoi gives 0 for text that is not a number, so such a pair is refused.
    return a > 0 && b > 0;
}

std::string Trim(const std::string& text)
{
    // Trims spaces only; a cell of nothing but spaces becomes empty.
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The index's table rows: "| `name` | folder | W×H | C×R | ... |".
std::vector<IndexRow> ReadArtIndex()
{
    std::ifstream file(PLENOVA_CONTENT_SOURCE "/ART-INDEX.md");
    std::vector<IndexRow> rows;
    for (std::string line; std::getline(file, line);) {
        // Only table rows whose first cell starts with a backtick; header and rule lines are
        // skipped.
        if (line.rfind("| `", 0) != 0)
            continue;
        std::vector<std::string> cells;
        // Dropping the leading bar makes cells[0] the name cell.
        std::stringstream split(line.substr(1));
        for (std::string cell; std::getline(split, cell, '|');)
            cells.push_back(Trim(cell));
        if (cells.size() < 4)
            continue;
        IndexRow row;
        const size_t close = cells[0].find('`', 1);
        row.name = cells[0].substr(1, close - 1);
        row.states = cells[0].find("+states") != std::string::npos;
        row.folder = cells[1];
        // A row whose sizes do not both read as W×H pairs is left out.
        if (ReadPair(cells[2], row.celWidth, row.celHeight) && ReadPair(cells[3], row.cols, row.rows))
            rows.push_back(row);
    }
    return rows;
}

// A sheet of 1×1 cels when assets.xml gives no cols or rows.
struct DeclaredImage {
    std::string path;
    int cols = 1;
    int rows = 1;
};

// The game group of "assets.xml": its images and its image aliases.
class GameAssets : public Parser {
public:
    std::map<std::string, DeclaredImage> images;
    std::map<std::string, std::string> aliases;

protected:
    // A group tag switches mInGame, so only elements inside the game group count. A later image of
    // the same name replaces an earlier one, and an alias with no image attribute is ignored.
    void OnElement(const std::string& tag) override
    {
        if (tag == "intro" || tag == "persistent" || tag == "game")
            mInGame = tag == "game";
        if (!mInGame)
            return;
        if (tag == "image")
            images[GetAttribute("name")] = {GetAttribute("path"), GetIntAttributeOr("cols", 1),
                                            GetIntAttributeOr("rows", 1)};
        else if (tag == "alias" && HasAttribute("image"))
            aliases[GetAttribute("name")] = GetAttribute("image");
    }

private:
    bool mInGame = false;
};

// A sheet's pixels cel by cel.
class Sheet {
public:
    // mImage is declared before the cel sizes, so it is already set when they are computed from
    // it. Cel sizes use integer division, and a null image gives 0.
    Sheet(std::unique_ptr<ImageData> image, int cols, int rows)
        : mImage(std::move(image)), mCols(cols), mRows(rows),
          mCelWidth(mImage ? mImage->GetWidth() / cols : 0), mCelHeight(mImage ? mImage->GetHeight() / rows : 0)
    {
    }
    bool Loaded() const { return mImage != nullptr; }
    int Cels() const { return mCols * mRows; }
    int Cols() const { return mCols; }
    int CelWidth() const { return mCelWidth; }
    int CelHeight() const { return mCelHeight; }
    // Cels run row by row. With 4 columns, cel 5 is column 1, row 1, so its pixels start at one
    // cel width across and one cel height down. Nothing checks the coordinates.
    uint32_t At(int cel, int x, int y) const
    {
        const int left = (cel % mCols) * mCelWidth;
        const int top = (cel / mCols) * mCelHeight;
        return mImage->GetBits()[size_t(top + y) * mImage->GetWidth() + left + x];
    }
    // The alpha is the pixel's top byte; any nonzero alpha counts as opaque.
    bool Opaque(int cel, int x, int y) const { return (At(cel, x, y) >> 24) > 0; }
    bool SameCels(int a, int b) const
    {
        for (int y = 0; y < mCelHeight; ++y)
            for (int x = 0; x < mCelWidth; ++x)
                if (At(a, x, y) != At(b, x, y))
                    return false;
        return true;
    }
    // Scans from the bottom up and returns -1 for a fully transparent cel.
    int LowestOpaqueRow(int cel) const
    {
        for (int y = mCelHeight - 1; y >= 0; --y)
            for (int x = 0; x < mCelWidth; ++x)
                if (Opaque(cel, x, y))
                    return y;
        return -1;
    }
    // True when all four edge lines of the cel are fully transparent.
    bool BorderClear(int cel) const
    {
        for (int x = 0; x < mCelWidth; ++x)
            if (Opaque(cel, x, 0) || Opaque(cel, x, mCelHeight - 1))
                return false;
        for (int y = 0; y < mCelHeight; ++y)
            if (Opaque(cel, 0, y) || Opaque(cel, mCelWidth - 1, y))
                return false;
        return true;
    }
    const ImageData& Image() const { return *mImage; }

private:
    std::unique_ptr<ImageData> mImage;
    int mCols;
    int mRows;
    int mCelWidth;
    int mCelHeight;
};

class ContentArtTest : public testing_support::BuiltContentTest {
protected:
    // Keeps the index's order.
    std::vector<IndexRow> RowsIn(const std::string& folder) const
    {
        std::vector<IndexRow> rows;
        for (const IndexRow& row : mIndex)
            if (row.folder == folder)
                rows.push_back(row);
        return rows;
    }

    // Loads the file named after the row itself, cut into the row's declared columns and rows.
    static Sheet Load(const IndexRow& row)
    {
        return Sheet(LoadPNGImage(row.File(row.name)), row.cols, row.rows);
    }

    // Read when each test object is constructed, before SetUp runs.
    std::vector<IndexRow> mIndex = ReadArtIndex();
};

TEST_F(ContentArtTest, EveryIndexedImageIsInThePackWithItsCelsAsDeclared)
{
    // Guards against an index that was misread to nothing and would pass every loop below.
    ASSERT_GT(mIndex.size(), 200u) << "the index was not read";
    GameAssets assets;
    assets.ParseXMLFile("properties/assets.xml");
    std::set<std::string> indexed;
    for (const IndexRow& row : mIndex) {
        for (const std::string& name : row.Names()) {
            indexed.insert(name);
            const auto image = LoadPNGImage(row.File(name));
            ASSERT_NE(image, nullptr) << row.File(name);
            EXPECT_EQ(image->GetWidth(), row.cols * row.celWidth) << name;
            EXPECT_EQ(image->GetHeight(), row.rows * row.celHeight) << name;
            const auto declared = assets.images.find(name);
            ASSERT_NE(declared, assets.images.end()) << name << " is not in assets.xml";
            EXPECT_EQ(declared->second.path, "images/" + row.folder) << name;
            EXPECT_EQ(declared->second.cols, row.cols) << name;
            EXPECT_EQ(declared->second.rows, row.rows) << name;
        }
    }
    // The reverse check: nothing in the game group of assets.xml is missing from the index.
    for (const auto& [name, image] : assets.images)
        EXPECT_TRUE(indexed.count(name)) << name << " is in assets.xml but not in the art index";
    // An alias must name an indexed image.
    for (const auto& [alias, target] : assets.aliases)
        EXPECT_TRUE(indexed.count(target)) << alias << " names " << target << ", which is not drawn";
}

// Each layout can be played, and its background was drawn for its map: its
// paths lie on the walkable cells and the plots' cells are lawn.
TEST_F(ContentArtTest, LayoutsAreSoundAndTheirBackgroundsFitTheirCells)
{
    std::string error;
    const std::optional<GridTransform> grid = ReadGridTransform("properties/constants.xml", error);
    ASSERT_TRUE(grid) << error;
    const std::vector<LayoutMap> layouts = ReadLayouts("properties/grids.xml", grid->cols, grid->rows, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_GE(layouts.size(), 3u);
    std::set<std::string> backgrounds;
    for (const LayoutMap& map : layouts) {
        std::vector<CellPoint> stalls, cans;
        for (const MapPlace& place : map.stallPlaces)
            stalls.push_back({place.x, place.y});
        for (const MapPlace& place : map.trashCanPlaces)
            cans.push_back({place.x, place.y});
        // Each problem CheckLayout finds fails the test without stopping it.
        for (const LayoutProblem& problem : CheckLayout(map.cells, stalls, cans))
            ADD_FAILURE() << map.background << ": " << DescribeLayoutProblem(problem);
        // The set keeps each background once, even when several layouts share it.
        backgrounds.insert(map.background);
    }
    for (const std::string& background : backgrounds) {
        const std::optional<LayoutMap> map = FindLayout(layouts, background, error);
        ASSERT_TRUE(map) << error;
        const auto picture = LoadPNGImage("images/layouts/" + background + ".png");
        ASSERT_NE(picture, nullptr) << background;
        // The size is fixed because share indexes pixels with a row length of 1280.
        ASSERT_EQ(picture->GetWidth(), 1280);
        ASSERT_EQ(picture->GetHeight(), 720);
        // The share of pixels round a cell's anchor near a colour.
        auto share = [&](int x, int y, uint32_t colour) {
            const Point anchor = grid->ToScreen(x, y);
            int near = 0, all = 0;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -9; dx <= 9; ++dx, ++all)
                    near += testing_support::IsNearColour(picture->GetBits()[size_t(anchor.y + dy) * 1280 + size_t(anchor.x + dx)], colour, 12);
            return double(near) / all;
        };
        // Each layout's lawn in its season, under the light of its hour.
        const LayoutLook look = LookOf(background);
        // Applies the layout's light, then packs the colour as opaque ARGB.
        auto pixel = [&](Colour colour) {
            const Colour shown = look.InLight(colour);
            return 0xFF000000u | uint32_t(shown.r) << 16 | uint32_t(shown.g) << 8 | uint32_t(shown.b);
        };
        const uint32_t path = pixel(palette::kPath);
        const uint32_t lawn = pixel(look.Lawn());
        // The lawn's lighter stripe.
        const uint32_t stripe = pixel(look.Lawn().Lit(0.08));
        for (int x = 0; x < map->cols; ++x) {
            for (int y = 0; y < map->rows; ++y) {
                const int code = map->At(x, y);
                if (code == kMapPath || code == kMapEntry) {
                    // Above 0.6 of 133 means at least 80 pixels match.
                    EXPECT_GT(share(x, y, path), 0.6) << background << " path at " << x << ", " << y;
                } else if (code == kMapPlot) {
                    // A plot may show plain lawn or stripe, so the two shares are added.
                    EXPECT_GT(share(x, y, lawn) + share(x, y, stripe), 0.6)
                        << background << " plot at " << x << ", " << y;
                }
            }
        }
    }
}

// The backgrounds are drawn from the maps the game reads: the art
// generator reads "grids.xml" as the game's reader does.
TEST_F(ContentArtTest, TheArtGeneratorReadsTheLayoutsAsTheGameDoes)
{
    // The constants must be loaded before LookupIntConstant can give cols and rows.
    LoadConstants();
    // Fills gGrids, the game's own reading of the layouts.
    ASSERT_TRUE(LoadGridStats("properties/grids.xml"));
    std::string error;
    const std::vector<LayoutMap> drawn =
        ReadLayouts("properties/grids.xml", LookupIntConstant("cols"), LookupIntConstant("rows"), error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(drawn.size(), gGrids.size());
    for (size_t level = 0; level < drawn.size(); ++level) {
        EXPECT_EQ(drawn[level].background, gGrids[level].background) << level;
        EXPECT_EQ(drawn[level].cells, gGrids[level].cells) << level;
        // The place lists must be the same length before they are compared one by one.
        ASSERT_EQ(drawn[level].stallPlaces.size(), gGrids[level].stallPlaces.size()) << level;
        for (size_t i = 0; i < drawn[level].stallPlaces.size(); ++i)
            EXPECT_EQ(drawn[level].stallPlaces[i], (MapPlace{gGrids[level].stallPlaces[i].x, gGrids[level].stallPlaces[i].y}));
    }
}

// Every cel of a person's sheet holds the whole figure standing on the
// sheet's ground line; a loop's frames move.
TEST_F(ContentArtTest, PersonSheetsHoldWholeFiguresThatMove)
{
    const std::vector<IndexRow> sheets = RowsIn("persons");
    ASSERT_FALSE(sheets.empty());
    for (const IndexRow& row : sheets) {
        const Sheet sheet = Load(row);
        ASSERT_TRUE(sheet.Loaded()) << row.name;
        for (int cel = 0; cel < sheet.Cels(); ++cel) {
            EXPECT_TRUE(sheet.BorderClear(cel)) << row.name << " cel " << cel << " is cut off at its edge";
            // The lowest opaque row must lie between 68 and 82, inclusive.
            const int lowest = sheet.LowestOpaqueRow(cel);
            EXPECT_GE(lowest, 68) << row.name << " cel " << cel << " floats over the ground line";
            EXPECT_LE(lowest, 82) << row.name << " cel " << cel;
            // Neighbours are compared only within a row: the first cel of each row is not compared
            // with the last cel of the row above.
            if (cel % sheet.Cols() > 0) {
                EXPECT_FALSE(sheet.SameCels(cel - 1, cel)) << row.name << " cel " << cel << " repeats the one before";
            }
        }
    }
}

// A stall's front row holds parts of the stall itself, and keeps clear of
// the person walking on the cell left of the stall's customers.
TEST_F(ContentArtTest, StallFrontsArePartsOfTheStallAndLeaveThePathBesideClear)
{
    const std::vector<IndexRow> pictures = RowsIn("stalls");
    ASSERT_FALSE(pictures.empty());
    for (const IndexRow& row : pictures) {
        const Sheet sheet = Load(row);
        ASSERT_TRUE(sheet.Loaded()) << row.name;
        ASSERT_EQ(sheet.Cels(), 2) << row.name;
        // The cel's middle is taken as the stall's anchor on its cell.
        const int anchorX = sheet.CelWidth() / 2;
        const int anchorY = sheet.CelHeight() / 2;
        int front = 0;
        for (int y = 0; y < sheet.CelHeight(); ++y) {
            for (int x = 0; x < sheet.CelWidth(); ++x) {
                if (!sheet.Opaque(1, x, y))
                    continue;
                ++front;
                // The front (cel 1) may only draw where the stall (cel 0) is opaque.
                EXPECT_TRUE(sheet.Opaque(0, x, y)) << row.name << " front pixel " << x << ", " << y;
                // The box left of the anchor where the passer-by walks. For a 256×192 cel the
                // anchor is at 128, 96, so x below 52 with y from 53 to 111 is forbidden.
                if (x < anchorX - 76 && y > anchorY - 44 && y < anchorY + 16)
                    ADD_FAILURE() << row.name << " front covers the path beside at " << x << ", " << y;
            }
        }
        EXPECT_GT(front, 0) << row.name << " has no front";
        // The stall must reach at least the middle row, where its anchor is.
        EXPECT_GE(sheet.LowestOpaqueRow(0), anchorY) << row.name << " does not reach its cell";
    }
}

// The trash can fills frame by frame up to "full_trash_frame", and its
// flies buzz from there to its last frame.
TEST_F(ContentArtTest, TheTrashCanFillsThenBuzzes)
{
    // Reads the int tagged "full_trash_frame"; if it is absent, value stays -1 and the check below
    // fails.
    class FullFrame : public Parser {
    public:
        int value = -1;

    protected:
        void OnElement(const std::string& tag) override
        {
            if (tag == "int" && GetAttribute("tag") == "full_trash_frame")
                value = GetIntAttribute("value");
        }
    } full;
    full.ParseXMLFile("properties/constants.xml");
    IndexRow can;
    for (const IndexRow& row : RowsIn("items"))
        if (row.name == "trashcan")
            can = row;
    const Sheet sheet = Load(can);
    ASSERT_TRUE(sheet.Loaded());
    ASSERT_GT(full.value, 0);
    // At least two frames must follow the full one. A full frame of 5 needs 7 or more cels.
    ASSERT_LT(full.value + 1, sheet.Cels()) << "no room for the flies";
    // Each frame differs from the one before it, for both the filling and the buzzing frames.
    for (int frame = 1; frame < sheet.Cels(); ++frame)
        EXPECT_FALSE(sheet.SameCels(frame - 1, frame)) << "frame " << frame;
}

// Pictures to look at: every person in every direction, every stall level
// and its front, every medal.
TEST_F(ContentArtTest, ContactSheetsAreWritten)
{
    struct Contact {
        const char* file;
        std::vector<IndexRow> rows;
        // A value of 1 selects the persons' layout, one sheet per line with the first frame of
        // each row.
        int perLine;
    };
    const Contact contacts[] = {{"persons.png", RowsIn("persons"), 1},
                                {"stalls.png", RowsIn("stalls"), 8},
                                {"medals.png", RowsIn("medals"), 12}};
    for (const Contact& contact : contacts) {
        // Persons: one line per sheet, the first frame of each of its rows.
        // Others: each picture whole, a few to a line.
        int width = 0, lineHeight = 0, height = 0, x = 0, count = 0;
        std::vector<std::tuple<const IndexRow*, int, int>> placed;
        for (const IndexRow& row : contact.rows) {
            // A person takes one cel per row side by side; other pictures take their whole sheet.
            const int w = contact.perLine == 1 ? row.celWidth * row.rows : row.celWidth * row.cols;
            const int h = contact.perLine == 1 ? row.celHeight : row.celHeight * row.rows;
            // Records each picture's top-left corner before x moves on.
            placed.push_back({&row, x, height});
            // A 4-pixel gap follows each picture, and each full line gets one below it.
            x += w + 4;
            lineHeight = std::max(lineHeight, h);
            width = std::max(width, x);
            // With 8 stalls to a line, the 9th picture starts a new line at x 0.
            if (++count % contact.perLine == 0) {
                height += lineHeight + 4;
                x = 0;
                lineHeight = 0;
            }
        }
        // Adds the height of the last line, which may not be full.
        height += lineHeight;
        // Fills the canvas with an opaque background colour for the pictures to blend over.
        std::vector<uint32_t> pixels(size_t(width) * height, 0xFFE8F7FF);
        for (const auto& [row, left, top] : placed) {
            const Sheet sheet = Load(*row);
            ASSERT_TRUE(sheet.Loaded()) << row->name;
            const int frames = contact.perLine == 1 ? row->rows : 1;
            for (int frame = 0; frame < frames; ++frame) {
                // The first cel of the sheet's row frame; for whole pictures this is 0.
                const int cel = frame * row->cols;
                const int w = contact.perLine == 1 ? sheet.CelWidth() : sheet.Image().GetWidth();
                const int h = contact.perLine == 1 ? sheet.CelHeight() : sheet.Image().GetHeight();
                for (int y = 0; y < h; ++y) {
                    for (int xx = 0; xx < w; ++xx) {
                        const uint32_t p = contact.perLine == 1 ? sheet.At(cel, xx, y)
                                                                : sheet.Image().GetBits()[size_t(y) * w + xx];
                        const uint32_t a = p >> 24;
                        // frame times the cel width sets person frames side by side; for whole
                        // pictures frame is 0.
                        uint32_t& out = pixels[size_t(top + y) * width + left + frame * sheet.CelWidth() + xx];
                        uint32_t blended = 0xFF000000;
                        for (int shift : {0, 8, 16})
                            blended |= (((p >> shift & 0xFF) * a + (out >> shift & 0xFF) * (255 - a)) / 255) << shift;
                        out = blended;
                    }
                }
            }
        }
        // Written to the folder for test pictures, to be looked at rather than compared.
        EXPECT_TRUE(WritePNGImage(testing_support::ContentShotPath(contact.file), width, height, pixels.data()))
            << contact.file;
    }
}

} // namespace
