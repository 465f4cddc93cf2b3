/*
 * Sets up the rack, judges shots and does the aiming arithmetic. PoolMatch collects marks while
 * the balls roll and reads them when they rest, so a shot runs BeginShot, then contacts and
 * pockets as they happen, then one EndShot. The free functions keep no state; the rack ones
 * advance the caller's random generator.
 */
#include "App/Games/Pool/PoolRules.hpp"

#include "Engine/Core/Random.hpp"
#include "Systems/Util.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zintworks::Duomino::Pool {

PlayerColor BallToPlayerColor(BallColor ball) {
    switch (ball) {
    case BallColor::Red: return PlayerColor::Red;
    case BallColor::Blue: return PlayerColor::Blue;
    case BallColor::Green: return PlayerColor::Green;
    case BallColor::Yellow: return PlayerColor::Yellow;
    default: return PlayerColor::None;
    }
}

BallColor PlayerToBallColor(PlayerColor player) {
    switch (player) {
    case PlayerColor::Blue: return BallColor::Blue;
    case PlayerColor::Red: return BallColor::Red;
    case PlayerColor::Green: return BallColor::Green;
    case PlayerColor::Yellow: return BallColor::Yellow;
    default: return BallColor::White;
    }
}

std::vector<BallColor> RackColors(int playerCount, Engine::Random& random) {
    std::vector<BallColor> colors;
    const auto add = [&colors](BallColor color, int count) { colors.insert(colors.end(), count, color); };
    if (playerCount == 3) {
        add(BallColor::Blue, 5), add(BallColor::Red, 5), add(BallColor::Green, 5);
        ZintTools::ShuffleUtil::ShuffleListFisherYates(random, colors);
        // Added after the shuffle to stay last: five full rows take 15 balls, so the 16th stands
        // alone in the sixth.
        colors.push_back(BallColor::Black);
        return colors;
    }
    if (playerCount == 4) {
        add(BallColor::Blue, 5), add(BallColor::Red, 5), add(BallColor::Green, 5), add(BallColor::Yellow, 5);
    } else {
        add(BallColor::Blue, 7), add(BallColor::Red, 7);
    }
    ZintTools::ShuffleUtil::ShuffleListFisherYates(random, colors);
    // Inserted after the shuffle so that it stays put: index 4 is the middle of the third row,
    // where RackSpots gives y = 0 before jitter.
    colors.insert(colors.begin() + 4, BallColor::Black);
    return colors;
}

std::vector<Vec2> RackSpots(int count, float radius, Engine::Random& random, bool blackOnAxis) {
    std::vector<Vec2> spots;
    const Vec2 step{radius - 0.002f, radius + 0.007f};
    int row = 0, place = 0, lastRow = 0;
    for (int i = 0; i < count; ++i) {
        // Kept before the advance below, since a full row moves `row` past the last ball placed.
        lastRow = row;
        const float angle = random.Range(0.0f, 6.2831853f);
        const Vec2 jitter = RACK_JITTER * Vec2{std::cos(angle), std::sin(angle)};
        // Subtracting `row` centres each row on the axis: row 2 gives y of -2, 0 and 2 times
        // step.y.
        spots.push_back(Vec2{2.0f * row * step.x, (2.0f * place - row) * step.y} + jitter);
        if (place + 1 > row)
            ++row, place = 0;
        else
            ++place;
    }
    // A lone last ball on the axis would stand straight behind the middle ball of the row before it, closer than two
    // radii: it stands as far behind that ball as two balls of a row stand apart.
    if (blackOnAxis && lastRow > 0)
        spots.back() = {2.0f * (lastRow - 1) * step.x + 2.0f * step.y, 0};
    return spots;
}

PoolMatch::PoolMatch(std::vector<PlayerColor> players, std::vector<int> ballsEach)
    : players_(std::move(players)), balls_(5, 0) {
    for (std::size_t i = 0; i < players_.size() && i < ballsEach.size(); ++i)
        balls_[static_cast<std::size_t>(players_[i])] = ballsEach[i];
}

// Zero also stands for None and for numbers outside the table, so it does not prove that the
// player is in the match.
int PoolMatch::BallsLeft(PlayerColor player) const {
    const auto index = static_cast<std::size_t>(player);
    return index < balls_.size() && player != PlayerColor::None ? balls_[index] : 0;
}

int PoolMatch::IndexOf(PlayerColor player) const {
    const auto it = std::find(players_.begin(), players_.end(), player);
    return it == players_.end() ? -1 : static_cast<int>(it - players_.begin());
}

// A player who is not in the match, or is already out, leaves the turn unchanged.
void PoolMatch::SetTurn(PlayerColor player) {
    if (const int index = IndexOf(player); index >= 0)
        turn_ = index;
}

// breakContactDone_ is left alone because it belongs to the whole match, not to one shot.
void PoolMatch::BeginShot() {
    firstTouched_ = firstTouchedOwn_ = false;
    ownIn_ = otherIn_ = whiteIn_ = blackIn_ = false;
}

