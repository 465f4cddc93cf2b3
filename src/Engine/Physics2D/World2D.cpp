#include "Engine/Physics2D/World2D.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <typeinfo>

namespace Engine {

namespace {
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;

struct Registry {
    std::map<int, std::unique_ptr<World2D>> Worlds;
    std::vector<int> Closing; // scenes being unloaded: no world is made for them again
    bool Installed = false;
    Vec2 Gravity = Physics2D::DefaultGravity;
    float BounceThreshold = Physics2D::DefaultBounceThreshold;
    bool Auto = true;
    bool Stepping = false;
    std::uint64_t Teardowns = 0;
    std::set<std::pair<std::uint64_t, std::uint64_t>> Ignored;
};
Registry& State() {
    static Registry registry;
    return registry;
}

std::pair<std::uint64_t, std::uint64_t> Key(const Collider2D& a, const Collider2D& b) {
    const auto x = a.InstanceId(), y = b.InstanceId();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
float CrossZ(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

b2BodyType ToB2(BodyType2D type) {
    switch (type) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

// The radius a shape really has: a circle's own; polygons and edges carry a thin skin that is not theirs.
float TrueRadius(const b2Shape& shape) {
    return shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f;
}

// Whether two shapes overlap or touch, without the skin (Box2D's b2TestOverlap counts a gap of twice the skin).
bool Overlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
             const b2Transform& xfB) {
    b2DistanceInput input;
    input.proxyA.Set(&a, childA);
    input.proxyB.Set(&b, childB);
    input.transformA = xfA;
    input.transformB = xfB;
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < TrueRadius(a) + TrueRadius(b) + 10.0f * b2_epsilon;
}

// Box2D's shape cast stops where the shapes' cores come within a target distance that counts the skin; this moves
// the travel to where the true outlines touch, along the direction of travel.
float TrueTravel(const b2Shape& moving, const b2Shape& target, float travel, Vec2 direction, Vec2 normal) {
    const float radius = std::max(moving.m_radius, b2_polygonRadius) + std::max(target.m_radius, b2_polygonRadius);
    const float stop = std::max(b2_polygonRadius, radius - b2_polygonRadius);
    const float gap = stop - TrueRadius(moving) - TrueRadius(target);
    const float facing = -glm::dot(direction, normal);
    const float shift = facing > 0.05f ? gap / facing : gap;
    return std::max(0.0f, travel + std::clamp(shift, -4 * b2_polygonRadius, 4 * b2_polygonRadius));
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

void Close(int sceneId) {
    auto& state = State();
    state.Closing.push_back(sceneId);
    auto it = state.Worlds.find(sceneId);
    if (it == state.Worlds.end())
        return;
    ++state.Teardowns; // events still being delivered from this world are dropped
    auto world = std::move(it->second);
    state.Worlds.erase(it);
    world->Rehome(true); // what was kept across the load goes on in the kept scene's world
    world->Abandon();    // the scene's components still exist here; at process exit they may not, so not in ~World2D
    world.reset();
}

void Install() {
    auto& state = State();
    if (state.Installed)
        return;
    state.Installed = true;
    Runtime::AddHook(FramePhase::Physics, [] {
        if (State().Auto)
            World2D::StepAll(Time::Delta());
    });
    SceneManager::OnUnloading([](Scene& scene) { Close(scene.Id()); });
    SceneManager::OnLoaded([](Scene&) { State().Closing.clear(); });
}
} // namespace

// --- Registry -----------------------------------------------------------------------------------------------------

World2D::World2D(int sceneId) : sceneId_(sceneId), world_(std::make_unique<b2World>(ToB2(State().Gravity))) {
    world_->SetContactFilter(this);
    world_->SetContactListener(this);
    world_->SetDestructionListener(this);
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
}

World2D::~World2D() = default;

World2D* World2D::For(const Node& node) {
    Install();
    auto& state = State();
    const int id = node.GetScene().Id();
    if (std::find(state.Closing.begin(), state.Closing.end(), id) != state.Closing.end())
        return nullptr;
    auto& slot = state.Worlds[id];
    if (!slot)
        slot = std::make_unique<World2D>(id);
    return slot.get();
}

std::vector<World2D*> World2D::Existing() {
    auto& state = State();
    std::vector<World2D*> worlds;
    for (int id : {SceneManager::Current().Id(), SceneManager::Persistent().Id()}) {
        auto it = state.Worlds.find(id);
        if (it != state.Worlds.end() && std::find(worlds.begin(), worlds.end(), it->second.get()) == worlds.end())
            worlds.push_back(it->second.get());
    }
    return worlds;
}

void World2D::StepAll(float seconds) {
    auto& state = State();
    if (state.Stepping) {
        Log::Error("The 2D physics cannot be stepped from inside its own step or events.");
        return;
    }
    if (!(seconds > 0))
        return;
    struct Guard {
        Guard() { State().Stepping = true; }
        ~Guard() { State().Stepping = false; }
    } guard;
    const int ids[] = {SceneManager::Current().Id(), SceneManager::Persistent().Id()};
    for (int id : ids) {
        auto it = state.Worlds.find(id);
        if (it == state.Worlds.end())
            continue;
        auto events = it->second->Step(seconds);
        Deliver(events);
    }
}

Vec2 World2D::Gravity() {
    return State().Gravity;
}
void World2D::SetGravity(Vec2 gravity) {
    State().Gravity = gravity;
    for (auto& [id, world] : State().Worlds) {
        world->world_->SetGravity(ToB2(gravity));
        for (Rigidbody2D* body : world->bodies_)
            if (body->body_)
                body->body_->SetAwake(true);
    }
}
float World2D::BounceThreshold() {
    return State().BounceThreshold;
}
void World2D::SetBounceThreshold(float speed) {
    speed = std::max(0.0f, speed);
    State().BounceThreshold = speed;
    for (auto& [id, world] : State().Worlds) {
        for (Collider2D* collider : world->colliders_)
            for (b2Fixture* fixture : collider->fixtures_)
                fixture->SetRestitutionThreshold(speed);
        for (b2Contact* contact = world->world_->GetContactList(); contact; contact = contact->GetNext())
            contact->ResetRestitutionThreshold();
    }
}
bool World2D::AutoSimulation() {
    return State().Auto;
}
void World2D::SetAutoSimulation(bool on) {
    State().Auto = on;
}

void World2D::SetIgnored(Collider2D& a, Collider2D& b, bool ignore) {
    if (&a == &b)
        return;
    auto& ignored = State().Ignored;
    const auto key = Key(a, b);
    const bool changed = ignore ? ignored.insert(key).second : ignored.erase(key) > 0;
    if (!changed)
        return;
    // Box2D filters a pair when it starts to overlap; existing contacts are filtered again at the next step.
    for (Collider2D* collider : {&a, &b})
        for (b2Fixture* fixture : collider->fixtures_)
            fixture->Refilter();
}

bool World2D::Ignored(const Collider2D& a, const Collider2D& b) {
    const auto& ignored = State().Ignored;
    return !ignored.empty() && ignored.count(Key(a, b)) > 0;
}

void World2D::Forget(const Collider2D& collider) {
    auto& ignored = State().Ignored;
    const auto id = collider.InstanceId();
    for (auto it = ignored.begin(); it != ignored.end();)
        it = it->first == id || it->second == id ? ignored.erase(it) : std::next(it);
}

// Called before the world goes: the components stay, without their Box2D objects.
void World2D::Abandon() {
    for (Rigidbody2D* body : bodies_) {
        body->world_ = nullptr;
        body->body_ = nullptr;
        body->colliders_.clear();
    }
    for (Collider2D* collider : colliders_) {
        collider->world_ = nullptr;
        collider->body_ = nullptr;
        collider->ownBody_ = nullptr;
        collider->fixtures_.clear();
    }
    for (TargetJoint2D* joint : joints_) {
        joint->world_ = nullptr;
        joint->joint_ = nullptr;
    }
    bodies_.clear();
    colliders_.clear();
    joints_.clear();
    pairs_.clear();
}

// --- Membership ---------------------------------------------------------------------------------------------------

namespace {
template <class T>
void Unlist(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}
} // namespace

void World2D::Add(Rigidbody2D& body) {
    bodies_.push_back(&body);
    body.world_ = this;
    body.massDirty_ = true;
    resolve_ = true;
}

void World2D::Remove(Rigidbody2D& body) {
    for (Collider2D* collider : body.colliders_) {
        DestroyFixtures(*collider);
        collider->body_ = nullptr;
        collider->shapeDirty_ = true;
    }
    body.colliders_.clear();
    if (body.body_) {
        body.velocity_ = FromB2(body.body_->GetLinearVelocity());
        body.angularVelocity_ = body.body_->GetAngularVelocity();
        WakeTouching(*body.body_);
        world_->DestroyBody(body.body_); // its joints say goodbye
        body.body_ = nullptr;
    }
    Unlist(bodies_, &body);
    body.world_ = nullptr;
    resolve_ = true;
}

void World2D::Add(Collider2D& collider) {
    colliders_.push_back(&collider);
    collider.world_ = this;
    collider.body_ = nullptr;
    collider.shapeDirty_ = true;
}

void World2D::Remove(Collider2D& collider) {
    Detach(collider);
    Unlist(colliders_, &collider);
    collider.world_ = nullptr;
}

void World2D::Add(TargetJoint2D& joint) {
    joints_.push_back(&joint);
    joint.world_ = this;
    joint.dirty_ = true;
}

void World2D::Remove(TargetJoint2D& joint) {
    if (joint.joint_) {
        world_->DestroyJoint(joint.joint_);
        joint.joint_ = nullptr;
    }
    Unlist(joints_, &joint);
    joint.world_ = nullptr;
}

// --- Sync ---------------------------------------------------------------------------------------------------------

// A node moved into another scene (kept across loads) takes its components to that scene's world. `everything`
// checks all of them; otherwise colliders are checked only when their node moved, as a change of parent does.
void World2D::Rehome(bool everything) {
    auto elsewhere = [this](const Component& component) { return component.GetNode().GetScene().Id() != sceneId_; };
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<TargetJoint2D*> joints;
    for (Rigidbody2D* body : bodies_)
        if (elsewhere(*body))
            bodies.push_back(body);
    for (Collider2D* collider : colliders_)
        if ((everything || collider->syncedVersion_ != collider->GetNode().TransformVersion()) && elsewhere(*collider))
            colliders.push_back(collider);
    for (TargetJoint2D* joint : joints_)
        if (elsewhere(*joint))
            joints.push_back(joint);
    for (auto* joint : joints)
        Remove(*joint);
    for (auto* collider : colliders)
        Remove(*collider);
    for (auto* body : bodies)
        Remove(*body);
    for (auto* body : bodies)
        if (World2D* other = For(body->GetNode()))
            other->Add(*body);
    for (auto* collider : colliders)
        if (World2D* other = For(collider->GetNode()))
            other->Add(*collider);
    for (auto* joint : joints)
        if (World2D* other = For(joint->GetNode()))
            other->Add(*joint);
}

void World2D::Sync() {
    Rehome(false);

    for (Rigidbody2D* body : bodies_) {
        if (!body->body_) {
            CreateBody(*body);
            resolve_ = true;
        } else if (body->GetNode().TransformVersion() != body->syncedVersion_) {
            Teleport(*body);
        }
    }
    const bool resolve = resolve_;
    resolve_ = false;
    for (Collider2D* collider : colliders_)
        SyncCollider(*collider, resolve);
    for (Rigidbody2D* body : bodies_)
        if (body->massDirty_)
            ApplyMass(*body);
    for (TargetJoint2D* joint : joints_)
        SyncJoint(*joint);
}

void World2D::CreateBody(Rigidbody2D& body) {
    Node& node = body.GetNode();
    const Vec3 position = node.WorldPosition();
    b2BodyDef def;
    def.type = ToB2(body.type_);
    def.position = {position.x, position.y};
    def.angle = node.WorldRotationZ() * DegToRad;
    def.linearVelocity = ToB2(body.velocity_);
    def.angularVelocity = body.angularVelocity_;
    def.linearDamping = body.drag_;
    def.angularDamping = body.angularDrag_;
    def.gravityScale = body.gravityScale_;
    def.fixedRotation = body.fixedRotation_;
    def.bullet = body.bullet_;
    def.enabled = body.simulated_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body.body_ = world_->CreateBody(&def);
    body.lastPosition_ = {position.x, position.y};
    body.lastAngle_ = def.angle;
    body.syncedVersion_ = node.TransformVersion();
    body.massDirty_ = true;
}

void World2D::Teleport(Rigidbody2D& body) {
    Node& node = body.GetNode();
    const Vec3 position = node.WorldPosition();
    const float angle = node.WorldRotationZ() * DegToRad;
    b2Body& b = *body.body_;
    if (b.GetPosition().x != position.x || b.GetPosition().y != position.y || b.GetAngle() != angle) {
        const bool fixed = b.GetType() == b2_staticBody;
        if (fixed)
            WakeTouching(b);
        b.SetTransform({position.x, position.y}, angle);
        if (fixed) {
            for (Collider2D* collider : body.colliders_)
                WakeOverlapping(*collider);
        } else {
            b.SetAwake(true);
        }
    }
    body.lastPosition_ = {position.x, position.y};
    body.lastAngle_ = angle;
    body.syncedVersion_ = node.TransformVersion();
}

Rigidbody2D* World2D::FindBody(const Collider2D& collider) const {
    for (const Node* node = &collider.GetNode(); node; node = node->Parent()) {
        for (int i = 0; i < node->ComponentCount(); ++i) {
            auto* body = dynamic_cast<Rigidbody2D*>(&node->ComponentAt(i));
            if (body && body->world_ == this && body->body_ && !body->IsDestroying())
                return body;
        }
    }
    return nullptr;
}

b2Body* World2D::BodyOf(const Collider2D& collider) const {
    return collider.body_ ? collider.body_->body_ : collider.ownBody_;
}

void World2D::SyncCollider(Collider2D& collider, bool resolve) {
    Node& node = collider.GetNode();
    const std::uint32_t version = node.TransformVersion();
    const bool moved = version != collider.syncedVersion_;
    if (!moved && !collider.shapeDirty_ && !resolve && (collider.body_ || collider.ownBody_))
        return;

    Rigidbody2D* body = FindBody(collider);
    if (body != collider.body_ || (!body && !collider.ownBody_)) {
        Detach(collider);
        collider.body_ = body;
        if (body) {
            body->colliders_.push_back(&collider);
        } else {
            b2BodyDef def;
            def.position = ToB2(Vec2(node.WorldPosition()));
            def.angle = node.WorldRotationZ() * DegToRad;
            collider.ownBody_ = world_->CreateBody(&def);
        }
        collider.shapeDirty_ = true;
    }

    const Affine2 world = PlanarPart(node.WorldMatrix());
    b2Body& b = *BodyOf(collider);
    if (!body && moved) {
        // A static collider of its own follows its node by moving its body; the shape stays unless scale changed.
        const Vec2 position = world.Translation;
        const float angle = node.WorldRotationZ() * DegToRad;
        if (b.GetPosition().x != position.x || b.GetPosition().y != position.y || b.GetAngle() != angle) {
            WakeTouching(b);
            b.SetTransform(ToB2(position), angle);
            WakeOverlapping(collider);
        }
    }
    const Affine2 placement = Affine2::Frame(FromB2(b.GetPosition()), b.GetAngle()).Inverse() * world;
    if (collider.shapeDirty_ || !placement.NearlyEquals(collider.placement_))
        Build(collider, b, placement);
    collider.syncedVersion_ = version;
    collider.shapeDirty_ = false;
}

void World2D::KeepVelocity(Rigidbody2D* body) {
    if (body && body->body_ && !body->velocityKept_) {
        body->keptVelocity_ = FromB2(body->body_->GetLinearVelocity());
        body->velocityKept_ = true;
    }
}

void World2D::Build(Collider2D& collider, b2Body& body, const Affine2& placement) {
    KeepVelocity(collider.body_);
    DestroyFixtures(collider);
    LocalShape2D local;
    collider.Describe(local);
    const PlacedShape2D placed = PlaceShape(local, placement);

    b2FixtureDef def;
    def.friction = std::max(0.0f, collider.material_.Friction);
    def.restitution = std::max(0.0f, collider.material_.Bounce);
    def.restitutionThreshold = State().BounceThreshold;
    def.isSensor = collider.trigger_;
    def.density = collider.trigger_ ? 0.0f : 1.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    for (const Circle2D& circle : placed.Circles) {
        b2CircleShape shape;
        shape.m_p = ToB2(circle.Center);
        shape.m_radius = circle.Radius;
        def.shape = &shape;
        collider.fixtures_.push_back(body.CreateFixture(&def));
    }
    for (const auto& polygon : placed.Polygons) {
        b2Vec2 corners[b2_maxPolygonVertices];
        const int count = static_cast<int>(std::min<std::size_t>(polygon.size(), b2_maxPolygonVertices));
        for (int i = 0; i < count; ++i)
            corners[i] = ToB2(polygon[static_cast<std::size_t>(i)]);
        b2PolygonShape shape;
        shape.Set(corners, count);
        def.shape = &shape;
        collider.fixtures_.push_back(body.CreateFixture(&def));
    }
    for (const Segment2D& segment : placed.Segments) {
        b2EdgeShape shape;
        shape.SetTwoSided(ToB2(segment.A), ToB2(segment.B));
        def.shape = &shape;
        collider.fixtures_.push_back(body.CreateFixture(&def));
    }
    collider.placement_ = placement;
    if (collider.body_)
        collider.body_->massDirty_ = true;
    // New shapes on a sleeping body, or a static shape under sleeping ones, would not be noticed otherwise.
    if (body.GetType() == b2_staticBody)
        WakeOverlapping(collider);
    else
        body.SetAwake(true);
}

void World2D::DestroyFixtures(Collider2D& collider) {
    if (collider.fixtures_.empty())
        return;
    b2Body* body = BodyOf(collider);
    auto fixtures = std::move(collider.fixtures_);
    collider.fixtures_.clear();
    if (!body)
        return;
    KeepVelocity(collider.body_);
    WakeTouching(*body);
    for (b2Fixture* fixture : fixtures)
        body->DestroyFixture(fixture);
    if (collider.body_)
        collider.body_->massDirty_ = true;
}

// Takes the collider off its body (or its own static body), leaving it without shape.
void World2D::Detach(Collider2D& collider) {
    DestroyFixtures(collider);
    if (collider.body_) {
        Unlist(collider.body_->colliders_, &collider);
        collider.body_->massDirty_ = true;
        collider.body_ = nullptr;
    }
    if (collider.ownBody_) {
        world_->DestroyBody(collider.ownBody_);
        collider.ownBody_ = nullptr;
    }
    collider.shapeDirty_ = true;
}

// The body's mass is its own setting, spread over its solid shapes' areas.
void World2D::ApplyMass(Rigidbody2D& body) {
    body.massDirty_ = false;
    b2Body* b = body.body_;
    if (!b || b->GetType() != b2_dynamicBody) {
        body.velocityKept_ = false;
        return;
    }
    float area = 0, inertia = 0;
    b2Vec2 center(0, 0);
    for (b2Fixture* fixture = b->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->GetDensity() <= 0)
            continue;
        b2MassData data;
        fixture->GetMassData(&data);
        area += data.mass;
        center += data.mass * data.center;
        inertia += data.I;
    }
    b2MassData mass;
    mass.mass = body.mass_;
    if (area > 0) {
        center *= 1.0f / area;
        const float aboutCenter = inertia - area * b2Dot(center, center);
        mass.center = center;
        mass.I = aboutCenter * (body.mass_ / area) + body.mass_ * b2Dot(center, center);
    } else {
        mass.center.SetZero();
        mass.I = 0;
    }
    const b2Vec2 velocity = body.velocityKept_ ? ToB2(body.keptVelocity_) : b->GetLinearVelocity();
    body.velocityKept_ = false;
    b->SetMassData(&mass);
    b->SetLinearVelocity(velocity);
}

void World2D::SyncJoint(TargetJoint2D& joint) {
    auto* body = joint.GetNode().Get<Rigidbody2D>();
    b2Body* b = body && body->world_ == this ? body->body_ : nullptr;
    const bool usable = b && b->GetType() == b2_dynamicBody;
    if (joint.joint_ && (!usable || joint.joint_->GetBodyB() != b || joint.dirty_)) {
        world_->DestroyJoint(joint.joint_);
        joint.joint_ = nullptr;
    }
    if (!usable)
        return;
    auto* mouse = static_cast<b2MouseJoint*>(joint.joint_);
    if (!mouse) {
        b2MouseJointDef def;
        def.bodyA = ground_;
        def.bodyB = b;
        def.target = ToB2(Vec2(joint.GetNode().TransformPoint(Vec3(joint.anchor_, 0)))); // fixes the anchor
        def.maxForce = joint.maxForce_;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&joint);
        mouse = static_cast<b2MouseJoint*>(world_->CreateJoint(&def));
        joint.joint_ = mouse;
        joint.dirty_ = false;
    }
    // The spring follows the body's mass, which may have changed.
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, std::max(0.0f, joint.frequency_), std::max(0.0f, joint.dampingRatio_),
                      ground_, b);
    mouse->SetStiffness(stiffness);
    mouse->SetDamping(damping);
    mouse->SetMaxForce(std::max(0.0f, joint.maxForce_));
    if (joint.targetSet_)
        mouse->SetTarget(ToB2(joint.target_));
}

// --- Stepping -----------------------------------------------------------------------------------------------------

std::vector<World2D::Event> World2D::Step(float seconds) {
    Sync();
    ApplyForces();
    approach_.clear();
    world_->Step(seconds, VelocityIterations, PositionIterations);
    WriteBack();

    std::vector<Pair> now;
    Gather(now);

    // Compare with the last step's pairs, both sorted by ids.
    std::vector<Event> ends, begins, stays;
    std::vector<Pair> next;
    next.reserve(now.size());
    auto less = [](const Pair& a, const Pair& b) {
        return std::tie(a.Low, a.High, a.Trigger) < std::tie(b.Low, b.High, b.Trigger);
    };
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < now.size()) {
        if (j == now.size() || (i < pairs_.size() && less(pairs_[i], now[j]))) {
            ends.push_back({Phase::End, std::move(pairs_[i++])});
        } else if (i == pairs_.size() || less(now[j], pairs_[i])) {
            Pair pair = std::move(now[j++]);
            pair.RefA = pair.A;
            pair.RefB = pair.B;
            begins.push_back({Phase::Begin, pair});
            next.push_back(std::move(pair));
        } else {
            Pair pair = std::move(pairs_[i++]);
            const Pair& fresh = now[j++];
            pair.Point = fresh.Point;
            pair.Normal = fresh.Normal;
            pair.Relative = fresh.Relative;
            stays.push_back({Phase::Stay, pair});
            next.push_back(std::move(pair));
        }
    }
    pairs_ = std::move(next);

