/*
 * Builds a mesh of trapezoid cells from the walkable area and finds paths across it. Baking snaps
 * the outlines to an integer grid, shrinks them by the agent's radius, cuts out the grown
 * obstacles, slices what is left into cells, links cells that share an opening and numbers the
 * connected islands. A path query snaps both ends to cells of one island, searches the links for a
 * chain of cells, then pulls a string tight through their openings. Cell, link and island numbers
 * are plain indices, so they mean something only within the mesh they came from.
 */
#include "Engine/Navigation/NavMesh.hpp"
#include "Engine/Navigation/Clipping.hpp"

#include <algorithm>
#include <cmath>
#include <queue>

namespace Engine {

namespace {

using GridRing = NavMeshBaker::GridRing;

// World units: a point this close to a cell counts as inside it, and corners this close are one.
constexpr float OnEdge = 1e-4f;
// Grid steps: an opening narrower than this between two cells is no way through.
constexpr double NarrowestOpening = 0.5;
// Coordinates beyond this many world units are clamped before they reach the grid.
constexpr double FarthestCoordinate = 1e7;

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// One point that is not finite empties the whole ring, since leaving out just that point would
// change the outline's shape. Clamping happens before rounding, so llround is not handed a value
// too large for it.
GridRing ToGrid(const NavRing& ring) {
    GridRing grid;
    grid.reserve(ring.size());
    for (Vec2 p : ring) {
        if (!Finite(p))
            return {};
        auto snap = [](float v) {
            double clamped = std::clamp(static_cast<double>(v), -FarthestCoordinate, FarthestCoordinate);
            return static_cast<std::int64_t>(std::llround(clamped * NavMeshBaker::GridScale));
        };
        grid.push_back({snap(p.x), snap(p.y)});
    }
    return grid;
}

// Rings of fewer than three points enclose nothing and are dropped here, which also removes those
// emptied for a point that is not finite.
std::vector<GridRing> ToGrid(const std::vector<NavRing>& rings) {
    std::vector<GridRing> grid;
    for (const NavRing& ring : rings)
        if (GridRing g = ToGrid(ring); g.size() >= 3)
            grid.push_back(std::move(g));
    return grid;
}

Vec2 NearestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 ab = b - a;
    float lengthSquared = glm::dot(ab, ab);
    // A cell that narrows to a point has a side of no length, and dividing by its squared length
    // would give NaN.
    if (lengthSquared <= 0)
        return a;
    float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

// --- Cutting the free space into trapezoids ------------------------------------------------------------------------
//
// A sweep from the bottom up stops at every corner's height. Between two stops no edge begins, ends or crosses
// another (the outlines are simple), so the edges that span the band, ordered by x, pair up into the band's free
// intervals. An interval bounded by the same two edges as one in the band below continues that trapezoid; any other
// starts a new one, which opens into the trapezoids that ended at that height where their intervals overlap.

struct Edge {
    double X0, Y0, X1, Y1; // Y0 < Y1
    double Slope;          // x per y

    // The ends return the stored corner rather than a computed value, so two edges that meet at a
    // corner give exactly the same x there and leave no sliver between them.
    double XAt(double y) const {
        if (y <= Y0)
            return X0;
        if (y >= Y1)
            return X1;
        return X0 + Slope * (y - Y0);
    }
};

// Left and Right are indices of the edges that form the slanted sides. An edge may be taller than
// the trapezoid, whose sides are the pieces between Bottom and Top.
struct Trapezoid {
    int Left, Right;
    double Bottom, Top;
};

// Below and Above are trapezoid indices; the opening is the level stretch from Left to Right at
// height Y, in grid steps.
struct Opening {
    int Below, Above;
    double Y, Left, Right;
};

void Decompose(const std::vector<GridRing>& rings, std::vector<Edge>& edges, std::vector<Trapezoid>& trapezoids,
               std::vector<Opening>& openings) {
    // As an example, a square from 0 to 10 with a square hole from 4 to 6 gives the heights 0, 4,
    // 6, 10. The first band is one trapezoid, the second has one on each side of the hole, and the
    // third is one again. That makes four trapezoids, with two openings at height 4 and two at
    // height 6.
    std::vector<double> heights;
    for (const GridRing& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const auto& a = ring[i];
            const auto& b = ring[(i + 1) % ring.size()];
            heights.push_back(static_cast<double>(a.Y));
            if (a.Y == b.Y)
                continue; // level edges only ever bound a band from above or below
            const auto& low = a.Y < b.Y ? a : b;
            const auto& high = a.Y < b.Y ? b : a;
            double x0 = static_cast<double>(low.X), y0 = static_cast<double>(low.Y);
            double x1 = static_cast<double>(high.X), y1 = static_cast<double>(high.Y);
            edges.push_back({x0, y0, x1, y1, (x1 - x0) / (y1 - y0)});
        }
    }
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    // Sorted by lower end so that nextEdge can move forward through the list once while the bands
    // go up.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.Y0 < b.Y0; });

