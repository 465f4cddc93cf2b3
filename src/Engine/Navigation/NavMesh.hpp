#pragma once
// The walkable space of one agent size, ready for queries. Baking grows every wall and obstacle by the agent's
// radius, so an agent is a point on the mesh; the space left is cut into trapezoids between horizontal lines, and a
// path is the cheapest chain of trapezoids (A*) pulled tight through their openings. Paths come back as corner
// points. World units in the xy plane. A mesh is a plain value; const queries are safe from several threads.

#include "Engine/Navigation/NavArea.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

struct NavBuildSettings {
    // The radius of the agents the mesh is for: walls and obstacles are grown by it.
    float AgentRadius = 0.25f;
    // Sides of the polygons that stand for circles and for the rounded corners of grown walls.
    int CircleSides = 16;
    // A goal off the mesh still counts as reached when it lies within the agent's radius plus this of the mesh
    // (a target pressed against a wall stands inside the grown wall).
    float SnapMargin = 0.25f;
};

enum class NavPathStatus {
    NoPath,   // no walkable space, or (without AllowPartial) a goal that cannot be reached
    Partial,  // the goal cannot be reached; the path ends at the reachable point nearest to it
    Complete, // the path ends at the goal, or at the point of the mesh nearest to a goal just off it
};

struct NavPath {
    NavPathStatus Status = NavPathStatus::NoPath;
    // From the start (as asked, even when off the mesh) to the end, with every turn between.
    std::vector<Vec2> Corners;

    bool Found() const { return Status != NavPathStatus::NoPath; }
    // The sum of the distances between consecutive corners; 0 with fewer than two.
    float Length() const;
};

struct NavPathOptions {
    // Whether a goal out of reach gives a path to the nearest reachable point instead of NoPath.
    bool AllowPartial = false;
};

class NavMesh {
public:
    // An empty mesh: nothing is walkable.
    NavMesh() = default;
    // Bakes `area` less `obstacles` for agents of the settings' radius. NavMeshBaker does the same and keeps the
    // grown area, so meshes with moving obstacles can be baked again cheaply.
    static NavMesh Build(const NavArea& area, std::span<const NavShape> obstacles = {},
                         const NavBuildSettings& settings = {});

    bool Empty() const { return cells_.empty(); }
    float AgentRadius() const { return settings_.AgentRadius; }
    const NavBuildSettings& Settings() const { return settings_; }
    // The walkable space's outlines: outer rings counterclockwise, holes clockwise.
    const std::vector<NavRing>& Outlines() const { return outlines_; }
    int CellCount() const { return static_cast<int>(cells_.size()); }
    // Parts of the mesh that no path joins.
    int IslandCount() const { return islands_; }
    float Area() const;

    bool Contains(Vec2 point) const;
    // The point of the mesh nearest to `point` (itself when on the mesh), if one lies within maxDistance.
    std::optional<Vec2> Nearest(Vec2 point, float maxDistance = std::numeric_limits<float>::infinity()) const;
    // Whether a path joins the two points (each taken to its nearest point of the mesh).
    bool Connected(Vec2 a, Vec2 b) const;
    // A path from `from` to `to`. A start off the mesh (an agent inside an obstacle that just appeared) leaves by
    // the nearest point of the mesh, which then is the second corner.
    NavPath FindPath(Vec2 from, Vec2 to, const NavPathOptions& options = {}) const;

private:
    friend class NavMeshBaker;

    // A trapezoid between two horizontal lines; its sides are straight.
    struct Cell {
        float Bottom = 0, Top = 0;
        float BottomLeft = 0, BottomRight = 0, TopLeft = 0, TopRight = 0;
        int Island = 0;
        int FirstLink = 0, LinkCount = 0;

        float LeftAt(float y) const;
        float RightAt(float y) const;
    };
    // An opening from one cell into another along the line y, from Left to Right.
    struct Link {
        int To = 0;
        float Y = 0, Left = 0, Right = 0;
        bool Upwards = false; // whether the cell it leads to lies above
    };
    struct Place {
        int Cell = -1;
        Vec2 Point{0};
        float Distance = 0;
    };

    int CellAt(Vec2 point) const;
    // The nearest point of the mesh, or of one island of it (island >= 0).
    Place NearestPlace(Vec2 point, float maxDistance, int island) const;
    Vec2 NearestInCell(const Cell& cell, Vec2 point) const;
    // The cells from `from` to `to`, as the links taken; empty when they are one cell.
    bool Channel(int from, Vec2 start, int to, Vec2 goal, std::vector<int>& links) const;
    void PullTight(Vec2 start, Vec2 goal, const std::vector<int>& links, std::vector<Vec2>& corners) const;

    NavBuildSettings settings_;
    std::vector<Cell> cells_;
    std::vector<Link> links_;
    std::vector<NavRing> outlines_;
    int islands_ = 0;
};

// Keeps a walkable area grown by the agent radius, so baking with moving obstacles only costs their cut-out and the
// cells. Holds copies of what it is given.
class NavMeshBaker {
public:
    NavMeshBaker() = default;
    NavMeshBaker(const NavArea& area, const NavBuildSettings& settings);

    const NavBuildSettings& Settings() const { return settings_; }
    NavMesh Bake(std::span<const NavShape> obstacles = {}) const;

    // Points on a grid of this many steps per world unit: the precision of the outlines.
    static constexpr double GridScale = 1000.0;
    struct GridPoint {
        std::int64_t X = 0, Y = 0;
    };
    using GridRing = std::vector<GridPoint>;

private:
    NavBuildSettings settings_;
    std::vector<GridRing> grown_;
};

} // namespace Engine
