/*
 * Builds the reference route table by brute force. ScanNodes lists nodes in column order,
 * BuildReferenceRoutes numbers them, AddEdges seeds the direct straight and diagonal runs, and an
 * in-place all-pairs relaxation fills every other pair. FirstRouteDifference then checks a
 * LayoutRoutes against it in this order: node count, node cells, the cell-to-node map, then every
 * next hop. It returns the first mismatch as text.
 */
#include "tests/support/routes/RouteReference.h"

#include <sstream>
#include <utility>

namespace {

struct Direction {
    int dx;
    int dy;
};

constexpr Direction kStraight[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
constexpr Direction kDiagonal[] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};

// Nodes go x first, then y. An office adds the two cells above it, which may lie above the map (y
// below 0) or repeat a cell already listed.
void ScanNodes(const CellColumns& cells, ReferenceRoutes& routes)
{
    for (int x = 0; x < int(cells.size()); ++x) {
        for (int y = 0; y < int(cells[x].size()); ++y) {
            if (cells[x][y] == kCellPath || cells[x][y] == kCellEntry) {
                routes.nodeCells.push_back({x, y});
            } else if (cells[x][y] == kCellOffice) {
                routes.nodeCells.push_back({x, y - 1});
                routes.nodeCells.push_back({x, y - 2});
            }
        }
    }
}

// Returns -1 for any cell that is not a node.
int NodeOf(const ReferenceRoutes& routes, int x, int y)
{
    const auto found = routes.nodeMap.find({x, y});
    return found == routes.nodeMap.end() ? -1 : found->second;
}

void AddEdges(ReferenceRoutes& routes, std::vector<int>& distance, std::vector<int>& next)
{
    const std::size_t n = routes.nodeCells.size();
    // From each node, a straight run links to every node along the line until the first gap, at 10
    // per cell. From (0,0) with nodes at (0,1) and (0,2), the costs are 10 and 20.
    for (std::size_t i = 0; i < n; ++i) {
        const CellPoint from = routes.nodeCells[i];
        for (const Direction d : kStraight) {
            for (int k = 1;; ++k) {
                const int node = NodeOf(routes, from.x + k * d.dx, from.y + k * d.dy);
                if (node < 0)
                    break;
                distance[i * n + node] = 10 * k;
                next[i * n + node] = node;
            }
        }
        // A diagonal step is taken only when both orthogonal neighbours of the current cell are
        // nodes, so corners are never cut. Each step costs 14.
        for (const Direction d : kDiagonal) {
            int x = from.x;
            int y = from.y;
            for (int k = 1;; ++k) {
                const int node = NodeOf(routes, x + d.dx, y + d.dy);
                if (NodeOf(routes, x + d.dx, y) < 0 || NodeOf(routes, x, y + d.dy) < 0 || node < 0)
                    break;
                distance[i * n + node] = 14 * k;
                next[i * n + node] = node;
                x += d.dx;
                y += d.dy;
            }
        }
    }
}

} // namespace

// at() throws std::out_of_range for a cell that is not a node.
int ReferenceRoutes::Distance(CellPoint from, CellPoint to) const
{
    return distance[std::size_t(nodeMap.at(from)) * nodeCells.size() + std::size_t(nodeMap.at(to))];
}

ReferenceRoutes BuildReferenceRoutes(const CellColumns& cells)
{
    ReferenceRoutes routes;
    ScanNodes(cells, routes);
    const std::size_t n = routes.nodeCells.size();
    // kUnreachable plus itself plus 1 is still below INT_MAX, so the sum at the cost step cannot
    // overflow, and it never counts as shorter than kUnreachable.
    std::vector<int> distance(n * n, ReferenceRoutes::kUnreachable);
    // A next hop of -1 means there is no hop, and the diagonal of the table stays -1, since edges
    // start at k=1.
    std::vector<int> next(n * n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        distance[i * n + i] = 0;
        // A cell listed twice maps to its later index, because this assignment overwrites the
        // earlier one.
        routes.nodeMap[routes.nodeCells[i]] = int(i);
    }
    AddEdges(routes, distance, next);
    // In place: a route through k costs one more than its parts, so pass k
    // never changes row k or column k and each pass reads what the previous
    // one left.
    for (std::size_t k = 0; k < n; ++k) {
        const int* rowK = &distance[k * n];
        for (std::size_t i = 0; i < n; ++i) {
            // Rows with no route to k cannot improve through k and are skipped.
            const int throughK = distance[i * n + k];
            if (throughK == ReferenceRoutes::kUnreachable)
                continue;
            const int nextToK = next[i * n + k];
            int* rowI = &distance[i * n];
            int* nextI = &next[i * n];
            for (std::size_t j = 0; j < n; ++j) {
                // The +1 makes a detour lose any tie. Direct (0,0)->(0,2) costs 20, and through
                // (0,1) it costs 10+10+1=21, so the hop stays (0,2).
                const int cost = throughK + rowK[j] + 1;
                const bool shorter = cost < rowI[j];
                rowI[j] = shorter ? cost : rowI[j];
                // The first hop toward j becomes the first hop toward k.
                nextI[j] = shorter ? nextToK : nextI[j];
            }
        }
    }
    routes.distance = std::move(distance);
    routes.next = std::move(next);
    return routes;
}

std::string DescribeCell(CellPoint cell)
{
    std::ostringstream text;
    text << "(" << cell.x << ", " << cell.y << ")";
    return text.str();
}

std::string FirstRouteDifference(const LayoutRoutes& routes, const ReferenceRoutes& reference)
{
    const RouteGraph& graph = routes.Graph();
    const int count = reference.NodeCount();
    if (graph.NodeCount() != count)
        return "node count " + std::to_string(graph.NodeCount()) + ", reference " + std::to_string(count);
    for (int node = 0; node < count; ++node) {
        // Node indices must match cell for cell, not only as a set.
        if (!(graph.NodeCell(node) == reference.nodeCells[node]))
            return "cell of node " + std::to_string(node);
    }
    // The map is walked in CellPoint order, so for duplicated cells the later index is the one
    // checked.
    for (const auto& [cell, node] : reference.nodeMap) {
        if (graph.NodeAt(cell) != node)
            return "node at " + DescribeCell(cell);
    }
    for (int from = 0; from < count; ++from) {
        for (int to = 0; to < count; ++to) {
            if (routes.NextHop(from, to) != reference.Next(from, to)) {
                return "next hop from node " + std::to_string(from) + " " + DescribeCell(graph.NodeCell(from)) + " to node "
                    + std::to_string(to) + " " + DescribeCell(graph.NodeCell(to)) + ": " + std::to_string(routes.NextHop(from, to))
                    + ", reference " + std::to_string(reference.Next(from, to));
            }
        }
    }
    return {};
}