    struct Open {
        int Trapezoid, Left, Right;
    };
    std::vector<int> active;
    std::vector<std::pair<double, double>> keys; // each active edge's x in the middle of the band and at its top
    std::vector<Open> open, next;
    std::vector<char> continued;
    std::vector<int> ended, started;
    // For each edge, the open trapezoid it bounds on the left in the band below, if that band is `leftBand`.
    std::vector<int> leftOf(edges.size(), -1);
    std::vector<int> leftBand(edges.size(), -1);
    std::size_t nextEdge = 0;

    for (std::size_t band = 0; band + 1 < heights.size(); ++band) {
        double y0 = heights[band];
        double y1 = heights[band + 1];
        double middle = (y0 + y1) / 2;
        // Edges that end at the bottom of this band go before those that start there come in.
        // erase_if keeps the order of the rest, which the insertion below relies on.
        std::erase_if(active, [&](int e) { return edges[static_cast<std::size_t>(e)].Y1 <= y0; });
        std::size_t kept = active.size();
        while (nextEdge < edges.size() && edges[nextEdge].Y0 <= y0)
            active.push_back(static_cast<int>(nextEdge++));
        // Edges never cross, so those kept from the band below stay in order; only the new ones are put in place.
        keys.resize(active.size());
        // Edges that leave the same corner have the same x at the bottom of the band, so the order
        // is taken from the middle, where they have parted, with the top to settle a tie.
        for (std::size_t k = 0; k < active.size(); ++k) {
            const Edge& e = edges[static_cast<std::size_t>(active[k])];
            keys[k] = {e.XAt(middle), e.XAt(y1)};
        }
        // Each new edge is moved left past larger keys, an insertion sort that costs little
        // because the edges before `kept` are already in order.
        for (std::size_t k = kept; k < active.size(); ++k) {
            for (std::size_t m = k; m > 0 && keys[m] < keys[m - 1]; --m) {
                std::swap(keys[m], keys[m - 1]);
                std::swap(active[m], active[m - 1]);
            }
        }

        next.clear();
        started.clear();
        continued.assign(open.size(), 0);
        for (std::size_t k = 0; k + 1 < active.size(); k += 2) {
            int left = active[k];
            int right = active[k + 1];
            // Two edges that lie on top of each other enclose no ground, so the pair is passed
            // over instead of making a cell without width.
            if (edges[static_cast<std::size_t>(right)].XAt(middle) -
                    edges[static_cast<std::size_t>(left)].XAt(middle) <=
                0)
                continue;
            // The band stamp tells whether leftOf is still current, as an edge may have bounded
            // nothing on its left in the band below. In band 0 the stamp matches its initial -1,
            // but leftOf is -1 then too, so nothing is continued.
            int below = leftBand[static_cast<std::size_t>(left)] == static_cast<int>(band) - 1
                            ? leftOf[static_cast<std::size_t>(left)]
                            : -1;
            // The left edge alone is not enough: beside the hole in the example the outer left
            // edge goes on while the right side changes from the outer edge to the hole's, and
            // that must start a new trapezoid.
            if (below >= 0 && open[static_cast<std::size_t>(below)].Right == right) {
                Open& same = open[static_cast<std::size_t>(below)];
                trapezoids[static_cast<std::size_t>(same.Trapezoid)].Top = y1;
                continued[static_cast<std::size_t>(below)] = 1;
                next.push_back(same);
            } else {
                int index = static_cast<int>(trapezoids.size());
                trapezoids.push_back({left, right, y0, y1});
                next.push_back({index, left, right});
                started.push_back(index);
            }
        }

        // Openings at y0 between the trapezoids that ended there and those that started there, both in x order.
        ended.clear();
        for (std::size_t i = 0; i < open.size(); ++i)
            if (!continued[i])
                ended.push_back(open[i].Trapezoid);
        auto interval = [&](int t, double y) {
            const Trapezoid& z = trapezoids[static_cast<std::size_t>(t)];
            return std::pair{edges[static_cast<std::size_t>(z.Left)].XAt(y),
                             edges[static_cast<std::size_t>(z.Right)].XAt(y)};
        };
        // A merge of two lists ordered by x: the interval that ends first on the right can overlap
        // nothing further, so its list moves on. In the example the wide trapezoid 0..10 stays
        // while 0..4 and then 6..10 are matched against it.
        std::size_t i = 0, j = 0;
        while (i < ended.size() && j < started.size()) {
            auto [endedLeft, endedRight] = interval(ended[i], y0);
            auto [startedLeft, startedRight] = interval(started[j], y0);
            double low = std::max(endedLeft, startedLeft);
            double high = std::min(endedRight, startedRight);
            // Trapezoids that touch just at a corner have an overlap of zero width and get no
            // link, so a path cannot squeeze through a point.
            if (high - low > NarrowestOpening)
                openings.push_back({ended[i], started[j], y0, low, high});
            if (endedRight < startedRight)
                ++i;
            else
                ++j;
        }

        std::swap(open, next);
        // leftOf holds positions in `open`, not trapezoid indices, so it is filled after the swap,
        // when `open` is the list the next band will look into.
        for (std::size_t k = 0; k < open.size(); ++k) {
            leftOf[static_cast<std::size_t>(open[k].Left)] = static_cast<int>(k);
            leftBand[static_cast<std::size_t>(open[k].Left)] = static_cast<int>(band);
        }
    }
}

// --- Pulling a path tight ------------------------------------------------------------------------------------------

struct Portal {
    Vec2 Left, Right; // as seen walking through it
};

// Twice the signed area of a, b, c: positive when c lies to the right of the line from a to b.
float RightOf(Vec2 a, Vec2 b, Vec2 c) {
    // For a = (0, 0), b = (0, 1) and c = (1, 0) this gives 1: c is to the right of someone walking
    // up.
    return (c.x - a.x) * (b.y - a.y) - (b.x - a.x) * (c.y - a.y);
}

bool Same(Vec2 a, Vec2 b) {
    Vec2 d = a - b;
    return glm::dot(d, d) < OnEdge * OnEdge;
}

// Leaves out a point that repeats the last corner, so a start already on the mesh or a wedge that
// restarts in place adds no step of zero length.
void AddCorner(std::vector<Vec2>& corners, Vec2 point) {
    if (corners.empty() || !Same(corners.back(), point))
        corners.push_back(point);
}

// The funnel: walk the portals keeping the widest wedge from the last corner that sees through all of them so far;
// when a side would cross the other, the other side's point is a corner and the walk starts again from it.
void Funnel(const std::vector<Portal>& portals, std::vector<Vec2>& corners) {
    // The first and last portals are the start and the goal with both sides on one point, so
    // either side serves. For a start (0, 0), an opening from (2, 1) to (3, 1) and a goal (0, 2),
    // the goal falls to the left of the wedge, (2, 1) becomes a corner, and the result is (0, 0),
    // (2, 1), (0, 2).
    Vec2 apex = portals[0].Left;
    Vec2 left = apex, right = apex;
    std::size_t apexIndex = 0, leftIndex = 0, rightIndex = 0;
    AddCorner(corners, apex);
    for (std::size_t i = 1; i < portals.size(); ++i) {
        Vec2 l = portals[i].Left;
        Vec2 r = portals[i].Right;
        // The right side may move only inwards. A portal point that would widen the wedge is
        // ignored, because the narrower side from an earlier portal still limits the view.
        if (RightOf(apex, right, r) <= 0) {
            // A side still on the apex has no direction yet and takes whatever point comes.
            // Otherwise the new point must stay to the right of the left side, or the wedge has
            // closed.
            if (Same(apex, right) || RightOf(apex, left, r) > 0) {
                right = r;
                rightIndex = i;
            } else {
                apex = left;
                apexIndex = leftIndex;
                AddCorner(corners, apex);
                left = right = apex;
                leftIndex = rightIndex = apexIndex;
                // The loop's increment resumes at the portal after the new apex. The portals from
                // there on are looked at again, since their points were judged from the old apex.
                i = apexIndex;
                continue;
            }
        }
        // The mirror image of the right side, with the signs turned round. It runs after it so
        // that it sees a right side already tightened by this portal.
        if (RightOf(apex, left, l) >= 0) {
            if (Same(apex, left) || RightOf(apex, right, l) < 0) {
                left = l;
                leftIndex = i;
            } else {
                apex = right;
                apexIndex = rightIndex;
                AddCorner(corners, apex);
                left = right = apex;
                leftIndex = rightIndex = apexIndex;
                i = apexIndex;
                continue;
            }
        }
    }
    AddCorner(corners, portals.back().Left);
}

} // namespace

