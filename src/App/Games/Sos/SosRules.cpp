/*
 * Keeps an SOS grid's score letter by letter and searches it for the bot's move. Put writes a
 * letter and appends the lines it completes; Unput cuts that list back to its earlier length, so
 * the search reuses one state instead of copying it per node, and letters must be undone in
 * reverse order. A bot turn goes from SosSearch::Run to CalculateMove, which rates the root moves
 * through Minimax and then lets difficulty and seed decide which one is played.
 */
#include "App/Games/Sos/SosRules.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Systems/Util.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::Sos {

SosState::SosState(int size)
    : Size(std::max(size, 1)), squares_(static_cast<std::size_t>(Size * Size), SosValue::None), free_(Size * Size) {}

void SosState::SetValue(Coord coord, SosValue value) {
    if (!InRange(coord))
        return;
    SosValue& square = squares_[Index(coord)];
    // Must run before the square is overwritten, as it compares old and new: None to S adds 0 - 1,
    // S to None adds 1 - 0, S to O adds 0.
    free_ += (value == SosValue::None) - (square == SosValue::None);
    square = value;
}

bool SosState::Put(Coord coord, SosValue value, PlayerColor player) {
    if (!InRange(coord)) {
        Engine::Log::Error("Coord not in range of the grid. Coord: ({}, {})", coord.x, coord.y);
        return false;
    }
    if (Get(coord) != SosValue::None) {
        Engine::Log::Error("Square already contains a value. Coord: ({}, {})", coord.x, coord.y);
        return false;
    }
    SetValue(coord, value);
    LastMove = coord;
    if (value == SosValue::None)
        return false;
    // An O can only be the middle of a line, so it checks itself. An S is an end, so the O's
    // around it are checked instead: an S put at (0, 0), with an O at (1, 1) and an S at (2, 2),
    // scores from (1, 1).
    if (value == SosValue::O)
        return TryConnectO(coord, player);
    bool scored = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const Coord next = coord + Coord{dx, dy};
            if ((dx != 0 || dy != 0) && InRange(next) && Get(next) == SosValue::O)
                scored = TryConnectO(next, player) || scored;
        }
    return scored;
}

bool SosState::TryConnectO(Coord coord, PlayerColor player) {
    bool recorded = false;
    for (const auto& [first, second] : O_CHECK_OFFSETS) {
        const Coord a = coord + first, b = coord + second;
        if (!InRange(a) || !InRange(b) || Get(a) != SosValue::S || Get(b) != SosValue::S)
            continue;
        const Connection line{a, b, player};
        // An S beside an old O meets that O's earlier lines again. Equality ignores the player, so
        // such a line stays with its first owner and scores nothing new.
        if (std::find(Connections.begin(), Connections.end(), line) != Connections.end())
            continue;
        Connections.push_back(line);
        recorded = true;
    }
    return recorded;
}

void SosState::Unput(Coord coord, std::size_t connections, Coord lastMove) {
    SetValue(coord, SosValue::None);
    // Put only appends, so a count taken just before it leaves exactly its own lines in the tail
    // that is cut.
    Connections.resize(connections);
    LastMove = lastMove;
}

int SosState::GetScore(PlayerColor player) const {
    return static_cast<int>(std::count_if(Connections.begin(), Connections.end(),
                                          [player](const Connection& line) { return line.Player == player; }));
}

int SosState::FreeSquaresCount() const {
    return free_;
}

PlayerColor SosState::Winner() const {
    if (!IsFull())
        return PlayerColor::None;
    const int blue = GetScore(PlayerColor::Blue), red = GetScore(PlayerColor::Red);
    return blue > red ? PlayerColor::Blue : red > blue ? PlayerColor::Red : PlayerColor::None;
}

float SosAi::WeakeningChance(BotDifficulty difficulty) {
    switch (difficulty) {
    case BotDifficulty::Medium: return 0.5f;
    case BotDifficulty::Hard: return 0.25f;
    default: return 0.7f;
    }
}

int SosAi::GetDepthLimit(const SosState& state) {
    // With no free square the base would be 0, every power would fit the budget and the loop would
    // not end, hence the minimum of 1. An empty 5 x 5 grid gives base 50: 50^3 is 125,000 and 50^4
    // is 6,250,000, so the depth is 3.
    const float branching = 2.0f * static_cast<float>(std::max(state.FreeSquaresCount(), 1));
    int depth = 0;
    while (std::pow(branching, static_cast<float>(depth + 1)) <= static_cast<float>(LeafBudget))
        ++depth;
    return depth;
}

PlayerColor SosAi::GetOther(PlayerColor playerColor) {
    return playerColor == PlayerColor::Blue ? PlayerColor::Red : PlayerColor::Blue;
}

int SosAi::EvaluateState(const SosState& state, PlayerColor player) {
    return state.GetScore(player) - state.GetScore(GetOther(player));
}

