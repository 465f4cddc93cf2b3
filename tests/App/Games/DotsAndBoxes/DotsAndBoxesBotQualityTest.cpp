// The bot's levels against simple players over seeded matches on 5 x 5 dots: every level beats a random player and
// one that always draws the first free line, and a modest player (take a box when it can, else a line that gives no
// box its third side, else anything) does better against Easy than against Hard.
#include "App/Games/DotsAndBoxes/DotsAndBoxesRules.hpp"
#include "Engine/Core/Random.hpp"

#include "Support/BotTally.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace Zintworks::Duomino;
using TestSupport::BotTally;
using TestSupport::PickRandom;
using namespace Zintworks::Duomino::DotsAndBoxes;

namespace {

using Player = std::function<int(const DState&, Engine::Random&)>;

std::vector<int> FreeLines(const DState& state) {
    std::vector<int> lines;
    for (const DEdge& edge : state.Edges)
        if (!edge.Connected)
            lines.push_back(edge.Index);
    return lines;
}

int RandomLine(const DState& state, Engine::Random& random) {
    const auto lines = FreeLines(state);
    return PickRandom(lines, random);
}

int FirstLine(const DState& state, Engine::Random&) {
    return state.FirstLegalMove();
}

// The fewest sides left among the line's boxes.
int LeastDegree(const DState& state, int line) {
    const DEdge& edge = state.Edges[static_cast<std::size_t>(line)];
    int least = 4;
    for (const int cell : {edge.ForwardCell, edge.BackwardCell})
        if (cell >= 0)
            least = std::min(least, state.Cells[static_cast<std::size_t>(cell)].Degree);
    return least;
}

int Modest(const DState& state, Engine::Random& random) {
    const auto lines = FreeLines(state);
    std::vector<int> safe;
    for (const int line : lines) {
        if (LeastDegree(state, line) == 1)
            return line;
        if (LeastDegree(state, line) >= 3)
            safe.push_back(line);
    }
    if (safe.empty())
        return RandomLine(state, random);
    return PickRandom(safe, random);
}

BotTally Play(BotDifficulty level, int matches, const Player& player, std::uint64_t seed) {
    Engine::Random random(seed);
    BotTally tally;
    for (int match = 0; match < matches; ++match) {
        DState state(5, random.Range(0, 2) == 0 ? PlayerColor::Red : PlayerColor::Blue);
        int depth = DMinimax::INITIAL_DEPTH_LIMIT;
        while (!state.IsOver()) {
            int line;
            if (state.Turn == PlayerColor::Red) {
                DSearch search(state, PlayerColor::Red, level, depth);
                search.Run();
                line = search.Answer().value().Line;
                depth = search.Answer()->DepthLimit;
            } else {
                line = player(state, random);
            }
            EXPECT_FALSE(state.Edges[static_cast<std::size_t>(line)].Connected);
            state.ConnectEdge(line);
        }
        tally.Record(state.Winner());
    }
    return tally;
}

} // namespace

TEST(DotsAndBoxesBotQuality, EveryLevelBeatsARandomAndAFirstLinePlayer) {
    for (BotDifficulty level : {BotDifficulty::Easy, BotDifficulty::Medium, BotDifficulty::Hard})
        for (const auto& [name, player] :
             {std::pair{"random", Player(RandomLine)}, std::pair{"first", Player(FirstLine)}}) {
            const BotTally tally = Play(level, 8, player, 41);
            EXPECT_GE(tally.BotWins, 7) << "level " << static_cast<int>(level) << " against the " << name << ": "
                                        << tally;
        }
}

TEST(DotsAndBoxesBotQuality, AModestPlayerDoesBetterAgainstEasyThanHard) {
    const BotTally easy = Play(BotDifficulty::Easy, 60, Modest, 43);
    const BotTally hard = Play(BotDifficulty::Hard, 60, Modest, 43);
    // Every level plays the same greedy first 40 % of the lines; the levels differ in the endgame's search.
    EXPECT_GT(easy.PlayerWins, hard.PlayerWins + 3) << "easy: " << easy << "; hard: " << hard;
    EXPECT_GT(hard.BotWins, easy.BotWins + 5) << "easy: " << easy << "; hard: " << hard;
}