// --- Paths ---------------------------------------------------------------------------------------------------------

float NavPath::Length() const {
    float length = 0;
    // Starting at 1 makes a path of no corners or a single one come out as 0 without computing
    // size() - 1.
    for (std::size_t i = 1; i < Corners.size(); ++i)
        length += glm::length(Corners[i] - Corners[i - 1]);
    return length;
}

// --- Baking --------------------------------------------------------------------------------------------------------

NavMeshBaker::NavMeshBaker(const NavArea& area, const NavBuildSettings& settings) : settings_(settings) {
    // The settings are put in range before anything uses them: a radius that is negative or not
    // finite becomes 0, and the sides are held to 4..256. Bake and the meshes it makes read this
    // corrected copy.
    settings_.AgentRadius = std::isfinite(settings_.AgentRadius) ? std::max(settings_.AgentRadius, 0.0f) : 0.0f;
    settings_.CircleSides = std::clamp(settings_.CircleSides, 4, 256);
    // The costly part that does not depend on obstacles is done once here, so that Bake can be
    // called again and again with different obstacles on the same baker.
    grown_ = NavClipping::Shrink(ToGrid(area.Walkable), ToGrid(area.Blocked),
                                 static_cast<double>(settings_.AgentRadius) * GridScale, settings_.CircleSides);
}

