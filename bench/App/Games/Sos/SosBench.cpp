// SOS in the whole app: the match opened through the match flow (as Play does), then played by taps, a square and
// its letter about every half second, until the grid is full and the result shows; and a match against the Hard bot
// on the 9 x 9 grid, where the bot searches on a background task every other turn (the main thread polls it). Each
// benchmark iteration is one frame; the driver's statistics give the main thread's frame times without rasterising
// (a frame in the driver waits for a running search, but that wait is not counted), the largest draw-call count,
// the textures held and the scene change into the match.
#include "App/Core/Persistence.hpp"
#include "App/Games/Sos/SosGameController.hpp"
#include "App/Games/Sos/SosOptions.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <optional>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Sos;

namespace {

constexpr const char* Sizes[] = {"BOARD_SIZE_5X5", "BOARD_SIZE_6X6", "BOARD_SIZE_7X7", "BOARD_SIZE_9X9"};

SosGameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<SosGameController>();
}

Engine::Vec2 OnScreen(Engine::Node& node) {
    return node.GetInParents<Engine::Ui::Canvas>()->WorldToScreen(node.WorldPosition());
}

// The next tap of a player who writes O into the first empty square: the square, or the picker's O once it is open;
// none when the match takes no letter now.
std::optional<Engine::Vec2> NextTap() {
    SosGameController* controller = Controller();
    if (!controller || !controller->State() || controller->Match.State() != GameState::Started ||
        !controller->Grid->InputAllowed())
        return std::nullopt;
    if (controller->Grid->Picking())
        return OnScreen(controller->Grid->ValuePicker->OButton->GetNode());
    const SosAi::Move first = FirstLegalMove(*controller->State());
    if (first.Value == SosValue::None)
        return std::nullopt;
    return OnScreen(controller->Grid->Square(first.Coord).GetNode());
}

void Play(benchmark::State& state, GameMode mode, const char* size, const std::string& name) {
    auto& driver = Bench::Driver();
    SosPersistence::BoardSize().Set(size);
    if (mode == GameMode::StandardBot)
        GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(BotDifficulty::Hard);
    const std::optional<double> sceneMs = Bench::OpenMatch(state, GAME_ID, mode, "Sos");
    if (!sceneMs)
        return;
    Bench::PeriodicTaps taps(NextTap, 15);
    for (auto _ : state) {
        taps.Step(driver);
        driver.RunFrames(1);
    }
    Bench::ReportFrames(state, name, *sceneMs);
    Bench::CloseMatch();
}

void BM_SosMatch(benchmark::State& state) {
    const int side = SosBoardSizes.Sides[static_cast<std::size_t>(state.range(0))];
    Play(state, GameMode::Standard2Player, Sizes[state.range(0)], fmt::format("sos {}x{}, two players", side, side));
}

void BM_SosHardBot(benchmark::State& state) {
    Play(state, GameMode::StandardBot, "BOARD_SIZE_9X9", "sos 9x9 against the hard bot");
}

} // namespace

// Two players fill a 9 x 9 grid in about 1300 frames; the smaller grids end sooner and run on into the result.
BENCHMARK(BM_SosMatch)->DenseRange(0, 3)->Iterations(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SosHardBot)->Iterations(1800)->Unit(benchmark::kMillisecond);
