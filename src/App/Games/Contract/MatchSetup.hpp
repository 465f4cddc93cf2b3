#pragma once
// The match a game is handed (its setup), and the one entry component every game writes.
//
// A game never looks up the match flow, the scene's Game or the leagues driver: the match skeleton resolves them
// into a MatchSetup (scene.Setup, filled by BuildMatchScene and BuildLeaguesMatchScene), and the game's entry,
// added with scene.AddEntry<T>(name), receives it when it is created:
//
//     class TicTacToe final : public GameEntry {
//     public:
//         Engine::Ref<TicTacToeGameController> GameController;
//     protected:
//         void OnMatch(const MatchSetup& match) override {
//             StartWithTheMatch(*GameController);                      // its StartGame at each start
//             GameController->OnGameOver = [match](PlayerColor winner) { match.End(winner, 1.5f); };
//             if (match.Leagues)
//                 GameController->SetBotDifficulty(ForLeagues(match.LeaguesDifficultyId));
//             else if (match.AgainstBot)
//                 GameController->SetBotDifficulty(ForBot(match.BotLevel));
//         }
//     };
//
// The same entry serves the standard and the leagues scene. End goes where the match belongs: Game::Win in a
// standard match (which hands a tournament's match on to the tournament), LeaguesGame::GameOver in the leagues.
// A standard match starts when the scene starts, a leagues match when the leagues driver's pre-match dialog closes;
// a game with a step of its own first (a map explainer) turns MatchSceneOptions::AutoStart off and calls
// MatchSetup::Start when that step is done. Main thread.

#include "App/Core/AnalyticsEvent.hpp"
#include "App/Core/GameModes.hpp"
#include "App/Meta/Leagues/LeaguesGameOutcome.hpp"
#include "Engine/Scene/Component.hpp"
#include "Systems/SafeEvent.hpp"

#include <functional>
#include <string>
#include <vector>

namespace Zintworks::Duomino {

class Game;
class LeaguesGame;

class MatchSetup {
public:
    // The mode played, never None (Standard2Player when no match flow names one); Leagues in a leagues scene.
    GameMode Mode = GameMode::Standard2Player;
    bool Leagues = false;
    // A bot mode or the leagues: the user plays User against the bot's Bot.
    bool AgainstBot = false;
    // The colours at the table, in seat order (Blue first).
    std::vector<PlayerColor> Seats;
    PlayerColor User = PlayerColor::Blue;
    PlayerColor Bot = PlayerColor::Red;
    // The level the player chose for the bot of a standard bot match (Easy otherwise).
    BotDifficulty BotLevel = BotDifficulty::Easy;
    // The leagues difficulty document's id of this leagues match (0 otherwise).
    int LeaguesDifficultyId = 0;

    // The match of a scene being built: the current mode, the chosen level or the leagues id, and where it ends
    // (`leagues` is the leagues driver of a leagues scene, null in a standard one).
    static MatchSetup Resolve(Game& game, LeaguesGame* leagues);

    // None while no match runs (before the start, or once the scene is gone).
    GameState State() const;
    bool Started() const { return State() == GameState::Started; }
    // Starts the match (with the countdown when the game asks for one). Only for a scene built with AutoStart off:
    // otherwise the skeleton, or in the leagues the driver, starts it. A match starts once.
    void Start() const;
    // Ends the match: `winner` won, PlayerColor::None for a draw; the result shows `delay` real seconds later (the
    // leagues driver keeps its own pause). A second end, and an end once the scene is gone, do nothing.
    void End(PlayerColor winner, float delay) const;
    // Raised at each start of the match (after the countdown, if any); null once the scene is gone.
    ZintTools::SafeEvent<>* OnStarted() const;
    // The match's "GAME_STARTED" and "GAME_COMPLETED" events, for the game's own parameters (the map, the closeness):
    // null when the match flow prepared none.
    AnalyticsEvent* StartedEvent() const;
    AnalyticsEvent* CompletedEvent() const;
    // In a leagues match, raised once when the pre-match dialog has named the opponent; null in a standard match and
    // once the scene is gone.
    ZintTools::SafeEvent<const std::string&>* OnOpponentNamed() const;
    // The user's outcome of a match that `winner` won: a win, a loss to the bot, or a draw.
    Leagues::LeaguesGameOutcome Outcome(PlayerColor winner) const;

private:
    Engine::Ref<Game> game_;
    Engine::Ref<LeaguesGame> leagues_;
};

// The entry component of a game's scene, standard or leagues, added last under the scene's root by
// MatchScene::AddEntry, which hands it the setup.
class GameEntry : public Engine::Component {
public:
    const MatchSetup& Setup() const { return match_; }

protected:
    // Once, when the entry is created and the scene's match exists: set up the controller for `match`.
    virtual void OnMatch(const MatchSetup& match) = 0;

    // Calls the controller's StartGame at each start of the match, for as long as it and the entry live.
    template <class Controller>
    void StartWithTheMatch(Controller& controller) {
        Engine::Ref<Controller> held = controller;
        Listen([held] {
            if (held)
                held->StartGame();
        });
    }

    void OnCreate() final;

private:
    friend struct MatchScene;
    void Listen(std::function<void()> onStarted);
    MatchSetup match_;
};

} // namespace Zintworks::Duomino
