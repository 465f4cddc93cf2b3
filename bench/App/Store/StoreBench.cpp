#include "bench/Bench.hpp"

#include "App/Core/Persistence.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Scene/Scene.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

using Zintworks::Duomino::Persistence;
using Zintworks::Duomino::Screens;

// The home scene with coins to spend, every dialog closed.
void Home(Platform::Driver& driver) {
    if (driver.SceneName() != "HomeScene") {
        driver.UntilScene("HomeScene", 20);
        driver.Wait(1);
    }
    Engine::SceneManager::Load("HomeScene");
    driver.Wait(1);
    Persistence::Coins().Set(100000);
    Persistence::TotalCoinsSource().Set(100000);
    Persistence::TotalCoinsSink().Set(0);
}

void Row(const std::string& name, const Platform::Json& stats, double frames) {
    const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
    const double calls = stats.value("draw_calls", 0.0);
    const double textures = stats.value("texture_bytes", 0.0) / (1024.0 * 1024.0);
    Bench::Report({.Name = fmt::format("{} ({:.0f} frames, {:.0f} MB of textures)", name, frames, textures),
                   .P50Ms = p50,
                   .P99Ms = p99,
                   .DrawCalls = calls,
                   .Budget = "p99 <= 1 ms, <= 40 draw calls, <= 96 MB",
                   .Kept = p99 <= 1.0 && calls <= 40 && textures <= 96});
}

// Home alone, for comparison: what the screens below add to it.
void HomeFrame(benchmark::State& state) {
    auto& driver = Bench::Driver();
    Home(driver);
    driver.TakeStats();
    double frames = 0;
    for (auto _ : state) {
        driver.RunFrames(1);
        ++frames;
    }
    Row("home alone", driver.TakeStats(), frames);
}

// The store screen open over home: its tile refreshing every second, the rays turning.
void StoreScreenFrame(benchmark::State& state) {
    auto& driver = Bench::Driver();
    Home(driver);
    Screens::ShowStore();
    driver.Wait(1);
    driver.TakeStats();
    double frames = 0;
    for (auto _ : state) {
        driver.RunFrames(1);
        ++frames;
    }
    Row("store screen over home", driver.TakeStats(), frames);
}

// The avatar dialog, then rolls of the item machine over the locked avatars, claimed one after another.
void ItemMachineRollFrame(benchmark::State& state) {
    auto& driver = Bench::Driver();
    Home(driver);
    Screens::ShowAvatarDialog();
    driver.Wait(0.6);
    driver.TapNode("GetSmallButton");
    driver.Wait(0.6);
    driver.TakeStats();
    double frames = 0;
    int frame = 0;
    for (auto _ : state) {
        // Every 6 s: get, roll, claim (the next machine opens over what is left).
        const int phase = frame++ % 360;
        if (phase == 0)
            driver.TapNode("GetButton");
        else if (phase == 300)
            driver.TapNode("ClaimButton");
        else
            driver.RunFrames(1);
        ++frames;
    }
    Row("item machine rolling over the avatar dialog", driver.TakeStats(), frames);
}

} // namespace

BENCHMARK(HomeFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(StoreScreenFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(ItemMachineRollFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);
