/*
 * Keeps the outcomes of finished matches in one in-memory list and derives each score from it by
 * counting, so no separate totals can drift out of step. Changes to the list are announced through
 * one event. The badge reads a score once, then counts the winner's up by itself, which is why the
 * outcome has to be recorded before the badge is set.
 */
#include "App/Match/GameScoreCounter.hpp"

#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"

#include <algorithm>
#include <map>

namespace Zintworks::Duomino::GameScoreCounter {

using namespace Engine;

// Created on first use and shared by all callers. Entries are appended, so list order is the order
// of play, which the most-recent-first listing depends on.
std::vector<GameScoreCounterManager::Entry>& GameScoreCounterManager::GameHistory() {
    static std::vector<Entry> history;
    return history;
}

ZintTools::SafeEvent<>& GameScoreCounterManager::OnGameHistoryChanged() {
    static ZintTools::SafeEvent<> changed;
    return changed;
}

void GameScoreCounterManager::RecordOutcome(const std::string& gameId, GameMode gameMode, GameOutcome gameOutcome) {
    GameHistory().push_back({gameId, gameMode, gameOutcome});
    // Fired after the list has changed, so listeners that count again see the new entry.
    OnGameHistoryChanged().Invoke();
}

int GameScoreCounterManager::GetScore(PlayerColor playerColor, GameMode gameMode) {
    return static_cast<int>(std::count_if(GameHistory().begin(), GameHistory().end(), [&](const Entry& entry) {
        return entry.GameMode == gameMode && GameOutcomeMethods::ToPlayerColor(entry.GameOutcome) == playerColor;
    }));
}

int GameScoreCounterManager::GetScore(PlayerColor playerColor, GameMode gameMode, const std::string& gameId) {
    return static_cast<int>(std::count_if(GameHistory().begin(), GameHistory().end(), [&](const Entry& entry) {
        return entry.GameMode == gameMode && entry.GameId == gameId &&
               GameOutcomeMethods::ToPlayerColor(entry.GameOutcome) == playerColor;
    }));
}

// Counts entries whatever their outcome, so draws are included and the result can exceed the sum
// of the colours' scores.
int GameScoreCounterManager::GetGameCount(GameMode gameMode) {
    return static_cast<int>(std::count_if(GameHistory().begin(), GameHistory().end(),
                                          [&](const Entry& entry) { return entry.GameMode == gameMode; }));
}

// The event fires even if nothing matched and the list is unchanged.
void GameScoreCounterManager::ClearOutcomesForGameMode(GameMode gameMode) {
    std::erase_if(GameHistory(), [&](const Entry& entry) { return entry.GameMode == gameMode; });
    OnGameHistoryChanged().Invoke();
}

void GameScoreCounterManager::ClearGameOutcomesForGameMode(const std::string& gameId, GameMode gameMode) {
    std::erase_if(GameHistory(),
                  [&](const Entry& entry) { return entry.GameMode == gameMode && entry.GameId == gameId; });
    OnGameHistoryChanged().Invoke();
}

// Walks the history backwards and keeps the first sight of each id. Plays of A, B, A, C give C, A,
// B.
std::vector<std::string> GameScoreCounterManager::GetPlayedGamesSortedByMostRecent(GameMode gameMode) {
    std::vector<std::string> ids;
    const auto& history = GameHistory();
    for (auto it = history.rbegin(); it != history.rend(); ++it)
        if (it->GameMode == gameMode && std::find(ids.begin(), ids.end(), it->GameId) == ids.end())
            ids.push_back(it->GameId);
    return ids;
}

// Covers all modes together and sorts ascending, so the least played game comes first; ties keep
// the order of first play. Plays of A, B, A, C give B, C, A.
std::vector<std::string> GameScoreCounterManager::GetPlayedGamesSortedByPlayCount() {
    std::vector<std::string> ids;
    std::map<std::string, int> counts;
    for (const Entry& entry : GameHistory())
        if (counts[entry.GameId]++ == 0)
            ids.push_back(entry.GameId);
    std::stable_sort(ids.begin(), ids.end(),
                     [&](const std::string& a, const std::string& b) { return counts[a] < counts[b]; });
    return ids;
}

// --- Badge -----------------------------------------------------------------------------------------------------------

void GameScoreCounterBadge::SetPlayerColor(PlayerColor playerColor, GameMode gameMode, bool isWinner) {
    // The winner starts one short so that AnimateWinnerScore can land on the real score: three
    // recorded wins show 2, then 3. The clamp keeps a winner without a recorded win from showing
    // -1.
    score_ = GameScoreCounterManager::GetScore(playerColor, gameMode) - (isWinner ? 1 : 0);
    if (score_ < 0)
        score_ = 0;
    Write();
}

void GameScoreCounterBadge::Write() {
    if (auto* text = ScoreText.Get())
        text->SetText(std::to_string(score_));
}

// The number slides up and out, changes, and comes in from below, taking 0.5 s in all. Without a
// text the sequence is empty and score_ stays as it was.
Timeline& GameScoreCounterBadge::AnimateWinnerScore() {
    constexpr float movement = 120;
    Timeline& sequence = Tweens::Sequence(*this);
    Ui::TextView* text = ScoreText.Get();
    if (!text)
        return sequence;
    Node& node = text->GetNode();
    sequence.Append(Tweens::LocalMoveY(node, movement, 0.25f).Relative().Ease(Ease::InSine));
    sequence.AppendCallback([this, ref = Ref<Node>(&node)] {
        ++score_;
        Write();
        if (Node* n = ref.Get()) {
            Vec3 p = n->LocalPosition();
            // Drops by twice the movement so that the second slide ends at the starting height:
            // from 0 to 120, down to -120, back to 0.
            p.y -= 2 * movement;
            n->SetLocalPosition(p);
        }
    });
    sequence.Append(Tweens::LocalMoveY(node, movement, 0.25f).Relative().Ease(Ease::OutSine));
    return sequence;
}

} // namespace Zintworks::Duomino::GameScoreCounter
