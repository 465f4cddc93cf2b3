/*
 * Answers ray, cast and overlap queries over every existing World2D, and passes settings and
 * stepping on to World2D and Runtime. A query checks its numbers, lets each world add to one
 * shared list, then sorts that list and leaves each collider in it once: casts by distance,
 * overlaps by age. The single-result forms run the full query and take its first entry. The file
 * also keeps the counter that tells colliders when listeners have come or gone.
 */
#include "Engine/Physics2D/Physics2D.hpp"

#include "Engine/Physics2D/World2D.hpp"
#include "Engine/Runtime/Runtime.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Collider2D starts its stored generation at all ones, so the two differ from the outset.
std::uint64_t listenerGeneration = 0;

// Nearest first (the older collider first at equal distance), one hit per collider.
std::vector<Hit2D> Nearest(std::vector<Hit2D> hits) {
    // Sorting first means the hit kept for a collider is its nearest: A at 5, B at 3 and A at 2
    // become A at 2, B at 3. The id breaks ties, so the result does not hang on the order of the
    // worlds. Each hit must have a collider, as the comparison dereferences it.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit2D& a, const Hit2D& b) {
        if (a.Distance != b.Distance)
            return a.Distance < b.Distance;
        return a.Collider->InstanceId() < b.Collider->InstanceId();
    });
    std::vector<Hit2D> unique;
    for (const Hit2D& hit : hits) {
        bool seen = false;
        for (const Hit2D& kept : unique)
            if (kept.Collider == hit.Collider) {
                seen = true;
                break;
            }
        if (!seen)
            unique.push_back(hit);
    }
    return unique;
}

std::vector<Collider2D*> Oldest(std::vector<Collider2D*> found) {
    // Ordering by id puts repeats of a collider side by side, which std::unique needs to remove
    // them.
    std::sort(found.begin(), found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->InstanceId() < b->InstanceId(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

template <class T>
T* First(const std::vector<T*>& all) {
    return all.empty() ? nullptr : all.front();
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

b2PolygonShape BoxShape(Vec2 size) {
    // A box too thin for the solver is given the thinnest it takes.
    const float minimum = 2 * WeldDistance;
    b2PolygonShape box;
    // SetAsBox takes half extents. A width of 0 is raised to 0.006 and passed as 0.003; a negative
    // size counts by its magnitude. Callers have already ruled out sizes that are not finite.
    box.SetAsBox(std::max(std::fabs(size.x), minimum) * 0.5f, std::max(std::fabs(size.y), minimum) * 0.5f);
    return box;
}
} // namespace

ContactListener2D::ContactListener2D() {
    ++listenerGeneration;
}
// A copy is a new listener, so it must count as well; a defaulted copy constructor would leave the
// counter alone. Assignment makes no listener and can stay defaulted.
ContactListener2D::ContactListener2D(const ContactListener2D&) {
    ++listenerGeneration;
}
ContactListener2D::~ContactListener2D() {
    ++listenerGeneration;
}
std::uint64_t ContactListener2D::Generation() {
    return listenerGeneration;
}

bool QueryFilter2D::Accepts(const Collider2D& collider) const {
    if (collider.IsTrigger() && !IncludeTriggers)
        return false;
    const int layer = collider.GetNode().Layer();
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined. Layer
    // 3 tests bit value 8; a layer outside 0 to 31 is refused whatever the mask.
    return layer >= 0 && layer < 32 && (LayerMask & (1u << layer)) != 0;
}

Rigidbody2D* Hit2D::Body() const {
    // Asked of the collider on each call, so the answer is its body now, which may differ from the
    // one at the time of the hit.
    return Collider ? Collider->AttachedBody() : nullptr;
}

Vec2 Physics2D::Gravity() {
    return World2D::Gravity();
}
void Physics2D::SetGravity(Vec2 gravity) {
    // A value that is not finite is ignored and the earlier gravity stays.
    if (Finite(gravity))
        World2D::SetGravity(gravity);
}
float Physics2D::BounceThreshold() {
    return World2D::BounceThreshold();
}
void Physics2D::SetBounceThreshold(float speed) {
    if (std::isfinite(speed))
        World2D::SetBounceThreshold(speed);
}
float Physics2D::Step() {
    return Runtime::PhysicsStep();
}
void Physics2D::SetStep(float seconds) {
    Runtime::SetPhysicsStep(seconds);
}
bool Physics2D::AutoSimulation() {
    return World2D::AutoSimulation();
}
void Physics2D::SetAutoSimulation(bool on) {
    World2D::SetAutoSimulation(on);
}
void Physics2D::Simulate(float seconds) {
    // The AutoSimulation setting is not consulted here.
    World2D::StepAll(seconds);
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    World2D::SetIgnored(a, b, ignore);
}
bool Physics2D::IsIgnoring(const Collider2D& a, const Collider2D& b) {
    return World2D::Ignored(a, b);
}

std::vector<Hit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, QueryFilter2D filter) {
    std::vector<Hit2D> hits;
    // Only NaN is refused as a distance; infinity passes, for a ray without an end. The direction
    // goes on as given, without being normalised here.
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance))
        return hits;
    for (World2D* world : World2D::Existing())
        world->Ray(origin, direction, distance, filter, hits);
    return Nearest(std::move(hits));
}

