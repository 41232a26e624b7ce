/*
 * Paints the scenery behind a fair's layout: meadow and lawn, water, paths, flowers, and the
 * things that stand up, all placed from the map's cell codes through its grid transform.
 * DrawLayoutBackground builds a LayoutScene. Its constructor reads the map into sets of walkable,
 * path and built cells and into occupants, the boxes the game draws over the background. Draw then
 * paints layer by layer. Random choices come from one SceneRandom seeded from the background and
 * used in a fixed order, so the same background gives the same picture.
 */
#include "tools/artgen/LayoutArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "tools/artgen/LayoutLook.h"
#include "tools/artgen/Artwork.h"
#include "tools/artgen/Scenery.h"

namespace {

const Colour kWater = Colour::Hex("#5fb8e6");
const Colour kSand = Colour::Hex("#e6d2a2");

// A screen rectangle. Overlaps uses strict comparisons, so boxes that only touch at an edge do not
// overlap.
struct Box {
    double left, top, right, bottom;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// Something the game draws over the background, and how deep it stands:
// the background's scenery must not stand in front of it where they meet.
struct Occupant {
    Box box;
    // Screen y of the occupant's foot. Scenery whose foot is lower on the screen than this stands
    // in front of it.
    double base;
};

// The scenery of a background, by its look.
struct Theme {
    // Tree kinds to pick from. A kind may appear more than once, taking more of the slots a tree
    // is picked from.
    std::vector<TreeKind> trees;
    bool pond = false;
    bool river = false;
    bool tents = false;
    bool windmill = false;
    bool barn = false;
    bool hay = false;
};

// In spring the broad-leaved trees blossom, in autumn they turn; pines and
// willows stay as they are.
TreeKind InSeason(TreeKind kind, Season season)
{
    // Summer leaves every kind as it is.
    if (kind == TreeKind::Pine || kind == TreeKind::Willow || season == Season::Summer)
        return kind;
    return season == Season::Spring ? TreeKind::Blossom : TreeKind::Autumn;
}

Theme ThemeOf(const LayoutLook& look)
{
    Theme theme;
    // The booleans follow field order: pond, river, tents, windmill, barn, hay. A river background
    // gets only the river, an orchard gets the barn and hay, and any other scenery gets the pond,
    // tents and windmill.
    if (look.scenery == Scenery::River)
        theme = {{TreeKind::Willow, TreeKind::Pine, TreeKind::Birch}, false, true, false, false, false, false};
    else if (look.scenery == Scenery::Orchard)
        theme = {{TreeKind::AppleTree, TreeKind::AppleTree, TreeKind::Oak}, false, false, false, false, true, true};
    else
        theme = {{TreeKind::Oak, TreeKind::Birch, TreeKind::Oak}, true, false, true, true, false, false};
    // Keep one summer tree in three so a season does not paint every crown.
    for (size_t i = 0; i + 1 < theme.trees.size(); ++i)
        theme.trees[i] = InSeason(theme.trees[i], look.season);
    // Autumn adds hay bales whatever the scenery.
    theme.hay = theme.hay || look.season == Season::Autumn;
    return theme;
}

class LayoutScene {
public:
    // mTheme is built from mLook in this list, which works because mLook is declared before it.
    // FindCells must run before FindOccupants, which reads mWalkable and mOffice.
    LayoutScene(const LayoutMap& map, const GridTransform& transform)
        : mMap(map), mGrid(transform), mLook(LookOf(map.background)), mTheme(ThemeOf(mLook)),
          mRandom(SceneRandom::SeedOf(map.background)), mSvg(kScreenWidth, kScreenHeight)
    {
        FindCells();
        FindOccupants();
    }

    // Layers are painted back to front in this order, and several of them draw from mRandom in
    // turn. Reordering or skipping a step therefore changes every random choice after it. The
    // picture is moved out at the end, so a scene can be drawn only once.
    Svg Draw()
    {
        Meadow();
        Lawn();
        if (mTheme.river)
            River();
        if (mTheme.pond)
            Pond();
        Paths();
        FlatDecor();
        StandingScenery();
        Light();
        return std::move(mSvg);
    }

private:
    using Cell = std::pair<int, int>;

