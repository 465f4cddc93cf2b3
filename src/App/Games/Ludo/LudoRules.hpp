#pragma once
// Ludo's rules as plain values, with no engine object: the board (a 15 x 15 grid with a ring of 52 squares, four
// corner bases, four home columns and their goals), the turn flow of one match and the rule-based bot. Any thread.
//
// A square is (x, y), x the row from the board's top and y the column from its left as the board model has it (the
// board view turns the whole board about its centre so that Blue's base sits at the bottom left). Each player owns
// four discs that leave their base on a 6, run once around the ring and up their home column into the goal; the first
// with four discs in the goal wins.
//
//     LudoMatch game(LudoMatch::PlayersFor(GameMode::Standard4Player));
//     game.SetTurn(0);
//     game.RollStarted();
//     std::vector<int> movable = game.RollEnded(6);   // the current player's discs that can move
//     LudoMatch::Move move = game.MoveDisc(movable[0]); // the squares it walks, and whom it captured
//     game.EndOfMove();                                // the same player again, the next one, or the end

#include "App/Core/GameModes.hpp"

#include <array>
#include <vector>

namespace Engine {
class Random;
}

namespace Zintworks::Duomino::Ludo {

struct Coord {
    int X = -1, Y = -1;
    friend bool operator==(Coord a, Coord b) { return a.X == b.X && a.Y == b.Y; }
    friend bool operator!=(Coord a, Coord b) { return !(a == b); }
};

inline constexpr int BOARD_SIZE = 15;
inline constexpr int BASE_COUNT = 4;
inline constexpr int DISCS_PER_PLAYER = 4;
inline constexpr int NO_ARROW = -1;
inline constexpr Coord SQUARE_NONE{-1, -1};

// Seconds of the turn flow.
struct LudoConsts {
    static constexpr float NEXT_TURN_DELAY_AFTER_NO_DISCS_TO_MOVE = 0.4f;
    static constexpr float NEXT_TURN_DELAY_AFTER_MOVING = 0.4f;
    static constexpr float DISC_STEP_DURATION = 0.3f;
    static constexpr float DISC_RETURN_TO_BASE_DURATION = 0.4f;
};

// The board: which cells are squares, their colours, stars, arrows and the four paths.
class LudoBoardRules {
public:
    struct Square {
        PlayerColor Color = PlayerColor::None;
        bool IsStar = false;
        int ArrowBaseId = NO_ARROW;
        std::array<Coord, BASE_COUNT> NextSquare{SQUARE_NONE, SQUARE_NONE, SQUARE_NONE, SQUARE_NONE};
    };

    // The board every match plays: bases 0 to 3 are Yellow, Blue, Green and Red.
    static const LudoBoardRules& Standard();
    static constexpr std::array<PlayerColor, BASE_COUNT> COLOR_ORDER{PlayerColor::Yellow, PlayerColor::Blue,
                                                                     PlayerColor::Green, PlayerColor::Red};

    explicit LudoBoardRules(std::array<PlayerColor, BASE_COUNT> colorOrder);

    PlayerColor GetColorByBase(int baseId) const;
    // -1 for a colour that has no base.
    int GetBaseByColor(PlayerColor color) const;
    static Coord GetGoal(int baseId);
    static Coord GetStart(int baseId);
    // Base square 0 to 3 of a base (SQUARE_NONE out of range).
    static Coord GetBaseSquare(int baseId, int index);

    static bool InBoard(Coord c) { return c.X >= 0 && c.X < BOARD_SIZE && c.Y >= 0 && c.Y < BOARD_SIZE; }
    bool IsSquare(Coord c) const;
    // The ring and the home columns: exactly one coordinate in 6..8.
    static bool IsPathSquare(Coord c);
    static bool IsGoalSquare(Coord c);
    static bool IsBaseSquare(Coord c);
    // The base whose square this is, -1 for none.
    static int BaseOfSquare(Coord c);
    PlayerColor GetSquareColor(Coord c) const;
    bool IsStar(Coord c) const;
    bool IsArrow(Coord c) const { return GetArrowBaseId(c) != NO_ARROW; }
    int GetArrowBaseId(Coord c) const;
    Coord GetNextSquare(Coord c, int baseId) const;

