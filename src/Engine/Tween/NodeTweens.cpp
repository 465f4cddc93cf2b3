/*
 * Builds the tweens that animate a node's position, scale and rotation. The functions wrap the
 * node in a getter and a setter, hand the pair to To or Shake with the node as owner, and return
 * the tween for further settings. Single-axis forms read the whole vector back at every step and
 * replace one component of it. The two shakes pass their getter and setter through Additive, which
 * remembers the offset it applied last.
 */
#include "Engine/Tween/NodeTweens.hpp"

namespace Engine::Tweens {

// Each getter and setter holds a plain pointer: the tween is owned by the node, so it never outlives it.

Tween& Move(Node& node, Vec3 to, float seconds) {
    Node* n = &node;
    return To<Vec3>(
        node, [n] { return n->WorldPosition(); }, [n](const Vec3& v) { n->SetWorldPosition(v); }, to, seconds);
}

Tween& Move(Node& node, Vec2 to, float seconds) {
    Node* n = &node;
    return To<Vec2>(
        node, [n] { return Vec2(n->WorldPosition()); }, [n](const Vec2& v) { n->SetWorldPosition(v); }, to, seconds);
}

Tween& MoveX(Node& node, float x, float seconds) {
    Node* n = &node;
    return To<float>(
        node, [n] { return n->WorldPosition().x; },
        [n](const float& v) {
            // Read afresh at every step, not captured when the tween is made, so y and z keep
            // whatever other code has set since.
            Vec3 p = n->WorldPosition();
            p.x = v;
            n->SetWorldPosition(p);
        },
        x, seconds);
}

Tween& LocalMove(Node& node, Vec3 to, float seconds) {
    Node* n = &node;
    return To<Vec3>(
        node, [n] { return n->LocalPosition(); }, [n](const Vec3& v) { n->SetLocalPosition(v); }, to, seconds);
}

Tween& LocalMove(Node& node, Vec2 to, float seconds) {
    Node* n = &node;
    return To<Vec2>(
        node, [n] { return Vec2(n->LocalPosition()); }, [n](const Vec2& v) { n->SetLocalPosition(v); }, to, seconds);
}

Tween& LocalMoveX(Node& node, float x, float seconds) {
    Node* n = &node;
    return To<float>(
        node, [n] { return n->LocalPosition().x; },
        [n](const float& v) {
            Vec3 p = n->LocalPosition();
            p.x = v;
            n->SetLocalPosition(p);
        },
        x, seconds);
}

Tween& LocalMoveY(Node& node, float y, float seconds) {
    Node* n = &node;
    return To<float>(
        node, [n] { return n->LocalPosition().y; },
        [n](const float& v) {
            Vec3 p = n->LocalPosition();
            p.y = v;
            n->SetLocalPosition(p);
        },
        y, seconds);
}

Tween& Scale(Node& node, Vec3 to, float seconds) {
    Node* n = &node;
    return To<Vec3>(
        node, [n] { return n->LocalScale(); }, [n](const Vec3& v) { n->SetLocalScale(v); }, to, seconds);
}

Tween& Scale(Node& node, float to, float seconds) {
    // One number for all three axes, z included: 1.6 becomes (1.6, 1.6, 1.6).
    return Scale(node, Vec3(to), seconds);
}

Tween& ScaleX(Node& node, float x, float seconds) {
    Node* n = &node;
    return To<float>(
        node, [n] { return n->LocalScale().x; },
        [n](const float& v) {
            Vec3 s = n->LocalScale();
            s.x = v;
            n->SetLocalScale(s);
        },
        x, seconds);
}

Tween& ScaleY(Node& node, float y, float seconds) {
    Node* n = &node;
    return To<float>(
        node, [n] { return n->LocalScale().y; },
        [n](const float& v) {
            // The fresh read lets ScaleX and ScaleY run side by side without either putting back
            // an old value of the other's axis.
            Vec3 s = n->LocalScale();
            s.y = v;
            n->SetLocalScale(s);
        },
        y, seconds);
}

Tween& Rotate(Node& node, Vec3 degrees, float seconds) {
    Node* n = &node;
    return To<Vec3>(
        node, [n] { return n->LocalEuler(); }, [n](const Vec3& v) { n->SetLocalEuler(v); }, degrees, seconds);
}

Tween& Rotate(Node& node, float zDegrees, float seconds) {
    Node* n = &node;
    return To<float>(
        node, [n] { return n->RotationZ(); }, [n](const float& v) { n->SetRotationZ(v); }, zDegrees, seconds);
}

namespace {
// Applies each new offset as the change from the last one, so the node keeps whatever else moved it meanwhile.
template <class Get, class Set>
std::function<void(const Vec3&)> Additive(Get get, Set set) {
    // With the node at 10, an offset of 3 puts it at 13. If other code then moves it to 14, an
    // offset of 5 gives 14 + 5 - 3 = 16, and a last offset of 0 gives 11: the shake is gone and
    // the outside move of 1 stays.
    return [get, set, applied = Vec3(0)](const Vec3& offset) mutable {
        set(get() + offset - applied);
        // Stored only after the setter has returned, as the line above still needs the previous
        // offset.
        applied = offset;
    };
}
} // namespace

Tween& ShakePosition(Node& node, float seconds, Vec3 strength, ShakeOptions options) {
    Node* n = &node;
    // Every call makes its own closure with its own applied offset, so two shakes on one node add
    // up and each takes back only its own share.
    return Shake(node, seconds, strength,
                 Additive([n] { return n->LocalPosition(); }, [n](const Vec3& v) { n->SetLocalPosition(v); }), options);
}

Tween& ShakeRotation(Node& node, float seconds, Vec3 strength, ShakeOptions options) {
    Node* n = &node;
    return Shake(node, seconds, strength,
                 Additive([n] { return n->LocalEuler(); }, [n](const Vec3& v) { n->SetLocalEuler(v); }), options);
}

} // namespace Engine::Tweens
