// The bot's levels against simple players over seeded matches on the plain rules: every level beats a random player
// and one that always plays its first legal move, and a modest player (win a board when it can, stop the bot's board
// when it must, else anywhere) does better against Easy than against Hard.
#include "App/Games/UltimateTicTacToe/UltimateTicTacToeRules.hpp"
#include "Engine/Core/Random.hpp"

#include "Support/BotTally.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Zintworks::Duomino;
using TestSupport::BotTally;
using TestSupport::PickRandom;
using namespace Zintworks::Duomino::UltimateTicTacToe;

namespace {

using Player = std::function<UltimateTicTacToeMove(const UltimateTicTacToeSupState&, Engine::Random&)>;

UltimateTicTacToeMove RandomMove(const UltimateTicTacToeSupState& state, Engine::Random& random) {
    const auto moves = state.LegalMoves();
    return PickRandom(moves, random);
}

UltimateTicTacToeMove FirstMove(const UltimateTicTacToeSupState& state, Engine::Random&) {
    return *state.FirstLegalMove();
}

// A legal move after which `color` has won the board it played in, if there is one.
std::optional<UltimateTicTacToeMove> Winning(const UltimateTicTacToeSupState& state, PlayerColor color) {
    for (const UltimateTicTacToeMove& move : state.LegalMoves()) {
        UltimateTicTacToeSupState next = state;
        next.Set(move.BoardRow, move.BoardCol, move.Row, move.Col, color);
        if (next.GetSubOutcome(move.BoardRow, move.BoardCol) == GameOutcomeMethods::ToGameOutcome(color))
            return move;
    }
    return std::nullopt;
}

UltimateTicTacToeMove Modest(const UltimateTicTacToeSupState& state, Engine::Random& random) {
    if (auto win = Winning(state, PlayerColor::Blue))
        return *win;
    // A cell where the bot would win a board it may play in: take it first.
    if (auto block = Winning(state, PlayerColor::Red))
        return *block;
    // Else a random move that gives the bot no board at once, if there is one.
    auto moves = state.LegalMoves();
    std::vector<UltimateTicTacToeMove> safe;
    for (const UltimateTicTacToeMove& move : moves) {
        UltimateTicTacToeSupState next = state;
        next.Set(move.BoardRow, move.BoardCol, move.Row, move.Col, PlayerColor::Blue);
        if (!Winning(next, PlayerColor::Red))
            safe.push_back(move);
    }
    const auto& from = safe.empty() ? moves : safe;
    return PickRandom(from, random);
}

BotTally Play(BotDifficulty level, int matches, const Player& player, std::uint64_t seed) {
    Engine::Random random(seed);
    BotTally tally;
    for (int match = 0; match < matches; ++match) {
        UltimateTicTacToeSupState state;
        bool botToMove = random.Range(0, 2) == 0;
        while (state.Outcome() == GameOutcome::NothingYet) {
            if (botToMove) {
                UltimateTicTacToeSearch search(state, PlayerColor::Red, level, random.NextU32());
                search.Run();
                const UltimateTicTacToeMove move = search.Answer().value();
                EXPECT_EQ(state.Check(move.BoardRow, move.BoardCol, move.Row, move.Col), MoveCheck::Legal);
                state.Set(move.BoardRow, move.BoardCol, move.Row, move.Col, PlayerColor::Red);
            } else {
                const UltimateTicTacToeMove move = player(state, random);
                state.Set(move.BoardRow, move.BoardCol, move.Row, move.Col, PlayerColor::Blue);
            }
            botToMove = !botToMove;
        }
        tally.Record(GameOutcomeMethods::ToPlayerColor(state.Outcome()));
    }
    return tally;
}

} // namespace

TEST(UltimateTicTacToeBotQuality, EveryLevelBeatsARandomAndAFirstMovePlayer) {
    struct Case {
        BotDifficulty level;
        int matches;
    };
    for (const Case test :
         {Case{BotDifficulty::Easy, 12}, Case{BotDifficulty::Medium, 6}, Case{BotDifficulty::Hard, 2}})
        for (const auto& [name, player] :
             {std::pair{"random", Player(RandomMove)}, std::pair{"first", Player(FirstMove)}}) {
            const BotTally tally = Play(test.level, test.matches, player, 3);
            EXPECT_GE(tally.BotWins, test.matches * 3 / 4)
                << "level " << static_cast<int>(test.level) << " against the " << name << " player: " << tally;
        }
}

TEST(UltimateTicTacToeBotQuality, AModestPlayerDoesBetterAgainstEasyThanHard) {
    const int easyMatches = 16, hardMatches = 5;
    const BotTally easy = Play(BotDifficulty::Easy, easyMatches, Modest, 21);
    const BotTally hard = Play(BotDifficulty::Hard, hardMatches, Modest, 21);
    // As rates, the matches differing in number.
    const double againstEasy = static_cast<double>(easy.PlayerWins) / easyMatches;
    const double againstHard = static_cast<double>(hard.PlayerWins) / hardMatches;
    EXPECT_GT(againstEasy, againstHard + 0.15) << "easy: " << easy << "; hard: " << hard;
    EXPECT_GT(hard.BotWins * easyMatches, easy.BotWins * hardMatches) << "easy: " << easy << "; hard: " << hard;
}
