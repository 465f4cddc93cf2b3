#pragma once
// The monkey: random fingers for robustness runs. Each finger in turn rests, then taps, holds or drags; half of its
// gestures start on something tappable, and none goes down on, or drags across, a spared rectangle. Everything
// comes from its own seeded generator, so the same seed and screen give the same gestures.

#include "Platform/Headless/DriverRegistry.hpp"

#include "Engine/Core/Random.hpp"
#include "Engine/Input/Input.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace Platform {

struct MonkeyEvent {
    int Finger = 0;
    Engine::FingerEvent Event = Engine::FingerEvent::Down;
    Engine::Vec2 Position{0};
};

class Monkey {
public:
    static constexpr int MaxFingers = 10;

    // Fingers 0 .. fingers-1 on a screen of `screen` pixels.
    Monkey(std::uint64_t seed, Engine::Vec2 screen, int fingers);

    // What the next Step reads of what it is given: only a finger that starts a gesture looks at the targets and the
    // spared rectangles, and a drag under way at the spared ones. What a Step does not read may be left out, for the
    // same gestures, so the caller need not look at the whole screen every frame.
    enum class Look { Nothing, Spared, Everything };
    Look LooksAt(bool anySpared) const;
    // One frame of gestures, given what can be tapped and what must be left alone now.
    void Step(std::span<const ScreenRect> targets, std::span<const ScreenRect> spared, std::vector<MonkeyEvent>& out);
    // An up for every finger that is down.
    void LiftAll(std::vector<MonkeyEvent>& out);
    int FingersDown() const;

private:
    enum class Gesture { Rest, Tap, Hold, Drag };
    struct Finger {
        Gesture Doing = Gesture::Rest;
        int FramesLeft = 0;
        int FramesTotal = 0;
        Engine::Vec2 From{0}, To{0}, At{0};
    };

    bool PickPoint(std::span<const ScreenRect> targets, std::span<const ScreenRect> spared, bool aimed,
                   Engine::Vec2& point);
    void Begin(int index, Finger& finger, std::span<const ScreenRect> targets, std::span<const ScreenRect> spared,
               std::vector<MonkeyEvent>& out);

    Engine::Random random_;
    Engine::Vec2 screen_;
    std::vector<Finger> fingers_;
};

} // namespace Platform
