// The worlds of the open scenes, their settings, and keeping each in step with its scene's colliders and bodies.
#include "Engine/Physics3D/World3D.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Scene/SceneWorlds.hpp"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace Engine {

using namespace Detail;

namespace {
// Process-wide state shared by the worlds. It outlives each of them, so gravity, the stepping
// switch and the ignored pairs carry over from scene to scene.
struct Registry {
    SceneWorlds<World3D> Worlds;
    bool Installed = false;
    Vec3 Gravity = Physics3D::DefaultGravity;
    bool Auto = true;
    // Goes up by one when a world closes. StepAll and Deliver compare it before and after running
    // other code to learn that their events have gone stale.
    std::uint64_t Teardowns = 0;
    // Held by instance id, not by pointer, so a pair stays ignored while its colliders are
    // disabled. Forget removes the entries on destruction.
    std::set<std::pair<std::uint64_t, std::uint64_t>> Ignored;
};
Registry& State() {
    static Registry registry;
    return registry;
}

std::pair<std::uint64_t, std::uint64_t> Key(const Collider3D& a, const Collider3D& b) {
    // The smaller id goes first, so (7, 3) and (3, 7) both give the key (3, 7) and the order of
    // the arguments does not matter.
    const auto x = a.InstanceId(), y = b.InstanceId();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

// Solids touch within this gap (the solver keeps resting contacts about this close); triggers only when overlapping.
constexpr btScalar TouchGap = 0.005f;

btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Frictions of 0.9 and 0.4 give 0.6. A 0 on either side makes the contact frictionless.
    return std::sqrt(a->getFriction() * b->getFriction());
}
btScalar CombineRollingFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return std::sqrt(a->getRollingFriction() * b->getRollingFriction());
}
btScalar CombineBounce(const btCollisionObject* a, const btCollisionObject* b) {
    // The larger one wins, so a ball of 0.8 bounces the same on ground of 0 as on ground of 0.5.
    return std::max(a->getRestitution(), b->getRestitution());
}
// Triangle meshes: contacts on an edge between two triangles take the face's normal, so a ball rolls over the seam.
// Bullet's adjustment reads the point with the mesh on its B side; a point with the mesh on A is mirrored for it.
void Mirror(btManifoldPoint& point) {
    // Applying this twice restores the point, which is how SmoothEdges returns it to its own
    // sides.
    std::swap(point.m_positionWorldOnA, point.m_positionWorldOnB);
    std::swap(point.m_localPointA, point.m_localPointB);
    point.m_normalWorldOnB = -point.m_normalWorldOnB;
}
// A sphere touches a face straight below its centre: an edge's point, moved to the face's normal but left off
// centre, would turn the ball sideways as it rolls.
void UnderTheCentre(btManifoldPoint& point, const btCollisionObjectWrapper* sphere,
                    const btCollisionObjectWrapper* triangle) {
    // For a sphere the touching point follows from its centre and the normal alone; other shapes
    // keep the point Bullet found.
    if (sphere->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE)
        return;
    const auto* face = static_cast<const btTriangleShape*>(triangle->getCollisionShape());
    const btVector3& normal = point.m_normalWorldOnB;
    const btVector3 centre = sphere->getWorldTransform().getOrigin();
    const btScalar radius = static_cast<const btSphereShape*>(sphere->getCollisionShape())->getRadius();
    // One corner is enough to place the triangle's plane. A centre 0.49 above it with a radius of
    // 0.5 gives a distance of -0.01, an overlap of 0.01.
    const btVector3 corner = triangle->getWorldTransform()(face->m_vertices1[0]);
    const btScalar distance = (centre - corner).dot(normal) - radius;
    // A is the sphere and B the mesh here, since the point has been mirrored if necessary. One
    // point lies on the sphere's surface, the other on the face's plane.
    point.m_positionWorldOnA = centre - normal * radius;
    point.m_positionWorldOnB = point.m_positionWorldOnA - normal * distance;
    // The local points must agree with the world ones: Bullet measures a lasting contact again
    // from them, and so does Gather.
    point.m_localPointA = sphere->getWorldTransform().invXform(point.m_positionWorldOnA);
    point.m_localPointB = triangle->getWorldTransform().invXform(point.m_positionWorldOnB);
    point.m_distance1 = distance;
}
bool SmoothEdges(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                 const btCollisionObjectWrapper* b, int partB, int indexB) {
    const bool meshOnA = a->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
    const bool meshOnB = b->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
    // Exactly one side must be a triangle; otherwise there is no mesh edge to smooth.
    if (meshOnA == meshOnB)
        return true;
    if (meshOnA)
        Mirror(point);
    const btCollisionObjectWrapper* mesh = meshOnA ? a : b;
    const btCollisionObjectWrapper* other = meshOnA ? b : a;
    // Kept to see whether the adjustment turned the normal. If it did not, the point Bullet found
    // stays where it is.
    const btVector3 before = point.m_normalWorldOnB;
    btAdjustInternalEdgeContacts(point, mesh, other, meshOnA ? partA : partB, meshOnA ? indexA : indexB);
    if (point.m_normalWorldOnB != before)
        UnderTheCentre(point, other, mesh);
    // Back to the manifold's own sides, or the normal would push the two bodies into each other.
    if (meshOnA)
        Mirror(point);
    return true;
}

