#pragma once
// Contact and trigger events of the 2D physics. A component that implements ContactListener2D hears the events of the
// colliders on its own node and, for a body, of every collider the body carries. Events come after each physics step,
// once the step's poses are written back, to both colliders of a pair: a handler may disable, destroy, move, reparent
// or pool anything. A closing scene sends none.

#include "Engine/Core/Math.hpp"

#include <cstdint>

namespace Engine {

class Collider2D;
class Rigidbody2D;

// One side's view of a touching pair. The pointers are valid for the call; `Other` is null in the end event of a pair
// whose other collider was destroyed.
struct Contact2D {
    Collider2D* Collider = nullptr; // the receiver's own collider
    Collider2D* Other = nullptr;
    Rigidbody2D* OtherBody = nullptr; // null for a collider without a body
    // A world point where the two touch. For triggers, the middle of the region where their bounds overlap.
    Vec2 Point{0};
    // Unit normal from the other collider towards the receiver; zero for triggers.
    Vec2 Normal{0};
    // The other's velocity at Point relative to the receiver's, in units per second, as the pair came together in this
    // step (before the solver pushed them apart).
    Vec2 RelativeVelocity{0};

    float RelativeSpeed() const { return glm::length(RelativeVelocity); }
};

// Begin comes in the first step in which a pair touches (or overlaps, for triggers), Stay in every later step while it
// still does (also when both are at rest), End in the first step it no longer does: apart, disabled, destroyed or taken
// out of the simulation. Within a step the events come as: all ends, then begins, then stays; each pair to the older
// collider first.
class ContactListener2D {
public:
    ContactListener2D();
    ContactListener2D(const ContactListener2D&);
    virtual ~ContactListener2D();
    ContactListener2D& operator=(const ContactListener2D&) = default;

    virtual void OnContactBegin(const Contact2D& contact) {}
    virtual void OnContactStay(const Contact2D& contact) {}
    virtual void OnContactEnd(const Contact2D& contact) {}
    virtual void OnTriggerBegin(const Contact2D& contact) {}
    virtual void OnTriggerStay(const Contact2D& contact) {}
    virtual void OnTriggerEnd(const Contact2D& contact) {}

    // Grows whenever a listener is made or goes, so colliders know when to look for theirs again.
    static std::uint64_t Generation();
};

} // namespace Engine
