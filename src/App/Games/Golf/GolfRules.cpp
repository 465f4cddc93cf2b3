/*
 * Holds the rules of golf as plain calculations on the values passed in, with no scene or input.
 * GolfBallMotion carries state from step to step to choose the ball's drag and report when it has
 * stopped, so it needs Restart before a new run of steps. The other functions keep no state of
 * their own: they settle turns and the winner, map a pull to strength and colour, and pick a
 * target, a shot strength or a course.
 */
#include "App/Games/Golf/GolfRules.hpp"

#include "Engine/Tween/Ease.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::Golf {

using namespace Engine;

// Forgets the samples by count alone, since Advance fills slots from 0 again and averages just the
// filled ones.
void GolfBallMotion::Restart(Vec3 position) {
    last_ = position;
    stillTime_ = 0;
    wasFast_ = false;
    sampleCount_ = 0;
    nextSample_ = 0;
}

GolfBallMotion::Step GolfBallMotion::Advance(Vec3 position, Vec3 velocity, float seconds, bool grounded, bool inSand) {
    samples_[static_cast<std::size_t>(nextSample_)] = velocity;
    // A ring buffer: once full, the newest velocity overwrites the oldest. Until then the average
    // covers only the samples taken so far.
    nextSample_ = (nextSample_ + 1) % AverageSamples;
    sampleCount_ = std::min(sampleCount_ + 1, AverageSamples);
    Vec3 average{0};
    for (int i = 0; i < sampleCount_; ++i)
        average += samples_[static_cast<std::size_t>(i)];
    average /= static_cast<float>(sampleCount_);

    Step step;
    const Vec2 sideways{position.x - last_.x, position.z - last_.z};
    if (glm::length(sideways) < StillHorizontal && std::abs(position.y - last_.y) < StillVertical) {
        stillTime_ += seconds;
        if (stillTime_ > StopSeconds) {
            step.Stopped = true;
            // Starting again from zero means Stopped is reported for one step, not on each step
            // the ball goes on lying still.
            stillTime_ = 0;
        }
    }
    last_ = position;

    float drag = grounded ? Damping.Grounded : Damping.NotGrounded;
    if (grounded && std::abs(velocity.y) < 0.1f)
        drag *= 4; // rolling on the flat
    if (wasFast_) {
        // Replaces the grounded or airborne drag outright. The averaged velocity is tested, so a
        // single slow sample, as at a bounce, need not trigger the brake.
        if (glm::length(average) < SlowSpeed && std::abs(average.y) < 0.2f)
            drag = 5;
    } else if (glm::length(velocity) > SlowSpeed) {
        wasFast_ = true; // brakes from the next step on
    }
    // Comes last so that it multiplies whichever drag was chosen above, the brake included: 5
    // becomes 500.
    if (inSand)
        drag *= 100;
    step.Drag = drag;
    return step;
}

namespace {

// Gives the stroke count that others have to beat, or nothing while no ball is in; of several
// holed seats the last in order counts.
std::optional<int> HoledStrokes(std::span<const GolfSeat> seats) {
    std::optional<int> limit;
    for (const GolfSeat& seat : seats)
        if (seat.Holed)
            limit = seat.Strokes;
    return limit;
}

} // namespace

// Searches the other seats in order and never returns the current one, so a lone player gets
// nothing. Once someone has holed in 3, a seat with 2 strokes may still play and one with 3 may
// not.
std::optional<int> NextTurn(std::span<const GolfSeat> seats, int current) {
    const int count = static_cast<int>(seats.size());
    if (count == 0)
        return std::nullopt;
    const std::optional<int> limit = HoledStrokes(seats);
    // Wraps any index into range, negatives too: with four seats, -1 becomes 3 and the search
    // begins at seat 0.
    const int from = ((current % count) + count) % count;
    for (int i = 1; i < count; ++i) {
        const int index = (from + i) % count;
        const GolfSeat& seat = seats[static_cast<std::size_t>(index)];
        if (!seat.Holed && (!limit || seat.Strokes < *limit))
            return index;
    }
    return std::nullopt;
}

// Names a winner only when exactly one seat has holed; none or several give None.
PlayerColor Winner(std::span<const GolfSeat> seats) {
    PlayerColor winner = PlayerColor::None;
    int holed = 0;
    for (const GolfSeat& seat : seats)
        if (seat.Holed) {
            winner = seat.Color;
            ++holed;
        }
    return holed == 1 ? winner : PlayerColor::None;
}