    std::vector<Event> events = std::move(ends);
    events.insert(events.end(), std::make_move_iterator(begins.begin()), std::make_move_iterator(begins.end()));
    events.insert(events.end(), std::make_move_iterator(stays.begin()), std::make_move_iterator(stays.end()));
    return events;
}

void World2D::ApplyForces() {
    for (Rigidbody2D* body : bodies_) {
        b2Body* b = body->body_;
        if (b && b->GetType() == b2_dynamicBody && b->IsEnabled()) {
            const Vec2 center = FromB2(b->GetWorldCenter());
            const Vec2 force = body->centerForce_ + body->pointForce_;
            const float torque = body->torque_ + body->pointMoment_ - CrossZ(center, body->pointForce_);
            const Vec2 impulse = body->centerImpulse_ + body->pointImpulse_;
            const float spin = body->angularImpulse_ + body->pointImpulseMoment_ - CrossZ(center, body->pointImpulse_);
            if (impulse != Vec2(0))
                b->ApplyLinearImpulseToCenter(ToB2(impulse), true);
            if (spin != 0)
                b->ApplyAngularImpulse(spin, true);
            if (force != Vec2(0))
                b->ApplyForceToCenter(ToB2(force), true);
            if (torque != 0)
                b->ApplyTorque(torque, true);
        }
        body->centerForce_ = body->pointForce_ = body->centerImpulse_ = body->pointImpulse_ = Vec2(0);
        body->torque_ = body->pointMoment_ = body->angularImpulse_ = body->pointImpulseMoment_ = 0;
    }
}

