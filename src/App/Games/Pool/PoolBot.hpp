#pragma once
// Pool's bot: it tries aim directions on the live table with the aim's own prediction, in a fan round each of its
// target balls, and takes the first whose struck ball runs straight into a pocket; failing that, one that at least
// hits an own ball. The level sets only how wide and how fine the fan is. One direction is tried per call of Next(),
// so that the scene can spread the sweep over frames (the cue visibly searching) and hold it while the match is not
// running.

#include "App/Games/Pool/PoolTable.hpp"

namespace Zintworks::Duomino::Pool {

enum class ShotResult { Nothing = 0, HitOwnBall = 1, PotOwnBall = 2 };

// One direction: what the cue ball meets first, and whether that own ball (or the black, when allowed) then runs
// into a pocket along the predicted line, while the cue ball, glancing off, does not. The power is not considered.
ShotResult TryDirection(PoolBall& cue, Vec2 direction, BallColor own, bool allowBlack);

// The break: at full power at the ball nearest to the cue ball.
Vec2 BreakDirection(const PoolBall& cue, const std::vector<PoolBall*>& balls);

class PoolBotSweep {
public:
    // `balls` are the balls on the table (the cue ball may be among them); with no own balls left the black is the
    // only target.
    PoolBotSweep(PoolBall& cue, const std::vector<PoolBall*>& balls, BallColor own, bool onlyBlackLeft, BotFan fan);

    // Tries the next direction; false once the sweep has ended (a pot found or every direction tried).
    bool Next();
    bool Done() const { return done_; }
    // The direction to strike: the pot found, else the last that hit an own ball, else the first tried (zero when
    // there was nothing to try).
    Vec2 Direction() const { return pot_ ? potDirection_ : candidate_; }
    bool FoundPot() const { return pot_; }
    int Tried() const { return tried_; }
    // The direction tried by the last Next(), for the cue to show the search.
    Vec2 LastTried() const { return lastTried_; }

private:
    PoolBall& cue_;
    BallColor own_;
    bool allowBlack_;
    std::vector<Vec2> directions_;
    std::size_t next_ = 0;
    int tried_ = 0;
    bool done_ = false, pot_ = false;
    Vec2 candidate_{0}, potDirection_{0}, lastTried_{0};
};

} // namespace Zintworks::Duomino::Pool
