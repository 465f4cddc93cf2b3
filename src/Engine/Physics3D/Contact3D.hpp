#pragma once
// Contact and trigger events of the 3D physics. A component that implements ContactListener3D hears the events of the
// collider on its own node. Events come after each physics step, once the step's poses are written back, to both
// colliders of a pair: a handler may change velocities, disable, move or destroy anything. A closing scene sends none.

#include "Engine/Core/Math.hpp"

namespace Engine {

class Collider3D;
class Rigidbody3D;

// One side's view of a touching pair. The pointers are valid for the call; `Other` is null in the end event of a pair
// whose other collider was destroyed.
struct Contact3D {
    Collider3D* Collider = nullptr; // the receiver's own collider
    Collider3D* Other = nullptr;
    Rigidbody3D* OtherBody = nullptr; // null for a static collider
    // A world point where the two touch (for triggers, the middle of the overlap's points).
    Vec3 Point{0};
    // Unit normal from the other collider towards the receiver; zero for triggers.
    Vec3 Normal{0};
    // The other's velocity relative to the receiver's, in units per second, as they were before the step's solve.
    Vec3 RelativeVelocity{0};

    float RelativeSpeed() const { return glm::length(RelativeVelocity); }
};

// Begin comes in the first step in which a pair touches (or overlaps, for triggers), Stay in every later step while
// it still does, End in the first step it no longer does: apart, teleported away, disabled, destroyed or ignored.
// Within a step: all ends, then begins, then stays; each pair to the older collider first.
class ContactListener3D {
public:
    virtual ~ContactListener3D() = default;

    virtual void OnContactBegin(const Contact3D& contact) {}
    virtual void OnContactStay(const Contact3D& contact) {}
    virtual void OnContactEnd(const Contact3D& contact) {}
    virtual void OnTriggerBegin(const Contact3D& contact) {}
    virtual void OnTriggerStay(const Contact3D& contact) {}
    virtual void OnTriggerEnd(const Contact3D& contact) {}
};

} // namespace Engine
