/*
 * Applies the match flow's current game and mode to the saved counters, the banner config and the
 * pending analytics events. The per-game values come from GamesPersistence under the current
 * game's id, so the flow must still point at the match that ended when its completion is counted
 * and logged.
 */
#include "App/Core/MatchRules.hpp"
#include "App/Core/ArcadeTournamentState.hpp"
#include "App/Core/CoreRemoteModels.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "Engine/Core/Log.hpp"

namespace Zintworks::Duomino {

bool MatchRules::ShouldShowBanner() {
    const GameData* game = FlowController::CurrentGameData;
    if (!game || ZintTools::RemoteConfig::GetSourceCount() == 0)
        return false;
    // The config is fetched on each call, so a changed document counts from the next match. The
    // listing check comes first, and a game that fails it never has its threshold looked up.
    const auto config = RemoteConfigManager::GetJson<BannerAdsConfigModel>(RemoteConfigManager::BANNER_ADS_CONFIG);
    if (!config.ShouldShowBanner(game->Id))
        return false;
    const int threshold = config.GetGamesStartedThreshold(game->Id);
    return GamesPersistence::Get(game->Id).GameStarts.Value() >= threshold &&
           Persistence::TotalGamesStarted().Value() >= config.TotalGamesStartedThreshold;
}

BotDifficulty MatchRules::GetBotDifficulty() {
    const GameData* game = FlowController::CurrentGameData;
    return game ? GamesPersistence::Get(game->Id).LastBotDifficulty.Value() : BotDifficulty::Easy;
}

// The overall counter rises even without a current game; the per-game ones need its id.
void MatchRules::CountGameCompleted() {
    Increment(Persistence::TotalGamesCompleted());
    const GameData* game = FlowController::CurrentGameData;
    if (!game)
        return;
    GamesPersistence::Values& values = GamesPersistence::Get(game->Id);
    Increment(values.GameCompletes);
    if (GameModeMethods::IsStandard(FlowController::CurrentGameMode))
        Increment(values.StandardGameCompletes);
}

// Both the event and the current game are needed, and without either nothing is added or sent. The
// ids come from the start counters, which CountGameCompleted leaves alone, so the two calls may
// come in either order.
void MatchRules::LogGameCompleted() {
    const int duration = FlowController::GetGameDurationSeconds();
    const GameData* game = FlowController::CurrentGameData;
    if (!FlowController::GameCompletedAnalyticsEvent || !game) {
        Engine::Log::Warning("IMPORTANT: GameCompletedAnalyticsEvent is null.");
        return;
    }
    const GameMode mode = FlowController::CurrentGameMode;
    GamesPersistence::Values& values = GamesPersistence::Get(game->Id);
    AnalyticsEvent& completed = *FlowController::GameCompletedAnalyticsEvent;
    completed.AddParam("GAME_ID", game->Id);
    completed.AddParam("GAME_MODE", ToString(mode));
    completed.AddParam("GAME_DURATION", std::to_string(duration));
    completed.AddParam("GAME_START_ID", values.GameStarts.Value());
    completed.AddParam("GLOBAL_GAME_START_ID", Persistence::TotalGamesStarted().Value());
    // Standard and arcade tournament matches add numbers of their own; a leagues match carries
    // just the common parameters above.
    if (GameModeMethods::IsStandard(mode)) {
        completed.AddParam("STANDARD_GAME_START_ID", values.StandardGameStarts.Value());
    } else if (GameModeMethods::IsArcadeTournament(mode)) {
        completed.AddParam("ARCADE_TOUR_NUMBER", ArcadeTournament::ArcadeTournamentState::CurrentTournamentNumber);
        completed.AddParam("ARCADE_TOUR_GAME_NUMBER",
                           ArcadeTournament::ArcadeTournamentState::CurrentTournamentGameNumber);
    }
    completed.Flush();
}

void MatchRules::LogGameStarted() {
    if (!FlowController::GameStartedAnalyticsEvent) {
        Engine::Log::Warning("IMPORTANT: GameStartedAnalyticsEvent is null.");
        return;
    }
    FlowController::GameStartedAnalyticsEvent->Flush();
}

} // namespace Zintworks::Duomino
