#include "Engine/Core/Math.hpp"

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

} // namespace Engine
