// The world's queries: rays, shape casts and overlaps, on the world as it is after a sync.
#include "Engine/Physics2D/World2D.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

using namespace Detail;

namespace {
// The radius a shape really has: a circle's own; polygons and edges carry a thin skin that is not theirs.
float TrueRadius(const b2Shape& shape) {
    return shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f;
}

// Box2D's shape cast stops where the shapes' cores come within a target distance that counts the skin; this moves
// the travel to where the true outlines touch, along the direction of travel.
float TrueTravel(const b2Shape& moving, const b2Shape& target, float travel, Vec2 direction, Vec2 normal) {
    // With s for b2_polygonRadius: two polygons stop s apart, so the gap is s and the travel
    // grows. A circle of radius 0.5 stops with its centre 0.5 from a polygon, so the gap is 0. Two
    // circles of 0.5 stop at a centre distance of 1 - s, already s too deep, so the gap is -s and
    // the travel shrinks.
    const float radius = std::max(moving.m_radius, b2_polygonRadius) + std::max(target.m_radius, b2_polygonRadius);
    const float stop = std::max(b2_polygonRadius, radius - b2_polygonRadius);
    const float gap = stop - TrueRadius(moving) - TrueRadius(target);
    const float facing = -glm::dot(direction, normal);
    // Closing a gap at a slant takes more travel: at a facing of 0.5, twice the gap. Near a graze
    // the division would blow up, so at 0.05 or less the gap is used undivided, and the clamp
    // below limits the shift to four skins either way.
    const float shift = facing > 0.05f ? gap / facing : gap;
    return std::max(0.0f, travel + std::clamp(shift, -4 * b2_polygonRadius, 4 * b2_polygonRadius));
}

bool Usable(const Collider2D& collider, const QueryFilter2D& filter) {
    return !collider.IsDestroying() && filter.Accepts(collider);
}

struct RayCollect final : b2RayCastCallback {
    std::vector<std::pair<b2Fixture*, b2RayCastOutput>> Hits;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        b2RayCastOutput output;
        output.normal = normal;
        output.fraction = fraction;
        Hits.emplace_back(fixture, output);
        // Returning the fraction instead would clip the ray at each hit and lose what lies behind
        // it.
        return 1; // all hits: the caller sorts and filters
    }
};
} // namespace

namespace Detail {
bool Overlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
             const b2Transform& xfB) {
    b2DistanceInput input;
    input.proxyA.Set(&a, childA);
    input.proxyB.Set(&b, childB);
    input.transformA = xfA;
    input.transformB = xfB;
    // The distance is measured between the cores (a circle's centre, a polygon's outline), because
    // with radii on Box2D would count the skin as part of the shape.
    input.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the count to seed its search, so it must be zero on a first call.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    // The small tolerance makes exact contact count: two circles of radius 0.5 with centres 1.0
    // apart give 1.0 < 1.0 + 10 epsilon, which is true.
    return output.distance < TrueRadius(a) + TrueRadius(b) + 10.0f * b2_epsilon;
}
} // namespace Detail

// Turns an endless query into a finite one: the result is the distance from the origin to the
// farthest corner of the box around all fixtures, plus 1. From (0, 0) with a box from (2, -1) to
// (4, 3), the farthest offsets are (4, 3), so the reach is 5 + 1 = 6. Without fixtures it returns
// false and leaves the reach as it was.
bool World2D::Reach(Vec2 origin, float& reach) const {
    bool any = false;
    b2AABB all;
    for (const Collider2D* collider : colliders_) {
        for (const b2Fixture* fixture : collider->fixtures_) {
            for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                const b2AABB& box = fixture->GetAABB(child);
                // The joined box has no value until the first fixture fills it, so that one is
                // copied rather than merged.
                all = any ? b2AABB{b2Min(all.lowerBound, box.lowerBound), b2Max(all.upperBound, box.upperBound)} : box;
                any = true;
            }
        }
    }
    if (!any)
        return false;
    const Vec2 lower = FromB2(all.lowerBound), upper = FromB2(all.upperBound);
    const Vec2 far = glm::max(glm::abs(lower - origin), glm::abs(upper - origin));
    reach = glm::length(far) + 1;
    return true;
}

