// Memory in the whole app: the match opened through the match flow (as Play does), then played by taps, a card about
// every quarter second, until every pair is found and the result shows; and a match against the Hard bot on the 5 x 6
// board. The player turns the first card down and then its partner every other turn, and a stranger otherwise, so
// misses (their look and the turn passing), pairs (their pop and bursts) and the flips all play. Each benchmark
// iteration is one frame; the driver's statistics give the main thread's frame times, the largest draw-call count,
// the textures held and the scene change into the match.
#include "App/Core/Persistence.hpp"
#include "App/Games/Memory/MemoryGameController.hpp"
#include "App/Games/Memory/MemoryOptions.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <optional>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Memory;

namespace {

MemoryGameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<MemoryGameController>();
}

Engine::Vec2 OnScreen(Engine::Node& node) {
    return node.GetInParents<Engine::Ui::Canvas>()->WorldToScreen(node.WorldPosition());
}

int turn = 0;

// The next card of the player in turn; none when the board takes no tap now.
std::optional<Engine::Vec2> NextTap() {
    MemoryGameController* controller = Controller();
    if (!controller || !controller->Table() || controller->Match.State() != GameState::Started ||
        !controller->Board->BoardInputEnabled())
        return std::nullopt;
    const MemoryTable& table = *controller->Table();
    int first = -1;
    for (int i = 0; i < table.Cards() && first < 0; ++i)
        if (!table.IsUp(i))
            first = i;
    if (first < 0)
        return std::nullopt;
    if (table.Opened().empty()) {
        ++turn;
        return OnScreen(controller->Board->Card(first).GetNode());
    }
    const int open = table.Opened().front();
    const bool pair = turn % 2 == 0;
    for (int i = 0; i < table.Cards(); ++i)
        if (!table.IsUp(i) && (table.IconAt(i) == table.IconAt(open)) == pair)
            return OnScreen(controller->Board->Card(i).GetNode());
    return std::nullopt;
}

void Play(benchmark::State& state, GameMode mode, const MemoryBoardShape& shape, const std::string& name) {
    auto& driver = Bench::Driver();
    MemoryPersistence::BoardSize().Set(std::string(shape.Id));
    MemoryPersistence::Theme().Set("EMOJIS");
    if (mode == GameMode::StandardBot)
        GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(BotDifficulty::Hard);
    const std::optional<double> sceneMs = Bench::OpenMatch(state, GAME_ID, mode, "Memory");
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

void BM_MemoryMatch(benchmark::State& state) {
    const MemoryBoardShape& shape = MemoryBoardShapes[static_cast<std::size_t>(state.range(0))];
    Play(state, GameMode::Standard4Player, shape, fmt::format("memory {}x{}, four players", shape.Rows, shape.Cols));
}

void BM_MemoryHardBot(benchmark::State& state) {
    Play(state, GameMode::StandardBot, MemoryBoardShapes[2], "memory 5x6 against the hard bot");
}

} // namespace

BENCHMARK(BM_MemoryMatch)->DenseRange(0, 2)->Iterations(2400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryHardBot)->Iterations(2400)->Unit(benchmark::kMillisecond);
