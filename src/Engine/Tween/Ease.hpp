#pragma once
// Easing curves: plain functions from the time fraction t (0..1) to the value fraction, 0 at t = 0 and 1 at t = 1.
// Back, Elastic and Bounce leave 0..1 on the way. Tweens use OutQuad unless told otherwise.

#include <optional>
#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;
// How far the Back eases pull past their ends (about 10 %).
inline constexpr float DefaultOvershoot = 1.70158f;

// The eased fraction at `t` (clamped to 0..1). `overshoot` only shapes the Back eases.
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);

// An ease by its name in any case, with or without separators: "OutBack", "outback", "out-back", "OUT_BACK".
std::optional<Ease> ParseEase(std::string_view name);
// The name as written in the enum ("OutBack").
const char* ToString(Ease ease);

} // namespace Engine
