/*
 * Holds the weighted average and the recording half of the rule: GameOver hands the winner to the
 * leagues game, if there is one, then stores the result through Record.
 */
#include "App/Games/Parts/LeaguesDynamicDifficulty.hpp"

#include "App/Match/LeaguesGame.hpp"
#include "App/Meta/Leagues/LeaguesManager.hpp"

namespace Zintworks::Duomino {

int WeightedAverageScore(const std::vector<int>& scoresOldestFirst, float newestWeight, float thirdWeight) {
    const std::size_t count = scoresOldestFirst.size();
    if (count == 0)
        return 0;
    const auto newest = [&](std::size_t back) { return static_cast<float>(scoresOldestFirst[count - 1 - back]); };
    float sum = 0;
    if (count == 1)
        sum = newest(0);
    else if (count == 2)
        sum = 0.75f * newest(0) + 0.25f * newest(1);
    else
        sum = newestWeight * newest(0) + 0.25f * newest(1) + thirdWeight * newest(2);
    // The cast drops the fraction: scores 10, 20, 15 with weights 0.6 and 0.15 give 9 + 5 + 1.5 =
    // 15.5, so 15.
    return static_cast<int>(sum);
}

template <class T>
void LeaguesDynamicDifficulty<T>::Record(PlayerColor winner, T value) {
    Append(*outcomes_, Leagues::LeaguesManager::GetOutcome(winner));
    Append(*values_, value);
}

template <class T>
void LeaguesDynamicDifficulty<T>::GameOver(PlayerColor winner, T value) {
    if (LeaguesGame* leagues = LeaguesGame::Instance())
        leagues->GameOver(winner);
    Record(winner, value);
}

// Record and GameOver have their bodies here, so a further value type needs its own line here.
template class LeaguesDynamicDifficulty<int>;
template class LeaguesDynamicDifficulty<float>;

} // namespace Zintworks::Duomino