    Point Anchor(double x, double y) const { return mGrid.ToScreen(x, y); }

    // Returns the cell's four corners, each pushed grow pixels further out along its line from the
    // cell centre. The 0.01 floor keeps the division finite if a corner lands on the centre.
    PathData Diamond(double x, double y, double grow) const
    {
        const Point c = Anchor(x, y);
        auto corner = [&](double dx, double dy) {
            const Point p = Anchor(x + dx, y + dy);
            const Point d = p - c;
            const double length = std::max(0.01, d.Length());
            return p + d * (grow / length);
        };
        return PolygonPath({corner(-0.5, -0.5), corner(0.5, -0.5), corner(0.5, 0.5), corner(-0.5, 0.5)});
    }

    std::vector<Point> LawnCorners() const
    {
        // Cell centres run from 0 to cols - 1, so the lawn's outer corners sit half a cell beyond
        // them.
        const double right = mMap.cols - 0.5;
        const double bottom = mMap.rows - 0.5;
        return {Anchor(-0.5, -0.5), Anchor(right, -0.5), Anchor(right, bottom), Anchor(-0.5, bottom)};
    }

    bool OnLawn(Point p, double margin) const
    {
        // Inside the map's parallelogram, by its grid position.
        const double det = mGrid.xx * mGrid.yy - mGrid.xy * mGrid.yx;
        const double dx = p.x - mGrid.x;
        const double dy = p.y - mGrid.y;
        const double gx = (mGrid.yy * dx - mGrid.xy * dy) / det;
        const double gy = (-mGrid.yx * dx + mGrid.xx * dy) / det;
        // The margin is divided by 35 and added to the half-cell bounds. A positive margin widens
        // the area and a negative one shrinks it, so -8 keeps points about 0.23 inside.
        const double m = margin / 35.0;
        return gx > -0.5 - m && gy > -0.5 - m && gx < mMap.cols - 0.5 + m && gy < mMap.rows - 0.5 + m;
    }

    // Walkable cells are path and entry cells. A plot reserves the 3 by 3 block around it, and a
    // small plot only its own cell.
    void FindCells()
    {
        for (int x = 0; x < mMap.cols; ++x) {
            for (int y = 0; y < mMap.rows; ++y) {
                const int code = mMap.At(x, y);
                if (code == kMapPath || code == kMapEntry)
                    mWalkable.insert({x, y});
                if (code == kMapEntry)
                    mEntries.push_back({x, y});
                if (code == kMapPlot)
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy)
                            mBuilt.insert({x + dx, y + dy});
                if (code == kMapSmallPlot)
                    mBuilt.insert({x, y});
                // Only the first office cell found, scanning x then y, counts. The two cells above
                // it become walkable, and a block 3 wide and 2 deep starting at its row is marked
                // built.
                if (code == kMapOffice && !mOffice) {
                    mOffice = Cell{x, y};
                    mWalkable.insert({x, y - 1});
                    mWalkable.insert({x, y - 2});
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = 0; dy <= 1; ++dy)
                            mBuilt.insert({x + dx, y + dy});
                }
            }
        }
        // mPaths starts as the walkable cells and then gains the lanes leading out of the map;
        // mWalkable does not get those lanes.
        mPaths = mWalkable;
        // Paths lead out of the fair from each entry, off the picture.
        for (const Cell& entry : mEntries) {
            const Cell step = OutwardStep(entry);
            Cell cell = entry;
            // Takes up to 40 steps outward and stops at the first cell whose centre lies more than
            // 80 pixels beyond the screen's sides or 60 beyond its top or bottom.
            for (int i = 0; i < 40; ++i) {
                cell = {cell.first + step.first, cell.second + step.second};
                const Point p = Anchor(cell.first, cell.second);
                if (p.x < -80 || p.x > kScreenWidth + 80 || p.y < -60 || p.y > kScreenHeight + 60)
                    break;
                mPaths.insert(cell);
                mLeaving.insert(cell);
            }
        }
    }