void World2D::WriteBack() {
    for (Rigidbody2D* body : bodies_) {
        b2Body* b = body->body_;
        if (!b || b->GetType() == b2_staticBody || !b->IsEnabled())
            continue;
        const Vec2 position = FromB2(b->GetPosition());
        const float angle = b->GetAngle();
        if (position == body->lastPosition_ && angle == body->lastAngle_)
            continue;
        Node& node = body->GetNode();
        node.SetWorldPosition(Vec3(position, node.WorldPosition().z));
        if (angle != body->lastAngle_) {
            // Turn the node by the body's turn; under a mirrored parent a local turn shows the other way round.
            const Node* parent = node.Parent();
            const float sign = parent && PlanarPart(parent->WorldMatrix()).Determinant() < 0 ? -1.0f : 1.0f;
            Vec3 euler = node.LocalEuler();
            euler.z += sign * (angle - body->lastAngle_) * RadToDeg;
            node.SetLocalEuler(euler);
        }
        body->lastPosition_ = position;
        body->lastAngle_ = angle;
        body->syncedVersion_ = node.TransformVersion();
        for (Collider2D* collider : body->colliders_)
            collider->syncedVersion_ = collider->GetNode().TransformVersion();
    }
}

Collider2D* World2D::ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

void World2D::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const b2Vec2 point = manifold.points[0];
    const b2Vec2 a = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(point);
    const b2Vec2 b = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(point);
    approach_.emplace_back(contact, FromB2(b - a));
}

