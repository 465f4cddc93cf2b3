/*
 * Keeps one layer per agent radius, each pairing a baker with the mesh last cut from it. A query
 * goes through Mesh, which finds or adds the layer and then lets Refresh take a finished job or
 * start a rebuild. Bake replaces the meshes at once; StartJob and TakeJob split the same work
 * between a task and a later call. Both paths record the obstacle snapshot in carved_, against
 * which later changes are measured.
 */
#include "Engine/Navigation/NavSurface.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Navigation/NavObstacle.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Engine {

namespace {
std::vector<NavSurface*>& Listed() {
    static std::vector<NavSurface*> surfaces;
    return surfaces;
}
// Radii closer than this share a mesh.
constexpr float SameRadius = 1e-4f;
} // namespace

// A background bake. The task holds it too, with the bakers and shapes it reads, so the surface may go first.
struct NavSurface::Job {
    // The task reads only the Shapes in here; following the obstacle pointers from another thread
    // could meet a destroyed obstacle.
    Snapshot Obstacles;
    std::vector<float> Radii;
    std::vector<std::shared_ptr<const NavMeshBaker>> Bakers;
    std::mutex Lock;
    bool Done = false;
    std::vector<NavMesh> Meshes; // one per baker, once done
};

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
    // An obstacle-style re-enable puts a surface at the back, so the front is the one that has
    // been enabled longest without a break.
    return Listed().empty() ? nullptr : Listed().front();
}

NavSurface::Snapshot NavSurface::TakeSnapshot() const {
    Snapshot snapshot;
    for (const NavObstacle* obstacle : NavObstacle::Enabled()) {
        NavShape shape = obstacle->WorldShape();
        snapshot.Obstacles.push_back({obstacle, shape});
        snapshot.Shapes.push_back(shape);
    }
    snapshot.ListVersion = NavObstacle::EnabledVersion();
    return snapshot;
}

NavSurface::Layer& NavSurface::LayerFor(float radius) {
    // A NaN or infinite radius would match no layer below, so each call would add another one.
    if (!std::isfinite(radius))
        radius = Settings.AgentRadius;
    radius = std::max(radius, 0.0f);
    for (Layer& layer : layers_)
        if (std::abs(layer.Radius - radius) < SameRadius)
            return layer;
    NavBuildSettings settings = Settings;
    settings.AgentRadius = radius;
    // The deque keeps references to earlier layers valid when one is added, which callers holding
    // a mesh from Mesh() depend on.
    Layer& layer = layers_.emplace_back(Layer{radius, std::make_shared<const NavMeshBaker>(Area, settings), {}});
    if (!baked_) {
        Bake();
    } else {
        // A new radius is cut with the obstacles the other meshes were cut with, so all meshes agree.
        layer.Mesh = layer.Baker->Bake(carved_.Shapes);
        ++version_;
    }
    return layer;
}

void NavSurface::Build() {
    for (Layer& layer : layers_) {
        NavBuildSettings settings = Settings;
        settings.AgentRadius = layer.Radius;
        layer.Baker = std::make_shared<const NavMeshBaker>(Area, settings);
    }
    // With no layer yet, LayerFor adds the default radius and runs Bake itself, so a second Bake
    // here would be wasted.
    if (layers_.empty())
        LayerFor(Settings.AgentRadius);
    else
        Bake();
}

void NavSurface::Bake() {
    // A bake under way would bring back obstacles older than these.
    job_.reset();
    carved_ = TakeSnapshot();
    for (Layer& layer : layers_)
        layer.Mesh = layer.Baker->Bake(carved_.Shapes);
    ++version_;
    bakedAt_ = Time::Now();
    baked_ = true;
}

void NavSurface::StartJob() {
    auto job = std::make_shared<Job>();
    job->Obstacles = TakeSnapshot();
    for (const Layer& layer : layers_) {
        job->Radii.push_back(layer.Radius);
        job->Bakers.push_back(layer.Baker);
    }
    // From here Refresh starts no second job until this one is taken. Bake may drop job_ at any
    // moment: the task's own pointer keeps the data alive, and its result is then never read.
    job_ = job;
    bakedAt_ = Time::Now();
    Tasks::Run([job] {
        std::vector<NavMesh> meshes;
        meshes.reserve(job->Bakers.size());
        for (const auto& baker : job->Bakers)
            meshes.push_back(baker->Bake(job->Obstacles.Shapes));
        // Baking happens before the lock is taken, so TakeJob waits at most for this short
        // hand-over, not for a bake.
        std::lock_guard lock(job->Lock);
        job->Meshes = std::move(meshes);
        job->Done = true;
    });
}

void NavSurface::TakeJob() {
    {
        std::lock_guard lock(job_->Lock);
        if (!job_->Done)
            return;
    }
    // Done was seen under the lock and the task writes nothing after it, so the meshes can be
    // moved without locking.
    std::shared_ptr<Job> job = std::move(job_);
    for (std::size_t i = 0; i < job->Radii.size(); ++i)
        for (Layer& layer : layers_)
            if (std::abs(layer.Radius - job->Radii[i]) < SameRadius && layer.Baker == job->Bakers[i])
                layer.Mesh = std::move(job->Meshes[i]);
    carved_ = std::move(job->Obstacles);
    ++version_;
}

bool NavSurface::ObstaclesChanged() const {
    // The list comes first: while it is unchanged, every obstacle in the snapshot is still alive.
    if (carved_.ListVersion != NavObstacle::EnabledVersion())
        return true;
    for (const Carved& c : carved_.Obstacles)
        if (c.Obstacle->Differs(c.Shape, c.Obstacle->WorldShape()))
            return true;
    return false;
}

void NavSurface::Refresh() {
    if (job_)
        TakeJob();
    if (!baked_ || layers_.empty() || job_)
        return;
    double now = Time::Now();
    // The interval counts from the start of the last bake: with 0.1 and a bake at 5.00, a call at
    // 5.05 returns and one at 5.12 goes on. A clock that has gone backwards does not hold rebuilds
    // up.
    if (now - bakedAt_ < RebuildInterval && now >= bakedAt_)
        return;
    if (!ObstaclesChanged())
        return;
    if (BakeInBackground)
        StartJob();
    else
        Bake();
}

const NavMesh& NavSurface::Mesh(float radius) {
    // LayerFor comes first because it makes the first bake, without which Refresh does nothing.
    // Refresh adds no layers; it may replace the mesh behind this reference in place.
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
    // Refused calls are not counted. With a limit of 16, the 17th caller in a frame gets false,
    // and the count restarts when the frame number changes.
    if (plansThisFrame_ >= MaxPlansPerFrame)
        return false;
    ++plansThisFrame_;
    return true;
}

} // namespace Engine