// On the break the second contact becomes the first counted one. A break that touches a single
// ball leaves firstTouched_ false, so it passes the turn even when an own ball falls.
void PoolMatch::CueBallTouched(BallColor other) {
    if (!breakContactDone_) {
        breakContactDone_ = true;
        return;
    }
    if (firstTouched_)
        return;
    firstTouched_ = true;
    firstTouchedOwn_ = other != BallColor::Black && BallToPlayerColor(other) == Current();
}

void PoolMatch::Pocketed(BallColor ball) {
    if (ball == BallColor::White) {
        whiteIn_ = true;
        return;
    }
    if (ball == BallColor::Black) {
        blackIn_ = true;
        return;
    }
    // White and black have returned by now, so the owner is a real colour and can index balls_.
    const PlayerColor owner = BallToPlayerColor(ball);
    if (int& left = balls_[static_cast<std::size_t>(owner)]; left > 0)
        --left;
    (owner == Current() ? ownIn_ : otherIn_) = true;
}

PoolMatch::Verdict PoolMatch::EndShot() {
    Verdict verdict;
    const PlayerColor shooter = Current();
    if (blackIn_) {
        // Pocketed has already lowered the counts, so sinking the last own ball and the black in
        // one shot wins, whichever fell first.
        const bool cleared = BallsLeft(shooter) == 0 && !whiteIn_;
        if (cleared || players_.size() <= 2) {
            verdict.Over = true;
            // With two players, 1 - turn_ is the other one's index.
            verdict.Winner = cleared ? shooter : players_[static_cast<std::size_t>(1 - turn_)];
            return verdict;
        }
        // Out: the player who followed the shooter now stands at the shooter's place, or the first when the
        // shooter was last.
        players_.erase(players_.begin() + turn_);
        // The eliminated colour's balls still count as another player's when pocketed, and so cost
        // the shooter the turn.
        verdict.Eliminated = shooter;
        verdict.ReturnBlack = true;
        if (turn_ >= static_cast<int>(players_.size()))
            turn_ = 0;
        verdict.TurnPassed = true;
    } else {
        // Any one failure passes the turn: Blue touching Red first loses it even if a Blue ball
        // then falls.
        const bool keep = ownIn_ && !whiteIn_ && !otherIn_ && firstTouched_ && firstTouchedOwn_;
        if (!keep) {
            turn_ = (turn_ + 1) % static_cast<int>(players_.size());
            verdict.TurnPassed = true;
        }
    }
    verdict.ResetCueBall = whiteIn_;
    verdict.Next = Current();
    return verdict;
}

// The normal points back at the cue ball, so the dot product is negative and the line runs away
// from it. Head on it is 2 long; at 60 degrees off the normal, 1.
Vec2 StruckBallEnd(Vec2 ballCentre, Vec2 aimDirection, Vec2 normal) {
    return ballCentre + 2.0f * glm::dot(aimDirection, normal) * normal;
}

float StrikeSpeed(float distanceToContact, bool isBreak, float step) {
    float speed = isBreak ? 75.0f : 60.0f;
    if (distanceToContact > 0.25f && step > 0) {
        // Rounding the step count up can only lower the speed. For distance 1, speed 60 and step
        // 0.01, 1.67 steps become 2 and the speed 50.
        const float quotient = distanceToContact / (speed * step);
        const float steps = std::isfinite(quotient) ? std::max(1.0f, std::ceil(quotient)) : 1.0f;
        speed = distanceToContact / steps / step;
    }
    return speed;
}

BotFan BotFanFor(BotDifficulty difficulty) {
    switch (difficulty) {
    case BotDifficulty::Easy: return {3, 0.75f};
    case BotDifficulty::Medium: return {5, 0.5f};
    default: return {6, 0.4f};
    }
}

std::vector<float> FanOffsets(BotFan fan) {
    std::vector<float> offsets;
    // A step of zero or less would keep the loop below from ending.
    if (fan.Step <= 0)
        return {0.0f};
    // The running sum matters: 0.4 is inexact in binary, so Hard's 31st offset lands just above 6
    // and is dropped. Computing offsets from an index could change the count.
    for (float offset = -fan.Range; offset <= fan.Range; offset += fan.Step)
        offsets.push_back(offset);
    return offsets;
}

float Bearing(Vec2 direction) {
    // x comes first so that +y is 0: (1, 0) gives 90, and (-1, 0) gives -90, returned as 270.
    float degrees = std::atan2(direction.x, direction.y) * 57.29578f;
    return degrees < 0 ? degrees + 360.0f : degrees;
}

// Positive degrees lower the Bearing: +y turned by 90 becomes -x, whose bearing is 270.
Vec2 Rotated(Vec2 direction, float degrees) {
    const float radians = degrees * 0.017453292f;
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * direction.x - s * direction.y, s * direction.x + c * direction.y};
}

} // namespace Zintworks::Duomino::Pool