void World2D::Gather(std::vector<Pair>& pairs) {
    std::stable_sort(approach_.begin(), approach_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled())
            continue;
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b || a == b)
            continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        Pair pair;
        pair.A = a;
        pair.B = b;
        pair.Point = FromB2(manifold.points[0]);
        pair.Normal = FromB2(manifold.normal);
        auto found = std::lower_bound(approach_.begin(), approach_.end(), contact,
                                      [](const auto& entry, const b2Contact* key) { return entry.first < key; });
        if (found != approach_.end() && found->first == contact) {
            pair.Relative = found->second;
        } else { // asleep: not solved this step
            const b2Vec2 p = manifold.points[0];
            pair.Relative = FromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(p) -
                                   contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(p));
        }
        pairs.push_back(std::move(pair));
    }
    TriggerPass(pairs);

    for (Pair& pair : pairs) {
        if (pair.A->InstanceId() > pair.B->InstanceId()) {
            std::swap(pair.A, pair.B);
            pair.Normal = -pair.Normal;
            pair.Relative = -pair.Relative;
        }
        pair.Low = pair.A->InstanceId();
        pair.High = pair.B->InstanceId();
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
        return std::tie(a.Low, a.High, a.Trigger) < std::tie(b.Low, b.High, b.Trigger);
    });
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [](const Pair& a, const Pair& b) {
                                return a.Low == b.Low && a.High == b.High && a.Trigger == b.Trigger;
                            }),
                pairs.end());
}

