#pragma once
// The skeleton of every game's match scene, so that a game's folder holds only what is its own.
//
//     void BuildTicTacToeScene(Engine::Node& root) {
//         MatchScene scene = BuildMatchScene(root, {.Ground = Engine::Color::Hex("#35306E")});
//         auto& board = scene.World->AddChild("Board");          // world sprites, in camera units
//         ...
//         auto& play = scene.Hud->AddChild("Controls");           // the game's own UI, in canvas units
//         scene.Root->AddChild("TicTacToe").Add<TicTacToeController>(); // reads Game::Instance(), scene.Bars
//     }
//
// What it builds:
// - a camera that keeps the world's 9:16 view on narrower screens (it widens up to MaxHalfHeight) and a canvas that
//   matches its height on wider ones, so from 9:21 to 3:4 nothing is cut off;
// - the match canvas: `Hud` (the GameWrapper: the match takes touches through it) with the player bars at the
//   screen's corners (Blue and Green at the bottom, Red and Yellow at the top, turned to face their players; the
//   bot's bar at the top right) and the pause button at the top centre;
// - the `Game` component (countdown when the game asks for one, pause, Win and draw, banner by policy) and a
//   SceneContext whose dialog parent is a canvas above the match's own dialogs;
// - a MatchStarter that, when the scene starts, shows the bars of the current mode and calls Game::StartGame (unless
//   AutoStart is off, for a game with its own step first, such as a map explainer);
// - with BuildLeaguesMatchScene, the leagues driver instead of the starter: the pre-match dialog names the opponent,
//   then the match starts; the game reports its end with LeaguesGame::Instance()->GameOver(winner) instead of
//   Game::Win.
//
// In a match the game then:
// - listens to Game::OnGameStarted to begin play and reads Game::State() == Started before taking input;
// - drives turns and scores through scene.Bars (Turns.NextTurn(), Turns.IsBotTurn(), Scores.ShowScores(), ...);
// - reads Game::GetBotDifficulty() (standard bot mode) or LeaguesGame::GetLeaguesDifficultyId() (leagues);
// - ends the match with Game::Instance()->Win(colour, delay), PlayerColor::None for a draw; the result dialog,
//   reward, rematch and home follow by themselves.

#include "App/Match/Game.hpp"
#include "App/Match/LeaguesGame.hpp"
#include "App/Match/PlayerBars.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino {

struct MatchSceneOptions {
    // The colour behind the world.
    Engine::Color Ground = Engine::Ui::Theme::Night;
    // The world camera's half-height at 9:16, and the most it widens to on the narrowest screens.
    float HalfHeight = 5;
    float MaxHalfHeight = 6.2f;
    // How far the bars sit from the top and bottom of the screen, in canvas units (to their centres).
    float BarsInset = 250;
    bool ShowPauseButton = true;
    // Off: the game calls Game::StartGame itself (and PlayerBars::SetPlayersForMode).
    bool AutoStart = true;
    // Off for a game whose bot has no levels: the bot's bar shows the plain face instead of the saved difficulty's.
    bool BotHasLevels = true;
};

struct MatchScene {
    Engine::Node* Root = nullptr;
    // Where the game's world goes (sprites, physics), seen by Camera.
    Engine::Node* World = nullptr;
    Engine::Camera* Camera = nullptr;
    Engine::Ui::Canvas* Canvas = nullptr;
    // The match's UI inside the safe area; the game's own controls go here.
    Engine::Node* Hud = nullptr;
    Duomino::Game* Game = nullptr;
    PlayerBars* Bars = nullptr;
    Engine::Ui::Button* PauseButton = nullptr;
    // Flies a scored point's burst to a bar: scene.Points->Show(where, *bar->ScoreCounter).
    PointParticles* Points = nullptr;
    // Only in a leagues scene.
    Duomino::LeaguesGame* Leagues = nullptr;
};

MatchScene BuildMatchScene(Engine::Node& root, const MatchSceneOptions& options = {});
MatchScene BuildLeaguesMatchScene(Engine::Node& root, const MatchSceneOptions& options = {});

// Starts the controller's play (its StartGame) whenever the match starts (Game::OnGameStarted), for as long as the
// controller lives. Gives the listener, for an entry that goes before the match does; 0 without a running Game.
template <class Controller>
ZintTools::ListenerId StartWithTheMatch(Controller& controller) {
    Duomino::Game* game = Duomino::Game::Instance();
    if (game == nullptr)
        return 0;
    Engine::Ref<Controller> held = controller;
    return game->OnGameStarted.Add([held] {
        if (held)
            held->StartGame();
    });
}
// Takes back a listener of StartWithTheMatch (0 and a match already gone are fine).
void StopStartingWithTheMatch(ZintTools::ListenerId listener);

// Shows the bars of the current mode and starts the match when the scene starts.
class MatchStarter final : public Engine::Component {
public:
    Engine::Ref<PlayerBars> Bars;
    bool StartGame = true;

protected:
    void OnStart() override;
};

// Keeps the world camera's 9:16 view whole on narrower screens.
class MatchCameraFit final : public Engine::Component {
public:
    float HalfHeight = 5, MaxHalfHeight = 6.2f;

protected:
    void OnLateFrame() override;
    void OnStart() override { OnLateFrame(); }
};

} // namespace Zintworks::Duomino
