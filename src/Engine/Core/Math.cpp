#include "Engine/Core/Math.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

Color Color::Hex(const char* text) {
    if (!text)
        return Colors::White;
    if (*text == '#')
        ++text;
    const std::size_t length = std::strlen(text);
    if (length != 6 && length != 8)
        return Colors::White;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < length / 2; ++i) {
        const int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return Colors::White;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

Color Color::Lerp(const Color& to, float t) const {
    return {Engine::Lerp(R, to.R, t), Engine::Lerp(G, to.G, t), Engine::Lerp(B, to.B, t), Engine::Lerp(A, to.A, t)};
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float DeltaAngle(float fromDegrees, float toDegrees) {
    float delta = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (delta <= -180.0f)
        delta += 360.0f;
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float length = glm::length(forward);
    if (!(length > 1e-6f))
        return Quat(1, 0, 0, 0);
    const Vec3 f = forward / length;
    Vec3 right = glm::cross(f, up);
    if (glm::length(right) < 1e-4f) {
        // Looking along the up: the view's top takes the direction it has just short of the vertical when it tilts
        // from a look along +z (a camera behind a ball, looking ahead and down), so there is no flip at the vertical.
        const Vec3 axis = std::abs(f.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
        right = glm::cross(f, glm::dot(f, up) < 0 ? axis : -axis);
    }
    right = glm::normalize(right);
    const Vec3 trueUp = glm::cross(right, f);
    // Columns: local x, y, z; the node looks down its -z.
    const glm::mat3 basis(right, trueUp, -f);
    return glm::normalize(glm::quat_cast(basis));
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float seconds) {
    if (!(seconds > 0))
        return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * seconds;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - target;
    const Vec3 temp = (velocity + omega * change) * seconds;
    velocity = (velocity - omega * temp) * decay;
    Vec3 result = target + (change + temp) * decay;
    // Never past the target: a long frame stops on it.
    if (glm::dot(target - current, result - target) > 0) {
        result = target;
        velocity = Vec3(0);
    }
    return result;
}

} // namespace Engine
