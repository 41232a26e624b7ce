/*
 * Checks a cell map before it is played and turns each problem into one sentence. LayoutChecker
 * works in two passes. The constructor scans every cell for entries, plots, small plots and
 * offices, adds the given stall and trash-can places, and records the problems found along the
 * way. Problems then tests every collected destination cell against the route graph built from the
 * same map. Problems from the scan and the place lists therefore come before those about
 * walkability and reach.
 */
#include "simulation/LayoutCheck.h"

#include <utility>

#include "app/StringUtils.h"
#include "simulation/LayoutRoutes.h"
#include "simulation/RouteGraph.h"

namespace {

// A cell that a person must be able to walk to, and what it serves.
struct Destination {
    LayoutPlace place;
    // The place's own cell, reported as the problem's item; cell is where a person stands to use
    // it.
    CellPoint item;
    CellPoint cell;
};

class LayoutChecker {
public:
    LayoutChecker(const CellColumns& cells, std::span<const CellPoint> stallPlaces,
        std::span<const CellPoint> trashCanPlaces);
    std::vector<LayoutProblem> Problems();

private:
    void ScanCells();
    void AddPlaces(LayoutPlace place, std::span<const CellPoint> cells, int rowsBelow);
    void CheckDestinations();
    bool OnMap(CellPoint cell) const;

    // A reference: the cell map must outlive the checker, which CheckLayout ensures by using it
    // within one expression.
    const CellColumns& mCells;
    RouteGraph mGraph;
    // Every office cell seen; only the first gets a trainee spot and supplies the door used for
    // reachability.
    std::vector<CellPoint> mOffices;
    std::vector<Destination> mDestinations;
    std::vector<LayoutProblem> mProblems;
};

LayoutChecker::LayoutChecker(const CellColumns& cells, std::span<const CellPoint> stallPlaces,
    std::span<const CellPoint> trashCanPlaces)
    : mCells(cells)
    , mGraph(cells)
{
    ScanCells();
    AddPlaces(LayoutPlace::Stall, stallPlaces, 2);
    AddPlaces(LayoutPlace::TrashCan, trashCanPlaces, 1);
}

std::vector<LayoutProblem> LayoutChecker::Problems()
{
    // Moves the list out, so each checker is meant for one call, as CheckLayout makes it.
    CheckDestinations();
    return std::move(mProblems);
}

// Items are used from below their cell: plots and stalls two rows down, small
// plots and trash cans one; trainees stand two rows below the office.
void LayoutChecker::ScanCells()
{
    bool hasEntry = false;
    for (int x = 0; x < int(mCells.size()); ++x) {
        // Columns may differ in length, so each column's own size bounds y.
        for (int y = 0; y < int(mCells[x].size()); ++y) {
            const CellPoint cell{x, y};
            switch (mCells[x][y]) {
            case kCellEntry:
                hasEntry = true;
                // An entry is walked to on its own cell, so item and cell coincide and its message
                // takes the short form.
                mDestinations.push_back({LayoutPlace::Entry, cell, cell});
                break;
            case kCellPlot:
                // For example, a plot at (3, 5) must be usable from (3, 7).
                mDestinations.push_back({LayoutPlace::Plot, cell, {x, y + 2}});
                break;
            case kCellSmallPlot:
                mDestinations.push_back({LayoutPlace::SmallPlot, cell, {x, y + 1}});
                break;
            case kCellOffice:
                // Only the first office found, scanning column by column, gets the trainee spot;
                // later ones are reported as extra.
                if (mOffices.empty())
                    mDestinations.push_back({LayoutPlace::TraineeSpot, cell, {x, y + 2}});
                else
                    mProblems.push_back({LayoutProblemKind::ExtraOffice, LayoutPlace::Office, cell, cell});
                mOffices.push_back(cell);
                break;
            default:
                break;
            }
        }
    }
    if (mOffices.empty())
        mProblems.push_back({LayoutProblemKind::NoOffice, LayoutPlace::Layout, {}, {}});
    if (!hasEntry)
        mProblems.push_back({LayoutProblemKind::NoEntry, LayoutPlace::Layout, {}, {}});
    // The route table's size is checked here, so a layout that LayoutRoutes::Build would refuse is
    // reported instead.
    if (!LayoutRoutes::FitsTableLimit(mGraph.NodeCount()))
        mProblems.push_back({LayoutProblemKind::RoutesTooLarge, LayoutPlace::Layout, {}, {}, mGraph.NodeCount()});
}

void LayoutChecker::AddPlaces(LayoutPlace place, std::span<const CellPoint> cells, int rowsBelow)
{
    for (const CellPoint cell : cells) {
        // An off-map place gets no destination and so is not checked for walking.
        if (OnMap(cell))
            mDestinations.push_back({place, cell, {cell.x, cell.y + rowsBelow}});
        else
            mProblems.push_back({LayoutProblemKind::OffMap, place, cell, cell});
    }
}

void LayoutChecker::CheckDestinations()
{
    // Workers leave and enter the office by the cell above it, always a node.
    const int doorRegion = mOffices.empty() ? -1 : mGraph.Region(mGraph.NodeAt({mOffices[0].x, mOffices[0].y - 1}));
    for (const Destination& destination : mDestinations) {
        const int node = mGraph.NodeAt(destination.cell);
        // A negative node means the cell is not walkable; reach is only tested for real nodes.
        if (node < 0)
            mProblems.push_back({LayoutProblemKind::NotWalkable, destination.place, destination.item, destination.cell});
        else if (doorRegion >= 0 && mGraph.Region(node) != doorRegion)
            mProblems.push_back({LayoutProblemKind::Unreachable, destination.place, destination.item, destination.cell});
    }
}

bool LayoutChecker::OnMap(CellPoint cell) const
{
    // x is checked first, so mCells[cell.x] is only indexed for a valid column.
    return cell.x >= 0 && cell.x < int(mCells.size()) && cell.y >= 0 && cell.y < int(mCells[cell.x].size());
}

const char* PlaceName(LayoutPlace place)
{
    switch (place) {
    case LayoutPlace::Layout: return "the layout";
    case LayoutPlace::Office: return "the office";
    case LayoutPlace::TraineeSpot: return "the trainee spot of the office";
    case LayoutPlace::Entry: return "the entry";
    case LayoutPlace::Plot: return "the plot";
    case LayoutPlace::SmallPlot: return "the small plot";
    case LayoutPlace::Stall: return "the stall";
    case LayoutPlace::TrashCan: return "the trash can";
    }
    // Reached only for a value outside the enum's cases.
    return "the layout";
}

// "the stall at (3, 5) needs (3, 7) to be walkable"; "the entry at (0, 4)
// cannot be reached from the office" when the place is its own cell.
std::string DescribeDestination(const LayoutProblem& problem, const char* needs, const char* is)
{
    const std::string place = StrFormat("%s at (%d, %d)", PlaceName(problem.place), problem.item.x, problem.item.y);
    if (problem.item == problem.cell)
        return StrFormat("%s %s", place.c_str(), is);
    return StrFormat("%s needs (%d, %d) %s", place.c_str(), problem.cell.x, problem.cell.y, needs);
}

int MegabytesRoundedUp(std::size_t bytes)
{
    constexpr std::size_t kMegabyte = std::size_t(1) << 20;
    // Rounds up: 64 MiB plus one byte gives 65.
    return int((bytes + kMegabyte - 1) / kMegabyte);
}

} // namespace