// Box2D reports a trigger only against a dynamic body that it moved itself. Triggers here are found by overlap after
// every step instead, whatever the bodies are and however they moved.
void World2D::TriggerPass(std::vector<Pair>& pairs) {
    std::vector<Collider2D*> found;
    for (Collider2D* trigger : colliders_) {
        if (!trigger->trigger_ || trigger->fixtures_.empty())
            continue;
        b2Body* own = BodyOf(*trigger);
        if (!own || !own->IsEnabled())
            continue;
        found.clear();
        for (b2Fixture* fixture : trigger->fixtures_) {
            const b2Shape* shape = fixture->GetShape();
            for (int child = 0; child < shape->GetChildCount(); ++child) {
                Collect collect(scratch_);
                world_->QueryAABB(&collect, fixture->GetAABB(child));
                for (b2Fixture* candidate : scratch_) {
                    Collider2D* other = ColliderOf(candidate);
                    if (!other || other == trigger || candidate->GetBody() == own)
                        continue;
                    // Two triggers: the older one's pass finds the pair.
                    if (other->trigger_ && other->InstanceId() < trigger->InstanceId())
                        continue;
                    if (std::find(found.begin(), found.end(), other) != found.end() || Ignored(*trigger, *other))
                        continue;
                    const b2Shape* otherShape = candidate->GetShape();
                    const b2Transform& xfA = own->GetTransform();
                    const b2Transform& xfB = candidate->GetBody()->GetTransform();
                    for (int otherChild = 0; otherChild < otherShape->GetChildCount(); ++otherChild) {
                        if (!Overlap(*shape, child, xfA, *otherShape, otherChild, xfB))
                            continue;
                        b2AABB boxA, boxB;
                        shape->ComputeAABB(&boxA, xfA, child);
                        otherShape->ComputeAABB(&boxB, xfB, otherChild);
                        const b2Vec2 lower = b2Max(boxA.lowerBound, boxB.lowerBound);
                        const b2Vec2 upper = b2Min(boxA.upperBound, boxB.upperBound);
                        const b2Vec2 point = 0.5f * (lower + upper);
                        Pair pair;
                        pair.Trigger = true;
                        pair.A = trigger;
                        pair.B = other;
                        pair.Point = FromB2(point);
                        pair.Relative = FromB2(candidate->GetBody()->GetLinearVelocityFromWorldPoint(point) -
                                               own->GetLinearVelocityFromWorldPoint(point));
                        pairs.push_back(std::move(pair));
                        found.push_back(other);
                        break;
                    }
                }
            }
        }
    }
}

