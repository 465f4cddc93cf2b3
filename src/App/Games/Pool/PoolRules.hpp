#pragma once
// Pool's rules as plain values, with no engine object: the ball groups, the rack, the judging of a settled shot and
// the arithmetic of the aim, the strike and the bot's fan. Any thread.
//
// Every player owns the balls of their colour from the start; the rack holds one black too, and the white cue ball is
// the only ball struck. A player keeps the turn only after a clean shot that pockets an own ball. With no own balls
// left a player plays for the black: pocketing it then wins; pocketing it early, or with the cue ball, loses with two
// players and puts the shooter out with three or four.
//
//     PoolMatch match({PlayerColor::Blue, PlayerColor::Red}, {7, 7});
//     match.BeginShot();
//     match.CueBallTouched(BallColor::Blue);  // the cue ball's first counted contact of the shot
//     match.Pocketed(BallColor::Blue);
//     PoolMatch::Verdict verdict = match.EndShot(); // the winner, an elimination, or who plays next

#include "App/Core/GameModes.hpp"
#include "Engine/Core/Math.hpp"

#include <vector>

namespace Engine {
class Random;
}

namespace Zintworks::Duomino::Pool {

using Engine::Vec2;

enum class BallColor { Red = 0, Blue = 1, Green = 2, Yellow = 3, White = 4, Black = 5 };

// The owner of a ball: None for the cue ball and the black.
PlayerColor BallToPlayerColor(BallColor ball);
// A player's group: White for None or any other value.
BallColor PlayerToBallColor(PlayerColor player);

// --- The rack ------------------------------------------------------------------------------------------------------

// The colours in rack order: two players 7 Blue and 7 Red shuffled with the black at index 4 (15); three players 5
// each of Blue, Red and Green shuffled with the black last (16); four players 5 of each group with the black at
// index 4 (21). Any other count racks as two.
std::vector<BallColor> RackColors(int playerCount, Engine::Random& random);

// How far a racked ball may stray from its spot. The rack leaves 0.014 between the balls of a row, so two neighbours
// that both stray towards each other still do not touch.
inline constexpr float RACK_JITTER = 0.0065f;

// The spots of `count` racked balls of radius `radius`, in the rack's own frame: the apex at the origin, the rows
// advancing along +x 2 (r - 0.002) apart, the balls of a row 2 (r + 0.007) apart, each moved by up to RACK_JITTER in
// a random direction. With three players (`blackOnAxis`) the last ball, alone in its row, stands on the axis without
// jitter, 2 (r + 0.007) behind the middle ball of the row before it, so that it touches none.
std::vector<Vec2> RackSpots(int count, float radius, Engine::Random& random, bool blackOnAxis = false);

// --- The match -----------------------------------------------------------------------------------------------------

class PoolMatch {
public:
    // The players in turn order and the number of balls each owns on the table.
    PoolMatch(std::vector<PlayerColor> players, std::vector<int> ballsEach);

    struct Verdict {
        PlayerColor Winner = PlayerColor::None; // set when the match ended (Draw stays None with Over)
        bool Over = false;
        PlayerColor Eliminated = PlayerColor::None;
        bool TurnPassed = false;
        bool ReturnBlack = false;             // the black goes back to its rack spot
        bool ResetCueBall = false;            // the cue ball goes back to its spot
        PlayerColor Next = PlayerColor::None; // who aims now
    };

    PlayerColor Current() const { return players_[static_cast<std::size_t>(turn_)]; }
    const std::vector<PlayerColor>& Active() const { return players_; }
    int BallsLeft(PlayerColor player) const;
    bool OnlyBlackLeft() const { return BallsLeft(Current()) == 0; }
    void SetTurn(PlayerColor player);

    // A shot starts: its pocket and contact marks clear.
    void BeginShot();
    // A contact of the cue ball with a ball. The cue ball's very first contact of the match (the break's) counts as
    // no touch; after it, the first contact of each shot decides whether the shot was aimed at an own ball.
    void CueBallTouched(BallColor other);
    void Pocketed(BallColor ball);
    // The shot has settled: the black and elimination rules, then the turn.
    Verdict EndShot();

    bool BreakContactDone() const { return breakContactDone_; }

private:
    int IndexOf(PlayerColor player) const;

    std::vector<PlayerColor> players_;
    std::vector<int> balls_; // by PlayerColor's number
    int turn_ = 0;
    bool breakContactDone_ = false;
    bool firstTouched_ = false, firstTouchedOwn_ = false;
    bool ownIn_ = false, otherIn_ = false, whiteIn_ = false, blackIn_ = false;
};

// --- Aim, strike and the bot's fan ---------------------------------------------------------------------------------

// The line a struck ball takes: from its centre away from the cue ball along the line of centres, `normal` being the
// contact's normal from the struck ball to the cue ball's centre at contact. Its length is 2 |direction . normal|; the
// direction is the unit vector from the result towards nothing when the cue ball meets it head on.
Vec2 StruckBallEnd(Vec2 ballCentre, Vec2 aimDirection, Vec2 normal);

// The cue ball's speed at a strike at full power: 75 for the break, 60 after it. A contact further than 0.25 away
// slows it so that the cue ball arrives there exactly at the end of a physics step.
float StrikeSpeed(float distanceToContact, bool isBreak, float step);

// The offsets in degrees that the bot tries around each target, from -range up to +range by `step`, added up in
// 32-bit floats: Easy 9, Medium 21, Hard 30.
struct BotFan {
    float Range = 3, Step = 0.75f;
};
BotFan BotFanFor(BotDifficulty difficulty);
std::vector<float> FanOffsets(BotFan fan);

// The bearing of a direction in degrees: 0 along +y, growing towards +x, in 0..360.
float Bearing(Vec2 direction);

// `direction` turned by `degrees` counter-clockwise.
Vec2 Rotated(Vec2 direction, float degrees);

} // namespace Zintworks::Duomino::Pool
