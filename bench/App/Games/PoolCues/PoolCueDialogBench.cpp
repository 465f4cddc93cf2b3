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
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

using namespace Zintworks::Duomino;

namespace {

void BM_PoolCueDialog(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const GameMode mode = static_cast<GameMode>(state.range(0));
    driver.UntilScene(App::HomeSceneName, 30);
    const GameData* pool = AppConfig::Instance().FindGameData(Pool::GAME_ID);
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
    Bench::ReportOpenDialog(
        state,
        fmt::format("pool: the cue dialog open, {}", mode == GameMode::StandardBot ? "one selector" : "four selectors"),
        openingMs);
}

} // namespace

BENCHMARK(BM_PoolCueDialog)
    ->Arg(static_cast<int>(GameMode::Standard4Player))
    ->Arg(static_cast<int>(GameMode::StandardBot))
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
