/*
 * Answers rays, sphere sweeps and overlaps across the existing worlds, and hands settings,
 * stepping and ignored pairs on to World3D and Runtime. A cast first goes through Prepare, which
 * normalises its direction, syncs the worlds and cuts the distance to a finite reach. The worlds
 * then append their hits to one list, whose distances are scaled to world units and sorted.
 * PhysicsSettings3D uses the same public setters to apply a scene's values and to put the earlier
 * ones back.
 */
#include "Engine/Physics3D/Physics3D.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Physics3D/World3D.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Node.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A query's direction as a unit vector and its length as a finite reach; false when there is nothing to search.
bool Prepare(Vec3 origin, Vec3& direction, float& distance) {
    // `!(length > 0)` also turns away NaN, which `length <= 0` would let through. An infinite
    // distance is accepted here, since the reach below cuts it.
    const float length = glm::length(direction);
    if (!Finite(origin) || !(length > 0) || !std::isfinite(length) || std::isnan(distance) || distance < 0)
        return false;
    direction /= length;
    float reach = 0;
    for (World3D* world : World3D::Existing()) {
        // Synced before the reach is read, so both the reach and the cast that follows see nodes
        // moved since the last step.
        world->Sync();
        reach = std::max(reach, world->Reach(origin));
    }
    // An unlimited ray with a reach of 50 becomes 50 long, which keeps origin + direction *
    // distance finite. Without a world the reach stays 0 and the query ends here.
    distance = std::min(distance, reach);
    return distance > 0;
}

void Nearest(std::vector<Hit3D>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const Hit3D& a, const Hit3D& b) { return a.Distance < b.Distance; });
}
} // namespace

bool QueryFilter3D::Accepts(const Collider3D& collider) const {
    if (collider.IsTrigger() && !IncludeTriggers)
        return false;
    // The layer wraps at 32 to keep the shift defined: layer 33 tests bit 1.
    return (LayerMask >> (collider.GetNode().Layer() & 31)) & 1u;
}

Rigidbody3D* Hit3D::Body() const {
    return Collider ? Collider->AttachedBody() : nullptr;
}

Vec3 Physics3D::Gravity() {
    return World3D::Gravity();
}
void Physics3D::SetGravity(Vec3 gravity) {
    if (!Finite(gravity)) {
        Log::Warning("3D physics: a gravity that is not finite is ignored.");
        return;
    }
    World3D::SetGravity(gravity);
}
float Physics3D::Step() {
    return Runtime::PhysicsStep();
}
void Physics3D::SetStep(float seconds) {
    Runtime::SetPhysicsStep(seconds);
}
bool Physics3D::AutoSimulation() {
    return World3D::AutoSimulation();
}
void Physics3D::SetAutoSimulation(bool on) {
    World3D::SetAutoSimulation(on);
}
void Physics3D::Simulate(float seconds) {
    World3D::StepAll(seconds);
}

void Physics3D::IgnoreCollision(Collider3D& a, Collider3D& b, bool ignore) {
    World3D::SetIgnored(a, b, ignore);
}
bool Physics3D::IsIgnoring(const Collider3D& a, const Collider3D& b) {
    return World3D::Ignored(a, b);
}

Hit3D Physics3D::Raycast(Vec3 origin, Vec3 direction, float distance, QueryFilter3D filter) {
    // The limit of 1 is applied after sorting, so the hit kept is the nearest, not the first
    // found.
    auto hits = RaycastAll(origin, direction, distance, filter, 1);
    return hits.empty() ? Hit3D{} : hits.front();
}

std::vector<Hit3D> Physics3D::RaycastAll(Vec3 origin, Vec3 direction, float distance, QueryFilter3D filter,
                                         int maxHits) {
    std::vector<Hit3D> hits;
    RaycastAll(origin, direction, distance, filter, hits, maxHits);
    return hits;
}

int Physics3D::RaycastAll(Vec3 origin, Vec3 direction, float distance, QueryFilter3D filter, std::vector<Hit3D>& into,
                          int maxHits) {
    into.clear();
    if (maxHits <= 0 || !Prepare(origin, direction, distance))
        return 0;
    for (World3D* world : World3D::Existing())
        world->Ray(origin, origin + direction * distance, filter, into);
    // The worlds give the distance as a fraction of the segment: 0.25 on a ray of 40 becomes 10.
    for (Hit3D& hit : into)
        hit.Distance *= distance;
    Nearest(into);
    if (into.size() > static_cast<std::size_t>(maxHits))
        into.resize(static_cast<std::size_t>(maxHits));
    return static_cast<int>(into.size());
}

Hit3D Physics3D::SphereCast(Vec3 origin, float radius, Vec3 direction, float distance, QueryFilter3D filter) {
    // The radius is tested first, so a bad one returns before any world is synced.
    if (!(radius > 0) || !std::isfinite(radius) || !Prepare(origin, direction, distance))
        return {};
    std::vector<Hit3D> hits;
    for (World3D* world : World3D::Existing())
        world->SphereSweep(origin, origin + direction * distance, radius, filter, hits);
    for (Hit3D& hit : hits)
        hit.Distance *= distance;
    Nearest(hits);
    return hits.empty() ? Hit3D{} : hits.front();
}

std::vector<Collider3D*> Physics3D::OverlapSphere(Vec3 center, float radius, QueryFilter3D filter) {
    std::vector<Collider3D*> found;
    if (!(radius > 0) || !std::isfinite(radius) || !Finite(center))
        return found;
    for (World3D* world : World3D::Existing()) {
        world->Sync();
        world->Overlap(center, radius, filter, found);
    }
    // The worlds append in their own order; sorting by id makes the result independent of it.
    std::sort(found.begin(), found.end(),
              [](const Collider3D* a, const Collider3D* b) { return a->InstanceId() < b->InstanceId(); });
    return found;
}

// --- Settings for a scene -------------------------------------------------------------------------------------------

void PhysicsSettings3D::OnEnable() {
    // Read before Apply overwrites them, or the restore would bring back this component's own
    // values.
    savedGravity_ = Physics3D::Gravity();
    savedStep_ = Physics3D::Step();
    applied_ = true;
    Apply();
}

void PhysicsSettings3D::Apply() {
    // Called before the component is enabled, this does nothing: there are no saved values to
    // return to yet, and OnEnable calls it again.
    if (!applied_)
        return;
    if (Gravity)
        Physics3D::SetGravity(*Gravity);
    if (Step)
        Physics3D::SetStep(*Step);
}

void PhysicsSettings3D::OnDisable() {
    if (!applied_)
        return;
    applied_ = false;
    // Both values are put back, also one that this component left unset.
    Physics3D::SetGravity(savedGravity_);
    Physics3D::SetStep(savedStep_);
}

} // namespace Engine
