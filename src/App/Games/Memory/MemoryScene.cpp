/*
 * Builds the Memory scene and connects its controller to the match. BuildScene lays the play area
 * under the bars, creates the controller and gives it a MemoryMatch over the bars. When a match is
 * set up, OnMatch builds the chosen board, reports the options, routes the result back to the
 * match and sets the bot's level.
 */
#include "App/Core/AppConfig.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/Memory/Memory.hpp"
#include "App/Games/Memory/MemoryOptions.hpp"
#include "App/Games/Parts/GroundDots.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Ui/Rect.hpp"

namespace Zintworks::Duomino::Memory {

using namespace Engine;

namespace {

// The controller over the match's bars, their point bursts and Game.
MemoryMatch MatchOf(PlayerBars& bars, PointParticles* points, int playerCount, bool isBotMode) {
    MemoryMatch match;
    static_cast<TurnMatch&>(match) = TurnMatch::OverBars(bars, GameState::Over);
    match.IsBotMode = isBotMode;
    match.PlayerCount = playerCount;
    Ref<PlayerBars> held = bars;
    // The callbacks may be called after the bars are gone, so each tests its reference first;
    // Winner then answers None.
    match.ShowScores = [held] {
        if (held)
            held->Scores.ShowScores();
    };
    match.AddScore = [held](PlayerColor color, int points) {
        if (held)
            held->Scores.AddScore(color, points, true);
    };
    match.Winner = [held] { return held ? held->Scores.GetWinner() : PlayerColor::None; };
    match.DisableTurnIndicators = [held] {
        if (held)
            held->Turns.DisableTurnIndicators();
    };
    Ref<PointParticles> burst = points;
    match.ShowPoint = [held, burst](Vec3 from, PlayerColor finder) {
        if (!held || !burst)
            return;
        // The burst needs a target: a finder without a bar or score counter gets none, while the
        // points are still added through AddScore.
        if (PlayerBar* bar = held->Get(finder); bar && bar->ScoreCounter)
            burst->Show(from, *bar->ScoreCounter);
    };
    return match;
}

} // namespace

MemoryBotDifficulty ForBot(BotDifficulty level, float draw) {
    switch (level) {
    case BotDifficulty::Easy: return MemoryBotDifficulty::VERY_EASY;
    case BotDifficulty::Medium: return MemoryBotDifficulty::MEDIUM;
    // A hard bot is drawn between two levels: 0.7 gives HARD with 6 remembered cards, 0.5 or less
    // gives MEDIUM with 5.
    case BotDifficulty::Hard: return draw > 0.5f ? MemoryBotDifficulty::HARD : MemoryBotDifficulty::MEDIUM;
    }
    // Catches a value outside the enum's named levels.
    return MemoryBotDifficulty::VERY_EASY;
}

void BuildScene(Node& root, bool leagues) {
    MatchSceneOptions options{.Ground = MemoryLook::Ground};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);

    Wiring wiring;
    Node& play = scene.Hud->AddChild("MemoryPlay");
    Ui::RectOf(play).Fill();
    play.SetSiblingIndex(0); // under the bars and the pause button
    ScatterGroundDots(play, MemoryLook::GroundDots);

    Node& controllerNode = play.AddChild("MemoryGameController");
    Ui::RectOf(controllerNode).Fill();
    auto& controller = controllerNode.Add<MemoryGameController>();
    controller.BoardParent = controllerNode;
    // Against the bot the count is 2 whatever the seats say; otherwise it is the number of seats,
    // but at least 2.
    const int players = scene.Setup.AgainstBot ? 2 : std::max(2, static_cast<int>(scene.Setup.Seats.size()));
    // StartGame returns without dealing unless Match is valid, so it is filled while the scene is
    // built.
    controller.Match = MatchOf(*scene.Bars, scene.Points, players, scene.Setup.AgainstBot);

    scene.AddEntry<Memory>("Memory").GameController = controller;
}

void Memory::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    MemoryGameController& controller = *GameController;
    StartWithTheMatch(controller);
    // Comes before SetBotDifficulty, which takes the card count from the board made here.
    controller.Init(MemoryOptions::CurrentShape(), MemoryOptions::CurrentTheme());
    if (AnalyticsEvent* event = match.StartedEvent()) {
        // Reports the saved texts, not the resolved ids, so an unknown size appears as it was
        // saved although the default is played.
        event->AddParam("MEMORY_BOARD_SIZE", MemoryPersistence::BoardSize().Value());
        event->AddParam("MEMORY_THEME", MemoryPersistence::Theme().Value());
    }
    // Captures its own copy of match, since the result comes long after this call has returned.
    controller.OnGameOver = [match](PlayerColor winner) { match.End(winner, MemoryGameController::WinDelay); };
    // Leagues are tested first, so there the difficulty id decides and BotLevel isn't read.
    if (match.Leagues)
        controller.SetBotDifficulty(MemoryBotDifficulty::FromLeaguesId(match.LeaguesDifficultyId));
    else if (match.AgainstBot)
        controller.SetBotDifficulty(ForBot(match.BotLevel, Random::Shared().Value()));
}

} // namespace Zintworks::Duomino::Memory
