// Spin wars in the whole app, its busiest mode: four players. The match is opened through the match flow (as Play
// does) and played by four fingers on the joysticks, each circling its stick so the tops charge about, clash and fall,
// through the meteor's strikes and on past the end into the result. Each benchmark iteration is one frame; the
// driver's statistics give the main thread's frame times without rasterising, the largest draw-call count, the
// textures held and the scene change into the match.
#include "App/Games/SpinWars/SpinWars.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Engine/Ui/Rect.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <optional>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::SpinWars;

namespace {

SpinWarsGameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<SpinWarsGameController>();
}

std::optional<Engine::Vec2> PadCentre(int index) {
    SpinWarsGameController* controller = Controller();
    if (!controller || index >= static_cast<int>(controller->AllJoysticks.size()))
        return std::nullopt;
    Engine::Node* pad = controller->AllJoysticks[static_cast<std::size_t>(index)]->Background.Get();
    if (!pad)
        return std::nullopt;
    Engine::Ui::Layout::Force();
    auto* canvas = pad->GetInParents<Engine::Ui::Canvas>();
    return canvas ? std::optional(canvas->WorldToScreen(Engine::Ui::RectOf(*pad).WorldCenter())) : std::nullopt;
}

void BM_SpinWarsMatch(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const std::optional<double> sceneMs = Bench::OpenMatch(state, GAME_ID, GameMode::Standard4Player, "SpinWars");
    if (!sceneMs)
        return;
    driver.Wait(2);

    std::array<Engine::Vec2, 4> downAt{};
    std::array<bool, 4> held{};
    std::int64_t frame = 0;
    for (auto _ : state) {
        for (int finger = 0; finger < 4; ++finger) {
            if (!held[static_cast<std::size_t>(finger)]) {
                if (auto at = PadCentre(finger)) {
                    downAt[static_cast<std::size_t>(finger)] = *at;
                    driver.Touch(finger, Engine::FingerEvent::Down, *at);
                    held[static_cast<std::size_t>(finger)] = true;
                }
                continue;
            }
            // Each finger circles its stick at its own pace.
            const float angle = static_cast<float>(frame) * (0.02f + 0.007f * static_cast<float>(finger)) + finger;
            driver.Touch(finger, Engine::FingerEvent::Move,
                         downAt[static_cast<std::size_t>(finger)] +
                             Engine::Vec2(std::cos(angle), std::sin(angle)) * 90.0f);
        }
        driver.RunFrames(1);
        ++frame;
    }
    for (int finger = 0; finger < 4; ++finger)
        if (held[static_cast<std::size_t>(finger)])
            driver.Touch(finger, Engine::FingerEvent::Up);
    const std::string name = "spin wars match, 4 players";
    Bench::ReportFrames(state, name, *sceneMs);
    Bench::CloseMatch();
}

} // namespace

// 40 s of play: the meteor's first strikes come at 20, 25, 30 and 35 s.
BENCHMARK(BM_SpinWarsMatch)->Iterations(2400)->Unit(benchmark::kMillisecond);