void World2D::WakeTouching(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
}

void World2D::WakeOverlapping(const Collider2D& collider) {
    for (b2Fixture* fixture : collider.fixtures_) {
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            Collect collect(scratch_);
            world_->QueryAABB(&collect, fixture->GetAABB(child));
            for (b2Fixture* other : scratch_)
                if (other->GetBody()->GetType() != b2_staticBody)
                    other->GetBody()->SetAwake(true);
        }
    }
}

bool World2D::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (a->IsSensor() || b->IsSensor())
        return false; // triggers: see TriggerPass
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    return !(ca && cb && Ignored(*ca, *cb));
}

void World2D::SayGoodbye(b2Joint* joint) {
    if (auto* owner = reinterpret_cast<TargetJoint2D*>(joint->GetUserData().pointer))
        owner->joint_ = nullptr;
}

void World2D::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* owner = ColliderOf(fixture))
        std::erase(owner->fixtures_, fixture);
}

// --- Events -------------------------------------------------------------------------------------------------------

const std::vector<Collider2D::Listener>& World2D::ListenersOf(Collider2D& collider) {
    // While the collider is in a world its body is current; after it left, the body it last had still hears its end.
    const Node* bodyNode =
        collider.world_ ? (collider.body_ ? &collider.body_->GetNode() : nullptr) : collider.listenerBodyNode_.Get();
    const auto generation = ContactListener2D::Generation();
    if (collider.listenerGeneration_ == generation && collider.listenerBodyNode_.Get() == bodyNode)
        return collider.listeners_;
    collider.listeners_.clear();
    collider.listenerGeneration_ = generation;
    collider.listenerBodyNode_ = const_cast<Node*>(bodyNode);
    const Node* own = &collider.GetNode();
    for (const Node* node : {own, bodyNode != own ? bodyNode : nullptr}) {
        if (!node)
            continue;
        for (int i = 0; i < node->ComponentCount(); ++i) {
            Component& component = node->ComponentAt(i);
            if (auto* listener = dynamic_cast<ContactListener2D*>(&component))
                collider.listeners_.push_back({listener, Ref<Component>(&component)});
        }
    }
    return collider.listeners_;
}

