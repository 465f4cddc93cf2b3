// The car race in the whole app: a two-player race (its busiest mode: two joysticks, two cars, skid marks and both
// engines) opened through the match flow as Play does, on each track, both players holding their joystick toward the
// road ahead of their car. Each benchmark iteration is one frame; the driver's statistics give the main thread's
// frame times without rasterising, the largest draw-call count, the textures held and the scene change into the race.
// Also the track dialog of the game's home, open with its five track previews.
#include "App/Core/App.hpp"
#include "App/Games/CarRace/CarRace.hpp"
#include "App/Games/CarRace/CarRaceGameController.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "Engine/Scene/Scene.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::CarRace;

namespace {

CarRaceGameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<CarRaceGameController>();
}

// Where a player's finger goes: from the middle of the joystick's half of the screen toward the road ahead.
Engine::Vec2 FingerFor(PlayerColor color, Engine::Vec2 centre) {
    CarRaceGameController* controller = Controller();
    CarRaceCar* car = controller ? controller->FindCar(color) : nullptr;
    if (!car || !controller->Road)
        return centre;
    const float t = controller->Progress(color);
    const Engine::Vec2 ahead = Engine::Vec2(controller->Road->Spline().Position(t + 0.9f / controller->Road->Length()));
    Engine::Vec2 d = ahead - Engine::Vec2(car->GetNode().WorldPosition());
    d = glm::length(d) > 0 ? d / glm::length(d) : Engine::Vec2(0, 1);
    return centre + Engine::Vec2(d.x, -d.y) * 100.0f;
}

void BM_CarRace(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const MapSpec& map = CarRaceConfig::Maps()[static_cast<std::size_t>(state.range(0))];
    CarRacePersistence::Map().Set(map.Id);
    const std::optional<double> sceneMs = Bench::OpenMatch(state, GAME_ID, GameMode::Standard2Player, "CarRace");
    if (!sceneMs)
        return;

    const float width = static_cast<float>(driver.Options().Width),
                height = static_cast<float>(driver.Options().Height);
    const Engine::Vec2 blue{width / 2, height * 0.75f}, red{width / 2, height * 0.25f};
    std::int64_t frame = 0;
    for (auto _ : state) {
        if (frame == 150) { // after the countdown
            driver.Touch(0, Engine::FingerEvent::Down, blue);
            driver.Touch(1, Engine::FingerEvent::Down, red);
        } else if (frame > 150 && frame % 3 == 0) {
            driver.Touch(0, Engine::FingerEvent::Move, FingerFor(PlayerColor::Blue, blue));
            driver.Touch(1, Engine::FingerEvent::Move, FingerFor(PlayerColor::Red, red));
        }
        driver.RunFrames(1);
        ++frame;
    }
    driver.Touch(0, Engine::FingerEvent::Up);
    driver.Touch(1, Engine::FingerEvent::Up);
    const std::string name = fmt::format("car race, two players, {}", map.Label);
    Bench::ReportFrames(state, name, *sceneMs);
    Bench::CloseMatch();
}

// The track dialog over the home, as the option button opens it, for as many frames as the iterations. One picture is
// taken first, as the phone draws every frame: the previews are drawn then, and the frames measured are the ones a
// player looks at while choosing.
void BM_CarRaceTrackDialog(benchmark::State& state) {
    auto& driver = Bench::Driver();
    driver.UntilScene(App::HomeSceneName, 30);
    const CustomizationData* data = CustomizationsManager::FindCustomizationData(MAP_CUSTOMIZATION_ID);
    if (!data) {
        state.SkipWithError("no track customization");
        return;
    }
    driver.RunFrames(2);
    driver.TakeStats();
    if (!OpenCustomization(*data, GameMode::Standard2Player)) {
        state.SkipWithError("the track dialog did not open");
        return;
    }
    Bench::ReportOpenDialog(state, "car race: the track dialog open, its five previews drawn");
}

} // namespace

BENCHMARK(BM_CarRaceTrackDialog)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarRace)->DenseRange(0, 4)->Iterations(900)->Unit(benchmark::kMillisecond);
