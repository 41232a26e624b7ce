/*
 * Tests the artgen tool. ReadGridTransform and ReadLayouts turn constants.xml and grids.xml into a
 * grid-to-screen transform and one map per level, and FindLayout picks the single map for a
 * background. EllipseMinusEllipse cuts one ellipse out of another's outline, Colour parses, mixes
 * and desaturates colours, and AllArtworks lists the drawings, which FindArtwork looks up by image
 * name. Each test writes its files into its own TempFolder, and errors come back in a string
 * naming the file or the value at fault.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "tests/support/TempFolder.h"
#include "tools/artgen/Artwork.h"
#include "tools/artgen/Colour.h"
#include "tools/artgen/LayoutData.h"
#include "tools/artgen/Shapes.h"

namespace {

using testing_support::TempFolder;

// A 3 by 2 grid whose screen point is x = xx*col + xy*row + x and y = yx*col + yy*row + y.
const char* const kConstants = R"(<constants>
  <int tag="cols" value="3"/><int tag="rows" value="2"/>
  <real tag="grid_xx" value="32"/><real tag="grid_xy" value="-32"/><real tag="grid_x" value="100"/>
  <real tag="grid_yx" value="16"/><real tag="grid_yy" value="16"/><real tag="grid_y" value="50"/>
</constants>)";

TEST(ArtGenLayoutDataTest, TheGridConstantsPlaceEachCell)
{
    TempFolder folder;
    std::string error;
    const auto grid = ReadGridTransform(folder.WriteFile("constants.xml", kConstants).string(), error);
    ASSERT_TRUE(grid) << error;
    EXPECT_EQ(grid->cols, 3);
    EXPECT_EQ(grid->rows, 2);
    // Column 2, row 1: x = 32*2 - 32*1 + 100 = 132 and y = 16*2 + 16*1 + 50 = 98.
    const Point p = grid->ToScreen(2, 1);
    EXPECT_DOUBLE_EQ(p.x, 132);
    EXPECT_DOUBLE_EQ(p.y, 98);
}

TEST(ArtGenLayoutDataTest, AMissingGridConstantIsNamed)
{
    TempFolder folder;
    std::string text = kConstants;
    // Cuts the grid_yy element out of the text, so exactly one constant is missing.
    text.erase(text.find("<real tag=\"grid_yy\""), std::string("<real tag=\"grid_yy\" value=\"16\"/>").size());
    std::string error;
    EXPECT_FALSE(ReadGridTransform(folder.WriteFile("constants.xml", text).string(), error));
    EXPECT_NE(error.find("grid_yy"), std::string::npos) << error;
}

// A file that is not there is told as such, not as a file without entries.
TEST(ArtGenLayoutDataTest, AFileThatCannotBeReadIsNamedAsSuch)
{
    TempFolder folder;
    const std::string missing = (folder.Path() / "missing.xml").string();
    std::string error;
    EXPECT_FALSE(ReadGridTransform(missing, error));
    EXPECT_EQ(error, missing + " cannot be read");
    error.clear();
    // ReadLayouts gives an empty list on failure, so only the error string tells a missing file
    // from one without levels.
    EXPECT_TRUE(ReadLayouts(missing, 3, 2, error).empty());
    EXPECT_EQ(error, missing + " cannot be read");
}

// Words are rows and letters cells, as the game reads them; what lies past
// the map's size is left out; places come with their level.
TEST(ArtGenLayoutDataTest, MapsAreReadAsTheGameReadsThem)
{
    TempFolder folder;
    const std::string grids = folder.WriteFile("grids.xml", R"(<grids>
  <level background="green">BCDB EFA AAA
    <stall name="cart" x="1" y="0"/><trashcan x="2" y="1"/></level>
</grids>)").string();
    std::string error;
    const std::vector<LayoutMap> layouts = ReadLayouts(grids, 3, 2, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(layouts.size(), 1u);
    const LayoutMap& map = layouts[0];
    EXPECT_EQ(map.background, "green");
    // Letters count from A as 0, and cells are indexed by column, then row: BCD and EFA give
    // {1,4}, {2,5}, {3,0}. The fourth B and the row AAA lie past 3 by 2 and are dropped.
    EXPECT_EQ(map.cells, (std::vector<std::vector<int>>{{1, 4}, {2, 5}, {3, 0}}));
    EXPECT_EQ(map.stallPlaces, (std::vector<MapPlace>{{1, 0}}));
    EXPECT_EQ(map.trashCanPlaces, (std::vector<MapPlace>{{2, 1}}));
}

// One picture serves every level on a background, so their maps must agree.
TEST(ArtGenLayoutDataTest, LevelsSharingABackgroundMustShareItsMap)
{
    // a and b differ only in their stall places, and other differs from both in its one cell.
    LayoutMap a{"green", 1, 1, {{1}}, {}, {}};
    LayoutMap b{"green", 1, 1, {{1}}, {{0, 0}}, {}};
    LayoutMap other{"green", 1, 1, {{0}}, {}, {}};
    std::string error;
    // Maps that differ only in stall places still count as the same map.
    EXPECT_TRUE(FindLayout({a, b}, "green", error)) << error;
    error.clear();
    EXPECT_FALSE(FindLayout({a, b, other}, "green", error));
    // The error names the level that disagrees by its place from 1, so the third map is level 3.
    EXPECT_NE(error.find("level 3"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(FindLayout({a}, "riverside", error));
    EXPECT_NE(error.find("riverside"), std::string::npos) << error;
}

bool InsideEllipse(Point p, Point c, double rx, double ry, double slack)
{
    // A point on the edge gives 1. A positive slack widens the test and a negative one narrows it,
    // so points sampled near the edge are judged with some room.
    return std::pow((p.x - c.x) / rx, 2) + std::pow((p.y - c.y) / ry, 2) < 1 + slack;
}

// The hair round a face: the head's outline with the face cut out of it.
TEST(ArtGenShapesTest, AnEllipseMinusAnotherKeepsWhatLiesOutsideTheCut)
{
    const Point head{0, 0};
    // A cut that lies wholly outside the head leaves the head's whole outline, 96 points.
    EXPECT_EQ(EllipseMinusEllipse(head, 10, 10, {40, 0}, 5, 5).size(), 96u) << "a cut that misses leaves the whole";
    // A cut that covers the head leaves no points.
    EXPECT_TRUE(EllipseMinusEllipse(head, 10, 10, {0, 0}, 20, 20).empty()) << "a cut over all leaves nothing";
    const std::vector<Point> hair = EllipseMinusEllipse(head, 10, 10, {0, 6}, 7, 7);
    ASSERT_GT(hair.size(), 10u);
    for (const Point& p : hair) {
        EXPECT_TRUE(InsideEllipse(p, head, 10, 10, 0.02)) << p.x << ", " << p.y;
        // Each point must lie inside the head and outside the cut, with 2% slack either way for
        // the sampled edges.
        EXPECT_FALSE(InsideEllipse(p, {0, 6}, 7, 7, -0.02)) << p.x << ", " << p.y;
    }
}

TEST(ArtGenColourTest, TonesComeFromTheColour)
{
    EXPECT_EQ(Colour::Hex("#e5484d"), (Colour{229, 72, 77}));
    // Without the leading # the text is not read, and the default Colour comes back.
    EXPECT_EQ(Colour::Hex("e5484d"), Colour{}) << "not a colour";
    EXPECT_EQ(Colour::Hex("#e5484d").Css(), "#e5484d");
    // At 0.5 each channel is the midpoint: (0 + 200) / 2 = 100, 100, and (200 + 0) / 2 = 100.
    EXPECT_EQ((Colour{0, 100, 200}).Mix(Colour{200, 100, 0}, 0.5), (Colour{100, 100, 100}));
    // Saturation 0 turns (200, 100, 0) into a grey of 119 on every channel.
    EXPECT_EQ((Colour{200, 100, 0}).Saturated(0), (Colour{119, 119, 119}));
}

// Drawings are found by the name of the image they become, so two of one
// name would hide one of them.
TEST(ArtGenArtworkTest, EveryDrawingHasANameOfItsOwnAndDraws)
{
    const std::vector<Artwork> artworks = AllArtworks();
    std::set<std::string> names;
    for (const Artwork& artwork : artworks) {
        // set::insert gives false in .second for a name already present.
        EXPECT_TRUE(names.insert(artwork.name).second) << artwork.name << " is drawn twice";
        // Drawn with empty arguments, each artwork must still give an SVG of positive width that
        // closes its svg element.
        const std::optional<Svg> svg = artwork.draw({});
        ASSERT_TRUE(svg) << artwork.name;
        EXPECT_GT(svg->Width(), 0) << artwork.name;
        EXPECT_NE(svg->Document().find("</svg>"), std::string::npos) << artwork.name;
    }
    EXPECT_FALSE(FindArtwork(artworks, "no such image"));
    // Layout images are named kLayoutPrefix followed by a background name.
    EXPECT_TRUE(FindArtwork(artworks, kLayoutPrefix + "green"));
}

TEST(ArtGenArtworkTest, ALayoutWithoutItsDataIsRefused)
{
    const std::optional<Artwork> layout = FindArtwork(AllArtworks(), kLayoutPrefix + "green");
    ASSERT_TRUE(layout);
    TempFolder folder;
    const std::string constants = folder.WriteFile("constants.xml", kConstants).string();
    const std::string grids = folder.WriteFile("grids.xml", "<grids><level background=\"blue\">BBB AAA</level></grids>").string();
    // The only level is on blue, so the green layout has no map to draw from and draw gives
    // nothing.
    EXPECT_FALSE(layout->draw({grids, constants})) << "no level is drawn on green";
    const std::optional<Artwork> blue = FindArtwork(AllArtworks(), kLayoutPrefix + "blue");
    ASSERT_TRUE(blue);
    const std::optional<Svg> picture = blue->draw({grids, constants});
    ASSERT_TRUE(picture);
    // A layout picture comes out at 1280 by 720.
    EXPECT_EQ(picture->Width(), 1280);
    EXPECT_EQ(picture->Height(), 720);
}

} // namespace