void Close(int sceneId) {
    auto& state = State();
    auto world = state.Worlds.Close(sceneId);
    // A scene without a 3D world leaves the counter alone, so unloading it does not discard
    // another world's events.
    if (!world)
        return;
    ++state.Teardowns;
    // Cuts the colliders' links before the world is destroyed, so an OnDisable that comes later
    // finds no world to leave.
    world->Abandon();
}

void Install() {
    auto& state = State();
    // The hook and the scene handlers must be added once, or each frame would step the worlds
    // twice. The Bullet callbacks are globals and serve all worlds.
    if (state.Installed)
        return;
    state.Installed = true;
    gCalculateCombinedFrictionCallback = CombineFriction;
    gCalculateCombinedRollingFrictionCallback = CombineRollingFriction;
    gCalculateCombinedRestitutionCallback = CombineBounce;
    gContactAddedCallback = SmoothEdges;
    Runtime::AddHook(FramePhase::Physics, [] {
        // Read at each physics phase, so switching automatic stepping on or off needs no change to
        // the hook.
        if (State().Auto)
            World3D::StepAll(Time::Delta());
    });
    SceneManager::OnUnloading([](Scene& scene) { Close(scene.Id()); });
    SceneManager::OnLoaded([](Scene&) { State().Worlds.Loaded(); });
}

Mat4 Rigid(const Mat4& world) {
    Mat4 pose(1);
    for (int c = 0; c < 3; ++c) {
        // Divides the scale out of each axis: (0, 3, 0) becomes (0, 1, 0). Bullet's poses hold
        // rotation and position alone; the scale goes into the shape. An axis of length 0 stays
        // zero, which avoids a division by zero.
        const Vec3 axis(world[c]);
        const float length = glm::length(axis);
        pose[c] = Vec4(length > 0 ? axis / length : Vec3(0), 0);
    }
    pose[3] = world[3];
    return pose;
}

btTransform ToBt(const Mat4& world) {
    const Mat4 pose = Rigid(world);
    const Quat q = glm::quat_cast(glm::mat3(pose));
    // btQuaternion takes w last, whereas glm's constructor takes it first.
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Detail::ToBt(Vec3(pose[3])));
}
} // namespace

bool Dispatcher3D::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // Two static objects get no contacts, and so no events either.
    if (a->isStaticObject() && b->isStaticObject())
        return false;
    const Collider3D* ca = ColliderOf(a);
    const Collider3D* cb = ColliderOf(b);
    // A pair turned away here gets no contact points. Gather then no longer finds it, and Step
    // ends it if it was touching before.
    if (ca && cb && World3D::Ignored(*ca, *cb))
        return false;
    return btCollisionDispatcher::needsCollision(a, b);
}

// --- Registry -----------------------------------------------------------------------------------------------------

World3D::World3D(int sceneId)
    : sceneId_(sceneId), configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher3D>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld3D>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                               configuration_.get())) {
    // A world made after SetGravity was called still starts with the current value.
    world_->setGravity(ToBt(State().Gravity));
    // Slower impacts than this do not bounce, which lets a bouncy body come to rest.
    world_->getSolverInfo().m_restitutionVelocityThreshold = 0.2f;
    // A swept body stops at most this deep in what it meets (Bullet's default lets a fast ball sink 0.04 in).
    world_->getDispatchInfo().m_allowedCcdPenetration = 0.002f;
}

World3D::~World3D() {
    // The Bullet world holds plain pointers to these objects, so they are taken out before either
    // side is destroyed.
    for (auto& state : states_)
        if (state->Object)
            world_->removeRigidBody(state->Object.get());
}

World3D* World3D::For(const Node& node) {
    // Called on each request, but it does its work the first time alone, so the hook appears with
    // the first collider that is enabled.
    Install();
    return State().Worlds.For(node.GetScene().Id(), [](int id) { return std::make_unique<World3D>(id); });
}

std::vector<World3D*> World3D::Existing() {
    return State().Worlds.Existing();
}

