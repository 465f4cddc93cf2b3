// Dots and boxes in the whole app: the match opened through the match flow (as Play does), then played by taps, the
// first free line every third of a second on a player's turn, to its end and the result dialog. Against the bot the
// Hard search runs on its task while the frames go on. Each benchmark iteration is one frame; the driver's statistics
// give the main thread's frame times without rasterising, the largest draw-call count, the textures held and the
// scene change into the match.
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/DotsAndBoxes/DotsAndBoxesGameController.hpp"
#include "App/Games/DotsAndBoxes/DotsAndBoxesOptions.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::DotsAndBoxes;

namespace {

DotsAndBoxesGameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<DotsAndBoxesGameController>();
}

// The first free line's middle on screen, none when no player's line is taken now.
std::optional<Engine::Vec2> NextLine() {
    DotsAndBoxesGameController* controller = Controller();
    if (!controller || !controller->State() || controller->Match.State() != GameState::Started ||
        !controller->Board->LineButtonsEnabled())
        return std::nullopt;
    const DState& state = *controller->State();
    const int edge = state.FirstLegalMove();
    for (int row = 0; row < state.Sizes.TableSize; ++row)
        for (int col = 0; col < state.Sizes.TableSize; ++col)
            for (const Axis axis : {Axis::Horizontal, Axis::Vertical})
                if (edge >= 0 && state.EdgeOfDot(row, col, axis) == edge) {
                    DotsAndBoxesBoard& board = *controller->Board;
                    return board.GetNode().GetInParents<Engine::Ui::Canvas>()->WorldToScreen(
                        board.LineWorldPosition({row, col, axis}));
                }
    return std::nullopt;
}

void BM_DotsAndBoxesMatch(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const bool bot = state.range(0) == 1;
    DotsAndBoxesPersistence::BoardSize().Set(bot ? "BOARD_SIZE_9X9" : "BOARD_SIZE_5X5");
    FlowController::CurrentBotDifficulty = BotDifficulty::Hard;
    GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(BotDifficulty::Hard);
    const std::optional<double> sceneMs =
        Bench::OpenMatch(state, GAME_ID, bot ? GameMode::StandardBot : GameMode::Standard2Player, "DotsAndBoxes");
    if (!sceneMs)
        return;
    if (bot && Controller()->Difficulty() != BotDifficulty::Hard) {
        state.SkipWithError("the bot is not Hard");
        return;
    }

    Bench::PeriodicTaps taps(NextLine);
    for (auto _ : state) {
        taps.Step(driver);
        driver.RunFrames(1);
    }
    const std::string name = bot ? "dots and boxes 9x9 against the Hard bot" : "dots and boxes 5x5 friends";
    // How far the match went: past 40 % of the lines the bot searches instead of playing greedily.
    if (DotsAndBoxesGameController* controller = Controller(); controller && controller->State())
        state.counters["lines"] = controller->State()->GetConnectedLinesCount();
    Bench::ReportFrames(state, name, *sceneMs);
    Bench::CloseMatch();
}

} // namespace

BENCHMARK(BM_DotsAndBoxesMatch)->DenseRange(0, 1)->Iterations(4800)->Unit(benchmark::kMillisecond);