// Obstacles are grown by the same radius the area was shrunk by, so the agent can be treated as a
// point afterwards. With a radius of 0.25, a circle of radius 0.5 keeps the agent's centre at
// least 0.75 from its middle.
NavMesh NavMeshBaker::Bake(std::span<const NavShape> obstacles) const {
    std::vector<GridRing> cuts;
    cuts.reserve(obstacles.size());
    for (const NavShape& shape : obstacles)
        if (GridRing ring = ToGrid(GrownRing(shape, settings_.AgentRadius, settings_.CircleSides)); ring.size() >= 3)
            cuts.push_back(std::move(ring));
    std::vector<GridRing> free = NavClipping::Subtract(grown_, cuts);

    NavMesh mesh;
    mesh.settings_ = settings_;
    std::vector<Edge> edges;
    std::vector<Trapezoid> trapezoids;
    std::vector<Opening> openings;
    Decompose(free, edges, trapezoids, openings);

    constexpr float Unit = static_cast<float>(1.0 / GridScale);
    mesh.cells_.reserve(trapezoids.size());
    // Cells are made in the order of the trapezoids, so the indices held by the openings are valid
    // cell indices as well.
    for (const Trapezoid& t : trapezoids) {
        const Edge& left = edges[static_cast<std::size_t>(t.Left)];
        const Edge& right = edges[static_cast<std::size_t>(t.Right)];
        NavMesh::Cell cell;
        cell.Bottom = static_cast<float>(t.Bottom) * Unit;
        cell.Top = static_cast<float>(t.Top) * Unit;
        cell.BottomLeft = static_cast<float>(left.XAt(t.Bottom)) * Unit;
        cell.BottomRight = static_cast<float>(right.XAt(t.Bottom)) * Unit;
        cell.TopLeft = static_cast<float>(left.XAt(t.Top)) * Unit;
        cell.TopRight = static_cast<float>(right.XAt(t.Top)) * Unit;
        mesh.cells_.push_back(cell);
    }
    // Links both ways, grouped by cell.
    std::vector<int> counts(trapezoids.size(), 0);
    // Each opening becomes two links, one from either side. They are counted first so that each
    // cell's links can lie together in one array: counts of 2, 2, 2, 2 give first links 0, 2, 4, 6
    // and eight links in all.
    for (const Opening& o : openings) {
        ++counts[static_cast<std::size_t>(o.Below)];
        ++counts[static_cast<std::size_t>(o.Above)];
    }
    int first = 0;
    for (std::size_t c = 0; c < mesh.cells_.size(); ++c) {
        mesh.cells_[c].FirstLink = first;
        first += counts[c];
    }
    mesh.links_.resize(static_cast<std::size_t>(first));
    // The counts are now reused as write positions within each cell's stretch, and end up equal to
    // the number of links again, which is what LinkCount takes below.
    std::fill(counts.begin(), counts.end(), 0);
    for (const Opening& o : openings) {
        float y = static_cast<float>(o.Y) * Unit;
        float left = static_cast<float>(o.Left) * Unit;
        float right = static_cast<float>(o.Right) * Unit;
        auto add = [&](int from, int to, bool upwards) {
            NavMesh::Cell& cell = mesh.cells_[static_cast<std::size_t>(from)];
            mesh.links_[static_cast<std::size_t>(cell.FirstLink + counts[static_cast<std::size_t>(from)]++)] = {
                to, y, left, right, upwards};
        };
        add(o.Below, o.Above, true);
        add(o.Above, o.Below, false);
    }
    for (std::size_t c = 0; c < mesh.cells_.size(); ++c)
        mesh.cells_[c].LinkCount = counts[c];

    // Islands, by flooding through the links.
    std::vector<int> island(mesh.cells_.size(), -1);
    std::vector<int> stack;
    // Cells are marked when pushed rather than when popped, so each goes on the stack once even if
    // several links lead to it. Two cells have the same number exactly when links join them, which
    // Connected and FindPath rely on.
    for (std::size_t start = 0; start < mesh.cells_.size(); ++start) {
        if (island[start] >= 0)
            continue;
        int id = mesh.islands_++;
        island[start] = id;
        stack.push_back(static_cast<int>(start));
        while (!stack.empty()) {
            const NavMesh::Cell& cell = mesh.cells_[static_cast<std::size_t>(stack.back())];
            stack.pop_back();
            for (int l = cell.FirstLink; l < cell.FirstLink + cell.LinkCount; ++l) {
                int to = mesh.links_[static_cast<std::size_t>(l)].To;
                if (island[static_cast<std::size_t>(to)] < 0) {
                    island[static_cast<std::size_t>(to)] = id;
                    stack.push_back(to);
                }
            }
        }
    }
    for (std::size_t c = 0; c < mesh.cells_.size(); ++c)
        mesh.cells_[c].Island = island[c];

    mesh.outlines_.reserve(free.size());
    // The outlines come from the area after the shrinking and the obstacle cuts, so they show
    // where an agent's centre may go rather than where the walls are.
    for (const GridRing& ring : free) {
        NavRing outline;
        outline.reserve(ring.size());
        for (const auto& p : ring)
            outline.emplace_back(static_cast<float>(static_cast<double>(p.X) / GridScale),
                                 static_cast<float>(static_cast<double>(p.Y) / GridScale));
        mesh.outlines_.push_back(std::move(outline));
    }
    return mesh;
}