void World3D::StepAll(float seconds) {
    auto& state = State();
    state.Worlds.StepEach("3D", seconds, [&state, seconds](World3D& world) {
        // A handler that tore a body down mid-step leaves that step's events stale.
        const auto teardowns = state.Teardowns;
        // Events are returned, not sent from inside the step, so the poses are written back before
        // a handler runs.
        const auto events = world.Step(seconds);
        if (teardowns == state.Teardowns)
            Deliver(events);
    });
}

Vec3 World3D::Gravity() {
    return State().Gravity;
}
void World3D::SetGravity(Vec3 gravity) {
    State().Gravity = gravity;
    // This reaches the Bullet worlds. Objects with a Rigidbody3D have world gravity switched off
    // and take the new value, times their scale, at the next sync.
    for (auto& [id, world] : State().Worlds.All())
        world->world_->setGravity(ToBt(gravity));
}
bool World3D::AutoSimulation() {
    return State().Auto;
}
void World3D::SetAutoSimulation(bool on) {
    State().Auto = on;
}

void World3D::SetIgnored(Collider3D& a, Collider3D& b, bool ignore) {
    if (&a == &b)
        return;
    auto& ignored = State().Ignored;
    const auto key = Key(a, b);
    // Repeating a call changes nothing and ends below, so contacts are dropped once and not at
    // each call.
    const bool changed = ignore ? ignored.insert(key).second : ignored.erase(key) > 0;
    // Ending an ignore needs no more than the erased key, since the dispatcher then accepts the
    // pair again. Colliders in different worlds share no contacts to drop.
    if (!changed || !ignore || !a.state_ || !b.state_ || a.world_ != b.world_)
        return;
    // The pair's contact points go now, so the solver pushes no more; the next step ends the pair.
    a.world_->DropPair(*a.state_, *b.state_);
}

bool World3D::Ignored(const Collider3D& a, const Collider3D& b) {
    const auto& ignored = State().Ignored;
    // The dispatcher asks this for many pairs, so the common case of no ignored pairs skips the
    // search.
    return !ignored.empty() && ignored.count(Key(a, b)) > 0;
}

void World3D::Forget(const Collider3D& collider) {
    auto& ignored = State().Ignored;
    const auto id = collider.InstanceId();
    // The collider can stand on either side of a key, so the whole set is searched. erase returns
    // the next entry, which keeps the loop valid while it removes.
    for (auto it = ignored.begin(); it != ignored.end();)
        it = it->first == id || it->second == id ? ignored.erase(it) : std::next(it);
}

void World3D::DropPair(Collider3DState& a, Collider3DState& b) {
    if (!a.Object || !b.Object)
        return;
    btBroadphaseProxy* pa = a.Object->getBroadphaseHandle();
    btBroadphaseProxy* pb = b.Object->getBroadphaseHandle();
    // An object has no proxy while it is outside the broadphase, and then there is no pair to look
    // for.
    if (!pa || !pb)
        return;
    btOverlappingPairCache* cache = world_->getPairCache();
    // Cleaning frees the pair's contacts but leaves the pair in the cache, so it can collide again
    // after the ignore ends even if the two boxes overlap throughout.
    if (btBroadphasePair* pair = cache->findPair(pa, pb))
        cache->cleanOverlappingPair(*pair, dispatcher_.get());
}

// --- Colliders ----------------------------------------------------------------------------------------------------

void World3D::Add(Collider3D& collider) {
    // Only the record is made here, without a Bullet object, which is why other methods test
    // Object first. The record sits on the heap, so collider.state_ stays valid when the vector
    // grows.
    auto state = std::make_unique<Collider3DState>();
    state->Owner = &collider;
    collider.world_ = this;
    collider.state_ = state.get();
    states_.push_back(std::move(state));
}

void World3D::Remove(Collider3D& collider) {
    auto it = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s->Owner == &collider; });
    if (it != states_.end()) {
        Collider3DState& state = **it;
        if (state.Object) {
            // Handed back to the body so that it resumes with these velocities when the collider
            // is enabled again.
            if (Rigidbody3D* body = state.Body) {
                body->velocity_ = FromBt(state.Object->getLinearVelocity());
                body->angularVelocity_ = FromBt(state.Object->getAngularVelocity());
            }
            world_->removeRigidBody(state.Object.get());
        }
        // Destroys the object, which is why it had to leave the Bullet world first. pairs_ is left
        // alone: the next step finds the pair gone and sends its end.
        states_.erase(it);
    }
    collider.world_ = nullptr;
    collider.state_ = nullptr;
}