std::vector<LayoutProblem> CheckLayout(const CellColumns& cells, std::span<const CellPoint> stallPlaces,
    std::span<const CellPoint> trashCanPlaces)
{
    // The temporary checker lives until the end of this full expression, so its reference to cells
    // stays valid.
    return LayoutChecker(cells, stallPlaces, trashCanPlaces).Problems();
}

std::string DescribeLayoutProblem(const LayoutProblem& problem)
{
    switch (problem.kind) {
    case LayoutProblemKind::NoOffice:
        return "the layout has no office cell";
    case LayoutProblemKind::ExtraOffice:
        return StrFormat("the office cell at (%d, %d) is not the first one and gets no office", problem.item.x, problem.item.y);
    case LayoutProblemKind::NoEntry:
        return "the layout has no entry cell";
    case LayoutProblemKind::OffMap:
        return StrFormat("%s at (%d, %d) is outside the cell map", PlaceName(problem.place), problem.item.x, problem.item.y);
    case LayoutProblemKind::NotWalkable:
        return DescribeDestination(problem, "to be walkable", "is not walkable");
    case LayoutProblemKind::Unreachable:
        return DescribeDestination(problem, "reachable from the office", "cannot be reached from the office");
    case LayoutProblemKind::RoutesTooLarge:
        // For example, with a 4-byte int 5000 nodes take 5000 x 5000 x 4 = 100,000,000 bytes,
        // reported as 96 MB against the 64 allowed.
        return StrFormat("the layout has %d walkable cells, whose route table would take %d MB, more than the %d MB "
                         "allowed",
            problem.nodeCount, MegabytesRoundedUp(LayoutRoutes::TableBytes(problem.nodeCount)),
            MegabytesRoundedUp(LayoutRoutes::kMaxTableBytes));
    }
    // Reached only for a kind outside the enum's cases.
    return {};
}
