// Stepping a world and turning its touching pairs into events.
#include "Engine/Physics2D/World2D.hpp"

#include "Engine/Core/Log.hpp"

#include <algorithm>
#include <exception>
#include <tuple>
#include <typeinfo>

namespace Engine {

using namespace Detail;

namespace {
// Solver passes per step: more of them settle contacts and joints more exactly but cost more time.
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;

float CrossZ(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
} // namespace

// --- Stepping -----------------------------------------------------------------------------------------------------

std::vector<World2D::Event> World2D::Step(float seconds) {
    // The order matters: the sync creates and places bodies before forces reach them, the approach
    // list must be empty before PreSolve fills it during the step, and poses go back to the nodes
    // before the events are returned for delivery.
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
    // The trigger flag is part of the key, so a pair that turns from contact into trigger ends as
    // the one and begins as the other. Gather sorts by the same key; the merge below relies on
    // that.
    auto less = [](const Pair& a, const Pair& b) {
        return std::tie(a.Low, a.High, a.Trigger) < std::tie(b.Low, b.High, b.Trigger);
    };
    // Walks both lists at once. With (1,2), (3,4) before and (1,2), (5,6) now: (1,2) is in both
    // and stays, (3,4) is smaller than (5,6) and ends, and (5,6) is left over and begins.
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < now.size()) {
        if (j == now.size() || (i < pairs_.size() && less(pairs_[i], now[j]))) {
            // An ended pair has no fresh contact, so its event carries the point, normal and
            // velocity of the last step in which it touched.
            ends.push_back({Phase::End, std::move(pairs_[i++])});
        } else if (i == pairs_.size() || less(now[j], pairs_[i])) {
            Pair pair = std::move(now[j++]);
            // The raw pointers hold only during this step; the refs are what later steps and the
            // delivery use to find the colliders again.
            pair.RefA = pair.A;
            pair.RefB = pair.B;
            begins.push_back({Phase::Begin, pair});
            next.push_back(std::move(pair));
        } else {
            // The stored pair goes on with its refs, and just the contact's geometry and velocity
            // are taken from this step.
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

    // Ends go out first, then begins, then stays; within each group the pairs keep their id order.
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
            // The point moment is taken about the world origin, so the part due to the centre's
            // own position is subtracted. A force (0, 10) at (3, 0) has moment 30; with the centre
            // at (1, 0), 10 is subtracted, leaving 20: an arm of 2 times 10.
            const float torque = body->torque_ + body->pointMoment_ - CrossZ(center, body->pointForce_);
            const Vec2 impulse = body->centerImpulse_ + body->pointImpulse_;
            const float spin = body->angularImpulse_ + body->pointImpulseMoment_ - CrossZ(center, body->pointImpulse_);
            // Each call wakes the body, so zero amounts are skipped; otherwise a resting body
            // could never fall asleep.
            if (impulse != Vec2(0))
                b->ApplyLinearImpulseToCenter(ToB2(impulse), true);
            if (spin != 0)
                b->ApplyAngularImpulse(spin, true);
            if (force != Vec2(0))
                b->ApplyForceToCenter(ToB2(force), true);
            if (torque != 0)
                b->ApplyTorque(torque, true);
        }
        // Cleared for every body, also static, disabled or not yet created ones, so that nothing
        // piles up and is released in one burst later.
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
        // Exact comparison is intended: a body that did not move, such as a sleeping one, leaves
        // its node untouched.
        if (position == body->lastPosition_ && angle == body->lastAngle_)
            continue;
        Node& node = body->GetNode();
        // Box2D knows only the plane, so the node's own depth is kept.
        node.SetWorldPosition(Vec3(position, node.WorldPosition().z));
        if (angle != body->lastAngle_) {
            // Turn the node by the body's turn; under a mirrored parent a local turn shows the other way round.
            const Node* parent = node.Parent();
            const float sign = parent && PlanarPart(parent->WorldMatrix()).Determinant() < 0 ? -1.0f : 1.0f;
            Vec3 euler = node.LocalEuler();
            // Adding the difference, instead of setting the angle, keeps the node's other
            // rotations and its own offset. A turn from 0.5 to 0.6 radians adds about 5.73
            // degrees, or -5.73 under a mirrored parent.
            euler.z += sign * (angle - body->lastAngle_) * RadToDeg;
            node.SetLocalEuler(euler);
        }
        body->lastPosition_ = position;
        body->lastAngle_ = angle;
        // Read after both writes, so that a later sync can tell this change from a move made
        // elsewhere. The body's colliders may sit on other nodes, so each records the version of
        // its own node.
        body->syncedVersion_ = node.TransformVersion();
        for (Collider2D* collider : body->colliders_)
            collider->syncedVersion_ = collider->GetNode().TransformVersion();
    }
}

Collider2D* World2D::ColliderOf(const b2Fixture* fixture) {
    // The pointer is the fixture's user data; it is null when none was set, which callers check.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Box2D calls this for a touching contact before the solver runs, so the velocities are still
// those of the approach. After the step they would already show the bounce.
void World2D::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const b2Vec2 point = manifold.points[0];
    const b2Vec2 a = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(point);
    const b2Vec2 b = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(point);
    approach_.emplace_back(contact, FromB2(b - a));
}

void World2D::Gather(std::vector<Pair>& pairs) {
    // A contact can be recorded more than once in a step. The stable sort keeps its entries in
    // order of recording, so the lower_bound below finds the first one.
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
        // A touching contact has at least one manifold point, so reading the first is valid.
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

    // Puts the lower id first, so that a pair has the same key whichever way round it was found.
    // Normal and velocity run from A to B and must flip with the swap: ids 9 and 4 with normal (1,
    // 0) become 4 and 9 with (-1, 0).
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
    // Colliders with several fixtures or children yield several contacts. Equal keys are
    // neighbours after the sort, and the first of them stands for the pair.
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
        // Lists what this trigger has already met, so that further fixtures or children do not add
        // the same pair again.
        found.clear();
        for (b2Fixture* fixture : trigger->fixtures_) {
            const b2Shape* shape = fixture->GetShape();
            for (int child = 0; child < shape->GetChildCount(); ++child) {
                // The scratch list is shared by the whole world and emptied by each Collect, so
                // nothing inside the loop over it may start another query.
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
                        // There is no contact manifold here, so the middle of the region shared by
                        // both bounding boxes serves as the point: boxes (0,0)-(2,2) and
                        // (1,1)-(4,3) give (1.5, 1.5). The normal stays zero.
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
    // A sleeping body is not simulated, so one resting on this body would hang in place when its
    // support moves or goes. The contact list also holds neighbours whose boxes merely overlap.
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
}

void World2D::WakeOverlapping(const Collider2D& collider) {
    // Goes by bounding boxes rather than contacts, so it also reaches bodies that have no contact
    // with the collider yet. Waking one too many only costs some simulation.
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
    // This override replaces Box2D's default filter, so category, mask and group bits play no
    // part. Refusing sensors here means that they get no contacts, and Gather cannot report a
    // trigger pair twice.
    if (a->IsSensor() || b->IsSensor())
        return false; // triggers: see TriggerPass
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    return !(ca && cb && Ignored(*ca, *cb));
}

void World2D::SayGoodbye(b2Joint* joint) {
    // Box2D calls this when destroying a body takes its joints along, not for an explicit
    // DestroyJoint. Without it the component would keep a dangling pointer.
    if (auto* owner = reinterpret_cast<TargetJoint2D*>(joint->GetUserData().pointer))
        owner->joint_ = nullptr;
}

void World2D::SayGoodbye(b2Fixture* fixture) {
    // Likewise for fixtures that go with their body: the collider's list must not keep freed ones.
    if (Collider2D* owner = ColliderOf(fixture))
        std::erase(owner->fixtures_, fixture);
}

// --- Events -------------------------------------------------------------------------------------------------------

const std::vector<Collider2D::Listener>& World2D::ListenersOf(Collider2D& collider) {
    // While the collider is in a world its body is current; after it left, the body it last had still hears its end.
    const Node* bodyNode =
        collider.world_ ? (collider.body_ ? &collider.body_->GetNode() : nullptr) : collider.listenerBodyNode_.Get();
    const auto generation = ContactListener2D::Generation();
    // The list is cached per collider and rebuilt when the listener generation or the body's node
    // has changed.
    if (collider.listenerGeneration_ == generation && collider.listenerBodyNode_.Get() == bodyNode)
        return collider.listeners_;
    collider.listeners_.clear();
    collider.listenerGeneration_ = generation;
    collider.listenerBodyNode_ = const_cast<Node*>(bodyNode);
    const Node* own = &collider.GetNode();
    // The collider's own node comes first, then the body's. When both are the same node it is
    // visited once, or its listeners would hear every event twice.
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
    // A collider may be gone by the time its end is delivered. It then hears nothing, while the
    // other side still gets the event, with a null Other.
    if (!self)
        return;
    Contact2D contact;
    contact.Collider = self;
    contact.Other = other;
    contact.OtherBody = other ? other->body_ : nullptr;
    contact.Point = event.What.Point;
    // Stored values run from A to B; each side gets them from its own view. The normal points from
    // the other collider towards the receiver, and the velocity is the other's relative to the
    // receiver: if A rests and B falls at (0, -5), A gets (0, -5) and B gets (0, 5).
    contact.Normal = selfIsB ? event.What.Normal : -event.What.Normal;
    contact.RelativeVelocity = selfIsB ? -event.What.Relative : event.What.Relative;
    // Handlers may add or remove listeners; this collider's list is only looked up again at its next event.
    for (const auto& entry : ListenersOf(*self)) {
        // Checked anew for each listener, because an earlier handler may have destroyed or
        // disabled this one.
        Component* owner = entry.Owner.Get();
        if (!owner || owner->IsDestroying() || !owner->IsActiveAndEnabled())
            continue;
        ContactListener2D& listener = *entry.Listener;
        // Exceptions stop here, so one failing handler does not keep the remaining listeners and
        // events from being served.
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
    const auto teardowns = Teardowns();
    for (const Event& event : events) {
        if (Teardowns() != teardowns)
            return; // the scene closed under a handler: the rest is teardown
        // Looked up for each event, since handlers of earlier events may have destroyed a
        // collider.
        Collider2D* a = event.What.RefA.Get();
        Collider2D* b = event.What.RefB.Get();
        Send(a, b, event, false);
        if (Teardowns() != teardowns)
            return;
        Send(b, a, event, true);
    }
}

} // namespace Engine
