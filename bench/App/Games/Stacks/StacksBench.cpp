// Stacks in the whole app, four players: the match opened through the match flow (as Play does), then every player
// taps their zone whenever their slab comes within a quarter unit of the centre, so four towers grow at once with
// cut pieces falling. Each benchmark iteration is one frame; the driver's statistics give the main thread's frame
// times without rasterising, the largest draw-call count, the textures held and the scene change into the match.
#include "App/Games/Stacks/StacksConfig.hpp"
#include "App/Games/Stacks/StacksGameController.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>

#include <array>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Stacks;

namespace {

StacksGameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<StacksGameController>();
}

// The centre of the player's zone on screen.
std::optional<Engine::Vec2> ZoneOf(StacksGameController& controller, PlayerColor player) {
    Engine::Node* zones = controller.Game4PZones.Get();
    Engine::Node* zone = zones ? zones->FindDeep(ToString(player) + "Zone") : nullptr;
    if (!zone)
        return std::nullopt;
    return zone->GetInParents<Engine::Ui::Canvas>()->WorldToScreen(zone->WorldPosition());
}

void BM_StacksFourPlayers(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const std::optional<double> sceneMs = Bench::OpenMatch(state, GAME_ID, GameMode::Standard4Player, "Stacks");
    if (!sceneMs)
        return;

    constexpr std::array<PlayerColor, 4> Players{PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green,
                                                 PlayerColor::Yellow};
    std::array<bool, 4> down{};
    for (auto _ : state) {
        StacksGameController* controller = Controller();
        for (int i = 0; i < 4 && controller; ++i) {
            StackController* seat = controller->ControllerOf(Players[static_cast<std::size_t>(i)]);
            if (down[static_cast<std::size_t>(i)]) {
                driver.Touch(i, Engine::FingerEvent::Up);
                down[static_cast<std::size_t>(i)] = false;
            } else if (seat && seat->GetStack() && seat->GetStack()->MovingCube() &&
                       seat->GetStack()->GetDistanceToPerfectPosition() < 0.25f) {
                if (auto at = ZoneOf(*controller, Players[static_cast<std::size_t>(i)])) {
                    driver.Touch(i, Engine::FingerEvent::Down, *at);
                    down[static_cast<std::size_t>(i)] = true;
                }
            }
        }
        driver.RunFrames(1);
    }
    int slabs = 0;
    if (StacksGameController* controller = Controller())
        for (const auto& seat : controller->Controllers())
            slabs += seat ? seat->Score : 0;
    state.counters["slabs"] = slabs;
    const std::string name = "stacks match, 4 players";
    Bench::ReportFrames(state, name, *sceneMs);
    Bench::CloseMatch();
}

} // namespace

BENCHMARK(BM_StacksFourPlayers)->Iterations(2400)->Unit(benchmark::kMillisecond);