// Appends unsorted hits, and a collider can appear more than once, for example when it has several
// fixtures along the ray.
void World2D::Ray(Vec2 origin, Vec2 direction, float distance, const QueryFilter2D& filter, std::vector<Hit2D>& hits) {
    Sync();
    const float length = glm::length(direction);
    const Vec2 unit = length > 0 ? direction / length : Vec2(0);
    // Written as a negated comparison so that a NaN distance also becomes 0. A query without
    // direction or length still tests the starting point.
    if (length <= 0 || !(distance > 0))
        distance = 0;

    // A collider that holds the start is hit there; Box2D's own rays pass out of it unseen.
    {
        // The empty box at the origin merely picks candidates by their bounding boxes; TestPoint
        // then decides on the real shape.
        b2AABB box{ToB2(origin), ToB2(origin)};
        Collect collect(scratch_);
        world_->QueryAABB(&collect, box);
        for (b2Fixture* fixture : scratch_) {
            Collider2D* collider = ColliderOf(fixture);
            if (collider && Usable(*collider, filter) && fixture->TestPoint(ToB2(origin)))
                hits.push_back({collider, origin, -unit, 0});
        }
    }
    // Box2D asserts that a ray has some length, so a query at a point must end here.
    if (distance <= 0)
        return;
    // An infinite end point would turn into NaN on an axis where the direction is 0, so the
    // distance is first cut to what the fixtures can reach. Finite distances are kept.
    if (std::isinf(distance) && !Reach(origin, distance))
        return;
    RayCollect collect;
    world_->RayCast(&collect, ToB2(origin), ToB2(origin + unit * distance));
    for (auto& [fixture, output] : collect.Hits) {
        Collider2D* collider = ColliderOf(fixture);
        if (!collider || !Usable(*collider, filter))
            continue;
        // The fraction is relative to the whole ray: 0.25 of a distance of 8 is a hit 2 units
        // along.
        const float along = output.fraction * distance;
        hits.push_back({collider, origin + unit * along, FromB2(output.normal), along});
    }
}

void World2D::ShapeCast(const b2Shape& shape, const b2Transform& start, Vec2 direction, float distance,
                        const QueryFilter2D& filter, std::vector<Hit2D>& hits) {
    Sync();
    const float length = glm::length(direction);
    const Vec2 unit = length > 0 ? direction / length : Vec2(0);
    const Vec2 origin = FromB2(start.p);
    if (length <= 0 || !(distance > 0))
        distance = 0;
    if (std::isinf(distance) && !Reach(origin, distance))
        return;

    // The cast moves without turning, so the box around the first and last placement holds every
    // place in between.
    b2AABB swept;
    shape.ComputeAABB(&swept, start, 0);
    b2Transform end = start;
    end.p += ToB2(unit * distance);
    b2AABB last;
    shape.ComputeAABB(&last, end, 0);
    swept.Combine(last);

    Collect collect(scratch_);
    world_->QueryAABB(&collect, swept);
    b2DistanceProxy cast;
    cast.Set(&shape, 0);
    for (b2Fixture* fixture : scratch_) {
        Collider2D* collider = ColliderOf(fixture);
        if (!collider || !Usable(*collider, filter))
            continue;
        const b2Shape* target = fixture->GetShape();
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        for (int child = 0; child < target->GetChildCount(); ++child) {
            // Tested before the cast, since b2ShapeCast reports no hit for shapes that overlap at
            // the start. Such a hit has travel 0, the start position as its point and a normal
            // against the direction.
            if (Overlap(shape, 0, start, *target, child, xf)) {
                hits.push_back({collider, origin, -unit, 0});
                continue;
            }
            if (distance <= 0)
                continue;
            b2ShapeCastInput input;
            input.proxyA.Set(target, child);
            input.proxyB = cast;
            input.transformA = xf;
            input.transformB = start;
            input.translationB = ToB2(unit * distance);
            b2ShapeCastOutput output;
            if (!b2ShapeCast(&output, &input))
                continue;
            const Vec2 normal = FromB2(output.normal);
            const float travel = TrueTravel(shape, *target, output.lambda * distance, unit, normal);
            // The point lies on the target's outline, outside its skin: bring it onto the outline.
            const float skin = std::max(target->m_radius, b2_polygonRadius) - TrueRadius(*target);
            // The correction can push the touch past the end of the cast; such a touch is not
            // reached within the distance and is dropped.
            if (travel <= distance)
                hits.push_back({collider, FromB2(output.point) - normal * skin, normal, travel});
        }
    }
}