void World3D::Abandon() {
    for (auto& state : states_) {
        if (state->Object)
            world_->removeRigidBody(state->Object.get());
        // Destroyed after it has left the Bullet world. Unlike in Remove, the velocities are not
        // handed back.
        state->Object.reset();
        state->Owner->world_ = nullptr;
        state->Owner->state_ = nullptr;
    }
    states_.clear();
}

// Makes the shape and the Bullet object anew, keeping a moving body's velocity.
void World3D::Build(Collider3DState& state) {
    Collider3D& collider = *state.Owner;
    Node& node = collider.GetNode();
    if (state.Object) {
        // This is the body the old object was built for, which may differ from the one found
        // below. If it is the same one, its velocities are read back into the new object.
        if (Rigidbody3D* previous = state.Body) {
            previous->velocity_ = FromBt(state.Object->getLinearVelocity());
            previous->angularVelocity_ = FromBt(state.Object->getAngularVelocity());
        }
        world_->removeRigidBody(state.Object.get());
        state.Object.reset();
    }
    // A mirrored node has a negative scale, which would give negative sizes; -2 counts as 2.
    const Vec3 scale = glm::abs(node.WorldScale());
    state.SyncedScale = scale;
    // The old shape points into the triangle arrays and the edge map, so it goes first, and all of
    // them go after the object that used the shape.
    state.Shape.reset();
    state.Triangles.reset();
    state.EdgeInfo.reset();
    bool mesh = false;
    if (auto* sphere = dynamic_cast<SphereCollider3D*>(&collider)) {
        // A sphere cannot stretch into an ellipsoid: radius 0.5 under a scale of (1, 3, 2) becomes
        // 1.5.
        state.Shape = std::make_unique<btSphereShape>(sphere->Radius() * std::max({scale.x, scale.y, scale.z}));
    } else if (auto* box = dynamic_cast<BoxCollider3D*>(&collider)) {
        // Bullet takes half extents: a size of (2, 1, 4) under a scale of (1, 2, 1) gives (1, 1,
        // 2).
        state.Shape = std::make_unique<btBoxShape>(ToBt(glm::abs(box->Size()) * scale * 0.5f));
    } else if (auto* triangles = dynamic_cast<MeshCollider3D*>(&collider)) {
        // The node's scale is baked into the vertices; Bullet keeps pointers into these arrays.
        static_assert(sizeof(btScalar) == sizeof(float), "Bullet is built with single precision");
        auto& positions = triangles->positions_;
        state.TriangleIndices.clear();
        const auto count = static_cast<std::uint32_t>(positions.size());
        const auto& indices = triangles->indices_;
        // An incomplete triangle at the end is dropped: 8 indices give the triangles starting at 0
        // and 3, and the last two are not read.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            if (indices[i] < count && indices[i + 1] < count && indices[i + 2] < count)
                for (int k = 0; k < 3; ++k)
                    state.TriangleIndices.push_back(static_cast<int>(indices[i + static_cast<std::size_t>(k)]));
        // Three floats per vertex, so the y of vertex i is at i * 3 + 1. Resizing may move the
        // array, which is allowed here because the old shape that pointed into it is gone.
        triangles->scaled_.resize(positions.size() * 3);
        for (std::size_t i = 0; i < positions.size(); ++i)
            for (int k = 0; k < 3; ++k)
                triangles->scaled_[i * 3 + static_cast<std::size_t>(k)] = positions[i][k] * scale[k];
        // With no valid triangle left the shape stays null, and the collider has no Bullet object.
        if (!state.TriangleIndices.empty()) {
            state.Triangles = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(state.TriangleIndices.size() / 3), state.TriangleIndices.data(),
                static_cast<int>(3 * sizeof(int)), static_cast<int>(positions.size()), triangles->scaled_.data(),
                static_cast<int>(3 * sizeof(btScalar)));
            auto shape = std::make_unique<btBvhTriangleMeshShape>(state.Triangles.get(), true);
            state.EdgeInfo = std::make_unique<btTriangleInfoMap>();
            // Records how neighbouring triangles meet, for SmoothEdges to use. The shape keeps a
            // pointer to the map, so the record owns it for as long as the shape lives.
            btGenerateInternalEdgeInfo(shape.get(), state.EdgeInfo.get());
            state.Shape = std::move(shape);
            mesh = true;
        }
    }
    // Cleared before the early return, so that a mesh without triangles is not built again at each
    // sync.
    state.Dirty = false;
    state.Body = nullptr;
    if (!state.Shape)
        return; // no triangles: nothing to touch
    // Bullet's triangle mesh cannot be a moving shape, so a mesh ignores the body on its node.
    // Sync makes the same choice and must go on doing so, or it would see a different body each
    // time and rebuild endlessly.
    Rigidbody3D* body = mesh ? nullptr : collider.AttachedBody();
    const bool dynamic = body && body->type_ == BodyType3D::Dynamic;
    // Bullet reads a mass of 0 as immovable. The floor keeps a very light dynamic body dynamic:
    // 0.00001 kg counts as 0.0001.
    const btScalar mass = dynamic ? std::max(body->mass_, 1e-4f) : 0;
    btVector3 inertia(0, 0, 0);
    if (dynamic)
        state.Shape->calculateLocalInertia(mass, inertia);
    // No motion state is given, so poses are written to and read from the object directly, in
    // Teleport and WriteBack.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, state.Shape.get(), inertia);
    info.m_startWorldTransform = ToBt(node.WorldMatrix());
    state.Object = std::make_unique<btRigidBody>(info);
    btRigidBody& object = *state.Object;
    object.setUserPointer(&collider);
    int flags = object.getCollisionFlags();
    // Bullet still finds the contacts, which Gather needs for trigger events, but the solver does
    // not push on them.
    if (collider.trigger_)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Bullet calls the contact-added callback only for objects with this flag; without it
    // SmoothEdges would not run for this mesh.
    if (mesh)
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (body && !dynamic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    object.setCollisionFlags(flags);
    if (body) {
        state.Body = body;
        // The object does not fall asleep, so new forces, gravity or moved neighbours act on it
        // without a call to wake it.
        object.setActivationState(DISABLE_DEACTIVATION);
        // Must be set before the object is added, or Bullet would give it the world's gravity.
        // ApplySettings sets the body's own, with its scale.
        object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (dynamic) {
            object.setLinearVelocity(ToBt(body->velocity_));
            object.setAngularVelocity(ToBt(body->angularVelocity_));
            // Swept against everything in its path whenever it moves more than a fifth of its inner radius in a
            // step, as a sphere a little smaller than that radius, so the ground it rolls on does not stop it.
            btScalar inner = 0;
            if (auto* round = dynamic_cast<btSphereShape*>(state.Shape.get()))
                inner = round->getRadius();
            else if (auto* block = dynamic_cast<btBoxShape*>(state.Shape.get())) {
                // The thinnest half extent decides: half extents of about (1, 0.2, 2) give 0.2,
                // whichever way the box travels.
                const btVector3 half = block->getHalfExtentsWithMargin();
                inner = half[half.minAxis()];
            }
            // A ball of radius 0.5 is swept once it moves more than 0.1 in a step, as a sphere of
            // 0.49. The floor matters because a threshold of 0 turns Bullet's sweep off.
            object.setCcdMotionThreshold(std::max<btScalar>(inner * 0.2f, 1e-3f));
            object.setCcdSweptSphereRadius(inner * 0.98f);
        }
    }
    // Every object sees every other; Dispatcher3D decides which pairs meet.
    world_->addRigidBody(&object, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    ApplySettings(state);
    // The object was built at the node's present pose, so the next sync must not take it for a
    // node that has moved.
    state.SyncedVersion = node.TransformVersion();
}

// Runs at each sync as well as after a build, so material, gravity scale and freezing take effect
// without a rebuild. The caller makes sure that there is an object.
void World3D::ApplySettings(Collider3DState& state) {
    btRigidBody& object = *state.Object;
    const Collider3D& collider = *state.Owner;
    object.setFriction(std::max(0.0f, collider.material_.Friction));
    object.setRollingFriction(std::max(0.0f, collider.material_.RollingFriction));
    // A bounce of 1.5 counts as 1, so a contact does not give back more speed than it took.
    object.setRestitution(std::clamp(collider.material_.Bounce, 0.0f, 1.0f));
    if (Rigidbody3D* body = state.Body) {
        object.setDamping(0, 0); // the drag is ours (BeforeSolve): Bullet's accepts only 0..1
        object.setGravity(ToBt(State().Gravity * body->gravityScale_));
        // With factors of 0 no force or impulse changes the velocity, though the mass stays.
        // Thawing a body sets them back to 1 at the next sync.
        const btScalar factor = body->Moving() ? 1 : 0;
        object.setLinearFactor(btVector3(factor, factor, factor));
        object.setAngularFactor(btVector3(factor, factor, factor));
        if (!body->Moving()) {
            object.setLinearVelocity(btVector3(0, 0, 0));
            object.setAngularVelocity(btVector3(0, 0, 0));
        }
    }
}

// A node moved by anything but the solver: the object goes there at once, keeping its velocity. A kinematic body is
// placed without a velocity of its own, so what it is moved into is pushed out, not struck.
void World3D::Teleport(Collider3DState& state) {
    const btTransform pose = ToBt(state.Owner->GetNode().WorldMatrix());
    btRigidBody& object = *state.Object;
    // Set before setCenterOfMassTransform, which copies a kinematic object's previous world
    // transform into its interpolation pose. Bullet derives a kinematic velocity from the gap
    // between the two, so an old pose there would turn the jump into speed.
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    object.setCenterOfMassTransform(pose);
    // Without this the broadphase would keep the old bounds until the next step, and a query made
    // before it would search the old place.
    world_->updateSingleAabb(&object);
    state.SyncedVersion = state.Owner->GetNode().TransformVersion();
}

void World3D::Sync() {
    for (auto& owned : states_) {
        Collider3DState& state = *owned;
        Collider3D& collider = *state.Owner;
        const Node& node = collider.GetNode();
        Rigidbody3D* body = dynamic_cast<MeshCollider3D*>(&collider) ? nullptr : collider.AttachedBody();
        // Comparing here catches a body that was added, removed, enabled or disabled, whoever did
        // it. A new scale needs a build because it is part of the shape; a new position or
        // rotation takes just a teleport.
        if (!state.Dirty && (body != state.Body || glm::abs(node.WorldScale()) != state.SyncedScale))
            state.Dirty = true;
        if (state.Dirty) {
            Build(state);
            // Build has already applied the settings and the node's pose.
            continue;
        }
        if (!state.Object)
            continue;
        ApplySettings(state);
        // WriteBack stores the version after its own writes, so a difference means that something
        // other than the solver moved the node.
        if (node.TransformVersion() != state.SyncedVersion)
            Teleport(state);
    }
}

// --- Stepping -----------------------------------------------------------------------------------------------------

void World3D::BeforeSolve(float seconds) {
    for (auto& owned : states_) {
        Collider3DState& state = *owned;
        Rigidbody3D* body = state.Body;
        if (!state.Object || !body)
            continue;
        btRigidBody& object = *state.Object;
        if (body->Moving()) {
            // Forces act over the step, during the solve. The impulses below change the velocity
            // at once, so they are damped in this step already: 10 newton-seconds on 2 kg give 5,
            // and a drag of 1 over 0.02 s leaves about 4.9.
            object.applyCentralForce(ToBt(body->force_));
            object.applyTorque(ToBt(body->torque_));
            object.applyCentralImpulse(ToBt(body->impulse_));
            object.applyTorqueImpulse(ToBt(body->angularImpulse_));
            // With a drag of 100 and a step of 0.02 s the factor is 1/3, where 1 - drag * step
            // would be -1 and reverse the motion.
            const float linear = 1 / (1 + std::max(0.0f, body->drag_) * seconds);
            const float angular = 1 / (1 + std::max(0.0f, body->angularDrag_) * seconds);
            object.setLinearVelocity(object.getLinearVelocity() * linear);
            object.setAngularVelocity(object.getAngularVelocity() * angular);
        }
        // Cleared for bodies that do not move as well, so forces added while frozen do not burst
        // out when the body thaws.
        body->force_ = body->impulse_ = body->torque_ = body->angularImpulse_ = Vec3(0);
        // Taken after impulses and drag but before the solver changes it: contact events report
        // the speed of the approach, not that of the rebound.
        state.VelocityBefore = FromBt(object.getLinearVelocity());
    }
}

void World3D::WriteBack() {
    for (auto& owned : states_) {
        Collider3DState& state = *owned;
        // The node leads for kinematic and frozen bodies and for static colliders, so the solver's
        // pose is not written to them.
        if (!state.Object || !state.Body || !state.Body->Moving())
            continue;
        Node& node = state.Owner->GetNode();
        const btTransform& pose = state.Object->getWorldTransform();
        const btQuaternion r = pose.getRotation();
        const Quat world(static_cast<float>(r.w()), static_cast<float>(r.x()), static_cast<float>(r.y()),
                         static_cast<float>(r.z()));
        const Node* parent = node.Parent();
        const Quat parentRotation = parent ? parent->WorldRotation() : Quat(1, 0, 0, 0);
        // Takes the parent's turn out of the world rotation: under a parent turned 90 degrees
        // about y, a world turn of 120 about y is stored as 30. Normalising keeps rounding from
        // building up.
        node.SetLocalRotation(glm::normalize(glm::inverse(parentRotation) * world));
        node.SetWorldPosition(FromBt(pose.getOrigin()));
        // Read after both writes. An earlier value would make the next sync teleport the object to
        // the pose it already has.
        state.SyncedVersion = node.TransformVersion();
    }
}

void World3D::Gather(std::vector<Pair>& pairs) {
    pairs.clear();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        Collider3D* a = ColliderOf(manifold->getBody0());
        Collider3D* b = ColliderOf(manifold->getBody1());
        // Leaves out objects without a collider and colliders that are no longer in a world.
        if (!a || !b || !a->state_ || !b->state_)
            continue;
        const bool trigger = a->trigger_ || b->trigger_;
        // A pair begins to touch within TouchGap and goes on touching while its points last (the breaking gap), so
        // a resting contact that the solver lets drift by a hair does not end and begin again.
        const auto low = std::min(a->InstanceId(), b->InstanceId()), high = std::max(a->InstanceId(), b->InstanceId());
        // pairs_ still holds the previous step's pairs, and the search relies on their being
        // sorted by id.
        const bool wasTouching = std::binary_search(pairs_.begin(), pairs_.end(), Pair{low, high},
                                                    [](const Pair& x, const Pair& y) { return x < y; });
        // Two solids 0.01 apart do not begin to touch, as that is more than 0.005, but a pair
        // already touching goes on if its breaking threshold is larger. Triggers get no slack.
        const btScalar gap = trigger ? 0 : wasTouching ? manifold->getContactBreakingThreshold() : TouchGap;
        Vec3 point{0}, normal{0};
        int touching = 0;
        // The points were found before the solve: a pair touched in this step if it did then or does now, where each
        // point is measured again. A predictive point counts once the body's centre has come where its sweep touched.
        const bool predictive = world_->Predictive(manifold);
        const btTransform& poseA = manifold->getBody0()->getWorldTransform();
        const btTransform& poseB = manifold->getBody1()->getWorldTransform();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& contact = manifold->getContactPoint(p);
            // Measures the gap along the normal from the poses after the solve; a negative value
            // is an overlap.
            const btScalar now =
                (poseA(contact.m_localPointA) - poseB(contact.m_localPointB)).dot(contact.m_normalWorldOnB);
            // Taking the smaller one keeps a quick bounce: a gap of 0.004 before the solve and
            // 0.03 after it still counts as a touch. A predictive point was found ahead of the
            // motion, so its early distance proves nothing.
            const btScalar distance = predictive ? now : std::min(now, contact.getDistance());
            if (distance > gap)
                continue;
            point += FromBt((contact.getPositionWorldOnA() + contact.getPositionWorldOnB()) * 0.5f);
            normal += FromBt(contact.m_normalWorldOnB);
            ++touching;
        }
        if (touching == 0)
            continue;
        Pair pair;
        pair.Trigger = trigger;
        pair.Point = point / static_cast<float>(touching);
        const float length = glm::length(normal);
        // Normals from opposite sides can cancel out to length 0; the result is then zero instead
        // of a division by zero.
        pair.Normal = trigger || length <= 0 ? Vec3(0) : normal / length;
        pair.Relative = b->state_->VelocityBefore - a->state_->VelocityBefore;
        // BeforeSolve does not write VelocityBefore for a collider without a body, so a static
        // side counts as 0 here. If A moves at (3, 0, 0) and B is static, the result is (-3, 0,
        // 0).
        if (!b->state_->Body)
            pair.Relative = -a->state_->VelocityBefore;
        if (!a->state_->Body)
            pair.Relative = b->state_->Body ? b->state_->VelocityBefore : Vec3(0);
        // Bullet's order of the two is arbitrary. The older collider becomes A, and the normal and
        // velocity flip with it, so that the normal points towards A and the velocity is B's
        // relative to A.
        if (a->InstanceId() > b->InstanceId()) {
            std::swap(a, b);
            pair.Normal = -pair.Normal;
            pair.Relative = -pair.Relative;
        }
        pair.Low = a->InstanceId();
        pair.High = b->InstanceId();
        pair.A = a;
        pair.B = b;
        pairs.push_back(std::move(pair));
    }
    // The removal of duplicates below needs equal pairs side by side; the merge in Step and the
    // next step's search need the order too.
    std::sort(pairs.begin(), pairs.end());
    // A convex pair against a mesh may hold several manifolds: one pair each.
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [](const Pair& x, const Pair& y) { return x.Low == y.Low && x.High == y.High; }),
                pairs.end());
}

