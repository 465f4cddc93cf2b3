#pragma once
// Golf's rules as plain values, with no engine object, so that tests call them without a scene: how a rolling ball
// brakes and when it counts as stopped, whose turn is next and who won, how far a drag aims, the arrow's colour for a
// strength, and which course a match is played on.

#include "App/Core/GameModes.hpp"
#include "Engine/Core/Math.hpp"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Zintworks::Duomino::Golf {

struct GolfDamping {
    float Grounded = 0.1f;
    float NotGrounded = 0.05f;
};

// One ball's motion while in a shot, step by step: the linear damping for the step and whether the ball has come to
// rest. A ball counts as stopped once it has spent more than 0.75 s in all (not in a row) moving less than 0.05
// sideways and 0.01 up or down a step. It brakes hard (5) once it has been faster than 3 and its recent average
// speed falls below 3 with little vertical motion; in sand every damping is a hundred times stronger.
struct GolfBallMotion {
    static constexpr float StopSeconds = 0.75f;
    static constexpr float StillHorizontal = 0.05f;
    static constexpr float StillVertical = 0.01f;
    static constexpr float SlowSpeed = 3;
    static constexpr int AverageSamples = 10;

    GolfDamping Damping;

    struct Step {
        float Drag = 0;
        bool Stopped = false;
    };

    // A shot (or a rest) starts here: the timers and samples are cleared.
    void Restart(Engine::Vec3 position);
    Step Advance(Engine::Vec3 position, Engine::Vec3 velocity, float seconds, bool grounded, bool inSand);
    float TimeNearlyStill() const { return stillTime_; }

private:
    Engine::Vec3 last_{0};
    float stillTime_ = 0;
    bool wasFast_ = false;
    std::array<Engine::Vec3, AverageSamples> samples_{};
    int sampleCount_ = 0, nextSample_ = 0;
};

// A seat at the table as the turn rule sees it, in the bars' order.
struct GolfSeat {
    PlayerColor Color = PlayerColor::None;
    int Strokes = 0;
    bool Holed = false;
};

// The next seat to play after `current`: the first after it (never itself) whose ball is not holed and who has fewer
// strokes than a holed ball, when there is one. Empty when nobody is left: the match is over.
std::optional<int> NextTurn(std::span<const GolfSeat> seats, int current);
// The end of a match nobody is left in: the one holed ball wins, several make a draw (None).
PlayerColor Winner(std::span<const GolfSeat> seats);

// The aim: a drag of `length` canvas units from the ball on a circle `circleWidth` wide. Within 140 units it is
// nothing; it is full at 1.8 circle widths.
float AimStrength(float length, float circleWidth);
// The circle shrinks away as the finger leaves it.
float AimCircleScale(float length);
// The arrow's colour for a strength: white, green, yellow, orange and red at 0, 0.25, 0.5, 0.75 and 1, eased
// between. Outside 0..1 it is `previous`.
Engine::Color StrengthColor(float strength, Engine::Color previous);

// Where a ball at `ball` aims next on a course's route to the cup at `hole` (all x, z): the route's mark nearest the
// ball until it lies within 3 of it, then the mark after, and the cup after the last or once the ball is nearer the cup
// than the last mark is.
Engine::Vec2 NextMark(std::span<const Engine::Vec2> route, Engine::Vec2 ball, Engine::Vec2 hole);
// The strength a plain player gives a shot at a mark `distance` away: more the farther it lies, more again `uphill`.
// From sand the ball hops (its upward impulse is 100 whatever the strength), braked by the sand all the way: it lands
// about 5.5 times the strength on while it stays over the sand, and leaves a trap only when struck at half strength
// or more, so it is played firmer there.
float PlainStrength(float distance, bool uphill, bool inSand);

// The course of a match. `stored` is the course option ("RANDOM" or a course id), `courses` the ids in their order,
// `order` the courses of a player's first matches, `gameStarts` the golf matches opened so far, this one included,
// and `draw` a uniform value in 0..1 for a random pick. An unknown stored id plays a random course.
int ChooseCourse(const std::string& stored, std::span<const std::string> courses, std::span<const std::string> order,
                 int gameStarts, float draw);

} // namespace Zintworks::Duomino::Golf
