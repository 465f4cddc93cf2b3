#pragma once
// World3D: one scene's Bullet world and the bookkeeping that joins it to the scene's colliders and bodies. Internal
// to the 3D physics: colliders register while enabled; the world builds their Bullet objects lazily (Sync, before
// every step and query), writes dynamic poses back to nodes after a step, and turns the step's touching pairs into
// events. It owns the Bullet objects; colliders only point at their state, which the world clears when it goes.

#include "Engine/Physics3D/Physics3D.hpp"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <memory>
#include <utility>
#include <vector>

namespace Engine {

struct Collider3DState {
    Collider3D* Owner = nullptr;
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btTriangleIndexVertexArray> Triangles;
    std::unique_ptr<btTriangleInfoMap> EdgeInfo;
    std::vector<int> TriangleIndices;
    std::unique_ptr<btRigidBody> Object;
    Rigidbody3D* Body = nullptr; // the moving body it was built for, or null when static
    bool Dirty = true;           // the shape or the kind of body changed: built again at the next sync
    std::uint32_t SyncedVersion = ~0u;
    Vec3 SyncedScale{0};
    Vec3 VelocityBefore{0}; // at the start of the current step
};

// Leaves out pairs that cannot or must not meet: two static colliders, and ignored pairs.
class Dispatcher3D final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Tells the manifolds of touching pairs from those Bullet adds for a step ahead of a fast body (predictive contacts).
// A predictive point holds the body's centre where its sweep would first touch the other, not a point on its surface.
class DynamicsWorld3D final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    bool Predictive(const btPersistentManifold* manifold) const {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            if (m_predictiveManifolds[i] == manifold)
                return true;
        return false;
    }
};

class World3D final {
public:
    explicit World3D(int sceneId);
    ~World3D();
    World3D(const World3D&) = delete;
    World3D& operator=(const World3D&) = delete;

    // The world of the node's scene, made on first use; none while that scene is closing.
    static World3D* For(const Node& node);
    // The worlds of the open scene and of the kept one, those that exist.
    static std::vector<World3D*> Existing();
    static void StepAll(float seconds);
    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);
    static bool AutoSimulation();
    static void SetAutoSimulation(bool on);
    static void SetIgnored(Collider3D& a, Collider3D& b, bool ignore);
    static bool Ignored(const Collider3D& a, const Collider3D& b);
    static void Forget(const Collider3D& collider);
    static Collider3DState* StateOf(const Collider3D& collider) { return collider.state_; }
    // The collider's shape or body changed: it is built again at the next sync.
    static void Rebuild(Collider3D& collider) {
        if (collider.state_)
            collider.state_->Dirty = true;
    }

    void Add(Collider3D& collider);
    void Remove(Collider3D& collider);
    // Lets go of every collider (before the world goes with its scene).
    void Abandon();

    // Brings Bullet up to date with the scene: new or changed shapes and bodies, moved nodes.
    void Sync();

    void Ray(Vec3 from, Vec3 to, const QueryFilter3D& filter, std::vector<Hit3D>& hits);
    void SphereSweep(Vec3 from, Vec3 to, float radius, const QueryFilter3D& filter, std::vector<Hit3D>& hits);
    // Colliders the sphere overlaps by more than `depth` (0: touching counts).
    void Overlap(Vec3 center, float radius, const QueryFilter3D& filter, std::vector<Collider3D*>& found,
                 float depth = 0);
    // The distance from `origin` beyond which this world holds nothing.
    float Reach(Vec3 origin) const;

private:
    struct Pair {
        std::uint64_t Low = 0, High = 0; // instance ids, older first
        bool Trigger = false;
        Ref<Collider3D> A, B;
        Vec3 Point{0};
        Vec3 Normal{0};   // from B towards A
        Vec3 Relative{0}; // B's velocity relative to A's, before the solve
        bool operator<(const Pair& o) const { return Low != o.Low ? Low < o.Low : High < o.High; }
    };
    enum class Phase { Begin, Stay, End };
    struct Event {
        Phase When;
        Pair What;
    };

    std::vector<Event> Step(float seconds);
    static void Deliver(const std::vector<Event>& events);
    static void Send(Collider3D* self, Collider3D* other, const Event& event, bool selfIsB);

    void Build(Collider3DState& state);
    void Teleport(Collider3DState& state);
    void ApplySettings(Collider3DState& state);
    void BeforeSolve(float seconds);
    void WriteBack();
    void Gather(std::vector<Pair>& pairs);
    void DropPair(Collider3DState& a, Collider3DState& b);

    int sceneId_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<Dispatcher3D> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld3D> world_;
    std::vector<std::unique_ptr<Collider3DState>> states_;
    std::vector<Pair> pairs_; // touching after the last step, sorted by ids
};

namespace Detail {
inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Collider3D* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider3D*>(object->getUserPointer()) : nullptr;
}
} // namespace Detail

} // namespace Engine
