/*
 * Holds ludo's board as a graph of squares and the state of one match on it, with no view
 * involved. LudoBoardRules stores a successor for each square and base, so walking the shared
 * ring, leaving a base and entering a home column are all the same lookup. A turn of LudoMatch
 * runs through SetTurn, RollStarted, RollEnded and MoveDisc in that order, and the discs marked by
 * RollEnded are the ones MoveDisc accepts. The bot functions at the end read a match without
 * changing it and return a disc index, or -1 for none.
 */
#include "App/Games/Ludo/LudoRules.hpp"

#include "Engine/Core/Random.hpp"

#include <algorithm>

namespace Zintworks::Duomino::Ludo {

namespace {

// The geometry of one base, with X counting rows from the top and Y columns from the left. Base 0,
// for example, starts at {6, 1}, leaves the ring at {7, 0} and runs through {7, 1} to {7, 5} into
// its goal at {7, 6}.
struct BaseLayout {
    Coord Square0, Start, Arrow, Goal;
    Coord HomeStep; // from the arrow square into the home column, one square at a time
};

// Bases 0 to 3: the top left, the top right, the bottom right and the bottom left of the board model.
constexpr std::array<BaseLayout, BASE_COUNT> Bases{{
    {{0, 0}, {6, 1}, {7, 0}, {7, 6}, {0, 1}},
    {{0, 13}, {1, 8}, {0, 7}, {6, 7}, {1, 0}},
    {{13, 13}, {8, 13}, {7, 14}, {7, 8}, {0, -1}},
    {{13, 0}, {13, 6}, {14, 7}, {8, 7}, {-1, 0}},
}};
// Added to Square0, these give a two by two block, clockwise: base 2 has {13, 13}, {13, 14}, {14,
// 14} and {14, 13}.
constexpr std::array<Coord, BASE_COUNT> BaseOffsets{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
// Each star lies eight steps past its base's start: from {6, 1} along to {6, 5}, across to {5, 6}
// and on to {2, 6}.
constexpr std::array<Coord, BASE_COUNT> StarsAfterStart{{{2, 6}, {6, 12}, {12, 8}, {8, 2}}};

// A path square has exactly one coordinate in this range: {6, 1} qualifies, while the centre {7,
// 7} and the corner {0, 0} do not.
bool InArm(int v) {
    return v >= 6 && v <= 8;
}

// The ring in the direction of play: runs of squares from one corner of the cross to the next.
std::vector<Coord> Ring() {
    std::vector<Coord> ring;
    const auto run = [&ring](Coord from, Coord to) {
        // The signs give a unit step towards the end, and both ends are included. A run must be a
        // straight line, or c would miss `to` and the loop would not end.
        const int dx = (to.X > from.X) - (to.X < from.X), dy = (to.Y > from.Y) - (to.Y < from.Y);
        for (Coord c = from;; c = {c.X + dx, c.Y + dy}) {
            ring.push_back(c);
            if (c == to)
                break;
        }
    };
    // The runs add up to 52 squares without repeating one. Next to the centre the ring steps
    // diagonally, as from {5, 8} to {6, 9}, and the last square, {1, 6}, leads back to the first.
    run({0, 6}, {0, 8});
    run({1, 8}, {5, 8});
    run({6, 9}, {6, 14});
    run({7, 14}, {8, 14});
    run({8, 13}, {8, 9});
    run({9, 8}, {14, 8});
    run({14, 7}, {14, 6});
    run({13, 6}, {9, 6});
    run({8, 5}, {8, 0});
    run({7, 0}, {6, 0});
    run({6, 1}, {6, 5});
    run({5, 6}, {1, 6});
    return ring;
}

} // namespace

const LudoBoardRules& LudoBoardRules::Standard() {
    static const LudoBoardRules board(COLOR_ORDER);
    return board;
}

LudoBoardRules::LudoBoardRules(std::array<PlayerColor, BASE_COUNT> colorOrder) : colors_(colorOrder) {
    const auto at = [this](Coord c) -> Square& { return squares_[static_cast<std::size_t>(c.X * BOARD_SIZE + c.Y)]; };
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y) {
            const Coord c{x, y};
            // Goals and base squares need tests of their own: a goal has both coordinates in the
            // arms' range and a base square has neither.
            isSquare_[static_cast<std::size_t>(x * BOARD_SIZE + y)] =
                (InArm(x) != InArm(y)) || IsGoalSquare(c) || IsBaseSquare(c);
        }
    // Colours: each start square and home column.
    for (int base = 0; base < BASE_COUNT; ++base) {
        const BaseLayout& b = Bases[static_cast<std::size_t>(base)];
        const PlayerColor color = colors_[static_cast<std::size_t>(base)];
        at(b.Start).Color = color;
        Coord c = b.Arrow;
        // The home column is the five squares after the arrow square; the arrow square itself and
        // the goal get no colour here.
        for (int i = 0; i < 5; ++i) {
            c = {c.X + b.HomeStep.X, c.Y + b.HomeStep.Y};
            at(c).Color = color;
        }
        at(b.Start).IsStar = true;
        at(StarsAfterStart[static_cast<std::size_t>(base)]).IsStar = true;
        at(b.Arrow).ArrowBaseId = base;
    }
    // Paths: the ring for everyone, then each base's own way out of its base and into its home column.
    const std::vector<Coord> ring = Ring();
    // The ring must be laid before the loop below overrides parts of it. At {7, 0} base 0 is then
    // sent to {7, 1} while the others go on to {6, 0}; in the reverse order the turn-off would be
    // lost and discs would circle without end.
    for (std::size_t i = 0; i < ring.size(); ++i)
        at(ring[i]).NextSquare.fill(ring[(i + 1) % ring.size()]);
    for (int base = 0; base < BASE_COUNT; ++base) {
        const BaseLayout& b = Bases[static_cast<std::size_t>(base)];
        const auto next = [&](Coord c) -> Coord& { return at(c).NextSquare[static_cast<std::size_t>(base)]; };
        Coord c = b.Arrow;
        for (int i = 0; i < 5; ++i) {
            const Coord after{c.X + b.HomeStep.X, c.Y + b.HomeStep.Y};
            next(c) = after;
            c = after;
        }
        // The goal is given no successor, which ends the walk there; GetMovementPath relies on
        // this to refuse a roll that is too high.
        next(c) = b.Goal;
        for (int i = 0; i < BASE_COUNT; ++i)
            next(GetBaseSquare(base, i)) = b.Start;
    }
}

PlayerColor LudoBoardRules::GetColorByBase(int baseId) const {
    return baseId >= 0 && baseId < BASE_COUNT ? colors_[static_cast<std::size_t>(baseId)] : PlayerColor::None;
}

// Returns -1 for a colour without a base, so a caller has to test the result before using it as an
// index.
int LudoBoardRules::GetBaseByColor(PlayerColor color) const {
    for (int base = 0; base < BASE_COUNT; ++base)
        if (colors_[static_cast<std::size_t>(base)] == color)
            return base;
    return -1;
}

Coord LudoBoardRules::GetGoal(int baseId) {
    return baseId >= 0 && baseId < BASE_COUNT ? Bases[static_cast<std::size_t>(baseId)].Goal : SQUARE_NONE;
}

Coord LudoBoardRules::GetStart(int baseId) {
    return baseId >= 0 && baseId < BASE_COUNT ? Bases[static_cast<std::size_t>(baseId)].Start : SQUARE_NONE;
}

Coord LudoBoardRules::GetBaseSquare(int baseId, int index) {
    if (baseId < 0 || baseId >= BASE_COUNT || index < 0 || index >= BASE_COUNT)
        return SQUARE_NONE;
    const Coord s0 = Bases[static_cast<std::size_t>(baseId)].Square0;
    const Coord off = BaseOffsets[static_cast<std::size_t>(index)];
    return {s0.X + off.X, s0.Y + off.Y};
}

bool LudoBoardRules::IsSquare(Coord c) const {
    return InBoard(c) && isSquare_[static_cast<std::size_t>(c.X * BOARD_SIZE + c.Y)];
}

bool LudoBoardRules::IsPathSquare(Coord c) {
    return InBoard(c) && InArm(c.X) != InArm(c.Y);
}

bool LudoBoardRules::IsGoalSquare(Coord c) {
    return c != SQUARE_NONE &&
           std::any_of(Bases.begin(), Bases.end(), [c](const BaseLayout& b) { return b.Goal == c; });
}

bool LudoBoardRules::IsBaseSquare(Coord c) {
    return BaseOfSquare(c) != -1;
}

int LudoBoardRules::BaseOfSquare(Coord c) {
    for (int base = 0; base < BASE_COUNT; ++base)
        for (int i = 0; i < BASE_COUNT; ++i)
            if (GetBaseSquare(base, i) == c)
                return base;
    return -1;
}

PlayerColor LudoBoardRules::GetSquareColor(Coord c) const {
    const Square* square = At(c);
    return square ? square->Color : PlayerColor::None;
}

bool LudoBoardRules::IsStar(Coord c) const {
    const Square* square = At(c);
    return square && square->IsStar;
}

int LudoBoardRules::GetArrowBaseId(Coord c) const {
    const Square* square = At(c);
    return square ? square->ArrowBaseId : NO_ARROW;
}

Coord LudoBoardRules::GetNextSquare(Coord c, int baseId) const {
    const Square* square = At(c);
    if (!square || baseId < 0 || baseId >= BASE_COUNT)
        return SQUARE_NONE;
    return square->NextSquare[static_cast<std::size_t>(baseId)];
}

std::vector<Coord> LudoBoardRules::GetMovementPath(Coord from, int pathBaseId, int steps) const {
    // Leaving the base takes a six but is a single step, so the path has two squares and the disc
    // stops on its start. Any other roll gives an empty path.
    if (IsBaseSquare(from)) {
        if (steps != 6)
            return {};
        const Coord start = GetNextSquare(from, pathBaseId);
        return start == SQUARE_NONE ? std::vector<Coord>{} : std::vector<Coord>{from, start};
    }
    if (steps < 0)
        return {};
    std::vector<Coord> path{from};
    for (Coord c = from; static_cast<int>(path.size()) <= steps;) {
        c = GetNextSquare(c, pathBaseId);
        if (c == SQUARE_NONE)
            break;
        path.push_back(c);
    }
    // The goal needs an exact roll. For base 0, a 2 from {7, 4} gives {7, 4}, {7, 5}, {7, 6}; a 3
    // finds no square after the goal, stays one short and is cleared.
    if (static_cast<int>(path.size()) != steps + 1)
        path.clear(); // the goal came before the last step
    return path;
}

std::vector<Coord> LudoBoardRules::GetPathFromTo(Coord from, Coord to, int pathBaseId) const {
    std::vector<Coord> path{from};
    for (Coord c = from; c != to;) {
        c = GetNextSquare(c, pathBaseId);
        // The cap of 225 squares, the size of the whole board, ends a walk that would not meet
        // `to`; the result is then empty, as it is when the walk runs out.
        if (c == SQUARE_NONE || path.size() > BOARD_SIZE * BOARD_SIZE)
            return {};
        path.push_back(c);
    }
    return path;
}

// The match.

std::vector<PlayerColor> LudoMatch::PlayersFor(GameMode mode) {
    // Two players get Blue and Red, whose bases are at diagonally opposite corners. Any count
    // other than 3 or 4 is seated the same way.
    switch (GameModeMethods::GetPlayerCount(mode)) {
    case 3: return {PlayerColor::Blue, PlayerColor::Green, PlayerColor::Red};
    case 4: return {LudoBoardRules::COLOR_ORDER.begin(), LudoBoardRules::COLOR_ORDER.end()};
    default: return {PlayerColor::Blue, PlayerColor::Red};
    }
}

LudoMatch::LudoMatch(std::vector<PlayerColor> players) : players_(std::move(players)) {
    // Discs are numbered player by player, so player p owns the indices from 4p to 4p + 3. A
    // disc's index is its identity in all later calls.
    for (PlayerColor color : players_) {
        const int base = Board().GetBaseByColor(color);
        for (int i = 0; i < DISCS_PER_PLAYER; ++i)
            discs_.push_back({color, LudoBoardRules::GetBaseSquare(base, i)});
    }
}

PlayerColor LudoMatch::CurrentPlayer() const {
    return current_ >= 0 && current_ < static_cast<int>(players_.size()) ? players_[static_cast<std::size_t>(current_)]
                                                                         : PlayerColor::None;
}

bool LudoMatch::IsMarked(int disc) const {
    return std::find(marked_.begin(), marked_.end(), disc) != marked_.end();
}

void LudoMatch::SetTurn(int playerIndex) {
    // The run of sixes is kept when the same player goes again, so that it can reach three over
    // several rolls, and starts afresh for another player.
    if (playerIndex != current_)
        sixes_ = 0;
    didCapture_ = false;
    current_ = playerIndex;
    marked_.clear();
    phase_ = LudoTurnPhase::Start;
}

bool LudoMatch::RollsWeighted(PlayerColor color) const {
    const auto mine = DiscsOf(color);
    return !mine.empty() && std::all_of(mine.begin(), mine.end(), [this](int d) {
        return LudoBoardRules::IsBaseSquare(discs_[static_cast<std::size_t>(d)].At);
    });
}

void LudoMatch::RollStarted() {
    if (phase_ == LudoTurnPhase::Start)
        phase_ = LudoTurnPhase::Rolling;
}

std::vector<int> LudoMatch::RollEnded(int number) {
    lastRolled_ = number;
    // A third six in a row still marks and moves a disc; what it loses is the extra turn, in
    // IsSameTurnAgain.
    sixes_ = number == 6 ? sixes_ + 1 : 0;
    marked_.clear();
    for (int d : DiscsOf(CurrentPlayer()))
        if (GetValidatedMovementPath(d, number).size() > 1)
            marked_.push_back(d);
    // With one marked disc the phase skips the waiting and goes to Moving, which MoveDisc accepts
    // as well.
    phase_ = marked_.size() >= 2 ? LudoTurnPhase::WaitingForMove
             : marked_.empty()   ? LudoTurnPhase::End
                                 : LudoTurnPhase::Moving;
    return marked_;
}

std::vector<Coord> LudoMatch::GetValidatedMovementPath(int disc, int steps) const {
    if (disc < 0 || disc >= static_cast<int>(discs_.size()))
        return {};
    const Disc& d = discs_[static_cast<std::size_t>(disc)];
    std::vector<Coord> path = Board().GetMovementPath(d.At, BaseOf(disc), steps);
    // Only the landing square is tested, so a disc may pass over a block. Start squares are stars,
    // which means a block cannot keep a disc in its base.
    if (path.size() > 1 && !Board().IsStar(path.back()) && DiscsOfOppositeColorAt(path.back(), d.Color).size() >= 2)
        return {}; // two foreign discs block a square that is no star
    return path;
}

LudoMatch::Move LudoMatch::MoveDisc(int disc) {
    Move move;
    // A refused move comes back with an empty Path and changes nothing. After an accepted one the
    // phase is End and the marks are gone, so the same roll cannot be played twice.
    if (!IsMarked(disc) || (phase_ != LudoTurnPhase::WaitingForMove && phase_ != LudoTurnPhase::Moving))
        return move;
    marked_.clear();
    move.Disc = disc;
    move.Path = GetValidatedMovementPath(disc, lastRolled_);
    phase_ = LudoTurnPhase::End;
    if (move.Path.size() < 2)
        return move;
    Disc& moving = discs_[static_cast<std::size_t>(disc)];
    const Coord to = move.Path.back();
    moving.At = to;
    move.ToStar = Board().IsStar(to);
    move.ToGoal = LudoBoardRules::IsGoalSquare(to);
    // On a star, discs of different colours stand together. Elsewhere the path check has ruled out
    // two foreign discs, so at most one is captured here.
    if (!move.ToStar)
        for (int other : DiscsOfOppositeColorAt(to, moving.Color)) {
            discs_[static_cast<std::size_t>(other)].At = FreeBaseSquare(BaseOf(other));
            move.Captured.push_back(other);
            didCapture_ = true;
        }
    return move;
}

bool LudoMatch::IsSameTurnAgain() const {
    // A 6 followed by another 6 gives two extra turns, and a third 6 gives none. A capture earns
    // one on any number, even on that third 6.
    return (lastRolled_ == 6 && sixes_ < 3) || didCapture_;
}

PlayerColor LudoMatch::Winner() const {
    // A goal square can be entered through its own base's column alone, so four discs on it all
    // belong to that base's colour.
    for (int base = 0; base < BASE_COUNT; ++base)
        if (DiscsAt(LudoBoardRules::GetGoal(base)).size() == DISCS_PER_PLAYER)
            return Board().GetColorByBase(base);
    return PlayerColor::None;
}

void LudoMatch::EndOfTurn() {
    if (Winner() != PlayerColor::None || players_.empty())
        return;
    if (IsSameTurnAgain())
        SetTurn(current_);
    else
        NextTurn();
}

std::vector<int> LudoMatch::DiscsAt(Coord c) const {
    std::vector<int> found;
    for (int d = 0; d < static_cast<int>(discs_.size()); ++d)
        if (discs_[static_cast<std::size_t>(d)].At == c)
            found.push_back(d);
    return found;
}

std::vector<int> LudoMatch::DiscsOfOppositeColorAt(Coord c, PlayerColor color) const {
    std::vector<int> found = DiscsAt(c);
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](int d) { return discs_[static_cast<std::size_t>(d)].Color == color; }),
                found.end());
    return found;
}

