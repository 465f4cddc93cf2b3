#pragma once
// NavSurface: the walkable area of a scene, and its meshes, one per agent radius in use, with the enabled
// NavObstacles cut out. A mesh is baked when first asked for, again by Build(), and again on demand when obstacles
// have changed (at most once per RebuildInterval). The surface owns its meshes. World units; seconds of game time.

#include "Engine/Navigation/NavMesh.hpp"
#include "Engine/Scene/Component.hpp"

#include <cstdint>
#include <deque>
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

    // Rebakes now when obstacles have changed and the interval has passed. Mesh() calls it.
    void Refresh();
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
        NavMeshBaker Baker;
        NavMesh Mesh;
    };
    struct Carved {
        const NavObstacle* Obstacle = nullptr;
        NavShape Shape;
    };

    Layer& LayerFor(float radius);
    void Bake();
    bool ObstaclesChanged() const;
    void Unlist();

    std::deque<Layer> layers_;
    std::vector<Carved> carved_;
    std::vector<NavShape> shapes_;
    std::uint64_t carvedListVersion_ = 0;
    std::uint64_t version_ = 0;
    double bakedAt_ = 0;
    bool baked_ = false;
    std::int64_t planFrame_ = -1;
    int plansThisFrame_ = 0;
    bool listed_ = false;
};

} // namespace Engine
