// Tic-tac-toe in the whole app: the match opened through the match flow (as Play does), then played by taps, a cell
// every third of a second, to its end and the result dialog. Each benchmark iteration is one frame; the driver's
// statistics give the main thread's frame times without rasterising, the largest draw-call count, the textures held
// and the scene change into the match.
#include "App/Games/TicTacToe/TicTacToeGameController.hpp"
#include "App/Games/TicTacToe/TicTacToeOptions.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::TicTacToe;

namespace {

TicTacToeGameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<TicTacToeGameController>();
}

// The next free cell's centre on screen, none when the match takes no move.
std::optional<Engine::Vec2> NextCell() {
    TicTacToeGameController* controller = Controller();
    if (!controller || !controller->State() || controller->Match.State() != GameState::Started)
        return std::nullopt;
    for (int r = 0; r < controller->Rows; ++r)
        for (int c = 0; c < controller->Cols; ++c)
            if (controller->State()->IsFree(r, c)) {
                Engine::Node& cell = controller->Board->Button(r, c).GetNode();
                return cell.GetInParents<Engine::Ui::Canvas>()->WorldToScreen(cell.WorldPosition());
            }
    return std::nullopt;
}

void BM_TicTacToeMatch(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const BoardSize& size = BoardSizes[static_cast<size_t>(state.range(0))];
    TicTacToePersistence::BoardSize().Set(size.Id);
    const std::optional<double> sceneMs = Bench::OpenMatch(state, GAME_ID, GameMode::Standard2Player, "TicTacToe");
    if (!sceneMs)
        return;

    Bench::PeriodicTaps taps(NextCell);
    for (auto _ : state) {
        taps.Step(driver);
        driver.RunFrames(1);
    }
    const std::string name = fmt::format("tic-tac-toe match {}x{}", size.Rows, size.Cols);
    Bench::ReportFrames(state, name, *sceneMs);
    // Home again for the next size, as the result's Menu does.
    Bench::CloseMatch();
}

} // namespace

BENCHMARK(BM_TicTacToeMatch)->DenseRange(0, 2)->Iterations(900)->Unit(benchmark::kMillisecond);