std::vector<int> LudoMatch::DiscsOf(PlayerColor color) const {
    std::vector<int> found;
    for (int d = 0; d < static_cast<int>(discs_.size()); ++d)
        if (discs_[static_cast<std::size_t>(d)].Color == color)
            found.push_back(d);
    return found;
}

Coord LudoMatch::FreeBaseSquare(int baseId) const {
    // The captured disc is still outside when this is asked, and a base has as many squares as its
    // player has discs, so one is free.
    for (int i = 0; i < BASE_COUNT; ++i) {
        const Coord c = LudoBoardRules::GetBaseSquare(baseId, i);
        if (DiscsAt(c).empty())
            return c;
    }
    return SQUARE_NONE;
}

int LudoMatch::Progress(int disc) const {
    const Disc& d = discs_[static_cast<std::size_t>(disc)];
    if (LudoBoardRules::IsBaseSquare(d.At))
        return 0;
    const int base = BaseOf(disc);
    Coord c = LudoBoardRules::GetStart(base);
    // Counts squares along the disc's own route with the start as 1: the arrow square is 51, the
    // home column 52 to 56 and the goal 57. A disc still in its base is 0.
    for (int steps = 1; c != SQUARE_NONE; ++steps, c = Board().GetNextSquare(c, base))
        if (c == d.At)
            return steps;
    return 0;
}