void World2D::OverlapPoint(Vec2 point, const QueryFilter2D& filter, std::vector<Collider2D*>& found) {
    Sync();
    b2AABB box{ToB2(point), ToB2(point)};
    Collect collect(scratch_);
    world_->QueryAABB(&collect, box);
    // Nothing is merged here: a collider with two fixtures over the point is appended twice.
    for (b2Fixture* fixture : scratch_) {
        Collider2D* collider = ColliderOf(fixture);
        if (collider && Usable(*collider, filter) && fixture->TestPoint(ToB2(point)))
            found.push_back(collider);
    }
}

void World2D::OverlapShape(const b2Shape& shape, const b2Transform& at, const QueryFilter2D& filter,
                           std::vector<Collider2D*>& found) {
    Sync();
    b2AABB box;
    shape.ComputeAABB(&box, at, 0);
    Collect collect(scratch_);
    world_->QueryAABB(&collect, box);
    for (b2Fixture* fixture : scratch_) {
        Collider2D* collider = ColliderOf(fixture);
        if (!collider || !Usable(*collider, filter))
            continue;
        const b2Shape* target = fixture->GetShape();
        for (int child = 0; child < target->GetChildCount(); ++child) {
            if (Overlap(shape, 0, at, *target, child, fixture->GetBody()->GetTransform())) {
                found.push_back(collider);
                // One overlapping child is enough for this fixture; the next fixture of the same
                // collider may still append it again.
                break;
            }
        }
    }
}

bool World2D::Contains(Collider2D& collider, Vec2 point) {
    Sync();
    const b2Body* body = BodyOf(collider);
    // Unlike the queries above, this asks one collider directly, without the broad phase or a
    // filter, so a disabled body has to be ruled out by hand.
    if (!body || !body->IsEnabled())
        return false;
    for (b2Fixture* fixture : collider.fixtures_)
        if (fixture->TestPoint(ToB2(point)))
            return true;
    return false;
}

bool World2D::BoundsOf(Collider2D& collider, Bounds2D& bounds) {
    Sync();
    const b2Body* body = BodyOf(collider);
    bool any = false;
    if (!body)
        return false;
    for (b2Fixture* fixture : collider.fixtures_) {
        const b2Shape* shape = fixture->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            // Computed from the shape and the body's transform, not taken from the broad phase, so
            // a disabled body still has bounds. When there is no body or no fixture, the method
            // returns false and the output is not written.
            b2AABB box;
            shape->ComputeAABB(&box, body->GetTransform(), child);
            if (shape->GetType() != b2Shape::e_circle) { // polygons and edges carry a thin skin
                const b2Vec2 skin(shape->m_radius, shape->m_radius);
                box.lowerBound += skin;
                box.upperBound -= skin;
            }
            const Vec2 lower = FromB2(box.lowerBound), upper = FromB2(box.upperBound);
            bounds = any ? Bounds2D{glm::min(bounds.Min, lower), glm::max(bounds.Max, upper)} : Bounds2D{lower, upper};
            any = true;
        }
    }
    return any;
}

} // namespace Engine
