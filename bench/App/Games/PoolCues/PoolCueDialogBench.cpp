// Pool's cue dialog over pool's home, as the cue button opens it: with four selectors (its busiest) and with one
// (against the bot). Each benchmark iteration is one frame; the driver's statistics give the main thread's frame
// times without rasterising (the frame the dialog opens in among them), the largest draw-call count and the textures
// held. One picture is taken first, as the phone draws every frame, so the frames measured are the ones a player
// looks at while choosing.
#include "App/Core/App.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Games/Pool/Pool.hpp"
#include "App/Games/Pool/PoolPersistence.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "App/UI/Screens.hpp"
#include "bench/Bench.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

using namespace Zintworks::Duomino;

namespace {

void BM_PoolCueDialog(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const GameMode mode = static_cast<GameMode>(state.range(0));
    driver.UntilScene(App::HomeSceneName, 30);
    const GameData* pool = AppConfig::Instance().FindGameData(Pool::GAME_ID);
    if (!pool)
        pool = AppConfig::RegisterGame(Pool::Describe());
    const CustomizationData* data = CustomizationsManager::FindCustomizationData(Pool::CUE_CUSTOMIZATION_ID);
    if (!pool || !data) {
        state.SkipWithError("no pool cues");
        return;
    }
    Screens::ShowGameHome(*pool, mode);
    driver.UntilNode("PlayButton", 5);
    driver.RunFrames(60);
    driver.TakeStats();
    if (!OpenCustomization(*data, mode)) {
        state.SkipWithError("the cue dialog did not open");
        return;
    }
    driver.RunFrames(1);
    const double openingMs = driver.TakeStats()["frame_ms"]["max"].get<double>();
    driver.RunFrames(30);
    const auto picture = std::filesystem::temp_directory_path() / "duomino-bench-cue-dialog.png";
    driver.Shot(picture.string());
    std::filesystem::remove(picture);
    driver.RunFrames(1);
    driver.TakeStats();
    for (auto _ : state)
        driver.RunFrames(1);
    const Platform::Json stats = driver.TakeStats();
    const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
    const double worst = std::max(openingMs, stats["frame_ms"]["max"].get<double>());
    const double drawCalls = stats.value("draw_calls", 0.0);
    const double textureMb = stats.value("texture_bytes", 0.0) / (1024.0 * 1024.0);
    state.counters["p99_ms"] = p99;
    state.counters["worst_ms"] = worst;
    Bench::Report({.Name = fmt::format("pool: the cue dialog open, {}",
                                       mode == GameMode::StandardBot ? "one selector" : "four selectors"),
                   .P50Ms = p50,
                   .P99Ms = p99,
                   .WorstMs = worst,
                   .DrawCalls = drawCalls,
                   .TextureMb = textureMb,
                   .Budget = "p99 <= 1 ms, worst <= 4 ms, <= 40 calls, <= 96 MB",
                   .Kept = p99 <= 1.0 && worst <= Bench::WorstFrameMs && drawCalls <= 40 && textureMb <= 96});
}

} // namespace

BENCHMARK(BM_PoolCueDialog)
    ->Arg(static_cast<int>(GameMode::Standard4Player))
    ->Arg(static_cast<int>(GameMode::StandardBot))
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
