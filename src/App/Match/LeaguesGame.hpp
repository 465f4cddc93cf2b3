#pragma once
// The leagues driver of every game's leagues scene. When the scene starts it opens the pre-match dialog over the
// match; once that names the opponent it raises OnOpponentUsernameUpdated and, with AutoStartGame, starts the match.
// The game's leagues code reads GetLeaguesDifficultyId for its bot and reports the end with GameOver(winner), which
// scores the match (stars, promotion, reward), ends it and shows the leagues result 1.5 s later. Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Meta/Leagues/LeaguesDifficultyConfig.hpp"
#include "Engine/Scene/Component.hpp"
#include "Systems/SafeEvent.hpp"

#include <string>

namespace Zintworks::Duomino {

class LeaguesGame final : public Engine::Component {
public:
    // The driver of the open leagues scene; none elsewhere.
    static LeaguesGame* Instance();

    // Off: the scene's own code starts the match after the pre-match dialog.
    bool AutoStartGame = true;
    // Raised once, with the opponent's name.
    ZintTools::SafeEvent<const std::string&> OnOpponentUsernameUpdated;

    // `winner` is the winning colour, None for a draw; nothing once the match is over.
    void GameOver(PlayerColor winner);
    Leagues::LeaguesDifficultyConfig GetDifficultyConfig() const;
    int GetLeaguesDifficultyId() const;
    const std::string& OpponentName() const { return opponent_; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnOpponentNamed(const std::string& opponent);
    std::string opponent_;
};

} // namespace Zintworks::Duomino
