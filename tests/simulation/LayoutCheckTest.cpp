/*
 * Runs CheckLayout over maps built from letter rows plus stall and trash can places. It compares
 * the problems returned both as a vector and as text from DescribeLayoutProblem. Most cases edit
 * one sound layout to bring out one kind of problem. Open fields probe the route table's size
 * limit, and the last tests cover an empty map and the wording of each kind.
 */
#include "simulation/LayoutCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/simulation/RouteLayouts.h"

namespace {

// Plots at (1, 1) and (5, 1) used from the street on row 3, entries at both
// its ends, a small plot at (3, 4) used from row 5, the office at (8, 5) with
// its door at (8, 4) and its trainee spot at (8, 7).
const std::vector<std::string> kSoundRows = {
    "AAAAAAAAAAAA",
    "ACAAACAAAAAA",
    "AAAAAAAAAAAA",
    "DBBBBBBBBBBD",
    "ABAFABAAABAA",
    "ABBBBBAAEBAA",
    "AAAAAAAABBAA",
    "AAAAAAAABBAA",
};
// The stall on the plot at (1, 1) is used from (1, 3) on the street, two rows below it.
const std::vector<CellPoint> kStallPlaces = {{1, 1}};
// The trash can on the small plot at (3, 4) is used from (3, 5), one row below it.
const std::vector<CellPoint> kTrashCanPlaces = {{3, 4}};

struct Edit {
    int x;
    int y;
    char letter;
};

// Copies the sound rows and overwrites each edited cell, indexing the row by y and the character
// by x.
CellColumns SoundLayoutWith(const std::vector<Edit>& edits)
{
    std::vector<std::string> rows = kSoundRows;
    for (const Edit& edit : edits)
        rows[std::size_t(edit.y)][std::size_t(edit.x)] = edit.letter;
    return CellsFromRows(rows);
}

// Joins one described problem per line, so a mismatch shows as readable text.
std::string Describe(const std::vector<LayoutProblem>& problems)
{
    std::string text;
    for (const LayoutProblem& problem : problems)
        text += DescribeLayoutProblem(problem) + "\n";
    return text;
}

TEST(LayoutCheckTest, FindsWhatKeepsALayoutFromBeingPlayed)
{
    using Kind = LayoutProblemKind;
    using Place = LayoutPlace;
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        std::vector<CellPoint> stallPlaces;
        std::vector<CellPoint> trashCanPlaces;
        std::vector<LayoutProblem> problems;
    };
    // A stall or plot needs the cell two rows below, and a trash can or small plot the cell one
    // row below. (11, 0) and (11, 7) touch only blanks, so they are unreachable from the office.
    // Blanking (8, 6) and (9, 6) cuts the trainee spot off from the door. The vectors are compared
    // in order, so off-map stalls come before trash cans.
    const Case cases[] = {
        {"a sound layout", {}, kStallPlaces, kTrashCanPlaces, {}},
        {"no office", {{8, 5, 'A'}}, kStallPlaces, kTrashCanPlaces, {{Kind::NoOffice, Place::Layout, {}, {}}}},
        {"a second office", {{10, 7, 'E'}}, kStallPlaces, kTrashCanPlaces,
            {{Kind::ExtraOffice, Place::Office, {10, 7}, {10, 7}}}},
        {"no entry", {{0, 3, 'B'}, {11, 3, 'B'}}, kStallPlaces, kTrashCanPlaces,
            {{Kind::NoEntry, Place::Layout, {}, {}}}},
        {"a plot used from a blank", {{10, 5, 'C'}}, kStallPlaces, kTrashCanPlaces,
            {{Kind::NotWalkable, Place::Plot, {10, 5}, {10, 7}}}},
        {"a small plot used from a blank", {{10, 1, 'F'}}, kStallPlaces, kTrashCanPlaces,
            {{Kind::NotWalkable, Place::SmallPlot, {10, 1}, {10, 2}}}},
        {"no room for trainees", {{8, 7, 'A'}}, kStallPlaces, kTrashCanPlaces,
            {{Kind::NotWalkable, Place::TraineeSpot, {8, 5}, {8, 7}}}},
        {"a stall used from a blank", {}, {{7, 0}}, kTrashCanPlaces,
            {{Kind::NotWalkable, Place::Stall, {7, 0}, {7, 2}}}},
        {"a trash can used from a plot", {}, kStallPlaces, {{5, 0}},
            {{Kind::NotWalkable, Place::TrashCan, {5, 0}, {5, 1}}}},
        {"places off the map", {}, {{-1, 3}}, {{12, 0}, {0, 8}},
            {{Kind::OffMap, Place::Stall, {-1, 3}, {-1, 3}}, {Kind::OffMap, Place::TrashCan, {12, 0}, {12, 0}},
                {Kind::OffMap, Place::TrashCan, {0, 8}, {0, 8}}}},
        {"an entry on an island", {{11, 0, 'D'}}, kStallPlaces, kTrashCanPlaces,
            {{Kind::Unreachable, Place::Entry, {11, 0}, {11, 0}}}},
        {"a plot used from an island", {{11, 5, 'C'}, {11, 7, 'B'}}, kStallPlaces, kTrashCanPlaces,
            {{Kind::Unreachable, Place::Plot, {11, 5}, {11, 7}}}},
        {"trainees cut off from the door", {{8, 6, 'A'}, {9, 6, 'A'}}, kStallPlaces, kTrashCanPlaces,
            {{Kind::Unreachable, Place::TraineeSpot, {8, 5}, {8, 7}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LayoutProblem> problems = CheckLayout(SoundLayoutWith(c.edits), c.stallPlaces, c.trashCanPlaces);
        EXPECT_EQ(Describe(problems), Describe(c.problems));
        EXPECT_EQ(problems, c.problems);
    }
}

TEST(LayoutCheckTest, ALayoutWhoseRouteTableWouldPassItsMemoryLimitIsRefused)
{
    // Open fields of paths with an entry in a corner and the office inside.
    const auto openField = [](int cols, int rows, std::vector<CellPoint> blanks) {
        // The map is indexed [x][y] here: (0, 0) becomes the entry and (10, 10) the office.
        CellColumns cells = OpenRectangle(cols, rows);
        cells[0][0] = kCellEntry;
        cells[10][10] = kCellOffice;
        for (const CellPoint blank : blanks)
            cells[std::size_t(blank.x)][std::size_t(blank.y)] = kCellNothing;
        return cells;
    };
    struct Case {
        const char* name;
        CellColumns cells;
        // The route nodes when too many, else 0.
        int tooMany;
        const char* text;
    };
    // The sizes fit four bytes per pair of nodes, rounded up to whole MB. 4096² × 4 is 64 MB
    // exactly and passes, while 4097² × 4 reads 65 and 65537² × 4 reads 16385.
    const Case cases[] = {
        // The office's cell is no node and adds the two above it: 4096 nodes,
        // a table of 64 MB exactly.
        {"at the limit", openField(64, 64, {{63, 63}}), 0, ""},
        {"one node beyond", openField(64, 64, {}), 4097,
            "the layout has 4097 walkable cells, whose route table would take 65 MB, more than the 64 MB allowed"},
        {"the largest map", openField(256, 256, {}), 65537,
            "the layout has 65537 walkable cells, whose route table would take 16385 MB, more than the 64 MB allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LayoutProblem> problems = CheckLayout(c.cells, {}, {});
        if (c.tooMany == 0) {
            EXPECT_EQ(Describe(problems), "");
            continue;
        }
        // The fifth field holds the node count that the text quotes. These fields have an entry
        // and an office, so the size problem is the only one.
        const LayoutProblem expected{LayoutProblemKind::RoutesTooLarge, LayoutPlace::Layout, {}, {}, c.tooMany};
        EXPECT_EQ(problems, std::vector<LayoutProblem>{expected});
        EXPECT_EQ(Describe(problems), std::string(c.text) + "\n");
    }
}

TEST(LayoutCheckTest, AnEmptyMapLacksOfficeAndEntry)
{
    const std::vector<LayoutProblem> problems = CheckLayout({}, {}, {});
    // With no cells, the office problem comes before the entry problem and no route size is
    // reported.
    EXPECT_EQ(Describe(problems), "the layout has no office cell\nthe layout has no entry cell\n");
}

TEST(LayoutCheckTest, ProblemsReadAsOneLineEach)
{
    struct Case {
        LayoutProblem problem;
        const char* text;
    };
    // Describing needs no layout, only the two points held in the problem. An unreachable trainee
    // spot is worded against the office, not its door.
    const Case cases[] = {
        {{LayoutProblemKind::ExtraOffice, LayoutPlace::Office, {10, 7}, {10, 7}},
            "the office cell at (10, 7) is not the first one and gets no office"},
        {{LayoutProblemKind::OffMap, LayoutPlace::TrashCan, {12, 0}, {12, 0}}, "the trash can at (12, 0) is outside the cell map"},
        {{LayoutProblemKind::NotWalkable, LayoutPlace::Stall, {3, 5}, {3, 7}}, "the stall at (3, 5) needs (3, 7) to be walkable"},
        {{LayoutProblemKind::Unreachable, LayoutPlace::TraineeSpot, {8, 5}, {8, 7}},
            "the trainee spot of the office at (8, 5) needs (8, 7) reachable from the office"},
        {{LayoutProblemKind::Unreachable, LayoutPlace::Entry, {0, 4}, {0, 4}}, "the entry at (0, 4) cannot be reached from the office"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeLayoutProblem(c.problem), c.text);
}

} // namespace
