// The bot's levels against simple players, over many seeded matches on the plain rules: Hard beats a random player,
// and a modest player (win when it can, block when it must, else anywhere) does better against Easy than Hard.
#include "App/Games/TicTacToe/MNK.hpp"
#include "App/Games/TicTacToe/TicTacToeGameController.hpp"
#include "Engine/Core/Random.hpp"
#include "Systems/Util.hpp"

#include <optional>
#include <tuple>

#include <gtest/gtest.h>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::TicTacToe;

namespace {

// Each match that Play finishes adds one to exactly one of these, so together they equal the
// number of matches asked for.
struct Tally {
    int BotWins = 0, PlayerWins = 0, Draws = 0;
};

// Lists the cells row by row, left to right, and gives an empty list on a full board. Completing
// relies on this order when several cells would do.
std::vector<Cell> FreeCells(const MNKState& state) {
    std::vector<Cell> cells;
    for (int r = 0; r < state.Rows; ++r)
        for (int c = 0; c < state.Cols; ++c)
            if (state.IsFree(r, c))
                cells.emplace_back(r, c);
    return cells;
}

// A free cell where `color` would complete a line, if there is one.
std::optional<Cell> Completing(MNKState state, PlayerColor color) {
    // The list is built once before the trial moves start, so setting and clearing cells below
    // does not disturb the loop. `state` is a copy, which keeps the trials off the caller's board.
    for (Cell cell : FreeCells(state)) {
        state.Set(cell.first, cell.second, color);
        // CheckWin is not told a colour, so the answer is right only if the board had no line
        // before the trial. Play ends a match at its first line, which keeps that true.
        const bool wins = !state.CheckWin().empty();
        // The cell is cleared before the result is used, so the next trial starts from the real
        // position.
        state.Set(cell.first, cell.second, PlayerColor::None);
        if (wins)
            return cell;
    }
    return std::nullopt;
}

Cell RandomCell(const MNKState& state, Engine::Random& random) {
    const auto cells = FreeCells(state);
    // Needs at least one free cell, and relies on Range leaving out its upper bound: with 4 free
    // cells the index runs from 0 to 3.
    return cells[random.Range(0, static_cast<int>(cells.size()))];
}

// Blue is the player and Red the bot, as in Play. The win is looked for first because it ends the
// match and makes a block pointless. A random number is drawn only when neither cell exists.
Cell Modest(const MNKState& state, Engine::Random& random) {
    if (auto win = Completing(state, PlayerColor::Blue))
        return *win;
    if (auto block = Completing(state, PlayerColor::Red))
        return *block;
    return RandomCell(state, random);
}

// Plays matches as the game does: the bot's mode drawn once per match, the first player at random, the bot's moves
// shuffled among those it rates best.
template <class Player>
Tally Play(int rows, int k, BotDifficulty level, int matches, Player player, std::uint64_t seed) {
    // One generator feeds the mode, the first mover, the shuffles and the player, so a seed
    // repeats the whole run. An extra draw anywhere shifts everything after it.
    Engine::Random random(seed);
    Tally tally;
    for (int match = 0; match < matches; ++match) {
        const auto mode = TicTacToeDifficulty::ForBot(level, random.Value());
        MNKState state(rows, rows, k);
        bool botToMove = random.Range(0, 2) == 0;
        while (true) {
            Cell move;
            if (botToMove) {
                auto results = MNKMinimax::CalculateNextMove(state, PlayerColor::Red, mode);
                // Without the shuffle the bot would always take the first of its equally rated
                // moves. `results[0]` exists because the loop stops before the board is full.
                Zintworks::ZintTools::ShuffleUtil::ShuffleListFisherYates(random, results, 0, -1);
                move = {results[0].Row, results[0].Col};
            } else {
                move = player(state, random);
            }
            state.Set(move.first, move.second, botToMove ? PlayerColor::Red : PlayerColor::Blue);
            // The win is tested before the draw, so a line made with the last free cell counts as
            // a win. `botToMove` still names the side that just moved, because it flips only at
            // the end of the turn.
            if (!state.CheckWin().empty()) {
                (botToMove ? tally.BotWins : tally.PlayerWins)++;
                break;
            }
            if (state.IsDraw()) {
                tally.Draws++;
                break;
            }
            botToMove = !botToMove;
        }
    }
    return tally;
}

} // namespace

TEST(TicTacToeBot, HardBeatsARandomPlayer) {
    for (auto [rows, k, matches] : {std::tuple{3, 3, 60}, std::tuple{5, 4, 12}}) {
        const Tally tally = Play(rows, k, BotDifficulty::Hard, matches, RandomCell, 7);
        // Wins must be more than double the losses: 9 won and 4 lost passes, 8 and 4 does not.
        // Draws count for neither side.
        EXPECT_GT(tally.BotWins, 2 * tally.PlayerWins) << rows << "x" << rows << ": " << tally.BotWins << " won, "
                                                       << tally.PlayerWins << " lost, " << tally.Draws << " drawn";
    }
}

TEST(TicTacToeBot, AModestPlayerDoesBetterAgainstEasyThanHard) {
    const Tally easy = Play(3, 3, BotDifficulty::Easy, 80, Modest, 11);
    const Tally hard = Play(3, 3, BotDifficulty::Hard, 80, Modest, 11);
    // The gap must be more than ten matches of the 80: if the player wins 30 against Easy, at most
    // 19 against Hard will pass.
    EXPECT_GT(easy.PlayerWins, hard.PlayerWins + 10)
        << "easy: " << easy.PlayerWins << " won, " << easy.BotWins << " lost; hard: " << hard.PlayerWins << " won, "
        << hard.BotWins << " lost";
    EXPECT_GT(hard.BotWins, easy.BotWins);
}

TEST(TicTacToeBot, DifficultyPolicy) {
    using D = MNKMinimax::Difficulty;
    struct Case {
        BotDifficulty level;
        float random;
        D mode;
    };
    // The pairs sit on either side of each threshold, and the threshold itself belongs to TryLose:
    // Hard at 0.2 loses on purpose, at 0.21 it plays to win.
    const Case cases[] = {
        {BotDifficulty::Hard, 0.21f, D::TryWin},    {BotDifficulty::Hard, 0.2f, D::TryLose},
        {BotDifficulty::Medium, 0.51f, D::TryDraw}, {BotDifficulty::Medium, 0.5f, D::TryLose},
        {BotDifficulty::Easy, 0.99f, D::TryLose},
    };
    for (const Case& test : cases)
        EXPECT_EQ(TicTacToeDifficulty::ForBot(test.level, test.random), test.mode)
            << static_cast<int>(test.level) << " at " << test.random;
    EXPECT_EQ(TicTacToeDifficulty::ForLeagues(1), D::TryDraw);
    EXPECT_EQ(TicTacToeDifficulty::ForLeagues(2), D::TryWin);
    // Values other than 1 and 2 are tried on both sides, and both fall back to TryLose.
    EXPECT_EQ(TicTacToeDifficulty::ForLeagues(0), D::TryLose);
    EXPECT_EQ(TicTacToeDifficulty::ForLeagues(7), D::TryLose);
}
