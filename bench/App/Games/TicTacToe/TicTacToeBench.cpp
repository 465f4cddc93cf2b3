// Tic-tac-toe in the whole app: the match opened through the match flow (as Play does), then played by taps, a cell
// every third of a second, to its end and the result dialog. Each benchmark iteration is one frame; the driver's
// statistics give the main thread's frame times without rasterising, the largest draw-call count, the textures held
// and the scene change into the match.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Games/TicTacToe/TicTacToeGameController.hpp"
#include "App/Games/TicTacToe/TicTacToeOptions.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "bench/Bench.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::TicTacToe;

namespace {

TicTacToeGameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<TicTacToeGameController>();
}

// The next free cell's centre on screen, none when the match takes no move.
std::optional<Engine::Vec2> NextCell() {
    TicTacToeGameController* controller = Controller();
    if (!controller || !controller->State() || controller->Match.State() != GameState::Started)
        return std::nullopt;
    for (int r = 0; r < controller->Rows; ++r)
        for (int c = 0; c < controller->Cols; ++c)
            if (controller->State()->IsFree(r, c)) {
                Engine::Node& cell = controller->Board->Button(r, c).GetNode();
                return cell.GetInParents<Engine::Ui::Canvas>()->WorldToScreen(cell.WorldPosition());
            }
    return std::nullopt;
}

void BM_TicTacToeMatch(benchmark::State& state) {
    auto& driver = Bench::Driver();
    driver.UntilScene("HomeScene", 30);
    const BoardSize& size = BoardSizes[static_cast<size_t>(state.range(0))];
    TicTacToePersistence::BoardSize().Set(size.Id);
    const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
    if (!game) {
        state.SkipWithError("tic-tac-toe is not in the catalog");
        return;
    }
    driver.RunFrames(2);
    driver.TakeStats();
    FlowController::StartGame(*game, GameMode::Standard2Player);
    if (!driver.UntilScene("TicTacToe", 5)) {
        state.SkipWithError("the match did not open");
        return;
    }
    const Platform::Json opened = driver.TakeStats();
    const double sceneMs = opened["scene_ms"].get<double>();

    std::int64_t frame = 0;
    bool down = false;
    for (auto _ : state) {
        if (frame % 20 == 0 && !down)
            if (auto at = NextCell()) {
                driver.Touch(0, Engine::FingerEvent::Down, *at);
                down = true;
            }
        if (frame % 20 == 2 && down) {
            driver.Touch(0, Engine::FingerEvent::Up);
            down = false;
        }
        driver.RunFrames(1);
        ++frame;
    }
    const Platform::Json stats = driver.TakeStats();
    const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
    const double drawCalls = stats.contains("draw_calls") ? stats["draw_calls"].get<double>() : 0;
    const double textureMb = stats.contains("texture_bytes") ? stats["texture_bytes"].get<double>() / 1e6 : 0;
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["draw_calls"] = drawCalls;
    state.counters["scene_ms"] = sceneMs;
    state.counters["texture_mb"] = textureMb;
    const std::string name = fmt::format("tic-tac-toe match {}x{}", size.Rows, size.Cols);
    Bench::Report({.Name = name,
                   .P50Ms = p50,
                   .P99Ms = p99,
                   .DrawCalls = drawCalls,
                   .Budget = "p99 <= 1 ms, <= 40 draw calls",
                   .Kept = p99 <= 1.0 && drawCalls <= 40});
    Bench::Report({.Name = name + ": scene change, textures",
                   .P50Ms = sceneMs,
                   .Budget = fmt::format("scene <= 100 ms, {:.0f} MB <= 96 MB", textureMb),
                   .Kept = sceneMs <= 100 && textureMb <= 96});
    // Home again for the next size, as the result's Menu does.
    FlowController::QuitGame();
    driver.UntilScene("HomeScene", 5);
}

} // namespace

BENCHMARK(BM_TicTacToeMatch)->DenseRange(0, 2)->Iterations(900)->Unit(benchmark::kMillisecond);