    // Chooses by the edge the entry lies on, checking left, right and top in that order; any other
    // entry leads towards larger y. An entry on a corner takes the first edge that matches.
    Cell OutwardStep(const Cell& entry) const
    {
        if (entry.first == 0)
            return {-1, 0};
        if (entry.first == mMap.cols - 1)
            return {1, 0};
        if (entry.second == 0)
            return {0, -1};
        return {0, 1};
    }

    void FindOccupants()
    {
        // Each walkable cell gets a box 48 wide, from 66 pixels above its centre to 6 below, with
        // its foot at the centre.
        for (const Cell& cell : mWalkable) {
            const Point p = Anchor(cell.first, cell.second);
            mOccupants.push_back({{p.x - 24, p.y - 66, p.x + 24, p.y + 6}, p.y});
        }
        for (int x = 0; x < mMap.cols; ++x) {
            for (int y = 0; y < mMap.rows; ++y) {
                const int code = mMap.At(x, y);
                const Point p = Anchor(x, y);
                // Plots, and the one office, get a box 228 wide from 200 above to 52 below their
                // centre, with the foot 16 below it. They also get a box for their sign at grid
                // offset (2.5, 2).
                if (code == kMapPlot || (code == kMapOffice && mOffice == Cell{x, y})) {
                    mOccupants.push_back({{p.x - 114, p.y - 200, p.x + 114, p.y + 52}, p.y + 16});
                    const Point sign = Anchor(x + 2.5, y + 2);
                    mOccupants.push_back({{sign.x - 60, sign.y - 64, sign.x + 60, sign.y + 22}, sign.y});
                } else if (code == kMapSmallPlot) {
                    // A small plot gets a box 36 by 56 around its centre.
                    mOccupants.push_back({{p.x - 18, p.y - 48, p.x + 18, p.y + 8}, p.y});
                }
            }
        }
    }

    // Whether scenery standing on `base` and covering `box` may be drawn
    // under everything: it must not meet anything that stands behind it.
    bool Fits(const Box& box, double base) const
    {
        // Scenery may overlap an occupant only if its foot is at least a pixel above the
        // occupant's, that is, behind it.
        for (const Occupant& o : mOccupants)
            if (o.box.Overlaps(box) && base > o.base - 1)
                return false;
        // Pieces already placed block any overlap at all, whatever their depth.
        for (const Box& taken : mTaken)
            if (taken.Overlaps(box))
                return false;
        return true;
    }

    bool IsFreeLawn(int x, int y) const
    {
        // Free lawn lies on the map and off every path, outward lane and built cell.
        return x >= 0 && y >= 0 && x < mMap.cols && y < mMap.rows && !mPaths.count({x, y}) && !mBuilt.count({x, y});
    }

    void Meadow()
    {
        // A base colour, then 26 faint light and dark blotches of random size and place.
        mSvg.Path(RoundRectPath(0, 0, kScreenWidth, kScreenHeight, 0), Paint::Fill(mLook.Meadow()));
        for (int i = 0; i < 26; ++i) {
            const Point c{mRandom.Range(0, kScreenWidth), mRandom.Range(0, kScreenHeight)};
            const Colour tone = i % 2 ? palette::kGrassLight : palette::kGrassDark;
            mSvg.Path(EllipsePath(c, mRandom.Range(60, 160), mRandom.Range(30, 70)), Paint::Fill(tone, 0.16));
        }
        // All 420 points take their random numbers even when dropped, so the sequence stays the
        // same; tufts land only more than 6 pixels outside the lawn.
        for (int i = 0; i < 420; ++i) {
            const Point p{mRandom.Range(0, kScreenWidth), mRandom.Range(0, kScreenHeight)};
            if (!OnLawn(p, 6))
                GrassTuft(mSvg, p, palette::kGrassDark);
        }
    }

