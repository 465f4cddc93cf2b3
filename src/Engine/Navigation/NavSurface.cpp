#include "Engine/Navigation/NavSurface.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Navigation/NavObstacle.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
std::vector<NavSurface*>& Listed() {
    static std::vector<NavSurface*> surfaces;
    return surfaces;
}
// Radii closer than this share a mesh.
constexpr float SameRadius = 1e-4f;
} // namespace

NavSurface::~NavSurface() {
    Unlist();
}

void NavSurface::OnEnable() {
    if (!listed_) {
        Listed().push_back(this);
        listed_ = true;
    }
}

void NavSurface::OnDisable() {
    Unlist();
}

void NavSurface::Unlist() {
    if (listed_) {
        std::erase(Listed(), this);
        listed_ = false;
    }
}

NavSurface* NavSurface::Active() {
    return Listed().empty() ? nullptr : Listed().front();
}

NavSurface::Layer& NavSurface::LayerFor(float radius) {
    if (!std::isfinite(radius))
        radius = Settings.AgentRadius;
    radius = std::max(radius, 0.0f);
    for (Layer& layer : layers_)
        if (std::abs(layer.Radius - radius) < SameRadius)
            return layer;
    NavBuildSettings settings = Settings;
    settings.AgentRadius = radius;
    Layer& layer = layers_.emplace_back(Layer{radius, NavMeshBaker(Area, settings), {}});
    if (!baked_) {
        Bake();
    } else {
        // A new radius joins with the obstacles the other meshes were cut with, so all meshes agree.
        layer.Mesh = layer.Baker.Bake(shapes_);
        ++version_;
    }
    return layer;
}

void NavSurface::Build() {
    for (Layer& layer : layers_) {
        NavBuildSettings settings = Settings;
        settings.AgentRadius = layer.Radius;
        layer.Baker = NavMeshBaker(Area, settings);
    }
    if (layers_.empty())
        LayerFor(Settings.AgentRadius);
    else
        Bake();
}

void NavSurface::Bake() {
    carved_.clear();
    shapes_.clear();
    for (const NavObstacle* obstacle : NavObstacle::Enabled()) {
        NavShape shape = obstacle->WorldShape();
        carved_.push_back({obstacle, shape});
        shapes_.push_back(shape);
    }
    carvedListVersion_ = NavObstacle::EnabledVersion();
    for (Layer& layer : layers_)
        layer.Mesh = layer.Baker.Bake(shapes_);
    ++version_;
    bakedAt_ = Time::Now();
    baked_ = true;
}

bool NavSurface::ObstaclesChanged() const {
    if (carvedListVersion_ != NavObstacle::EnabledVersion())
        return true;
    for (const Carved& c : carved_)
        if (c.Obstacle->Differs(c.Shape, c.Obstacle->WorldShape()))
            return true;
    return false;
}

void NavSurface::Refresh() {
    if (!baked_ || layers_.empty())
        return;
    if (Time::Now() - bakedAt_ < RebuildInterval && Time::Now() >= bakedAt_)
        return;
    if (ObstaclesChanged())
        Bake();
}

const NavMesh& NavSurface::Mesh(float radius) {
    Layer& layer = LayerFor(radius);
    Refresh();
    return layer.Mesh;
}

NavPath NavSurface::FindPath(Vec2 from, Vec2 to, float radius, const NavPathOptions& options) {
    return Mesh(radius).FindPath(from, to, options);
}

std::optional<Vec2> NavSurface::Nearest(Vec2 point, float maxDistance, float radius) {
    return Mesh(radius).Nearest(point, maxDistance);
}

bool NavSurface::TakePlanTurn() {
    if (planFrame_ != Time::FrameCount()) {
        planFrame_ = Time::FrameCount();
        plansThisFrame_ = 0;
    }
    if (plansThisFrame_ >= MaxPlansPerFrame)
        return false;
    ++plansThisFrame_;
    return true;
}

} // namespace Engine