Hit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter2D filter) {
    auto hits = RaycastAll(origin, direction, distance, filter);
    // No hit gives a default Hit2D, whose Body() can still be called.
    return hits.empty() ? Hit2D{} : hits.front();
}

std::vector<Hit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                            QueryFilter2D filter) {
    // Written as a negated >= so that NaN takes this branch too. A radius of 0.00005 is below
    // MinRadius and becomes a plain ray, while an infinite one goes on to the finite check below.
    if (!(std::fabs(radius) >= MinRadius))
        return RaycastAll(origin, direction, distance, filter);
    std::vector<Hit2D> hits;
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || !std::isfinite(radius))
        return hits;
    b2CircleShape circle;
    circle.m_radius = std::fabs(radius);
    b2Transform start({origin.x, origin.y}, b2Rot(0));
    for (World2D* world : World2D::Existing())
        world->ShapeCast(circle, start, direction, distance, filter, hits);
    return Nearest(std::move(hits));
}

Hit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, QueryFilter2D filter) {
    auto hits = CircleCastAll(origin, radius, direction, distance, filter);
    return hits.empty() ? Hit2D{} : hits.front();
}

std::vector<Hit2D> Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float degrees, Vec2 direction, float distance,
                                         QueryFilter2D filter) {
    std::vector<Hit2D> hits;
    if (!Finite(origin) || !Finite(direction) || !Finite(size) || std::isnan(distance) || !std::isfinite(degrees))
        return hits;
    const b2PolygonShape box = BoxShape(size);
    // b2Rot takes radians. The origin is the middle of the box, since SetAsBox centres it there.
    b2Transform start({origin.x, origin.y}, b2Rot(degrees * DegToRad));
    for (World2D* world : World2D::Existing())
        world->ShapeCast(box, start, direction, distance, filter, hits);
    return Nearest(std::move(hits));
}

Hit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float degrees, Vec2 direction, float distance, QueryFilter2D filter) {
    auto hits = BoxCastAll(origin, size, degrees, direction, distance, filter);
    return hits.empty() ? Hit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, QueryFilter2D filter) {
    std::vector<Collider2D*> found;
    // Bad input gives an empty list, the same answer as finding nothing.
    if (!Finite(point))
        return found;
    for (World2D* world : World2D::Existing())
        world->OverlapPoint(point, filter, found);
    return Oldest(std::move(found));
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, QueryFilter2D filter) {
    // The list is ordered by id, so of several colliders at the point the oldest is returned, or
    // null when there are none.
    return First(OverlapPointAll(point, filter));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, QueryFilter2D filter) {
    // A circle this small is tested as a point, by the same rule as in CircleCastAll.
    if (!(std::fabs(radius) >= MinRadius))
        return OverlapPointAll(center, filter);
    std::vector<Collider2D*> found;
    if (!Finite(center) || !std::isfinite(radius))
        return found;
    b2CircleShape circle;
    circle.m_radius = std::fabs(radius);
    const b2Transform at({center.x, center.y}, b2Rot(0));
    for (World2D* world : World2D::Existing())
        world->OverlapShape(circle, at, filter, found);
    return Oldest(std::move(found));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float degrees, QueryFilter2D filter) {
    std::vector<Collider2D*> found;
    if (!Finite(center) || !Finite(size) || !std::isfinite(degrees))
        return found;
    // Built once and lent to each world in turn; a box of no width still overlaps as a thin one.
    const b2PolygonShape box = BoxShape(size);
    const b2Transform at({center.x, center.y}, b2Rot(degrees * DegToRad));
    for (World2D* world : World2D::Existing())
        world->OverlapShape(box, at, filter, found);
    return Oldest(std::move(found));
}

} // namespace Engine
