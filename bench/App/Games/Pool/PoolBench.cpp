// Pool in the whole app, against the Hard bot: the match opened through the match flow (as Play does), then played
// for 30 s, the player breaking and shooting by touch on their turns (a finger turning round the cue ball, then one
// drawing the power control back) and the bot sweeping its fan and striking on its own, so that the aim's prediction
// and zoom, rolling and colliding balls, pockets, highlights and the bot's search all run. Each benchmark iteration
// is one frame; the driver's statistics give the main thread's frame times without rasterising, the largest
// draw-call count, the textures held and the scene change into the match.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/Pool/Pool.hpp"
#include "App/Match/Game.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>
#include <cmath>

using namespace Zintworks::Duomino;

namespace {

Engine::Vec2 Pixels(Engine::Vec2 world) {
    const Engine::Camera* camera = Engine::Camera::Main();
    return camera ? camera->WorldToScreen(Engine::Vec3(world, 0)) : Engine::Vec2(540, 960);
}

void BM_PoolMatch(benchmark::State& state) {
    auto& driver = Bench::Driver();
    driver.UntilScene("HomeScene", 30);
    const GameData* game = AppConfig::Instance().FindGameData(Pool::GAME_ID);
    if (!game) {
        state.SkipWithError("pool is not in the catalog");
        return;
    }
    GamesPersistence::Get(Pool::GAME_ID).LastBotDifficulty.Set(BotDifficulty::Hard);
    driver.RunFrames(2);
    driver.TakeStats();
    FlowController::StartBotGame(*game, BotDifficulty::Hard);
    if (!driver.UntilScene("Pool", 5)) {
        state.SkipWithError("the match did not open");
        return;
    }
    const Platform::Json opened = driver.TakeStats();
    const double sceneMs = opened["scene_ms"].get<double>();

    // The player's turn: 20 frames turning the aim a little round the cue ball, then 15 drawing the cue back.
    std::int64_t turnFrame = -1;
    int shots = 0;
    bool aimDown = false, powerDown = false;
    for (auto _ : state) {
        const auto* controller = Engine::SceneManager::Current().Root().GetInChildren<Pool::PoolGameController>();
        const Game* match = Game::Instance();
        const bool aiming = controller && match && match->State() == GameState::Started && !controller->ShotRolling() &&
                            !controller->IsBotTurn() && controller->PowerController &&
                            controller->PowerController->InputEnabled && controller->WhiteBall();
        if (aiming && turnFrame < 0)
            turnFrame = 0;
        if (turnFrame >= 0 && controller && controller->WhiteBall()) {
            const Engine::Vec2 cue{controller->WhiteBall()->GetNode().WorldPosition()};
            const Engine::Vec2 power{Pool::PoolLayout::PowerX, 0};
            const float sway = 0.02f * static_cast<float>(shots % 7 - 3);
            if (turnFrame == 0)
                driver.Touch(0, Engine::FingerEvent::Down, Pixels(cue + Engine::Vec2{0, -4})), aimDown = true;
            else if (turnFrame < 20)
                driver.Touch(
                    0, Engine::FingerEvent::Move,
                    Pixels(cue + 4.0f * Engine::Vec2{std::sin(sway * turnFrame), -std::cos(sway * turnFrame)}));
            else if (turnFrame == 20)
                driver.Touch(0, Engine::FingerEvent::Up), aimDown = false;
            else if (turnFrame == 21)
                driver.Touch(1, Engine::FingerEvent::Down, Pixels(power)), powerDown = true;
            else if (turnFrame < 36)
                driver.Touch(1, Engine::FingerEvent::Move,
                             Pixels(power - Engine::Vec2{0, 0.45f * static_cast<float>(turnFrame - 21)}));
            else {
                driver.Touch(1, Engine::FingerEvent::Up), powerDown = false;
                turnFrame = -2;
                ++shots;
            }
            ++turnFrame;
        }
        driver.RunFrames(1);
    }
    if (aimDown)
        driver.Touch(0, Engine::FingerEvent::Up);
    if (powerDown)
        driver.Touch(1, Engine::FingerEvent::Up);
    driver.RunFrames(1);
    state.counters["shots"] = shots;
    Bench::ReportFrames(state, "pool against the Hard bot", sceneMs);
    Bench::CloseMatch();
}

} // namespace

BENCHMARK(BM_PoolMatch)->Iterations(1800)->Unit(benchmark::kMillisecond);
