#pragma once
// One match of stacks: the layout of the mode's player count, the towers in it, the bot on the bot's tower, and the
// winner.
//
// Every tower plays at once. The last player standing wins at a drop that puts them strictly ahead of everyone;
// when everyone is out, the strictly best score wins, and a shared best score is a draw. A survivor who already
// leads when the last opponent falls needs one more good drop; if that drop misses, the best score decides.
//
// The controller meets the match through StacksMatch (the state, the player count, whether the bot plays), so its
// tests run it without a match scene. Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Games/Stacks/StackController.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Scene/Component.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace Zintworks::Duomino::Stacks {

struct StacksMatch {
    std::function<GameState()> State;
    int PlayerCount = 2;
    bool IsBotMode = false;
};

// One tower's standing, for the winner rules.
struct StacksStanding {
    PlayerColor Player = PlayerColor::None;
    int Score = 0;
    bool Alive = true;
};

class StacksGameController final : public Engine::Component {
public:
    // After a point: the one player left, when they lead everyone strictly; none otherwise.
    static std::optional<PlayerColor> WinnerOnScore(const std::vector<StacksStanding>& standings);
    // After a miss, once nobody is left: the strictly best score, or PlayerColor::None for a shared best; none while
    // someone still plays.
    static std::optional<PlayerColor> WinnerWhenAllOut(const std::vector<StacksStanding>& standings);

    Engine::Ref<Engine::Node> GameWorld;
    // The layouts for two, three and four players (towers and cameras), and the tap zones and labels of each.
    Engine::Ref<Engine::Node> Game2PSetup, Game3PSetup, Game4PSetup;
    Engine::Ref<Engine::Node> Game2PZones, Game3PZones, Game4PZones;
    Engine::Ref<StacksBot> StacksAi;
    StacksMatch Match;
    // The winner; None for a draw. Raised once.
    std::function<void(PlayerColor)> OnGameOver;

    // Shows the layout of the match's player count (also before the start, so a countdown shows the right one).
    void ShowLayout();
    void StartGame();
    void SetBotDifficulty(BotDifficulty difficulty);
    void SetBotDifficulty(int difficultyIndex);
    void SetBotDifficultyAsTargetScore(int targetScore);

    int GetAlivePlayersCount() const;
    int GetPlayerScore(PlayerColor player) const;
    const std::vector<Engine::Ref<StackController>>& Controllers() const { return stackControllers_; }
    StackController* ControllerOf(PlayerColor player) const;
    int BotDifficultyValue() const { return botDifficulty_; }
    bool BotDifficultyAsTargetScore() const { return botDifficultyAsTargetScore_; }
    bool IsOver() const { return over_; }
    // The match's pictures and sounds, held for as long as the match stands.
    void KeepAssets(Engine::Assets::SetHandle assets) { assets_ = std::move(assets); }

private:
    std::vector<StacksStanding> Standings() const;
    void OnPlayerScored();
    void OnPlayerDied();
    void End(PlayerColor winner);

    std::vector<Engine::Ref<StackController>> stackControllers_;
    int botDifficulty_ = StacksBot::DIFFICULTY_EASY;
    bool botDifficultyAsTargetScore_ = false;
    bool started_ = false;
    bool over_ = false;
    Engine::Assets::SetHandle assets_;
};

} // namespace Zintworks::Duomino::Stacks