// The bot.

int StrategicDisc(const LudoMatch& game, const std::vector<int>& movable) {
    if (movable.empty())
        return -1;
    // On a six, bringing out a disc goes before everything else, even a capture; the first one
    // found in the base is taken.
    if (game.LastRolledNumber() == 6)
        for (int d : movable)
            if (LudoBoardRules::IsBaseSquare(game.Discs()[static_cast<std::size_t>(d)].At))
                return d;
    int best = movable.front(), bestScore = -1;
    for (int d : movable) {
        const auto path = game.GetValidatedMovementPath(d, game.LastRolledNumber());
        if (path.size() < 2)
            continue;
        const Coord to = path.back();
        const PlayerColor color = game.Discs()[static_cast<std::size_t>(d)].Color;
        // The star is tested first because foreign discs standing on one are not captured, so
        // landing there is worth 50 and not 100.
        const int score = game.Board().IsStar(to) ? 50 : !game.DiscsOfOppositeColorAt(to, color).empty() ? 100 : 0;
        // Equal scores go to the later disc: scores of 0, 50 and 50 pick the third. When no move
        // reaches a star or captures, the last movable disc is chosen.
        if (score >= bestScore) {
            best = d;
            bestScore = score;
        }
    }
    return best;
}

int ChooseDisc(const LudoMatch& game, BotDifficulty level, Engine::Random& random) {
    const std::vector<int>& movable = game.Marked();
    // With fewer than two marked discs there is nothing to choose; the controller moves a single
    // one by itself.
    if (movable.size() < 2)
        return -1;
    const auto randomDisc = [&] {
        return movable[static_cast<std::size_t>(random.Range(0, static_cast<int>(movable.size())))];
    };
    switch (level) {
    case BotDifficulty::Hard: return StrategicDisc(game, movable);
    // Medium draws anew for each choice, so within one match it mixes strategic and random moves.
    case BotDifficulty::Medium: return random.Value() > 0.5f ? StrategicDisc(game, movable) : randomDisc();
    default: return randomDisc();
    }
}

} // namespace Zintworks::Duomino::Ludo