std::vector<World3D::Event> World3D::Step(float seconds) {
    // The order matters: Sync builds and places the objects, BeforeSolve gives them their forces,
    // the solver moves them, and WriteBack must finish before contacts are gathered and handlers
    // can see the nodes.
    Sync();
    BeforeSolve(seconds);
    // With 0 substeps Bullet advances by the whole of `seconds` at once and neither splits nor
    // saves up time.
    world_->stepSimulation(seconds, 0, seconds);
    WriteBack();
    // A body not moved by the solver keeps a velocity of 0 (a kinematic one is not moved by Bullet at all).
    for (auto& owned : states_)
        if (owned->Object && owned->Body && !owned->Body->Moving()) {
            owned->Object->setLinearVelocity(btVector3(0, 0, 0));
            owned->Object->setAngularVelocity(btVector3(0, 0, 0));
        }

    std::vector<Pair> now;
    Gather(now);
    std::vector<Event> ends, begins, stays;
    // Walks the old and new lists together, both sorted. With old pairs 1-2 and 1-5 and new pairs
    // 1-2 and 3-4, 1-2 stays, 1-5 ends and 3-4 begins.
    auto older = pairs_.begin();
    for (Pair& pair : now) {
        while (older != pairs_.end() && *older < pair)
            ends.push_back({Phase::End, *older++});
        if (older != pairs_.end() && older->Low == pair.Low && older->High == pair.High) {
            // A collider that became a trigger, or stopped being one, ends the pair as the old
            // kind and begins it as the new, so a listener gets matching calls.
            const bool sameKind = older->Trigger == pair.Trigger;
            if (!sameKind)
                ends.push_back({Phase::End, *older});
            (sameKind ? stays : begins).push_back({sameKind ? Phase::Stay : Phase::Begin, pair});
            ++older;
        } else {
            begins.push_back({Phase::Begin, pair});
        }
    }
    // Old pairs that sort after the last new one have ended as well; with no new pairs, that is
    // all of them.
    while (older != pairs_.end())
        ends.push_back({Phase::End, *older++});
    // Replaced after the merge, since `older` points into the old list. The events hold their own
    // copies of the pairs.
    pairs_ = std::move(now);
    std::vector<Event> events;
    events.reserve(ends.size() + begins.size() + stays.size());
    for (auto* list : {&ends, &begins, &stays})
        events.insert(events.end(), list->begin(), list->end());
    return events;
}

