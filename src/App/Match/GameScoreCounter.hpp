#pragma once
// The running score: the wins of each colour in each mode, kept in memory for as long as the app runs (it starts at
// zero at every launch). A draw counts for nobody but is still a recorded match of its mode. The game over dialog's
// badges, the home screen's score bar and the history dialog read it; the history dialog clears it. Main thread.

#include "App/Core/GameModes.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Tween/Timeline.hpp"
#include "Engine/Ui/TextView.hpp"
#include "Systems/SafeEvent.hpp"

#include <string>
#include <vector>

namespace Zintworks::Duomino::GameScoreCounter {

class GameScoreCounterManager {
public:
    struct Entry {
        std::string GameId;
        Duomino::GameMode GameMode = Duomino::GameMode::None;
        Duomino::GameOutcome GameOutcome = Duomino::GameOutcome::NothingYet;
    };

    // In the order recorded.
    static std::vector<Entry>& GameHistory();
    // Raised after every record and every clear.
    static ZintTools::SafeEvent<>& OnGameHistoryChanged();

    static void RecordOutcome(const std::string& gameId, GameMode gameMode, GameOutcome gameOutcome);
    // Wins of the colour in the mode (in one game of it).
    static int GetScore(PlayerColor playerColor, GameMode gameMode);
    static int GetScore(PlayerColor playerColor, GameMode gameMode, const std::string& gameId);
    // Matches of the mode, draws included.
    static int GetGameCount(GameMode gameMode);
    static void ClearOutcomesForGameMode(GameMode gameMode);
    static void ClearGameOutcomesForGameMode(const std::string& gameId, GameMode gameMode);
    // The distinct ids of the mode, most recently recorded first.
    static std::vector<std::string> GetPlayedGamesSortedByMostRecent(GameMode gameMode);
    // The distinct ids of all modes, fewest matches first.
    static std::vector<std::string> GetPlayedGamesSortedByPlayCount();
};

// A colour's running score on the game over dialog.
class GameScoreCounterBadge final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::TextView> ScoreText;

    // The colour's score in the mode, less the win just recorded when it is the winner's (it counts up later).
    void SetPlayerColor(PlayerColor playerColor, GameMode gameMode, bool isWinner);
    // Counts the shown score up by one: the number rolls up out of sight and the next one rolls in from below.
    Engine::Timeline& AnimateWinnerScore();
    int Score() const { return score_; }

private:
    void Write();
    int score_ = 0;
};

} // namespace Zintworks::Duomino::GameScoreCounter