namespace {

// Tries every letter in every empty square for `player`, rows then columns, S before O, each written on the one state
// and taken back after `visit(coord, value, scored)`, which leaves the state exactly as a copy would have; `visit`
// returns true to stop.
template <class Visit>
void TryEachMove(SosState& state, PlayerColor player, Visit&& visit) {
    for (int x = 0; x < state.Size; ++x)
        for (int y = 0; y < state.Size; ++y) {
            const Coord coord{x, y};
            if (state.Get(coord) != SosValue::None)
                continue;
            for (const SosValue value : SosAi::VALUES) {
                const std::size_t lines = state.Connections.size();
                const Coord last = state.LastMove;
                const bool scored = state.Put(coord, value, player);
                const bool stop = visit(coord, value, scored);
                // Undone before the stop is acted on, so a cut-off also hands back the state
                // unchanged.
                state.Unput(coord, lines, last);
                if (stop)
                    return;
            }
        }
}

} // namespace

// The value is seen from currentTurn's side, not the bot's. When the turn passes, window and value
// flip: (1, 4) becomes (-4, -1), and a reply worth 2 to the opponent counts as -2 here. Depth
// counts the letters of extra turns too, so a scoring run stays within the limit.
int SosAi::Minimax(SosState& state, PlayerColor currentTurn, int depth, int alpha, int beta) {
    if (depth >= depthLimit_ || state.IsFull() || (cancelled_ && cancelled_->load(std::memory_order_relaxed)))
        return EvaluateState(state, currentTurn);
    int result = -Infinity;
    TryEachMove(state, currentTurn, [&](Coord, SosValue, bool scored) {
        // A scoring letter moves again, with the same window.
        const int v = scored ? Minimax(state, currentTurn, depth + 1, alpha, beta)
                             : -Minimax(state, GetOther(currentTurn), depth + 1, -beta, -alpha);
        alpha = std::max(alpha, v);
        result = std::max(result, v);
        return alpha >= beta;
    });
    return result;
}

SosAi::Move SosAi::CalculateMove(const SosState& state, PlayerColor aiPlayer, BotDifficulty difficulty,
                                 std::uint32_t seed, const std::atomic<bool>* cancelled) {
    cancelled_ = cancelled;
    depthLimit_ = GetDepthLimit(state);
    moves_.clear();
    // The search writes into the state it walks, so it works on one copy and the caller's stays as
    // it was.
    SosState search = state;
    int alpha = -Infinity, best = -Infinity;
    Move bestMove;
    // Every root move is searched; each later one with the bound the earlier ones left.
    TryEachMove(search, aiPlayer, [&](Coord coord, SosValue value, bool scored) {
        const int v = scored ? Minimax(search, aiPlayer, 1, alpha, Infinity)
                             : -Minimax(search, GetOther(aiPlayer), 1, -Infinity, -alpha);
        if (v > best) {
            best = v;
            bestMove = {coord, value, v};
        }
        moves_.push_back({coord, value, v});
        alpha = std::max(alpha, v);
        return false;
    });
    // The flag is the caller's, so the pointer is dropped once the search ends.
    cancelled_ = nullptr;
    if (moves_.empty())
        return bestMove;

    Engine::Random random(seed);
    std::vector<Move> list = moves_;
    const auto notAhead = [](const Move& move) { return move.Score <= 0; };
    if (random.Value() < WeakeningChance(difficulty)) {
        // A weakened move: the least bad one that gives up the lead, or any such one.
        if (random.Value() > 0.5f)
            std::stable_sort(list.begin(), list.end(), [](const Move& a, const Move& b) { return a.Score > b.Score; });
        else
            ZintTools::ShuffleUtil::ShuffleListFisherYates(random, list, 0, -1);
        // With scores 3, 0 and -2, the sorted list yields 0 and the shuffled one 0 or -2. If every
        // score is above 0 nothing matches, and the choice falls through to the unweakened one
        // below.
        if (const auto weak = std::find_if(list.begin(), list.end(), notAhead); weak != list.end())
            return *weak;
    }
    ZintTools::ShuffleUtil::ShuffleListFisherYates(random, list, 0, -1);
    const auto top = std::find_if(list.begin(), list.end(), [best](const Move& move) { return move.Score == best; });
    return top != list.end() ? *top : bestMove;
}

SosAi::Move FirstLegalMove(const SosState& state) {
    for (int x = 0; x < state.Size; ++x)
        for (int y = 0; y < state.Size; ++y)
            if (state.Get({x, y}) == SosValue::None)
                return {{x, y}, SosValue::S, 0};
    return {};
}

void SosSearch::Run() {
    Publish([this]() -> std::optional<SosAi::Move> {
        if (Position.IsFull())
            return std::nullopt;
        const SosAi::Move move = bot_.CalculateMove(Position, Bot, Difficulty, Seed, &CancelFlag());
        // The range test must come before Get, which indexes the squares without checking.
        if (move.Value == SosValue::None || !Position.InRange(move.Coord) || Position.Get(move.Coord) != SosValue::None)
            return FirstLegalMove(Position);
        return move;
    });
}

} // namespace Zintworks::Duomino::Sos