void World3D::Deliver(const std::vector<Event>& events) {
    const auto teardowns = State().Teardowns;
    for (const Event& event : events) {
        if (State().Teardowns != teardowns)
            return; // the scene closed under a handler
        // Null when the collider has been destroyed since the step. The surviving side can still
        // be told of the end.
        Collider3D* a = event.What.A.Get();
        Collider3D* b = event.What.B.Get();
        if (a)
            Send(a, b, event, false);
        // Looked up again, because the first side's handlers may have destroyed either collider.
        a = event.What.A.Get();
        b = event.What.B.Get();
        if (b && State().Teardowns == teardowns)
            Send(b, a, event, true);
    }
}

void World3D::Send(Collider3D* self, Collider3D* other, const Event& event, bool selfIsB) {
    // An end is sent even if the other collider is gone or disabled, so a begin does not stay
    // open. `self` must not be null; Deliver checks that.
    if (event.When != Phase::End && (!other || !self->state_ || !other->state_))
        return; // a handler took one of them out of the world already: its end comes at the next step
    Contact3D contact;
    contact.Collider = self;
    contact.Other = other;
    contact.OtherBody = other ? other->AttachedBody() : nullptr;
    contact.Point = event.What.Point;
    // The stored normal points towards A and the stored velocity is B's relative to A, so B's view
    // is the negative of both.
    contact.Normal = selfIsB ? -event.What.Normal : event.What.Normal;
    contact.RelativeVelocity = selfIsB ? -event.What.Relative : event.What.Relative;
    // The listeners are looked up now: a handler may have added, removed or disabled one.
    std::vector<Ref<Component>> listeners;
    const Node& node = self->GetNode();
    for (int i = 0; i < node.ComponentCount(); ++i) {
        Component& component = node.ComponentAt(i);
        // Collected before any handler is called, because a handler that adds or removes
        // components would shift the indices of this loop.
        if (dynamic_cast<ContactListener3D*>(&component) && component.IsActiveAndEnabled() && !component.IsDestroying())
            listeners.emplace_back(&component);
    }
    for (const Ref<Component>& ref : listeners) {
        Component* component = ref.Get();
        // An earlier listener of the same event may have destroyed or disabled this one.
        if (!component || !component->IsActiveAndEnabled())
            continue;
        auto* listener = dynamic_cast<ContactListener3D*>(component);
        // Taken from the event, not from the colliders' present flags, so changing a trigger
        // inside a handler does not change the kind of events already gathered.
        const bool trigger = event.What.Trigger;
        switch (event.When) {
        case Phase::Begin: trigger ? listener->OnTriggerBegin(contact) : listener->OnContactBegin(contact); break;
        case Phase::Stay: trigger ? listener->OnTriggerStay(contact) : listener->OnContactStay(contact); break;
        case Phase::End: trigger ? listener->OnTriggerEnd(contact) : listener->OnContactEnd(contact); break;
        }
    }
}

} // namespace Engine
