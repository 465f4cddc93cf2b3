/*
 * Runs a leagues match from naming the opponent to showing the result. OnStart gets a name from
 * the pre-match dialog or, when that can't open, from LeaguesManager, and both ways meet in
 * OnOpponentNamed. GameOver ends the match, scores it, adds the stored name and schedules the
 * result screen. Apart from that name the driver keeps no match state: it looks up Game and
 * FlowController::CurrentGameData when needed, and either may be null.
 */
#include "App/Match/LeaguesGame.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Match/Game.hpp"
#include "App/Match/GameHistory.hpp"
#include "App/Meta/Leagues/LeaguesManager.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino {

using namespace Engine;

namespace {
Ref<LeaguesGame> instance;

Node* MatchCanvas() {
    Game* game = Game::Instance();
    Ui::Canvas* canvas = game ? game->GetCanvas() : nullptr;
    return canvas ? &canvas->GetNode() : nullptr;
}
} // namespace

LeaguesGame* LeaguesGame::Instance() {
    return instance.Get();
}

void LeaguesGame::OnCreate() {
    instance = this;
}

void LeaguesGame::OnDestroy() {
    // Another driver may have taken the slot before this one goes, and it must stay registered.
    if (instance.Get() == this)
        instance = nullptr;
}

void LeaguesGame::OnStart() {
    const GameData* game = FlowController::CurrentGameData;
    Node* canvas = MatchCanvas();
    // Holds a Ref, so an answer that comes after the driver is gone does nothing.
    auto onComplete = [self = Ref<LeaguesGame>(this)](const std::string& opponent) {
        if (LeaguesGame* driver = self.Get())
            driver->OnOpponentNamed(opponent);
    };
    // The null checks come first because the call dereferences both. A false result falls back to
    // a random name, so the match isn't left waiting for a dialog.
    if (!game || !canvas ||
        !Screens::Call("ShowLeaguesPreGame", Screens::ShowLeaguesPreGame, *canvas, game->Id,
                       std::function<void(const std::string&)>(onComplete)))
        OnOpponentNamed(Leagues::LeaguesManager::GetRandomUsername());
}

void LeaguesGame::OnOpponentNamed(const std::string& opponent) {
    // Stored before the event, so a listener can already read OpponentName, and announced before
    // StartGame.
    opponent_ = opponent;
    OnOpponentUsernameUpdated.Invoke(opponent);
    if (AutoStartGame)
        if (Game* game = Game::Instance())
            game->StartGame();
}

Leagues::LeaguesDifficultyConfig LeaguesGame::GetDifficultyConfig() const {
    const GameData* game = FlowController::CurrentGameData;
    return Leagues::LeaguesManager::GetDifficultyConfig(game ? std::string_view(game->Id) : std::string_view());
}

int LeaguesGame::GetLeaguesDifficultyId() const {
    const GameData* game = FlowController::CurrentGameData;
    return game ? Leagues::LeaguesManager::GetLeaguesDifficultyId(game->Id) : 0;
}

void LeaguesGame::GameOver(PlayerColor winner) {
    Game* game = Game::Instance();
    const GameData* data = FlowController::CurrentGameData;
    if (!game || game->State() == GameState::Over)
        return;
    // Ended before scoring, so that a second report is turned away by the state check above.
    game->ForceGameOver();
    if (!data) {
        Log::Warning("IMPORTANT: GameCompletedAnalyticsEvent is null.");
        return;
    }
    Leagues::LeaguesMatchResult result = Leagues::LeaguesManager::ScoreMatch(*data, winner);
    result.Opponent = opponent_;
    // Winner and result are copied, but the canvas is looked up when the delay ends, since the
    // match may have closed by then.
    Tweens::DelayedCall(*this, 1.5f, [winner, result] {
        if (Node* canvas = MatchCanvas())
            Screens::Call("ShowLeaguesGameOver", Screens::ShowLeaguesGameOver, *canvas, winner, result);
    });
    game->ShowWinnerParticles(winner);
    ZintTools::Sounds::Play(Assets::Sound(AppConfig::Instance().StandardGameOverSound), 1, 1);
    game->HideBannerAd();
    if (const GameData* registered = AppConfig::Instance().FindGameData(data->Id))
        GameHistory::GameHistoryManager::Record(*registered, GameMode::Leagues);
}

} // namespace Zintworks::Duomino
