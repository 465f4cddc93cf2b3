/*
 * Fills a match's setup once, while its scene is being built, then forwards the game's calls to
 * the standard match or to the leagues driver. Mode, seats, colours and level are plain values
 * fixed at that moment. The Game and the driver are held as references looked up again at each
 * call, so a setup copied into a callback may outlive the scene. GameEntry works on such a copy
 * and hangs its listeners on the match's start event.
 */
#include "App/Games/Contract/MatchSetup.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Match/Game.hpp"
#include "App/Match/LeaguesGame.hpp"
#include "App/Meta/Leagues/LeaguesManager.hpp"
#include "Engine/Core/Log.hpp"

namespace Zintworks::Duomino {

MatchSetup MatchSetup::Resolve(Game& game, LeaguesGame* leagues) {
    MatchSetup setup;
    setup.game_ = game;
    setup.Leagues = leagues != nullptr;
    // Read only here, so the mode has to be current before the scene is built; a later change does
    // not reach this setup.
    const GameMode current = FlowController::CurrentGameMode;
    if (setup.Leagues)
        setup.Mode = GameMode::Leagues;
    else if (current != GameMode::None)
        setup.Mode = current;
    // Bot and seats follow from setup.Mode rather than current: with current at None they are
    // those of Standard2Player.
    setup.AgainstBot = GameModeMethods::IsBot(setup.Mode);
    setup.Seats = GameModeMethods::GetPlayerColors(setup.Mode);
    setup.User = AppConfig::Instance().UserPlayerColor;
    setup.Bot = AppConfig::Instance().BotPlayerColor;
    if (leagues != nullptr) {
        setup.leagues_ = *leagues;
        setup.LeaguesDifficultyId = leagues->GetLeaguesDifficultyId();
    } else {
        setup.BotLevel = game.GetBotDifficulty();
    }
    return setup;
}

GameState MatchSetup::State() const {
    const Game* game = game_.Get();
    return game != nullptr ? game->State() : GameState::None;
}

void MatchSetup::Start() const {
    if (Game* game = game_.Get())
        game->StartGame();
}

void MatchSetup::End(PlayerColor winner, float delay) const {
    // The flag decides, not the reference: a leagues match whose driver is gone must do nothing
    // instead of falling through to Game::Win.
    if (Leagues) {
        if (LeaguesGame* leagues = leagues_.Get())
            leagues->GameOver(winner);
    } else if (Game* game = game_.Get()) {
        game->Win(winner, delay);
    }
}

ZintTools::SafeEvent<>* MatchSetup::OnStarted() const {
    Game* game = game_.Get();
    return game != nullptr ? &game->OnGameStarted : nullptr;
}

AnalyticsEvent* MatchSetup::StartedEvent() const {
    auto& event = FlowController::GameStartedAnalyticsEvent;
    return event ? &*event : nullptr;
}

AnalyticsEvent* MatchSetup::CompletedEvent() const {
    auto& event = FlowController::GameCompletedAnalyticsEvent;
    return event ? &*event : nullptr;
}

ZintTools::SafeEvent<const std::string&>* MatchSetup::OnOpponentNamed() const {
    LeaguesGame* leagues = leagues_.Get();
    return leagues != nullptr ? &leagues->OnOpponentUsernameUpdated : nullptr;
}

Leagues::LeaguesGameOutcome MatchSetup::Outcome(PlayerColor winner) const {
    return Leagues::LeaguesManager::GetOutcome(winner);
}

void GameEntry::OnCreate() {
    // AddEntry assigns match_ only after Add has returned, so this relies on OnCreate running
    // later than that; with a setup still empty, OnMatch is never called.
    if (match_.OnStarted() == nullptr) {
        Engine::Log::Warning("{}: an entry outside a match scene (add it with MatchScene::AddEntry)", GetNode().Name());
        return;
    }
    OnMatch(match_);
}

void GameEntry::Listen(std::function<void()> onStarted) {
    ZintTools::SafeEvent<>* started = match_.OnStarted();
    if (started == nullptr)
        return;
    // The match's Game lives as long as the scene; an entry gone before it takes its listener with it.
    Engine::Ref<GameEntry> self = *this;
    started->Add([self, onStarted = std::move(onStarted)] {
        if (self)
            onStarted();
    });
}

} // namespace Zintworks::Duomino
