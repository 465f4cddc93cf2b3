#pragma once
// Tweens of a node's transform; each is owned by its node and ends with it. Rotations are Euler angles in degrees,
// tweened as plain numbers, so that 0 to 720 turns twice. Shakes add their offset to what the node already has, so
// they mix with other tweens and code that moves the node by steps.
//
//     Tweens::Rotate(square, 360.0f, 0.5f).Relative().Ease(Ease::Linear); // one more full turn
//     Tweens::ShakePosition(crown, 1.0f, Vec3(15), {.Vibrato = 30, .FadeOut = false});

#include "Engine/Scene/Node.hpp"
#include "Engine/Tween/Tweens.hpp"

namespace Engine::Tweens {

// World position; the Vec2 forms keep z.
Tween& Move(Node& node, Vec3 to, float seconds);
Tween& Move(Node& node, Vec2 to, float seconds);
Tween& MoveX(Node& node, float x, float seconds);

// Position in the parent.
Tween& LocalMove(Node& node, Vec3 to, float seconds);
Tween& LocalMove(Node& node, Vec2 to, float seconds);
Tween& LocalMoveX(Node& node, float x, float seconds);
Tween& LocalMoveY(Node& node, float y, float seconds);

// Local scale.
Tween& Scale(Node& node, Vec3 to, float seconds);
Tween& Scale(Node& node, float to, float seconds);
Tween& ScaleX(Node& node, float x, float seconds);
Tween& ScaleY(Node& node, float y, float seconds);

// Local Euler angles in degrees; the float form turns about z (the axis out of the screen).
Tween& Rotate(Node& node, Vec3 degrees, float seconds);
Tween& Rotate(Node& node, float zDegrees, float seconds);

// Shakes the local position (in the parent's units) or the local Euler angles (in degrees).
Tween& ShakePosition(Node& node, float seconds, Vec3 strength, ShakeOptions options = {});
Tween& ShakeRotation(Node& node, float seconds, Vec3 strength, ShakeOptions options = {});

} // namespace Engine::Tweens
