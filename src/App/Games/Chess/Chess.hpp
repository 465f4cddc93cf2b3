#pragma once
// Chess in the app: its description for the catalog, its two scenes on the match skeleton, and their entry
// components, which hand the controller the match (turns, state, the bot's level) and end it on the controller's
// word: Game::Win(winner, 1.5 s) in the standard scene, LeaguesGame::GameOver(winner) in the leagues scene.

#include "App/Core/GameData.hpp"
#include "App/Games/Chess/ChessGameController.hpp"
#include "Engine/Scene/Component.hpp"

namespace Zintworks::Duomino::Chess {

inline constexpr const char* GAME_ID = "CHESS";
inline constexpr float WIN_DELAY = 1.5f;

GameData Describe();
void BuildChessScene(Engine::Node& root);

// The standard scene's entry.
class ChessEntry final : public Engine::Component {
public:
    Engine::Ref<ChessGameController> Controller;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    ZintTools::ListenerId started_ = 0;
};

} // namespace Zintworks::Duomino::Chess

namespace Zintworks::Duomino::Leagues {

void BuildChessLeaguesScene(Engine::Node& root);

// The leagues scene's entry: the leagues driver starts the match once its pre-match dialog closes.
class ChessLeagues final : public Engine::Component {
public:
    Engine::Ref<Chess::ChessGameController> Controller;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    ZintTools::ListenerId started_ = 0;
};

} // namespace Zintworks::Duomino::Leagues