    void Lawn()
    {
        const std::vector<Point> corners = LawnCorners();
        // The stroke is laid before the fill, so the fill covers its inner half and a 4-pixel
        // border shows outside the lawn.
        mSvg.Path(PolygonPath(corners), Paint::Stroke(palette::kGrassDark.Shaded(0.1), 8));
        mSvg.Path(PolygonPath(corners), Paint::Fill(mLook.Lawn()));
        // Mown stripes, a row of cells wide, along the grid's x axis.
        for (int y = 0; y < mMap.rows; y += 2)
            mSvg.Path(PolygonPath({Anchor(-0.5, y - 0.5), Anchor(mMap.cols - 0.5, y - 0.5),
                                   Anchor(mMap.cols - 0.5, y + 0.5), Anchor(-0.5, y + 0.5)}),
                      Paint::Fill(mLook.Lawn().Lit(0.08)));
        // Out of 160 tries, tufts land only at points at least 8 pixels inside the lawn's edge.
        for (int i = 0; i < 160; ++i) {
            const Point p{mRandom.Range(0, kScreenWidth), mRandom.Range(0, kScreenHeight)};
            if (OnLawn(p, -8))
                GrassTuft(mSvg, p, palette::kGrass);
        }
    }

    void River()
    {
        // A fixed course from (-40, 400) to (520, 760). InWater treats it as the straight line
        // between those two ends.
        const std::vector<Point> course = {{-40, 400}, {120, 470}, {260, 540}, {420, 640}, {520, 760}};
        PathData river;
        river.MoveTo(course[0]);
        // Each inner point is a control point, and each curve ends midway to the next point, so
        // the bends join smoothly. The last stretch is straight.
        for (size_t i = 1; i + 1 < course.size(); ++i)
            river.QuadTo(course[i], Lerp(course[i], course[i + 1], 0.5));
        river.LineTo(course.back());
        // Four strokes, widest first: outline 86, sand 82, deep water 62 and surface 52. This
        // leaves a 2-pixel outline and 10-pixel banks on each side.
        mSvg.Path(river, Paint::Stroke(palette::kOutline, 86));
        mSvg.Path(river, Paint::Stroke(kSand, 82));
        mSvg.Path(river, Paint::Stroke(kWater.Shaded(0.12), 62));
        mSvg.Path(river, Paint::Stroke(kWater, 52));
        for (int i = 0; i < 14; ++i) {
            const double t = mRandom.Range(0.05, 0.95);
            // Ripples follow the straight segments, not the curve. t is stretched over the four
            // segments: t = 0.6 gives 2.4, which is segment 2, 0.4 of the way along. The min keeps
            // k on the last segment as t nears 1.
            const size_t k = std::min(course.size() - 2, size_t(t * (course.size() - 1)));
            const Point p = Lerp(course[k], course[k + 1], t * (course.size() - 1) - k) +
                            Point{mRandom.Range(-14, 14), mRandom.Range(-10, 10)};
            mSvg.Line(p, p + Point{14, 5}, kWater.Lit(0.5), 2);
        }
        // The boat, lily pads and a flower on the first pad sit at fixed points near the course.
        Boat(Point{210, 515});
        for (Point pad : {Point{90, 450}, Point{300, 585}, Point{330, 560}})
            mSvg.Path(EllipsePath(pad, 8, 4), Paint::Outlined(palette::kGrass, 1.4));
        mSvg.Path(CirclePath({92, 447}, 2.5), Paint::Fill(Colour::Hex("#f59ab5")));
    }

    void Boat(Point c)
    {
        PathData hull;
        hull.MoveTo(c + Point{-24, -6})
            .LineTo(c + Point{20, -6})
            .QuadTo(c + Point{30, -6}, c + Point{26, 2})
            .QuadTo(c + Point{2, 10}, c + Point{-20, 4})
            .Close();
        // A darker patch of water goes down first, then the red hull, a wooden board across it,
        // and an outlined oar angled back and up.
        mSvg.Path(EllipsePath(c + Point{2, 6}, 28, 6), Paint::Fill(kWater.Shaded(0.2)));
        mSvg.Shaded(hull, palette::kRed, 2, 1.5);
        mSvg.Path(PolygonPath({c + Point{-18, -6}, c + Point{18, -6}, c + Point{14, -2}, c + Point{-16, -2}}),
                  Paint::Outlined(palette::kWood.Lit(0.2), 1.4));
        mSvg.Line(c + Point{-10, -2}, c + Point{-26, -14}, palette::kOutline, 3);
        mSvg.Line(c + Point{-10, -2}, c + Point{-26, -14}, palette::kWood, 1.5);
    }

