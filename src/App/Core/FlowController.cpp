/*
 * Starts, restarts and quits matches by writing the static match state, raising the persisted
 * counters, requesting a scene and building the two analytics events. StartGame picks one of two
 * start paths; both record the match first, count it, request the scene and then build the events
 * from the raised counters. RestartGame feeds the recorded game and mode back into StartGame, so a
 * restart counts as a new start. QuitGame clears the current game and mode but leaves the start
 * time and the events as they were.
 */
#include "App/Core/FlowController.hpp"
#include "App/Core/App.hpp"
#include "App/Core/ArcadeTournamentState.hpp"
#include "App/Core/InterstitialAds.hpp"
#include "App/Core/LeaguesPersistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/Tweens.hpp"

namespace Zintworks::Duomino {

namespace {
// Keeps the address of gameData, not a copy. The clock starts here, before the scene is requested,
// so GetGameDuration includes any loading time.
void Record(const GameData& gameData, GameMode gameMode) {
    FlowController::CurrentGameData = &gameData;
    FlowController::CurrentGameMode = gameMode;
    FlowController::CurrentGameStartTime = Engine::Time::WallNow();
    FlowController::LastPlayedGameData = &gameData;
    FlowController::LastPlayedGameMode = gameMode;
}
} // namespace

void FlowController::StartGame(const GameData& gameData, GameMode gameMode) {
    if (gameMode == GameMode::Leagues)
        StartLeagueGame(gameData);
    else
        StartGameCommon(gameData, gameMode);
    // Process-wide: the scene that asked for the match is gone by then.
    Engine::Tweens::DelayedCall(1.0f, [] { InterstitialAds::InterstitialAdsManager::LoadPoint(); })
        .IgnoreTimeScale()
        .ProcessWide();
}

void FlowController::StartBotGame(const GameData& gameData, BotDifficulty botDifficulty) {
    // Set before the start so it is in place when the scene is requested. A restart goes through
    // StartGame and not through here, so it keeps this difficulty.
    CurrentBotDifficulty = botDifficulty;
    StartGame(gameData, GameMode::StandardBot);
}

void FlowController::StartGameCommon(const GameData& gameData, GameMode gameMode) {
    Record(gameData, gameMode);
    GamesPersistence::Values& values = GamesPersistence::Get(gameData.Id);
    Increment(values.GameStarts);
    // GameStarts counts the starts of both paths, StandardGameStarts only standard ones: three
    // league and two bot matches add 5 to the first and 2 to the second.
    if (GameModeMethods::IsStandard(gameMode))
        Increment(values.StandardGameStarts);
    Increment(Persistence::TotalGamesStarted());
    Engine::SceneManager::Load(gameData.SceneName);
    LogGameStarted(gameData, gameMode, values);
}

void FlowController::StartLeagueGame(const GameData& gameData) {
    Record(gameData, GameMode::Leagues);
    Leagues::LeaguesGamePersistence& leagues = Leagues::LeaguesPersistence::Get(gameData.Id);
    Increment(leagues.GlobalMatchStarts);
    Increment(leagues.CurrentLeagueMatchStarts);
    GamesPersistence::Values& values = GamesPersistence::Get(gameData.Id);
    Increment(values.GameStarts);
    Increment(Persistence::TotalGamesStarted());
    Engine::SceneManager::Load(gameData.LeaguesSceneName);
    LogGameStarted(gameData, GameMode::Leagues, values);
}

void FlowController::RestartGame() {
    if (!CurrentGameData) {
        Engine::Log::Warning("RestartGame without a current match.");
        return;
    }
    // A restarted league match raises the leagues counters again.
    StartGame(*CurrentGameData, CurrentGameMode);
}

void FlowController::QuitGame() {
    CurrentGameData = nullptr;
    CurrentGameMode = GameMode::None;
    Engine::SceneManager::Load(App::HomeSceneName);
}

double FlowController::GetGameDuration() {
    return Engine::Time::WallNow().SecondsSince(CurrentGameStartTime);
}

int FlowController::GetGameDurationSeconds() {
    return static_cast<int>(GetGameDuration());
}

bool FlowController::ShouldShowHowToPlay(const GameData& gameData) {
    // The tests stop at the first that fails, so with the switch off neither the persisted values
    // nor the slides are looked at. HowToPlayDisplayed is only read here, not set.
    return RemoteConfigManager::GetBool(RemoteConfigManager::AUTO_SHOW_HOW_TO_PLAY) &&
           !GamesPersistence::Get(gameData.Id).HowToPlayDisplayed.Value() && gameData.HasHowToPlaySlides();
}

void FlowController::LogGameStarted(const GameData& gameData, GameMode gameMode,
                                    GamesPersistence::Values& gamePersistence) {
    // Replacing the events destroys those of the previous match, so a reference to an old event
    // must not be kept across a start.
    GameStartedAnalyticsEvent.emplace("GAME_STARTED");
    GameCompletedAnalyticsEvent.emplace("GAME_COMPLETED");
    AnalyticsEvent& started = *GameStartedAnalyticsEvent;
    started.AddParam("GAME_ID", gameData.Id);
    started.AddParam("GAME_MODE", ToString(gameMode));
    started.AddParam("GAME_START_ID", gamePersistence.GameStarts.Value());
    started.AddParam("GLOBAL_GAME_START_ID", Persistence::TotalGamesStarted().Value());
    // A mode outside these three groups gets just the four shared parameters above.
    if (GameModeMethods::IsStandard(gameMode)) {
        started.AddParam("STANDARD_GAME_START_ID", gamePersistence.StandardGameStarts.Value());
    } else if (GameModeMethods::IsArcadeTournament(gameMode)) {
        // Read as they stand, so the tournament state must be up to date before the match is
        // started.
        started.AddParam("ARCADE_TOUR_NUMBER", ArcadeTournament::ArcadeTournamentState::CurrentTournamentNumber);
        started.AddParam("ARCADE_TOUR_GAME_NUMBER",
                         ArcadeTournament::ArcadeTournamentState::CurrentTournamentGameNumber);
    } else if (gameMode == GameMode::Leagues) {
        Leagues::LeaguesGamePersistence& leagues = Leagues::LeaguesPersistence::Get(gameData.Id);
        started.AddParam("LEAGUE_INDEX", leagues.LeagueIndex.Value());
        started.AddParam("LEAGUES_GLOBAL_GAME_ID", leagues.GlobalMatchStarts.Value());
        started.AddParam("LEAGUES_CURRENT_LEAGUE_GAME_ID", leagues.CurrentLeagueMatchStarts.Value());
    }
}

} // namespace Zintworks::Duomino
