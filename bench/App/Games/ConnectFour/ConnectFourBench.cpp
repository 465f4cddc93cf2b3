// Connect four in the whole app: the match opened through the match flow (as Play does), then played by taps, a disk
// every third of a second. Two players fill the table to a draw (every column, every disk's fall and the blinkless
// end); against the Hard bot the player drops into the first free column while the bot's search runs on its task.
// Each benchmark iteration is one frame; the driver's statistics give the main thread's frame times without
// rasterising (the driver's wait for a background search is not counted), the largest draw-call count, the textures
// held and the scene change into the match.
#include "App/Core/FlowController.hpp"
#include "App/Games/ConnectFour/ConnectFour.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Rect.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>

#include <string>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::ConnectFour;

namespace {

// 42 disks without four in a line.
constexpr const char* DrawnMatch = "356431200131264624654564622024550513103310";

Connect4GameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<Connect4GameController>();
}

// The column's middle on screen, none when the match takes no move from the player now.
std::optional<Engine::Vec2> ColumnOnScreen(int column) {
    Connect4GameController* controller = Controller();
    if (!controller || controller->Over() || controller->Match.State() != GameState::Started ||
        controller->BotThinking() || !controller->Table->Column(column).ButtonEnabled())
        return std::nullopt;
    Engine::Node& node = controller->Table->Column(column).GetNode();
    return node.GetInParents<Engine::Ui::Canvas>()->WorldToScreen(Engine::Ui::RectOf(node).WorldCenter());
}

void Play(benchmark::State& state, GameMode mode, const char* name) {
    auto& driver = Bench::Driver();
    const std::optional<double> sceneMs = Bench::OpenMatch(state, GAME_ID, mode, "ConnectFour");
    if (!sceneMs)
        return;
    std::size_t next = 0;
    const std::string drawn = DrawnMatch;
    // The player's next column: the first free one against the bot, the drawn match's next between friends.
    Bench::PeriodicTaps taps([&]() -> std::optional<Engine::Vec2> {
        Connect4GameController* controller = Controller();
        if (!controller)
            return std::nullopt;
        int column = -1;
        if (mode == GameMode::StandardBot) {
            for (int c = 0; c < WIDTH && column < 0; ++c)
                column = controller->State().CanPlay(c) ? c : -1;
        } else if (next < drawn.size()) {
            column = drawn[next] - '0';
        }
        const auto at = column >= 0 ? ColumnOnScreen(column) : std::nullopt;
        next += at ? 1 : 0;
        return at;
    });
    for (auto _ : state) {
        taps.Step(driver);
        driver.RunFrames(1);
    }
    Bench::ReportFrames(state, name, *sceneMs);
    Bench::CloseMatch();
}

void BM_ConnectFourTwoPlayers(benchmark::State& state) {
    Play(state, GameMode::Standard2Player, "connect four, two players to a full table");
}
BENCHMARK(BM_ConnectFourTwoPlayers)->Iterations(1000)->Unit(benchmark::kMillisecond);

void BM_ConnectFourHardBot(benchmark::State& state) {
    FlowController::CurrentBotDifficulty = BotDifficulty::Hard;
    Play(state, GameMode::StandardBot, "connect four, against the hard bot");
}
BENCHMARK(BM_ConnectFourHardBot)->Iterations(900)->Unit(benchmark::kMillisecond);

} // namespace