    void Pond()
    {
        // A fixed pond at (170, 580). InWater tests a slightly larger ellipse, 124 by 56, than
        // this 118 by 50 sand rim, so nothing is placed on the rim.
        const Point c{170, 580};
        mSvg.Path(EllipsePath(c, 118, 50), Paint::Outlined(kSand, 2));
        mSvg.Path(EllipsePath(c + Point{4, 2}, 104, 42), Paint::Fill(kWater.Shaded(0.12)));
        mSvg.Path(EllipsePath(c + Point{2, 4}, 100, 38), Paint::Fill(kWater));
        for (Point r : {Point{-40, -6}, Point{20, 8}, Point{50, -10}})
            mSvg.Line(c + r, c + r + Point{16, 4}, kWater.Lit(0.5), 2);
        for (Point pad : {Point{-62, 10}, Point{-50, 16}, Point{60, 14}})
            mSvg.Path(EllipsePath(c + pad, 8, 4), Paint::Outlined(palette::kGrass, 1.4));
    }

    void Paths()
    {
        // Every path cell is drawn twice: first grown 4 pixels in the edge colour, then all cells
        // grown 0.6 in the path colour. Neighbouring fills overlap, so the edge colour shows only
        // around the path as a whole.
        for (const Cell& cell : mPaths)
            mSvg.Path(Diamond(cell.first, cell.second, 4), Paint::Fill(palette::kPathEdge));
        for (const Cell& cell : mPaths)
            mSvg.Path(Diamond(cell.first, cell.second, 0.6), Paint::Fill(palette::kPath));
        for (const Cell& cell : mPaths) {
            const Point c = Anchor(cell.first, cell.second);
            // Three specks per cell: the first a pale outlined pebble, the others small dark
            // grains.
            for (int i = 0; i < 3; ++i) {
                const Point p = c + Point{mRandom.Range(-18, 18), mRandom.Range(-7, 7)};
                if (i == 0)
                    mSvg.Path(EllipsePath(p, 2.6, 1.6), Paint::Outlined(palette::kPath.Lit(0.3), 1));
                else
                    mSvg.Path(EllipsePath(p, 1.6, 1.0), Paint::Fill(palette::kPathEdge));
            }
        }
    }

    void FlatDecor()
    {
        // Each free lawn cell gets a flower patch, moved a little off its centre, when its roll is
        // under 0.3.
        for (int x = 0; x < mMap.cols; ++x)
            for (int y = 0; y < mMap.rows; ++y)
                if (IsFreeLawn(x, y) && mRandom.Next() < 0.3)
                    FlowerPatch(mSvg, Anchor(x, y) + Point{mRandom.Range(-8, 8), mRandom.Range(-4, 4)}, 9, mRandom);
        // Sixty tries for larger patches, kept only more than 20 pixels off the lawn and out of
        // the water.
        for (int i = 0; i < 60; ++i) {
            const Point p{mRandom.Range(0, kScreenWidth), mRandom.Range(0, kScreenHeight)};
            if (!OnLawn(p, 20) && !InWater(p))
                FlowerPatch(mSvg, p, mRandom.Range(8, 16), mRandom);
        }
    }

    bool InWater(Point p) const
    {
        // The pond test uses Pond's centre, with radii 6 larger than the sand rim.
        if (mTheme.pond && std::pow((p.x - 170) / 124, 2) + std::pow((p.y - 580) / 56, 2) < 1)
            return true;
        // Slope 360/560 is about 0.643, and intercept 400 + 40 * 0.643 is about 425.7, giving y =
        // 0.643x + 425.7. Dividing by sqrt(1 + 0.643^2), about 1.189, turns the result into a
        // distance in pixels.
        if (mTheme.river) {
            // Near the river's course, a line from (-40, 400) to (520, 760).
            const double distance = std::abs(0.643 * p.x - p.y + 425.7) / 1.189;
            return distance < 56;
        }
        return false;
    }

    // A placed piece: the screen y of its foot, used for sorting, and the closure that draws it.
    struct Standing {
        double base;
        std::function<void(Svg&)> draw;
    };

