// Ludo in the whole app: a four-player match opened through the match flow (as Play does), every seat's auto-roll
// switched on by a tap, and the first marked disc tapped whenever a choice waits. Each benchmark iteration is one
// frame; the driver's statistics give the main thread's frame times without rasterising, the largest draw-call
// count, the textures held and the scene change into the match.
#include "App/Games/Ludo/LudoGameController.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>

#include <optional>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Ludo;

namespace {

LudoGameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<LudoGameController>();
}

std::optional<Engine::Vec2> ScreenOf(const Engine::Node& node) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return std::nullopt;
    return camera->WorldToScreen(node.WorldPosition());
}

// Where the next tap goes: a seat's die whose auto-roll is still off (off its turn), else the first marked disc.
std::optional<Engine::Vec2> NextTap() {
    LudoGameController* controller = Controller();
    if (!controller || !controller->Match() || !controller->Started())
        return std::nullopt;
    for (PlayerColor player : controller->Match()->Players()) {
        LudoDieButton* button = controller->GetDieButtonByColor(player);
        if (button && !button->AutoRollActivated() && player != controller->CurrentPlayer())
            return ScreenOf(button->GetNode());
    }
    if (controller->Phase() == LudoTurnPhase::Start)
        if (LudoDieButton* button = controller->GetDieButtonByColor(controller->CurrentPlayer()))
            return ScreenOf(button->GetNode());
    if (controller->Phase() == LudoTurnPhase::WaitingForMove && !controller->Match()->Marked().empty())
        if (LudoDisc* disc = controller->Board->DiscAt(controller->Match()->Marked().front()))
            return ScreenOf(disc->GetNode());
    return std::nullopt;
}

void BM_LudoMatch(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const std::optional<double> sceneMs = Bench::OpenMatch(state, "LUDO", GameMode::Standard4Player, "Ludo");
    if (!sceneMs)
        return;
    std::int64_t frame = 0;
    bool down = false;
    for (auto _ : state) {
        if (frame % 12 == 0 && !down)
            if (auto at = NextTap()) {
                driver.Touch(0, Engine::FingerEvent::Down, *at);
                down = true;
            }
        if (frame % 12 == 2 && down) {
            driver.Touch(0, Engine::FingerEvent::Up);
            down = false;
        }
        driver.RunFrames(1);
        ++frame;
    }
    Bench::ReportFrames(state, "ludo match 4 players", *sceneMs);
    Bench::CloseMatch();
}

} // namespace

BENCHMARK(BM_LudoMatch)->Iterations(1800)->Unit(benchmark::kMillisecond);