// Pulls up to 140 give 0, which EndAim treats as no shot. With a circle 200 wide the full strength
// comes at 360, so a pull of 250 gives 0.5.
float AimStrength(float length, float circleWidth) {
    constexpr float DeadZone = 140;
    if (length <= DeadZone)
        return 0;
    const float span = circleWidth * 1.8f - DeadZone;
    return span > 0 ? Clamp01((length - DeadZone) / span) : 1;
}

// Shrinks the circle as the pull nears the dead zone's edge: 70 gives a quarter of the size, 140
// and beyond give 0.
float AimCircleScale(float length) {
    const float t = Clamp01(1 - length / 140);
    return t * t;
}

Color StrengthColor(float strength, Color previous) {
    static const std::array<float, 5> Breakpoints{0, 0.25f, 0.5f, 0.75f, 1};
    static const std::array<Color, 5> Colours{Color::Rgba(1, 1, 1), Color::Rgba(0, 1, 0),
                                              Color::Rgba(1, 0.92156863f, 0.015686275f), Color::Hex("#FFA500"),
                                              Color::Rgba(1, 0, 0)};
    for (std::size_t i = 0; i + 1 < Breakpoints.size(); ++i) {
        // Both ends are included, so a shared breakpoint falls to the lower range, where it
        // already yields the same colour. A strength of 0.375 lies midway between green and
        // yellow.
        if (strength >= Breakpoints[i] && strength <= Breakpoints[i + 1]) {
            const float x = (strength - Breakpoints[i]) / (Breakpoints[i + 1] - Breakpoints[i]);
            const float e = Clamp01(Evaluate(Ease::InOutSine, x));
            return Colours[i].Lerp(Colours[i + 1], e);
        }
    }
    return previous;
}

// With marks (0, 19) and (12, 19) and the cup at (12, 31), a ball at (0, -1) heads for the first
// mark, one at (0, 17) is within 3 of it and heads for the second, and one at (12, 25) heads for
// the cup.
Vec2 NextMark(std::span<const Vec2> route, Vec2 ball, Vec2 hole) {
    if (route.empty())
        return hole;
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < route.size(); ++i)
        if (glm::distance(route[i], ball) < glm::distance(route[nearest], ball))
            nearest = i;
    // Beyond the last mark (nearer the cup than it is), the cup lies in sight.
    const bool beyondLast =
        nearest + 1 == route.size() && glm::distance(ball, hole) < glm::distance(route[nearest], hole);
    if (glm::distance(route[nearest], ball) > 3 && !beyondLast)
        return route[nearest];
    return nearest + 1 < route.size() ? route[nearest + 1] : hole;
}

// A distance of 10 gives 0.42 on the flat, 0.57 uphill and 0.75 in sand, where the slope is
// ignored.
float PlainStrength(float distance, bool uphill, bool inSand) {
    if (inSand)
        return std::clamp(0.45f + distance * 0.03f, 0.45f, 0.85f);
    return std::clamp(0.12f + distance * 0.03f + (uphill ? 0.15f : 0.0f), 0.1f, 1.0f);
}

// Tries the stored choice, then the fixed order for the first games, then the draw. An id not
// among the courses falls through to the next step; -1 is returned only for an empty list.
int ChooseCourse(const std::string& stored, std::span<const std::string> courses, std::span<const std::string> order,
                 int gameStarts, float draw) {
    const int count = static_cast<int>(courses.size());
    if (count == 0)
        return -1;
    auto find = [&](const std::string& id) -> int {
        for (int i = 0; i < count; ++i)
            if (courses[static_cast<std::size_t>(i)] == id)
                return i;
        return -1;
    };
    if (!stored.empty() && stored != "RANDOM")
        if (const int found = find(stored); found >= 0)
            return found;
    // The count is 1 for the first game, hence the index one lower.
    if (gameStarts >= 1 && gameStarts <= static_cast<int>(order.size()))
        if (const int found = find(order[static_cast<std::size_t>(gameStarts - 1)]); found >= 0)
            return found;
    // The clamp matters for a draw of exactly 1: with four courses it would give index 4.
    return std::clamp(static_cast<int>(Clamp01(draw) * static_cast<float>(count)), 0, count - 1);
}

} // namespace Zintworks::Duomino::Golf