    // Scenery that stands up: placed where it fits, then drawn back to front.
    void StandingScenery()
    {
        // Pieces are collected first and drawn only after all placing, so drawing order follows
        // depth and not placing order.
        std::vector<Standing> standing;
        // Thin things (a fence) take no room from the scenery around them.
        auto place = [&](Point ground, double halfWidth, double height, std::function<void(Svg&)> draw,
                         bool thin = false) {
            // The box reaches height above the foot and 6 below it. A piece is rejected if its
            // foot is in water or Fits fails.
            const Box box{ground.x - halfWidth, ground.y - height, ground.x + halfWidth, ground.y + 6};
            if (InWater(ground) || !Fits(box, ground.y))
                return false;
            // The room kept is smaller than the box: 35% of the half width off each side and 35%
            // of the height off the top. Later pieces may therefore overlap its sides and top.
            if (!thin)
                mTaken.push_back({box.left + halfWidth * 0.35, box.top + height * 0.35, box.right - halfWidth * 0.35,
                                  box.bottom});
            standing.push_back({ground.y, std::move(draw)});
            return true;
        };
        // Fence, flags and landmarks claim room first, then lawn pieces, then trees, so earlier
        // kinds win any contest for space.
        Fence(place);
        Entrances(place);
        Landmarks(place);
        // Lamps and benches beside the paths, bushes and bales on the lawn.
        for (int x = 0; x < mMap.cols; ++x) {
            for (int y = 0; y < mMap.rows; ++y) {
                if (!IsFreeLawn(x, y))
                    continue;
                // Each free cell draws its jitter and roll whatever it ends up holding.
                const Point p = Anchor(x, y) + Point{mRandom.Range(-6, 6), mRandom.Range(-3, 3)};
                const double roll = mRandom.Next();
                // Beside a path, a roll under 0.25 tries a lamp and 0.25 to 0.4 a bench. Failing
                // those, a roll under 0.47 gives hay when the theme has it, and under 0.62 a bush.
                if (NextToPath(x, y) && roll < 0.25) {
                    // Only lamps that were placed are remembered, for the evening glow.
                    if (place(p, 9, 78, [p](Svg& svg) { LampPost(svg, p); }))
                        mLamps.push_back(p);
                }
                else if (NextToPath(x, y) && roll < 0.4)
                    place(p, 16, 24, [p](Svg& svg) { Bench(svg, p); });
                else if (roll < 0.47 && mTheme.hay)
                    place(p, 16, 20, [p](Svg& svg) { HayBale(svg, p); });
                else if (roll < 0.62) {
                    const double size = mRandom.Range(20, 30);
                    const bool flowering = mRandom.Next() < 0.5;
                    // The bush is seeded from its cell, not from mRandom. Drawing it after the
                    // sort takes nothing from the shared sequence, and the same cell always gives
                    // the same bush.
                    const uint64_t seed = uint64_t(x * 131 + y);
                    place(p, size * 0.55, size, [p, size, flowering, seed](Svg& svg) {
                        SceneRandom random(seed);
                        Bush(svg, p, size, random, flowering);
                    });
                }
            }
        }
        // Trees and rocks off the lawn, as thick as they fit.
        for (double y = -30; y < kScreenHeight + 80; y += 34) {
            // Candidate points lie on a grid 44 pixels across and 34 down, from beyond the top
            // left to past the far edges, each moved up to 16 and 12 pixels. Points within 26
            // pixels of the lawn are skipped.
            for (double x = -20; x < kScreenWidth + 40; x += 44) {
                const Point p{x + mRandom.Range(-16, 16), y + mRandom.Range(-12, 12)};
                if (OnLawn(p, 26))
                    continue;
                const double roll = mRandom.Next();
                const uint64_t seed = uint64_t(x * 7 + y * 13);
                // A roll under 0.62 tries a tree of size 56 to 92, under 0.8 a flowering bush, and
                // under 0.86 a rock; the rest stay empty.
                if (roll < 0.62) {
                    const double size = mRandom.Range(56, 92);
                    // The kind is a random slot of the theme's list, so a kind listed twice fills
                    // two of the slots.
                    const TreeKind kind = mTheme.trees[size_t(mRandom.Below(int(mTheme.trees.size())))];
                    place(p, size * 0.42, size * 1.05, [p, size, kind, seed](Svg& svg) {
                        SceneRandom random(seed);
                        Tree(svg, p, size, kind, random);
                    });
                } else if (roll < 0.8) {
                    const double size = mRandom.Range(22, 34);
                    place(p, size * 0.55, size, [p, size, seed](Svg& svg) {
                        SceneRandom random(seed);
                        Bush(svg, p, size, random, true);
                    });
                } else if (roll < 0.86) {
                    const double size = mRandom.Range(8, 14);
                    place(p, size * 0.6, size, [p, size](Svg& svg) { Rock(svg, p, size); });
                }
            }
        }
        // Sorting by ascending foot y draws far pieces first. The sort is stable, so pieces on the
        // same y keep their placing order.
        std::stable_sort(standing.begin(), standing.end(),
                         [](const Standing& a, const Standing& b) { return a.base < b.base; });
        for (const Standing& s : standing)
            s.draw(mSvg);
    }