NavMesh NavMesh::Build(const NavArea& area, std::span<const NavShape> obstacles, const NavBuildSettings& settings) {
    return NavMeshBaker(area, settings).Bake(obstacles);
}

// --- Queries -------------------------------------------------------------------------------------------------------

float NavMesh::Cell::LeftAt(float y) const {
    // Heights outside the cell are clamped, so a point a little above or below it is compared with
    // the nearest end of the side. The test on height guards the division when both levels round
    // to the same float.
    float height = Top - Bottom;
    return height > 0 ? BottomLeft + (TopLeft - BottomLeft) * std::clamp((y - Bottom) / height, 0.0f, 1.0f)
                      : BottomLeft;
}

float NavMesh::Cell::RightAt(float y) const {
    float height = Top - Bottom;
    return height > 0 ? BottomRight + (TopRight - BottomRight) * std::clamp((y - Bottom) / height, 0.0f, 1.0f)
                      : BottomRight;
}

float NavMesh::Area() const {
    // The cells do not overlap, so their areas simply add up. A cell 2 high, 3 wide at the bottom
    // and 1 at the top counts 2 * (3 + 1) / 2 = 4.
    float area = 0;
    for (const Cell& cell : cells_)
        area += (cell.Top - cell.Bottom) * ((cell.BottomRight - cell.BottomLeft) + (cell.TopRight - cell.TopLeft)) / 2;
    return area;
}

