// The leagues' screens in the running app, on a stand-in scene with a scene context and tic-tac-toe's leagues. Each
// cycle opens the league table from the leagues panel and closes it, then scores a won match that promotes and plays
// the leagues game over dialog to its buttons: the stars, the climb through 100 rows, the rank-up dialog and the coin
// reveal. The figures are the driver's own: main-thread CPU time per frame without rasterising, the most draw calls
// of a frame, and the textures held.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/LeaguesPersistence.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Meta/Leagues/LeaguesManager.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Build.hpp"
#include "bench/Bench.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace Zintworks::Duomino;

namespace {

constexpr int CycleFrames = 60 * 26;

void OpenStandIn(Platform::Driver& driver) {
    Engine::SceneManager::Register("BenchLeaguesHome", [](Engine::Node& root) {
        auto& camera = root.AddChild("Camera").Add<Engine::Camera>();
        camera.HalfHeight = 5;
        Engine::Node& canvas = Engine::Ui::CanvasRoot(root, {.Safe = false});
        Engine::Node& content = canvas.AddChild("Content");
        Engine::Ui::RectOf(content).Fill();
        Engine::Node& dialogs = canvas.AddChild("Dialogs");
        Engine::Ui::RectOf(dialogs).Fill();
        root.AddChild("SceneContext").Add<SceneContext>().DialogsParent = dialogs;
        if (const GameData* game = AppConfig::Instance().FindGameData("TIC_TAC_TOE")) {
            Engine::Node& panel = Screens::CreateLeaguesPanel(content, *game);
            Engine::Ui::Place(panel, Engine::Ui::Anchor::Top, {0, -300});
        }
    });
    driver.Wait(4);
    Engine::SceneManager::Load("BenchLeaguesHome");
    driver.RunFrames(2);
}

void LeaguesFrames(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const GameData* game = AppConfig::Instance().FindGameData("TIC_TAC_TOE");
    if (!game) {
        state.SkipWithError("no leagues game in the catalog");
        return;
    }
    OpenStandIn(driver);
    FlowController::CurrentGameData = game;
    FlowController::CurrentGameMode = GameMode::Leagues;
    driver.TakeStats();
    int frame = 0;
    // The figures of each part of the cycle; the row takes the worst of them.
    double tableCalls = 0, climbCalls = 0, rankUpCalls = 0, revealCalls = 0, p50 = 0, p99 = 0;
    auto phase = [&](double& calls) {
        const Platform::Json part = driver.TakeStats();
        if (part.contains("draw_calls"))
            calls = std::max(calls, part["draw_calls"].get<double>());
        p50 = std::max(p50, part["frame_ms"]["p50"].get<double>());
        p99 = std::max(p99, part["frame_ms"]["p99"].get<double>());
    };
    for (auto _ : state) {
        const int at = frame % CycleFrames;
        if (at == 149)
            phase(tableCalls);
        if (at == 150 + 60 * 8)
            phase(climbCalls);
        if (at == 150 + 60 * 17)
            phase(rankUpCalls);
        if (at == CycleFrames - 3)
            phase(revealCalls);
        switch (frame++ % CycleFrames) {
        case 0: driver.TapNode("LeaguesScreenButton"); break;
        case 90: driver.TapNode("CloseButton"); break;
        case 150: {
            // A win that reaches first place, in a league below the last.
            Leagues::LeaguesGamePersistence& leagues = Leagues::LeaguesPersistence::Get(game->Id);
            leagues.LeagueIndex.Set(2);
            leagues.Stars.Set(60);
            const auto result = Leagues::LeaguesManager::ScoreMatch(*game, AppConfig::Instance().UserPlayerColor);
            Screens::ShowLeaguesGameOver(SceneContext::Instance()->DialogsParentOrRoot(),
                                         AppConfig::Instance().UserPlayerColor, result);
            break;
        }
        case CycleFrames - 2:
            if (Engine::Node* dialog = Engine::SceneManager::Current().Root().FindDeep("LeaguesGameOverDialog"))
                dialog->Destroy();
            break;
        default: driver.RunFrames(1);
        }
    }
    const Platform::Json stats = driver.TakeStats();
    const std::optional<double> drawCalls = std::max({tableCalls, climbCalls, rankUpCalls, revealCalls});
    const double textureMb = stats["texture_bytes"].get<double>() / (1024.0 * 1024.0);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["draw_calls"] = drawCalls.value_or(0);
    state.counters["texture_mb"] = textureMb;
    state.counters["table_calls"] = tableCalls;
    state.counters["climb_calls"] = climbCalls;
    state.counters["rankup_calls"] = rankUpCalls;
    state.counters["reveal_calls"] = revealCalls;
    Bench::Report({.Name = "leagues: table, game over with climb, rank-up and reward",
                   .P50Ms = p50,
                   .P99Ms = p99,
                   .DrawCalls = drawCalls,
                   .Budget = "p99 <= 1 ms, <= 40 draw calls, <= 96 MB of textures",
                   .Kept = p99 <= 1.0 && (!drawCalls || *drawCalls <= 40) && textureMb <= 96});
}
BENCHMARK(LeaguesFrames)->Iterations(CycleFrames * 2);

} // namespace
