#pragma once
// The skeleton of every game's match scene, so that a game's folder holds only what is its own.
//
//     void BuildScene(Engine::Node& root, bool leagues) {
//         MatchScene scene = leagues ? BuildLeaguesMatchScene(root, {.Ground = theme.Ground})
//                                    : BuildMatchScene(root, {.Ground = theme.Ground});
//         scene.World->AddChild("Table");                 // world sprites and bodies, in camera units
//         Node& play = scene.Hud->AddChild("Play");       // the game's own UI, in canvas units
//         play.SetSiblingIndex(0);                        // under the bars and the pause button
//         auto& controller = play.Add<TicTacToeGameController>();
//         scene.AddEntry<TicTacToe>("TicTacToe").GameController = controller; // last: it is handed scene.Setup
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
// - a MatchStarter that, when the scene starts, shows the bars of the match's mode and starts a standard match
//   (unless AutoStart is off);
// - with BuildLeaguesMatchScene, the leagues driver too: its pre-match dialog names the opponent, then the match
//   starts (unless AutoStart is off);
// - the match's setup (scene.Setup): the mode, the seats, the bot's level or the leagues id, and the match's start,
//   state and end, which the entry added with AddEntry is handed (App/Games/Contract/MatchSetup.hpp).
//
// In a match the game then:
// - starts play at the match's start (GameEntry::StartWithTheMatch) and reads Setup.Started() before taking input;
// - drives turns and scores through scene.Bars (Turns.NextTurn(), Turns.IsBotTurn(), Scores.ShowScores(), ...);
// - ends the match with Setup.End(colour, delay), PlayerColor::None for a draw; the result dialog, reward, rematch,
//   the leagues' table and the tournament's next step follow by themselves.

#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Match/Game.hpp"
#include "App/Match/LeaguesGame.hpp"
#include "App/Match/PlayerBars.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Theme.hpp"

#include <string>
#include <type_traits>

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
    // Off for a game with a step of its own before the match (a map explainer): it calls Setup.Start() after it, in
    // the leagues once the pre-match dialog has named the opponent.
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
    // The match as the game is told it.
    MatchSetup Setup;

    // Adds the game's entry under Root, handed Setup. Add it last, once the scene's own parts are built.
    template <class Entry>
    Entry& AddEntry(const std::string& name) const {
        static_assert(std::is_base_of_v<GameEntry, Entry>, "a game's entry derives from GameEntry");
        Entry& entry = Root->AddChild(name).template Add<Entry>();
        static_cast<GameEntry&>(entry).match_ = Setup;
        return entry;
    }
};

MatchScene BuildMatchScene(Engine::Node& root, const MatchSceneOptions& options = {});
MatchScene BuildLeaguesMatchScene(Engine::Node& root, const MatchSceneOptions& options = {});

// Shows the bars of the match's mode and starts the match when the scene starts.
class MatchStarter final : public Engine::Component {
public:
    Engine::Ref<PlayerBars> Bars;
    GameMode Mode = GameMode::Standard2Player;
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
