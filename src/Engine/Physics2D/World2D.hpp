#pragma once
// World2D: one scene's Box2D world and the bookkeeping that joins it to the scene's components. Internal to the 2D
// physics: components register while enabled; the world builds bodies, shapes and joints lazily (Sync, before every
// step and query), writes dynamic poses back to nodes after a step, and turns the step's touching pairs into events.
// It owns the Box2D objects; components only point at them, and the world clears those pointers when it goes.

#include "Engine/Physics2D/Physics2D.hpp"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class World2D final : private b2ContactFilter, private b2ContactListener, private b2DestructionListener {
public:
    explicit World2D(int sceneId);
    ~World2D() override;
    World2D(const World2D&) = delete;
    World2D& operator=(const World2D&) = delete;

    // The world of the node's scene, made on first use; none while that scene is closing.
    static World2D* For(const Node& node);
    // The worlds of the open scene and of the kept one, those that exist.
    static std::vector<World2D*> Existing();
    // Steps every world and delivers its events (the frame loop and Physics2D::Simulate).
    static void StepAll(float seconds);
    // Settings that every world follows.
    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);
    static float BounceThreshold();
    static void SetBounceThreshold(float speed);
    static bool AutoSimulation();
    static void SetAutoSimulation(bool on);
    static void SetIgnored(Collider2D& a, Collider2D& b, bool ignore);
    static bool Ignored(const Collider2D& a, const Collider2D& b);
    static void Forget(const Collider2D& collider);

    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(TargetJoint2D& joint);
    void Remove(TargetJoint2D& joint);
    // Grows whenever a world goes; events of a world that went under a handler are not delivered.
    static std::uint64_t Teardowns();
    // Before the world goes with its scene: what moved to another scene goes to that scene's world, and the rest is let
    // go of (the components keep their settings, not their Box2D objects).
    void Rehome(bool everything);
    void Abandon();

    // Brings Box2D up to date with the scene: new bodies, moved nodes, changed shapes, joints and masses.
    void Sync();

    // Queries; each syncs first and appends what it finds.
    void Ray(Vec2 origin, Vec2 direction, float distance, const QueryFilter2D& filter, std::vector<Hit2D>& hits);
    void ShapeCast(const b2Shape& shape, const b2Transform& start, Vec2 direction, float distance,
                   const QueryFilter2D& filter, std::vector<Hit2D>& hits);
    void OverlapPoint(Vec2 point, const QueryFilter2D& filter, std::vector<Collider2D*>& found);
    void OverlapShape(const b2Shape& shape, const b2Transform& at, const QueryFilter2D& filter,
                      std::vector<Collider2D*>& found);
    bool Contains(Collider2D& collider, Vec2 point);
    bool BoundsOf(Collider2D& collider, Bounds2D& bounds);

private:
    struct Pair {
        std::uint64_t Low = 0, High = 0; // instance ids, older first
        bool Trigger = false;
        Collider2D* A = nullptr; // during the step only
        Collider2D* B = nullptr;
        Ref<Collider2D> RefA, RefB; // kept between steps
        Vec2 Point{0};
        Vec2 Normal{0};   // from A towards B
        Vec2 Relative{0}; // B's velocity relative to A's
    };
    enum class Phase { Begin, Stay, End };
    struct Event {
        Phase When;
        Pair What;
    };

    std::vector<Event> Step(float seconds);
    static void Deliver(std::vector<Event>& events);
    static void Send(Collider2D* self, Collider2D* other, const Event& event, bool selfIsB);
    static const std::vector<Collider2D::Listener>& ListenersOf(Collider2D& collider);

    void CreateBody(Rigidbody2D& body);
    void Teleport(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider, bool resolve);
    void Build(Collider2D& collider, b2Body& body, const Affine2& placement);
    void DestroyFixtures(Collider2D& collider);
    void KeepVelocity(Rigidbody2D* body);
    void Detach(Collider2D& collider);
    void ApplyMass(Rigidbody2D& body);
    void SyncJoint(TargetJoint2D& joint);
    Rigidbody2D* FindBody(const Collider2D& collider) const;
    void ApplyForces();
    void WriteBack();
    void Gather(std::vector<Pair>& pairs);
    void TriggerPass(std::vector<Pair>& pairs);
    void WakeTouching(b2Body& body);
    void WakeOverlapping(const Collider2D& collider);
    b2Body* BodyOf(const Collider2D& collider) const;
    bool Reach(Vec2 origin, float& reach) const;
    static Collider2D* ColliderOf(const b2Fixture* fixture);

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    int sceneId_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr; // the fixed end of target joints
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<TargetJoint2D*> joints_;
    bool resolve_ = false;                                    // bodies came or went: colliders look for theirs again
    std::vector<Pair> pairs_;                                 // touching after the last step, sorted by ids
    std::vector<std::pair<const b2Contact*, Vec2>> approach_; // first relative velocity of each contact in a step
    std::vector<b2Fixture*> scratch_;
};

namespace Detail {
inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// Collects fixtures from an area query.
struct Collect final : b2QueryCallback {
    std::vector<b2Fixture*>& Out;
    explicit Collect(std::vector<b2Fixture*>& out) : Out(out) { Out.clear(); }
    bool ReportFixture(b2Fixture* fixture) override {
        Out.push_back(fixture);
        return true;
    }
};

// Whether two shapes overlap or touch, without the skin (Box2D's b2TestOverlap counts a gap of twice the skin).
bool Overlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
             const b2Transform& xfB);
} // namespace Detail

} // namespace Engine