    // The light of the hour over everything; in the evening the lamps are
    // lit against it.
    void Light()
    {
        // Each wash of the hour's light covers the whole screen in turn.
        for (const LayoutLook::Wash& wash : mLook.Light())
            mSvg.Path(RoundRectPath(0, 0, kScreenWidth, kScreenHeight, 0), Paint::Fill(wash.colour, wash.opacity));
        if (mLook.time != DayTime::Evening)
            return;
        // In the evening each placed lamp gets a glow round its head, 65 pixels up, and a faint
        // pool at its foot.
        for (const Point& lamp : mLamps) {
            mSvg.Path(EllipsePath(lamp + Point{0, -65}, 26, 22), Paint::Fill(palette::kYellow.Lit(0.5), 0.25));
            mSvg.Path(EllipsePath(lamp + Point{0, -65}, 12, 10), Paint::Fill(palette::kYellow.Lit(0.6), 0.45));
            mSvg.Path(EllipsePath(lamp + Point{0, 2}, 22, 8), Paint::Fill(palette::kYellow.Lit(0.5), 0.2));
        }
    }

    bool NextToPath(int x, int y) const
    {
        // The cell itself is checked too, though free lawn cells are not walkable. Only cells in
        // mWalkable count, not the outward lanes.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (mWalkable.count({x + dx, y + dy}))
                    return true;
        return false;
    }

    template <typename Place>
    void Fence(Place& place)
    {
        // Runs of posts where a fence fits; a run too short to look like a
        // fence is left out.
        constexpr size_t kShortestRun = 5;
        const std::vector<Point> corners = LawnCorners();
        for (int edge = 0; edge < 4; ++edge) {
            const Point a = corners[size_t(edge)];
            const Point b = corners[size_t((edge + 1) % 4)];
            // posts counts the gaps of about 18 pixels, so the loop sets posts + 1 points from
            // corner to corner.
            const int posts = int((b - a).Length() / 18);
            std::vector<Point> run;
            // Places the current run if it has at least five posts, each with a rail back to the
            // post before it (the first rail has no length), then empties the run. Fence pieces
            // are thin, so they claim no room.
            auto finish = [&] {
                if (run.size() >= kShortestRun)
                    for (size_t i = 0; i < run.size(); ++i) {
                        const Point p = run[i];
                        const Point from = i > 0 ? run[i - 1] : p;
                        place(
                            p, 10, 16,
                            [p, from](Svg& svg) {
                                FenceRail(svg, from, p);
                                FencePost(svg, p);
                            },
                            true);
                    }
                run.clear();
            };
            for (int i = 0; i <= posts; ++i) {
                const Point p = Lerp(a, b, double(i) / posts);
                // A point within 46 pixels of an entry, or one where a post does not fit, ends the
                // run. This opens the fence at entrances and around occupants.
                if (NearLeavingPath(p) || !Fits({p.x - 10, p.y - 16, p.x + 10, p.y + 6}, p.y))
                    finish();
                else
                    run.push_back(p);
            }
            // The last run on each edge is placed after the loop.
            finish();
        }
    }

    bool NearLeavingPath(Point p) const
    {
        for (const Cell& cell : mEntries)
            if ((Anchor(cell.first, cell.second) - p).Length() < 46)
                return true;
        return false;
    }

