/*
 * Turns aim directions into ratings and ratings into one direction to play. TryDirection asks
 * Predict what the cue ball meets, then follows the struck ball and the glancing cue ball by
 * geometry and a sphere cast, so no ball is moved to find out. PoolBotSweep queues its directions
 * once, in the constructor, and each Next() rates one of them and updates the fallback or the pot.
 * Directions are taken from the balls' positions at construction, so a sweep is good only while
 * the balls lie still.
 */
#include "App/Games/Pool/PoolBot.hpp"

#include "Engine/Scene/Node.hpp"

#include <algorithm>
#include <limits>

namespace Zintworks::Duomino::Pool {

namespace {

Vec2 Planar(const PoolBall& ball) {
    const Engine::Vec3 p = ball.GetNode().WorldPosition();
    return {p.x, p.y};
}

// Whether the cue ball, glancing off the struck ball along the tangent of the contact, runs into a pocket too, or
// into the black.
bool CueBallFollowsIn(const PoolBall& cue, const PoolPrediction& prediction, Vec2 aim) {
    const Vec2 line = glm::normalize(prediction.StruckTo - prediction.StruckFrom);
    // What is left of the aim without its part along the struck ball's path; its length is the
    // sine of the cut angle. Aim (1, 0) and line (0.8, 0.6) give (0.36, -0.48), length 0.6; below
    // 0.2, about 11.5 degrees, counts as full.
    const Vec2 tangent = aim - glm::dot(aim, line) * line;
    if (glm::length(tangent) < 0.2f) // nearly full ball: the cue ball stops on the spot
        return false;
    const Engine::Hit3D hit = Engine::Physics3D::SphereCast(
        Engine::Vec3(prediction.CueAtContact, 0), cue.Radius() * 0.98f, Engine::Vec3(glm::normalize(tangent), 0),
        Engine::Physics3D::Unlimited, {.LayerMask = CAST_LAYERS});
    if (!hit)
        return false;
    const PoolBall* next = hit.Collider->GetNode().Get<PoolBall>();
    return hit.Collider->GetNode().Get<PoolPocket>() || (next && next->Color == BallColor::Black);
}

} // namespace

ShotResult TryDirection(PoolBall& cue, Vec2 direction, BallColor own, bool allowBlack) {
    const PoolPrediction prediction = Predict(cue, direction);
    if (!prediction.Struck)
        return ShotResult::Nothing;
    const BallColor color = prediction.Struck->Color;
    if (color != own && !(color == BallColor::Black && allowBlack))
        return ShotResult::Nothing;
    const Vec2 line = prediction.StruckTo - prediction.StruckFrom;
    // The zero test must come first: CueBallFollowsIn normalizes this line, which has no direction
    // when the struck ball does not move.
    if (line == Vec2(0) || !RunsIntoPocket(*prediction.Struck, line))
        return ShotResult::HitOwnBall;
    // A club player does not take a pot that sends the cue ball in after it.
    return CueBallFollowsIn(cue, prediction, glm::normalize(direction)) ? ShotResult::HitOwnBall
                                                                        : ShotResult::PotOwnBall;
}

Vec2 BreakDirection(const PoolBall& cue, const std::vector<PoolBall*>& balls) {
    const Vec2 from = Planar(cue);
    float nearest = std::numeric_limits<float>::infinity();
    Vec2 direction{0};
    for (const PoolBall* ball : balls) {
        if (ball == &cue || !ball->Active)
            continue;
        const Vec2 to = Planar(*ball) - from;
        // A ball at zero distance is skipped, as it would divide by zero; with no other active
        // ball the result stays zero, which callers must test for.
        if (const float d = glm::length(to); d < nearest && d > 0)
            nearest = d, direction = to / d;
    }
    return direction;
}

PoolBotSweep::PoolBotSweep(PoolBall& cue, const std::vector<PoolBall*>& balls, BallColor own, bool onlyBlackLeft,
                           BotFan fan)
    : cue_(cue), own_(own), allowBlack_(onlyBlackLeft) {
    const Vec2 from = Planar(cue);
    std::vector<std::pair<float, Vec2>> targets;
    for (const PoolBall* ball : balls) {
        if (ball == &cue || !ball->Active)
            continue;
        const bool target = onlyBlackLeft ? ball->Color == BallColor::Black : ball->Color == own;
        const Vec2 to = Planar(*ball) - from;
        if (target && to != Vec2(0))
            targets.emplace_back(Bearing(glm::normalize(to)), glm::normalize(to));
    }
    // Largest bearing first.
    std::stable_sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::vector<float> offsets = FanOffsets(fan);
    for (const auto& target : targets)
        for (float offset : offsets)
            directions_.push_back(glm::normalize(Rotated(target.second, offset)));
    // Without a target there is nothing to try: the sweep is done at once and Direction() stays
    // zero.
    done_ = directions_.empty();
}

// The call that tries the last direction already returns false, so its result must still be read:
// with two directions the calls return true, then false.
bool PoolBotSweep::Next() {
    if (done_)
        return false;
    const Vec2 direction = directions_[next_++];
    lastTried_ = direction;
    ++tried_;
    switch (TryDirection(cue_, direction, own_, allowBlack_)) {
    case ShotResult::PotOwnBall:
        pot_ = true;
        potDirection_ = direction;
        done_ = true;
        return false;
    case ShotResult::HitOwnBall: candidate_ = direction; break;
    case ShotResult::Nothing:
        // A miss fills only an empty candidate, so it never replaces an own-ball hit, while a
        // later hit does replace an earlier miss.
        if (candidate_ == Vec2(0))
            candidate_ = direction;
        break;
    }
    done_ = next_ >= directions_.size();
    return !done_;
}

} // namespace Zintworks::Duomino::Pool