void World2D::Send(Collider2D* self, Collider2D* other, const Event& event, bool selfIsB) {
    if (!self)
        return;
    Contact2D contact;
    contact.Collider = self;
    contact.Other = other;
    contact.OtherBody = other ? other->body_ : nullptr;
    contact.Point = event.What.Point;
    contact.Normal = selfIsB ? event.What.Normal : -event.What.Normal;
    contact.RelativeVelocity = selfIsB ? -event.What.Relative : event.What.Relative;
    // Handlers may add or remove listeners; this collider's list is only looked up again at its next event.
    for (const auto& entry : ListenersOf(*self)) {
        Component* owner = entry.Owner.Get();
        if (!owner || owner->IsDestroying() || !owner->IsActiveAndEnabled())
            continue;
        ContactListener2D& listener = *entry.Listener;
        try {
            const bool trigger = event.What.Trigger;
            switch (event.When) {
            case Phase::Begin: trigger ? listener.OnTriggerBegin(contact) : listener.OnContactBegin(contact); break;
            case Phase::Stay: trigger ? listener.OnTriggerStay(contact) : listener.OnContactStay(contact); break;
            case Phase::End: trigger ? listener.OnTriggerEnd(contact) : listener.OnContactEnd(contact); break;
            }
        } catch (const std::exception& e) {
            Log::Error("A contact event of {} on '{}' failed: {}", typeid(*owner).name(), owner->GetNode().Name(),
                       e.what());
        } catch (...) {
            Log::Error("A contact event of {} on '{}' failed.", typeid(*owner).name(), owner->GetNode().Name());
        }
    }
}

