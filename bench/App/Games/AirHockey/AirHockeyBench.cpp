// Air hockey in the whole app, against the Hard bot: the match opened through the match flow (as Play does), then
// played for 20 s by a finger that sweeps the bottom half, so that both paddles, the puck, its hits, goals and their
// banners all run. Each benchmark iteration is one frame; the driver's statistics give the main thread's frame times
// without rasterising, the largest draw-call count, the textures held and the scene change into the match.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/AirHockey/AirHockeyConfig.hpp"
#include "Engine/Render/Camera.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>
#include <cmath>

using namespace Zintworks::Duomino;

namespace {

void BM_AirHockeyMatch(benchmark::State& state) {
    auto& driver = Bench::Driver();
    driver.UntilScene("HomeScene", 30);
    const GameData* game = AppConfig::Instance().FindGameData(AirHockey::GAME_ID);
    if (!game) {
        state.SkipWithError("air hockey is not in the catalog");
        return;
    }
    GamesPersistence::Get(AirHockey::GAME_ID).LastBotDifficulty.Set(BotDifficulty::Hard);
    driver.RunFrames(2);
    driver.TakeStats();
    FlowController::StartBotGame(*game, BotDifficulty::Hard);
    if (!driver.UntilScene("AirHockey", 5)) {
        state.SkipWithError("the match did not open");
        return;
    }
    const Platform::Json opened = driver.TakeStats();
    const double sceneMs = opened["scene_ms"].get<double>();

    // The finger sweeps a figure of eight over the bottom half, about two sweeps a second.
    std::int64_t frame = 0;
    bool down = false;
    for (auto _ : state) {
        const float t = static_cast<float>(frame) / 60.0f;
        const Engine::Vec3 at{1.8f * std::sin(t * 2.1f), -2.4f + 1.6f * std::sin(t * 4.2f), 0};
        const Engine::Camera* camera = Engine::Camera::Main();
        const Engine::Vec2 pixels = camera ? camera->WorldToScreen(at) : Engine::Vec2(540, 1500);
        if (!down) {
            driver.Touch(0, Engine::FingerEvent::Down, pixels);
            down = true;
        } else {
            driver.Touch(0, Engine::FingerEvent::Move, pixels);
        }
        driver.RunFrames(1);
        ++frame;
    }
    driver.Touch(0, Engine::FingerEvent::Up);
    driver.RunFrames(1);
    Bench::ReportFrames(state, "air hockey against the Hard bot", sceneMs);
    Bench::CloseMatch();
}

} // namespace

BENCHMARK(BM_AirHockeyMatch)->Iterations(1200)->Unit(benchmark::kMillisecond);