    template <typename Place>
    void Entrances(Place& place)
    {
        // Flag colours cycle through four over all poles of all entries, in order.
        static const Colour kFlags[] = {palette::kRed, palette::kYellow, palette::kTeal, palette::kViolet};
        int n = 0;
        for (const Cell& entry : mEntries) {
            const Cell step = OutwardStep(entry);
            // The poles stand 1.2 cells outward from the entry, 0.9 of a cell to each side across
            // the lane.
            const double ox = entry.first + step.first * 1.2;
            const double oy = entry.second + step.second * 1.2;
            for (double side : {-0.9, 0.9}) {
                const Point p = Anchor(ox + (step.first == 0 ? side : 0), oy + (step.second == 0 ? side : 0));
                const Colour colour = kFlags[n++ % 4];
                place(p, 14, 76, [p, colour](Svg& svg) { FlagPole(svg, p, colour); });
            }
        }
    }

    template <typename Place>
    void Landmarks(Place& place)
    {
        const std::vector<Point> corners = LawnCorners();
        // Along the far edges, outside the fence.
        auto beyond = [&](int edge, double t, double out) {
            const Point a = corners[size_t(edge)];
            const Point b = corners[size_t((edge + 1) % 4)];
            return Lerp(a, b, t) + Point{0, -out};
        };
        if (mTheme.tents) {
            const Colour colours[] = {palette::kRed, palette::kTeal, palette::kOrange, palette::kViolet};
            // Five tents at 0.18 to 0.86 along edge 0, 34 pixels up, with colours cycling. Like
            // everything placed, each is dropped if it does not fit.
            for (int i = 0; i < 5; ++i) {
                const Point p = beyond(0, 0.18 + i * 0.17, 34);
                const Colour colour = colours[i % 4];
                place(p, 30, 70, [p, colour](Svg& svg) { DistantTent(svg, p, 52, colour); });
            }
        }
        if (mTheme.windmill) {
            const Point p = beyond(3, 0.55, 60);
            place(p, 60, 120, [p](Svg& svg) { Windmill(svg, p, 110); });
        }
        if (mTheme.barn) {
            // The barn shares edge 0 with the tents, at 0.62 and 50 pixels up, and is dropped if a
            // tent took its room.
            const Point p = beyond(0, 0.62, 50);
            place(p, 52, 100, [p](Svg& svg) { Barn(svg, p, 100); });
        }
        if (mTheme.hay)
            for (int i = 0; i < 6; ++i) {
                // Six random spots inside a frame of the screen; hay is kept only more than 24
                // pixels off the lawn.
                const Point p{mRandom.Range(40, kScreenWidth - 40), mRandom.Range(90, kScreenHeight - 130)};
                if (!OnLawn(p, 24))
                    place(p, 16, 20, [p](Svg& svg) { HayBale(svg, p); });
            }
    }

    // References: the map and transform must outlive the scene, as they do inside
    // DrawLayoutBackground.
    const LayoutMap& mMap;
    const GridTransform& mGrid;
    LayoutLook mLook;
    Theme mTheme;
    SceneRandom mRandom;
    Svg mSvg;
    // Map cells people walk on: paths, entries and the two cells above the office.
    std::set<Cell> mWalkable;
    // mWalkable plus the lanes leading off-screen from each entry; all of these are painted as
    // path.
    std::set<Cell> mPaths;
    std::set<Cell> mLeaving;
    // Cells under plots, small plots and the office, kept free of lawn decor.
    std::set<Cell> mBuilt;
    // Entry cells in scan order, x then y.
    std::vector<Cell> mEntries;
    std::optional<Cell> mOffice;
    std::vector<Occupant> mOccupants;
    // Reduced boxes of the non-thin pieces placed so far.
    std::vector<Box> mTaken;
    std::vector<Point> mLamps;
};

} // namespace

// Builds and draws the scene in one call, so its references to map and transform are used only
// within that call.
Svg DrawLayoutBackground(const LayoutMap& map, const GridTransform& transform)
{
    LayoutScene scene(map, transform);
    return scene.Draw();
}