void World2D::Deliver(std::vector<Event>& events) {
    const auto teardowns = State().Teardowns;
    for (const Event& event : events) {
        if (State().Teardowns != teardowns)
            return; // the scene closed under a handler: the rest is teardown
        Collider2D* a = event.What.RefA.Get();
        Collider2D* b = event.What.RefB.Get();
        Send(a, b, event, false);
        if (State().Teardowns != teardowns)
            return;
        Send(b, a, event, true);
    }
}

// --- Queries ------------------------------------------------------------------------------------------------------

namespace {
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
        return 1; // all hits: the caller sorts and filters
    }
};
} // namespace

bool World2D::Reach(Vec2 origin, float& reach) const {
    bool any = false;
    b2AABB all;
    for (const Collider2D* collider : colliders_) {
        for (const b2Fixture* fixture : collider->fixtures_) {
            for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                const b2AABB& box = fixture->GetAABB(child);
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

void World2D::Ray(Vec2 origin, Vec2 direction, float distance, const QueryFilter2D& filter, std::vector<Hit2D>& hits) {
    Sync();
    const float length = glm::length(direction);
    const Vec2 unit = length > 0 ? direction / length : Vec2(0);
    if (length <= 0 || !(distance > 0))
        distance = 0;

    // A collider that holds the start is hit there; Box2D's own rays pass out of it unseen.
    {
        b2AABB box{ToB2(origin), ToB2(origin)};
        Collect collect(scratch_);
        world_->QueryAABB(&collect, box);
        for (b2Fixture* fixture : scratch_) {
            Collider2D* collider = ColliderOf(fixture);
            if (collider && Usable(*collider, filter) && fixture->TestPoint(ToB2(origin)))
                hits.push_back({collider, origin, -unit, 0});
        }
    }
    if (distance <= 0)
        return;
    if (std::isinf(distance) && !Reach(origin, distance))
        return;
    RayCollect collect;
    world_->RayCast(&collect, ToB2(origin), ToB2(origin + unit * distance));
    for (auto& [fixture, output] : collect.Hits) {
        Collider2D* collider = ColliderOf(fixture);
        if (!collider || !Usable(*collider, filter))
            continue;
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
                break;
            }
        }
    }
}

bool World2D::Contains(Collider2D& collider, Vec2 point) {
    Sync();
    const b2Body* body = BodyOf(collider);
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
