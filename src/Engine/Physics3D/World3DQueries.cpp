// Rays, sphere casts and overlaps of one world. Distances come back as fractions of the segment searched.
#include "Engine/Physics3D/World3D.hpp"

#include "Engine/Scene/Node.hpp"

#include <algorithm>

namespace Engine {

using namespace Detail;

namespace {
// Each callback's needsCollision goes through this, so it decides before the exact shape test.
// Overriding that method replaces Bullet's own group and mask check, leaving the filter in charge.
// An object without a user pointer is turned down here.
bool Sees(const QueryFilter3D& filter, const btCollisionObject* object) {
    const Collider3D* collider = ColliderOf(object);
    return collider && collider->HasShape() && filter.Accepts(*collider);
}

// A local normal is only rotated, never moved, since it is a direction. A zero-length normal comes
// back as zero instead of being divided into NaNs.
Vec3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    const btVector3 n = inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    const Vec3 v = FromBt(n);
    const float length = glm::length(v);
    return length > 0 ? v / length : Vec3(0);
}

// Every collider along the ray, each at its nearest hit.
struct RayHits final : btCollisionWorld::RayResultCallback {
    const QueryFilter3D& Filter;
    Vec3 From, To;
    std::vector<Hit3D>& Hits;
    // Count of hits already in the caller's list. It is an index because push_back may move the
    // storage. With 3 hits on entry, the duplicate search starts at element 3 and leaves the
    // earlier ones alone.
    std::size_t First;
    RayHits(const QueryFilter3D& filter, Vec3 from, Vec3 to, std::vector<Hit3D>& hits)
        : Filter(filter), From(from), To(to), Hits(hits), First(hits.size()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Sees(Filter, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Collider3D* collider = ColliderOf(result.m_collisionObject);
        const float fraction = static_cast<float>(result.m_hitFraction);
        Hit3D hit{collider, From + (To - From) * fraction,
                  WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace), fraction};
        auto end = Hits.end();
        // One collider can report several hits, for example from different triangles of a mesh.
        // They arrive in no promised order, so a nearer one replaces the entry kept so far.
        auto same = std::find_if(Hits.begin() + static_cast<std::ptrdiff_t>(First), end,
                                 [&](const Hit3D& h) { return h.Collider == collider; });
        if (same == end)
            Hits.push_back(hit);
        else if (fraction < same->Distance)
            *same = hit;
        // Bullet's hasHit() looks at this member, so a custom callback has to set it.
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction; // stays 1: the search goes on to the end
    }
};

// The nearest collider a moving sphere touches, past those it starts in.
struct SweepHit final : btCollisionWorld::ConvexResultCallback {
    const QueryFilter3D& Filter;
    // Held by reference: the list must be complete before the sweep and outlive this callback.
    const std::vector<Collider3D*>& Skip;
    Hit3D Best;
    SweepHit(const QueryFilter3D& filter, const std::vector<Collider3D*>& skip) : Filter(filter), Skip(skip) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return Sees(Filter, object) && std::find(Skip.begin(), Skip.end(), ColliderOf(object)) == Skip.end();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const float fraction = static_cast<float>(result.m_hitFraction);
        // On equal fractions the first hit reported stays.
        if (Best && fraction >= Best.Distance)
            return m_closestHitFraction;
        Best.Collider = ColliderOf(result.m_hitCollisionObject);
        // Despite the member's name, Bullet gives this point in world space for convex sweeps, so
        // it needs no transform.
        Best.Point = FromBt(result.m_hitPointLocal);
        Best.Normal = WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        Best.Distance = fraction;
        // Narrows the search, unlike RayHits: after a hit at 0.4, Bullet can pass over anything at
        // 0.6.
        m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }
};

struct Overlaps final : btCollisionWorld::ContactResultCallback {
    const QueryFilter3D& Filter;
    const btCollisionObject* Probe;
    float Depth;
    std::vector<Collider3D*>& Found;
    Overlaps(const QueryFilter3D& filter, const btCollisionObject* probe, float depth, std::vector<Collider3D*>& found)
        : Filter(filter), Probe(probe), Depth(depth), Found(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Sees(Filter, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet's distance is negative when shapes penetrate. With Depth 0.0001, a point at
        // -0.00005 is dropped and one at -0.001 is kept; with Depth 0, exact contact at 0 counts.
        if (point.getDistance() > -Depth)
            return 0;
        // The probe may be on either side of the pair, so the other object is picked by
        // comparison.
        const btCollisionObject* other =
            a->getCollisionObject() == Probe ? b->getCollisionObject() : a->getCollisionObject();
        Collider3D* collider = ColliderOf(other);
        // A pair can yield several contact points. The search covers the whole list, including
        // colliders the caller had put there.
        if (collider && std::find(Found.begin(), Found.end(), collider) == Found.end())
            Found.push_back(collider);
        return 0;
    }
};
} // namespace

// Appends hits in the order Bullet finds them, not by distance. No query here calls Sync, so each
// sees the Bullet world as last synced.
void World3D::Ray(Vec3 from, Vec3 to, const QueryFilter3D& filter, std::vector<Hit3D>& hits) {
    RayHits callback(filter, from, to, hits);
    world_->rayTest(ToBt(from), ToBt(to), callback);
}

void World3D::SphereSweep(Vec3 from, Vec3 to, float radius, const QueryFilter3D& filter, std::vector<Hit3D>& hits) {
    std::vector<Collider3D*> inside;
    // Colliders the sphere starts in are left out of the entire sweep. The small depth keeps one
    // it merely touches at the start eligible for a hit.
    Overlap(from, radius, filter, inside, 1e-4f);
    btSphereShape sphere(radius);
    SweepHit callback(filter, inside);
    const btTransform start(btQuaternion::getIdentity(), ToBt(from));
    const btTransform end(btQuaternion::getIdentity(), ToBt(to));
    world_->convexSweepTest(&sphere, start, end, callback);
    if (callback.Best)
        hits.push_back(callback.Best);
}

void World3D::Overlap(Vec3 center, float radius, const QueryFilter3D& filter, std::vector<Collider3D*>& found,
                      float depth) {
    btSphereShape sphere(radius);
    // The probe is never added to the world. It only points at the sphere, which must therefore
    // outlive it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlaps callback(filter, &probe, depth, found);
    world_->contactTest(&probe, callback);
}

float World3D::Reach(Vec3 origin) const {
    float reach = 0;
    for (const auto& state : states_) {
        if (!state->Object)
            continue;
        btVector3 low, high;
        state->Object->getCollisionShape()->getAabb(state->Object->getWorldTransform(), low, high);
        // Taking the larger offset on each axis gives the box corner farthest from origin. From 0,
        // a box spanning (3,-1,0) to (6,1,0) gives (6,1,0), a length of about 6.08, so the result
        // is about 7.08.
        const Vec3 far = glm::max(glm::abs(FromBt(low) - origin), glm::abs(FromBt(high) - origin));
        reach = std::max(reach, glm::length(far));
    }
    // Zero means nothing was found to reach; otherwise the extra unit puts the end past the
    // farthest corner.
    return reach > 0 ? reach + 1 : 0;
}

} // namespace Engine
