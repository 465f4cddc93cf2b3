// The bot's levels against simple players over seeded matches on a 5 x 5 grid.
#include "App/Games/Sos/SosRules.hpp"
#include "Engine/Core/Random.hpp"

#include "Support/BotTally.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Zintworks::Duomino;
using TestSupport::BotTally;
using TestSupport::PickRandom;
using namespace Zintworks::Duomino::Sos;

namespace {

using Player = std::function<SosAi::Move(const SosState&, Engine::Random&)>;

std::vector<SosAi::Move> Moves(const SosState& state) {
    std::vector<SosAi::Move> moves;
    for (int x = 0; x < state.Size; ++x)
        for (int y = 0; y < state.Size; ++y)
            if (state.Get({x, y}) == SosValue::None)
                for (SosValue value : SosAi::VALUES)
                    moves.push_back({{x, y}, value, 0});
    return moves;
}

SosAi::Move RandomMove(const SosState& state, Engine::Random& random) {
    const auto moves = Moves(state);
    return PickRandom(moves, random);
}

SosAi::Move FirstMove(const SosState& state, Engine::Random&) {
    return FirstLegalMove(state);
}

BotTally Play(BotDifficulty level, int matches, const Player& player, std::uint64_t seed) {
    Engine::Random random(seed);
    BotTally tally;
    for (int match = 0; match < matches; ++match) {
        SosState state(5);
        PlayerColor turn = random.Range(0, 2) == 0 ? PlayerColor::Red : PlayerColor::Blue;
        while (!state.IsFull()) {
            SosAi::Move move;
            if (turn == PlayerColor::Red) {
                SosSearch search(state, PlayerColor::Red, level, random.NextU32());
                search.Run();
                move = search.Answer().value();
            } else {
                move = player(state, random);
            }
            EXPECT_EQ(state.Get(move.Coord), SosValue::None);
            if (!state.Put(move.Coord, move.Value, turn))
                turn = SosAi::GetOther(turn);
        }
        tally.Record(state.Winner());
    }
    return tally;
}

} // namespace

// Easy weakens seven moves in ten and every level rates its root moves by bounds, so Easy gives lines away and loses
// to a random player; Medium and Hard beat it.
TEST(SosBotQuality, MediumAndHardBeatARandomPlayerAndHardAFirstSquarePlayer) {
    for (BotDifficulty level : {BotDifficulty::Medium, BotDifficulty::Hard}) {
        const BotTally tally = Play(level, 12, RandomMove, 29);
        EXPECT_GT(tally.BotWins, tally.PlayerWins + 2) << "level " << static_cast<int>(level) << ": " << tally;
    }
    const BotTally first = Play(BotDifficulty::Hard, 12, FirstMove, 29);
    EXPECT_GT(first.BotWins, 3 * first.PlayerWins) << first;
}

// The scripted player writes an S into the first empty square: it scores only what the bot leaves it.
TEST(SosBotQuality, AScriptedPlayerDoesBetterAgainstEasyThanHard) {
    const BotTally easy = Play(BotDifficulty::Easy, 12, FirstMove, 29);
    const BotTally hard = Play(BotDifficulty::Hard, 12, FirstMove, 29);
    EXPECT_GT(easy.PlayerWins, hard.PlayerWins + 3) << "easy: " << easy << "; hard: " << hard;
    EXPECT_GT(hard.BotWins, easy.BotWins + 3) << "easy: " << easy << "; hard: " << hard;
}