int NavMesh::CellAt(Vec2 point) const {
    if (!Finite(point))
        return -1;
    // The cells are tried in storage order and the first match wins, so a point on the border of
    // two cells belongs to the one stored first. The tolerance closes the hairline gaps that
    // rounding to float can leave between neighbours.
    for (std::size_t c = 0; c < cells_.size(); ++c) {
        const Cell& cell = cells_[c];
        if (point.y < cell.Bottom - OnEdge || point.y > cell.Top + OnEdge)
            continue;
        if (point.x >= cell.LeftAt(point.y) - OnEdge && point.x <= cell.RightAt(point.y) + OnEdge)
            return static_cast<int>(c);
    }
    return -1;
}

bool NavMesh::Contains(Vec2 point) const {
    return CellAt(point) >= 0;
}

Vec2 NavMesh::NearestInCell(const Cell& cell, Vec2 point) const {
    // This test has no tolerance, unlike CellAt, so a point just outside is moved onto the
    // boundary. The cell is convex, so for a point outside it the nearest point lies on one of the
    // four sides.
    if (point.y >= cell.Bottom && point.y <= cell.Top && point.x >= cell.LeftAt(point.y) &&
        point.x <= cell.RightAt(point.y))
        return point;
    Vec2 bl{cell.BottomLeft, cell.Bottom}, br{cell.BottomRight, cell.Bottom};
    Vec2 tl{cell.TopLeft, cell.Top}, tr{cell.TopRight, cell.Top};
    Vec2 best = NearestOnSegment(bl, br, point);
    float bestDistance = glm::dot(best - point, best - point);
    for (auto [a, b] : {std::pair{tl, tr}, std::pair{bl, tl}, std::pair{br, tr}}) {
        Vec2 candidate = NearestOnSegment(a, b, point);
        float d = glm::dot(candidate - point, candidate - point);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

// A negative island means any. The returned Cell is negative when nothing was found, which callers
// test before they use the other fields.
NavMesh::Place NavMesh::NearestPlace(Vec2 point, float maxDistance, int island) const {
    Place best;
    if (!Finite(point))
        return best;
    // A point on the mesh is returned unchanged at distance 0. If its cell is on an island other
    // than the one asked for, the search goes on among that island's cells.
    if (int inside = CellAt(point);
        inside >= 0 && (island < 0 || cells_[static_cast<std::size_t>(inside)].Island == island))
        return {inside, point, 0};
    // Distances are compared squared, and the root is taken once at the end. The limit shrinks
    // with each better cell, so the bounds test rejects more and more of the later ones.
    float bestSquared = std::isfinite(maxDistance) ? maxDistance * maxDistance : std::numeric_limits<float>::infinity();
    bool found = false;
    for (std::size_t c = 0; c < cells_.size(); ++c) {
        const Cell& cell = cells_[c];
        if (island >= 0 && cell.Island != island)
            continue;
        // Reject by the cell's bounds first.
        float left = std::min(cell.BottomLeft, cell.TopLeft), right = std::max(cell.BottomRight, cell.TopRight);
        // Zero when the point is level with the bounds: for bounds 2 to 5, x = 1 gives 1 and x = 3
        // gives 0. The distance to the bounds is no more than that to the cell, so rejecting by it
        // loses no nearer cell.
        float dx = std::max({left - point.x, 0.0f, point.x - right});
        float dy = std::max({cell.Bottom - point.y, 0.0f, point.y - cell.Top});
        if (dx * dx + dy * dy > bestSquared)
            continue;
        Vec2 candidate = NearestInCell(cell, point);
        float squared = glm::dot(candidate - point, candidate - point);
        if (squared <= bestSquared) {
            bestSquared = squared;
            best = {static_cast<int>(c), candidate, 0};
            found = true;
        }
    }
    if (found)
        best.Distance = std::sqrt(bestSquared);
    return best;
}

std::optional<Vec2> NavMesh::Nearest(Vec2 point, float maxDistance) const {
    Place place = NearestPlace(point, maxDistance, -1);
    if (place.Cell < 0)
        return std::nullopt;
    return place.Point;
}

bool NavMesh::Connected(Vec2 a, Vec2 b) const {
    // Both points are moved to the nearest cell however far away it is, so this answers for points
    // off the mesh too. It is false for a point that is not finite or a mesh without cells.
    Place pa = NearestPlace(a, std::numeric_limits<float>::infinity(), -1);
    Place pb = NearestPlace(b, std::numeric_limits<float>::infinity(), -1);
    return pa.Cell >= 0 && pb.Cell >= 0 &&
           cells_[static_cast<std::size_t>(pa.Cell)].Island == cells_[static_cast<std::size_t>(pb.Cell)].Island;
}

// An A* search over the cells that fills `links` with the link indices from start to goal in
// walking order. Starting and ending in the same cell succeeds with no links, which PullTight
// turns into a straight line.
bool NavMesh::Channel(int from, Vec2 start, int to, Vec2 goal, std::vector<int>& links) const {
    links.clear();
    if (from == to)
        return true;
    // Search state per cell, kept per thread and stamped per search so nothing is cleared between searches. The
    // cost of a cell is the walk to the point where the search entered it, each entry point being the nearest point
    // of the opening to the previous one.
    struct State {
        std::uint32_t Stamp = 0;
        bool Closed = false;
        float Cost = 0;
        Vec2 Entry{0};
        int Via = -1;    // the link that led here
        int Parent = -1; // the cell it leads from
    };
    thread_local std::vector<State> states;
    thread_local std::uint32_t stamp = 0;
    if (states.size() < cells_.size())
        states.resize(cells_.size());
    // Stamp 0 marks entries no search has used, such as those just added by resize. When the
    // counter wraps round to 0 the old stamps are wiped, or entries from a much earlier search
    // could pass for current ones. The stamp is shared by all meshes searched on the thread, so
    // what another mesh left behind counts as stale too.
    if (++stamp == 0) {
        for (State& s : states)
            s.Stamp = 0;
        stamp = 1;
    }
    auto state = [&](int cell) -> State& {
        State& s = states[static_cast<std::size_t>(cell)];
        if (s.Stamp != stamp)
            s = {stamp, false, std::numeric_limits<float>::infinity(), Vec2(0), -1, -1};
        return s;
    };
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    State& first = state(from);
    first.Cost = 0;
    first.Entry = start;
    // The queue puts the smallest sum first: the cost so far plus the straight distance to the
    // goal, which no walk can undercut.
    frontier.push({glm::length(goal - start), from});
    while (!frontier.empty()) {
        int cell = frontier.top().second;
        frontier.pop();
        State& here = state(cell);
        // A cell is pushed again whenever a cheaper way in turns up, instead of changing its place
        // in the queue. The cheapest entry comes out first and closes the cell; the rest are
        // passed over here.
        if (here.Closed)
            continue;
        here.Closed = true;
        if (cell == to) {
            // Each cell remembers the link it was entered by, so the chain is read backwards from
            // the goal and then reversed.
            for (int at = to; at != from; at = state(at).Parent)
                links.push_back(state(at).Via);
            std::reverse(links.begin(), links.end());
            return true;
        }
        const Cell& c = cells_[static_cast<std::size_t>(cell)];
        for (int l = c.FirstLink; l < c.FirstLink + c.LinkCount; ++l) {
            const Link& link = links_[static_cast<std::size_t>(l)];
            State& there = state(link.To);
            if (there.Closed)
                continue;
            // The nearest point of a level opening is found by clamping x. From (0, 0) to an
            // opening at y = 1 from 2 to 3 the entry is (2, 1) and the cost about 2.24. Such costs
            // choose the cells; the corners of the path come later, from PullTight.
            Vec2 entry{std::clamp(here.Entry.x, link.Left, link.Right), link.Y};
            float cost = here.Cost + glm::length(entry - here.Entry);
            if (cost < there.Cost) {
                there.Cost = cost;
                there.Entry = entry;
                there.Via = l;
                there.Parent = cell;
                frontier.push({cost + glm::length(goal - entry), link.To});
            }
        }
    }
    return false;
}

void NavMesh::PullTight(Vec2 start, Vec2 goal, const std::vector<int>& links, std::vector<Vec2>& corners) const {
    std::vector<Portal> portals;
    portals.reserve(links.size() + 2);
    // The start and goal are added as portals without width, so the funnel treats them like any
    // other opening and closes on the goal by itself.
    portals.push_back({start, start});
    for (int l : links) {
        const Link& link = links_[static_cast<std::size_t>(l)];
        Vec2 low{link.Left, link.Y}, high{link.Right, link.Y};
        // Walking up, the left hand is towards −x; walking down, towards +x.
        portals.push_back(link.Upwards ? Portal{low, high} : Portal{high, low});
    }
    portals.push_back({goal, goal});
    Funnel(portals, corners);
}

NavPath NavMesh::FindPath(Vec2 from, Vec2 to, const NavPathOptions& options) const {
    NavPath path;
    if (cells_.empty() || !Finite(from) || !Finite(to))
        return path;
    constexpr float Anywhere = std::numeric_limits<float>::infinity();
    // The start is taken to the nearest cell without a limit, so an agent pushed off the mesh can
    // still plan its way back.
    Place start = NearestPlace(from, Anywhere, -1);
    if (start.Cell < 0)
        return path;
    int island = cells_[static_cast<std::size_t>(start.Cell)].Island;
    // The goal is reached when the start's island comes within the snap distance of it, unless the goal stands on
    // another island.
    Place goal = NearestPlace(to, Anywhere, island);
    // Looked up without an island, because a goal just across a thin wall can be within the snap
    // distance of the start's island and would otherwise count as reached from the wrong side.
    int goalCell = CellAt(to);
    bool onOtherIsland = goalCell >= 0 && cells_[static_cast<std::size_t>(goalCell)].Island != island;
    // The agent's radius is part of the allowance because the mesh stops that far from the walls:
    // with a radius of 0.25, a goal right at a straight wall is about 0.25 off the mesh and still
    // counts as reached.
    bool reached = goal.Cell >= 0 && !onOtherIsland && goal.Distance <= settings_.AgentRadius + settings_.SnapMargin;
    if (!reached && !options.AllowPartial)
        return path;
    std::vector<int> links;
    // The goal's cell was looked for on the start's island, where links connect all cells, so the
    // search has a chain to find.
    if (goal.Cell < 0 || !Channel(start.Cell, start.Point, goal.Cell, goal.Point, links))
        return path;
    path.Status = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
    // The caller's own point comes first, followed by the snapped start if the two differ by more
    // than a hair. NavAgent relies on this when it skips corner 0. The last corner is the snapped
    // goal, which may differ from `to`.
    path.Corners.push_back(from);
    PullTight(start.Point, goal.Point, links, path.Corners);
    // When start and goal coincide, AddCorner has dropped the repeats and one corner is left. A
    // second is added so that a path that was found has at least two.
    if (path.Corners.size() == 1)
        path.Corners.push_back(goal.Point);
    return path;
}

} // namespace Engine
