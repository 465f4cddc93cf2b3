#pragma once
// NavSurface: the walkable area of a scene, and its meshes, one per agent radius in use, with the enabled
// NavObstacles cut out. A mesh is baked when first asked for and by Build(), at once; when obstacles have changed it
// is baked again on demand, at most once per RebuildInterval, on a background task by default: the meshes in use stay
// until the new ones are ready, and are swapped at the first call after that (the driver's end-of-frame wait makes
// that the next frame). The surface owns its meshes. World units; seconds of game time.

#include "Engine/Navigation/NavMesh.hpp"
#include "Engine/Scene/Component.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class NavObstacle;

class NavSurface : public Component {
public:
    NavSurface() = default;
    explicit NavSurface(NavArea area) : Area(std::move(area)) {}
    ~NavSurface() override;

    // In world units; read by Build() and by the first bake of each radius.
    NavArea Area;
    // The radius of queries that name none; the other settings apply to every radius.
    NavBuildSettings Settings;
    // The shortest time between two rebuilds that obstacles cause: a moving obstacle is cut out where it stands at
    // most this long ago.
    float RebuildInterval = 0.1f;
    // Agents that want a new path beyond this many in one frame wait for the next, and say so by PathPending.
    int MaxPlansPerFrame = 16;
    // Whether rebuilds for moved obstacles run on a background task rather than in the frame that asks.
    bool BakeInBackground = true;

    // Bakes the area again, for every radius in use, with the obstacles as they stand.
    void Build();
    // The mesh for agents of `radius`; a reference that stays valid as long as the surface does.
    const NavMesh& Mesh(float radius);
    const NavMesh& Mesh() { return Mesh(Settings.AgentRadius); }
    // Grows at every bake of any radius.
    std::uint64_t Version() const { return version_; }

    NavPath FindPath(Vec2 from, Vec2 to, float radius, const NavPathOptions& options = {});
    NavPath FindPath(Vec2 from, Vec2 to, const NavPathOptions& options = {}) {
        return FindPath(from, to, Settings.AgentRadius, options);
    }
    std::optional<Vec2> Nearest(Vec2 point, float maxDistance, float radius);
    std::optional<Vec2> Nearest(Vec2 point, float maxDistance) {
        return Nearest(point, maxDistance, Settings.AgentRadius);
    }

    // Takes a finished background bake, and starts a rebuild when obstacles have changed and the interval has
    // passed. Mesh() calls it.
    void Refresh();
    // Whether a background bake is under way.
    bool Baking() const { return job_ != nullptr; }
    // Whether an agent may plan a path in this frame (counts it when so).
    bool TakePlanTurn();

    // The first enabled surface, for agents that were given none.
    static NavSurface* Active();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Layer {
        float Radius = 0;
        std::shared_ptr<const NavMeshBaker> Baker;
        NavMesh Mesh;
    };
    struct Carved {
        const NavObstacle* Obstacle = nullptr;
        NavShape Shape;
    };
    // What the obstacles stood like when a bake began.
    struct Snapshot {
        std::vector<Carved> Obstacles;
        std::vector<NavShape> Shapes;
        std::uint64_t ListVersion = 0;
    };
    struct Job;

    Layer& LayerFor(float radius);
    Snapshot TakeSnapshot() const;
    void Bake();
    void StartJob();
    void TakeJob();
    bool ObstaclesChanged() const;
    void Unlist();

    std::deque<Layer> layers_;
    Snapshot carved_;
    std::shared_ptr<Job> job_;
    std::uint64_t version_ = 0;
    double bakedAt_ = 0;
    bool baked_ = false;
    std::int64_t planFrame_ = -1;
    int plansThisFrame_ = 0;
    bool listed_ = false;
};

} // namespace Engine