    // The squares a disc walks from `from` on base `pathBaseId`'s path, `from` first: from a base square only a 6
    // moves (one step, to the start square); elsewhere exactly `steps` steps, or nothing when the goal comes first.
    // A path is usable when it holds more than one square.
    std::vector<Coord> GetMovementPath(Coord from, int pathBaseId, int steps) const;
    // Every square from `from` to `to` on the path, both included; nothing when the walk never reaches `to`.
    std::vector<Coord> GetPathFromTo(Coord from, Coord to, int pathBaseId) const;

private:
    const Square* At(Coord c) const { return InBoard(c) ? &squares_[c.X * BOARD_SIZE + c.Y] : nullptr; }
    std::array<PlayerColor, BASE_COUNT> colors_;
    std::array<Square, BOARD_SIZE * BOARD_SIZE> squares_{};
    std::array<bool, BOARD_SIZE * BOARD_SIZE> isSquare_{};
};

enum class LudoTurnPhase { None = 0, Start = 1, Rolling = 2, WaitingForMove = 3, Moving = 4, End = 5 };

// One match's turn flow over the standard board.
class LudoMatch {
public:
    struct Disc {
        PlayerColor Color = PlayerColor::None;
        Coord At = SQUARE_NONE;
    };
    struct Move {
        int Disc = -1;
        std::vector<Coord> Path;   // from the disc's square to its destination; empty when it could not move
        std::vector<int> Captured; // discs sent home, each now on its base square
        bool ToStar = false, ToGoal = false;
    };

    // The colours in play, in turn order, for a mode's player count: Blue and Red; Blue, Green and Red; or all four
    // in base order. Bot, leagues and tournament modes take their own count.
    static std::vector<PlayerColor> PlayersFor(GameMode mode);

    // Every player's four discs in their base, in the order of `players` (the board's disc order).
    explicit LudoMatch(std::vector<PlayerColor> players);

    const LudoBoardRules& Board() const { return LudoBoardRules::Standard(); }
    const std::vector<PlayerColor>& Players() const { return players_; }
    const std::vector<Disc>& Discs() const { return discs_; }
    int CurrentIndex() const { return current_; }
    PlayerColor CurrentPlayer() const;
    LudoTurnPhase Phase() const { return phase_; }
    int LastRolledNumber() const { return lastRolled_; }
    int RolledSixesInARow() const { return sixes_; }
    bool DidCapture() const { return didCapture_; }
    bool IsMarked(int disc) const;
    const std::vector<int>& Marked() const { return marked_; }

    // A new turn (phase Start): the sixes count restarts when the player changes.
    void SetTurn(int playerIndex);
    void NextTurn() { SetTurn(players_.empty() ? 0 : (current_ + 1) % static_cast<int>(players_.size())); }
    // A player's roll draws six-weighted while all four of their discs are at home; the bot's never.
    bool RollsWeighted(PlayerColor color) const;
    void RollStarted();
    // The roll came: marks and returns the current player's discs that can move (board order). With two or more the
    // phase waits for a choice; with one the caller moves it; with none the turn ends (phase End).
    std::vector<int> RollEnded(int number);
    // The squares the disc would walk for `steps`; nothing when it cannot move (the goal overshot, not a 6 at home,
    // or two or more foreign discs on a destination that is no star).
    std::vector<Coord> GetValidatedMovementPath(int disc, int steps) const;
    // Moves a marked disc of the current player by the last roll (phase End after), capturing what it lands on.
    // An unmarked disc, or outside a roll's end, moves nothing.
    Move MoveDisc(int disc);
    // After a six (the third in a row excepted) or a capture the same player rolls again.
    bool IsSameTurnAgain() const;
    // The first base in base order whose goal holds four discs; None while nobody has.
    PlayerColor Winner() const;
    // The turn that follows the move or the pass just ended: the same player's again or the next one's. Nothing once
    // a player has won.
    void EndOfTurn();

    std::vector<int> DiscsAt(Coord c) const;
    std::vector<int> DiscsOfOppositeColorAt(Coord c, PlayerColor color) const;
    std::vector<int> DiscsOf(PlayerColor color) const;
    int BaseOf(int disc) const { return Board().GetBaseByColor(discs_[static_cast<std::size_t>(disc)].Color); }
    // The first base square of a base that no disc occupies, SQUARE_NONE when all four are.
    Coord FreeBaseSquare(int baseId) const;
    // Steps a disc has gone from its base (0 at home, 57 in the goal).
    int Progress(int disc) const;

private:
    std::vector<PlayerColor> players_;
    std::vector<Disc> discs_;
    std::vector<int> marked_;
    int current_ = -1;
    LudoTurnPhase phase_ = LudoTurnPhase::None;
    int lastRolled_ = -1;
    int sixes_ = 0;
    bool didCapture_ = false;
};

// The bot's choice among the current player's movable discs after its roll: -1 when there are fewer than two (the
// turn flow moves a lone disc itself). Easy picks at random, Hard the strategic disc (with a 6, the first disc at
// home leaves it; else the best destination: a star 50, a capture 100, later discs winning ties), Medium either half
// of the time.
int ChooseDisc(const LudoMatch& game, BotDifficulty level, Engine::Random& random);
int StrategicDisc(const LudoMatch& game, const std::vector<int>& movable);

} // namespace Zintworks::Duomino::Ludo
