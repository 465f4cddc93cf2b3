#pragma once
// The engine's vector and colour types. Positions are world units unless a name says pixels or canvas units.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;
using Quat = glm::quat;

// A straight (not premultiplied) RGBA colour, each channel 0..1. The renderer premultiplies.
struct Color {
    float R = 1, G = 1, B = 1, A = 1;

    // From "#RRGGBB" or "#RRGGBBAA"; white for text that is not a colour.
    static Color Hex(const char* text);
    static constexpr Color Rgba(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
    constexpr Color WithAlpha(float a) const { return {R, G, B, a}; }
    Color Lerp(const Color& to, float t) const;
    bool operator==(const Color&) const = default;
};

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{1, 1, 1, 0};
} // namespace Colors

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float DegToRad = Pi / 180.0f;
inline constexpr float RadToDeg = 180.0f / Pi;

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Moves `current` towards `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
// The shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float fromDegrees, float toDegrees);

// The rotation that turns a node's forward (-z, as a camera looks) along `forward` with its up towards `up`. Safe when
// the two are (nearly) parallel, looking straight down or up: the view then keeps the top it has just short of the
// vertical when tilted from a look along +z, so a camera behind a ball passes overhead without a flip or a failure.
// A zero forward gives no turn.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));

// Critically damped smoothing towards `target`: reaches it in about `smoothTime` seconds without overshoot, with
// `velocity` as its state between calls. No speed limit; a `seconds` of 0 changes nothing.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float seconds);

} // namespace Engine
