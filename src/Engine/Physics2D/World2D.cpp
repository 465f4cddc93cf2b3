// The worlds of the open scenes, their settings, and keeping each in step with its scene's components.
#include "Engine/Physics2D/World2D.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Scene/SceneWorlds.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace Engine {

using namespace Detail;

namespace {
// Settings and ignored pairs live here and not in a world, so they outlast scenes and also hold
// for worlds made later.
struct Registry {
    SceneWorlds<World2D> Worlds;
    bool Installed = false;
    Vec2 Gravity = Physics2D::DefaultGravity;
    float BounceThreshold = Physics2D::DefaultBounceThreshold;
    bool Auto = true;
    std::uint64_t Teardowns = 0;
    // Ids and not pointers, so a pair still holds while either collider is disabled or changes
    // worlds, until SetIgnored or Forget removes it.
    std::set<std::pair<std::uint64_t, std::uint64_t>> Ignored;
};
Registry& State() {
    static Registry registry;
    return registry;
}

// The lower id goes first, so a pair has one key whichever way round it is named: 7 and 3 give (3,
// 7), as do 3 and 7.
std::pair<std::uint64_t, std::uint64_t> Key(const Collider2D& a, const Collider2D& b) {
    const auto x = a.InstanceId(), y = b.InstanceId();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

b2BodyType ToB2(BodyType2D type) {
    switch (type) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

void Close(int sceneId) {
    auto& state = State();
    auto world = state.Worlds.Close(sceneId);
    // A scene without a 2D world ends here. Below, Rehome must come before Abandon, which empties
    // the lists Rehome works from, and Abandon before reset, which frees the Box2D objects the
    // components still point to.
    if (!world)
        return;
    ++state.Teardowns;   // events still being delivered from this world are dropped
    world->Rehome(true); // what was kept across the load goes on in the kept scene's world
    world->Abandon();    // the scene's components still exist here; at process exit they may not, so not in ~World2D
    world.reset();
}

void Install() {
    auto& state = State();
    // World2D::For calls this every time; the flag keeps the hooks from being added twice, which
    // would step the worlds twice.
    if (state.Installed)
        return;
    state.Installed = true;
    Runtime::AddHook(FramePhase::Physics, [] {
        if (State().Auto)
            World2D::StepAll(Time::Delta());
    });
    SceneManager::OnUnloading([](Scene& scene) { Close(scene.Id()); });
    SceneManager::OnLoaded([](Scene&) { State().Worlds.Loaded(); });
}
} // namespace
// --- Registry -----------------------------------------------------------------------------------------------------

World2D::World2D(int sceneId) : sceneId_(sceneId), world_(std::make_unique<b2World>(ToB2(State().Gravity))) {
    world_->SetContactFilter(this);
    world_->SetContactListener(this);
    world_->SetDestructionListener(this);
    // A default definition gives a static body at the origin, and without fixtures it touches
    // nothing. SyncJoint uses it as the fixed end of the mouse joints.
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
}

World2D::~World2D() = default;

World2D* World2D::For(const Node& node) {
    Install();
    return State().Worlds.For(node.GetScene().Id(), [](int id) { return std::make_unique<World2D>(id); });
}

std::vector<World2D*> World2D::Existing() {
    return State().Worlds.Existing();
}

void World2D::StepAll(float seconds) {
    State().Worlds.StepEach("2D", seconds, [seconds](World2D& world) {
        // Events are collected during the step and delivered after it. Inside Box2D's own
        // callbacks the world is locked, and a handler could not create or destroy bodies.
        auto events = world.Step(seconds);
        Deliver(events);
    });
}

Vec2 World2D::Gravity() {
    return State().Gravity;
}
void World2D::SetGravity(Vec2 gravity) {
    State().Gravity = gravity;
    for (auto& [id, world] : State().Worlds.All()) {
        world->world_->SetGravity(ToB2(gravity));
        // Box2D applies no gravity to sleeping bodies, so one at rest would ignore the change
        // until something woke it.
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
    for (auto& [id, world] : State().Worlds.All()) {
        // A contact keeps its own threshold, mixed from its two fixtures. The fixtures are
        // therefore set first, and the live contacts then take the new value from them.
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
std::uint64_t World2D::Teardowns() {
    return State().Teardowns;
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
    // The set is sorted by the lower id and this collider's may be the higher one of a pair, so
    // the whole set is walked.
    for (auto it = ignored.begin(); it != ignored.end();)
        it = it->first == id || it->second == id ? ignored.erase(it) : std::next(it);
}

// Called before the world goes: the components stay, without their Box2D objects.
void World2D::Abandon() {
    // Only the pointers are dropped: the b2World frees its bodies, fixtures and joints itself when
    // it goes. With world_ null, a later OnDisable of a body or joint does nothing.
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
// Fills the gap with the last item, so order is not kept: [a, b, c, d] without b becomes [a, d,
// c]. Callers must not be walking the same list. An item that is not listed changes nothing.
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
    // The new body may now be nearer to some colliders than the one they hang on, so the next Sync
    // looks up the owner of every collider again.
    resolve_ = true;
}

void World2D::Remove(Rigidbody2D& body) {
    // Detach would take each collider out of the very list walked here, so the needed steps are
    // done directly. Fixtures go while collider.body_ is still set, because BodyOf finds the
    // b2Body through it.
    for (Collider2D* collider : body.colliders_) {
        DestroyFixtures(*collider);
        collider->body_ = nullptr;
        collider->shapeDirty_ = true;
    }
    body.colliders_.clear();
    if (body.body_) {
        // CreateBody starts from these, so a body that is enabled again or moved to another world
        // keeps its speed.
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
    // Movers are collected first, because Remove changes the lists being walked.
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

// Each stage relies on the one before. FindBody accepts only bodies that already have a b2Body,
// ApplyMass adds up the fixtures SyncCollider has built, and SyncJoint works out its spring from
// the mass that results.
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
    // Read after the loop above, which raises it for bodies just created, so their colliders
    // attach in this same pass.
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
        // Waking a static body has no effect in Box2D, so its neighbours are woken instead: those
        // touching it before the move, which may lose their support, and those it overlaps
        // afterwards.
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

// Walks from the collider's own node up to the root and takes the nearest usable body. Disabled
// bodies, those of another world and those being destroyed are passed over, so a collider under a
// disabled body joins the next one further up. Null means it needs a static body of its own.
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
    // The second test catches a collider that has no owner yet: both pointers are null then and
    // compare equal.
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
    // The shape's place in the body's own space. With the body at (5, 0) unturned and the node at
    // (7, 1), the offset is (2, 1); when both move together it stays (2, 1) and the fixtures are
    // kept. The body's frame has no scale, so a change of the node's scale shows up here and leads
    // to a rebuild. The tolerance keeps rounding from rebuilding a moving body's shapes.
    const Affine2 placement = Affine2::Frame(FromB2(b.GetPosition()), b.GetAngle()).Inverse() * world;
    if (collider.shapeDirty_ || !placement.NearlyEquals(collider.placement_))
        Build(collider, b, placement);
    collider.syncedVersion_ = version;
    collider.shapeDirty_ = false;
}

// Adding or removing a fixture can move the centre of mass, and Box2D then changes the velocity of
// a turning body. The value from before the first such change is held until ApplyMass uses it; a
// second reading would pick up a velocity already shifted, hence the flag.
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
    // With density 1 a fixture's mass equals its area, which is what ApplyMass adds up. Triggers
    // get 0 and are left out there.
    def.density = collider.trigger_ ? 0.0f : 1.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    for (const Circle2D& circle : placed.Circles) {
        b2CircleShape shape;
        shape.m_p = ToB2(circle.Center);
        shape.m_radius = circle.Radius;
        // CreateFixture clones the shape, so a local one is enough.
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
    // Edges have no area, so they add no mass even at density 1.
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
    // Destroying a fixture ends its contacts and so calls back into this world as the listener.
    // The list is emptied first, so the collider no longer shows fixtures that are going away.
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
    // Must come first: DestroyFixtures reaches the b2Body through body_ or ownBody_, and both are
    // cleared below.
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
    // Box2D gives static and kinematic bodies no mass. The kept velocity is dropped too, or it
    // would come back at a later change of type.
    if (!b || b->GetType() != b2_dynamicBody) {
        body.velocityKept_ = false;
        return;
    }
    // Box2D reports each fixture's inertia about the body's origin. Two 1 x 1 boxes at (0, 0) and
    // (2, 0) give area 2, centre (1, 0) and inertia 1/6 + 25/6 = 4.33. Taking off 2 * 1 leaves
    // 2.33 about the centre. For a mass of 4 that is scaled by 4 / 2 to 4.67, and 4 * 1 is added
    // to go back to the origin, as SetMassData expects: 8.67.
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
        // Without solid area the mass sits at the body's origin, and with no inertia torque does
        // not turn the body.
        mass.center.SetZero();
        mass.I = 0;
    }
    // SetMassData shifts the velocity when the centre moves, so it is read before and written back
    // after. A kept velocity wins, as the current one may already have been shifted by fixture
    // changes.
    const b2Vec2 velocity = body.velocityKept_ ? ToB2(body.keptVelocity_) : b->GetLinearVelocity();
    body.velocityKept_ = false;
    b->SetMassData(&mass);
    b->SetLinearVelocity(velocity);
}

void World2D::SyncJoint(TargetJoint2D& joint) {
    auto* body = joint.GetNode().Get<Rigidbody2D>();
    b2Body* b = body && body->world_ == this ? body->body_ : nullptr;
    const bool usable = b && b->GetType() == b2_dynamicBody;
    // A joint cannot change its body or its anchor, so it is destroyed and made again when either
    // differs. Without a dynamic body the component stays listed and is tried again at the next
    // Sync.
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
        // Box2D takes the target at creation as the grabbed point on the body, so it must be the
        // anchor and not target_. Until SetTarget is called the joint holds the body at this
        // point.
        def.target = ToB2(Vec2(joint.GetNode().TransformPoint(Vec3(joint.anchor_, 0)))); // fixes the anchor
        def.maxForce = joint.maxForce_;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&joint);
        mouse = static_cast<b2MouseJoint*>(world_->CreateJoint(&def));
        joint.joint_ = mouse;
        joint.dirty_ = false;
    }
    // The spring follows the body's mass, which may have changed.
    float stiffness = 0, damping = 0;
    // The ground has no mass, so the body's alone counts. At 1 kg, 5 Hz and ratio 1, the angular
    // frequency is 31.4, which gives a stiffness of about 987 and a damping of about 62.8. Twice
    // the mass doubles both, so the motion looks the same.
    b2LinearStiffness(stiffness, damping, std::max(0.0f, joint.frequency_), std::max(0.0f, joint.dampingRatio_),
                      ground_, b);
    mouse->SetStiffness(stiffness);
    mouse->SetDamping(damping);
    mouse->SetMaxForce(std::max(0.0f, joint.maxForce_));
    // Box2D wakes the body only if the target differs, so repeating it at each Sync lets a settled
    // body sleep.
    if (joint.targetSet_)
        mouse->SetTarget(ToB2(joint.target_));
}

} // namespace Engine
