// Ultimate tic-tac-toe in the whole app against the Hard bot: the match opened through the match flow, then the
// player taps the first legal cell whenever it is Blue's turn, the bot's search running on its background task
// between. Each iteration is one frame; the driver's figures are main-thread CPU per frame without rasterising (the
// wait for the bot's search at the frame's end is not counted), the largest draw-call count, the textures held and
// the scene change into the match. A match that ends is followed by a rematch through the match flow.
#include "App/Core/Persistence.hpp"
#include "App/Games/UltimateTicTacToe/UltimateTicTacToeGameController.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::UltimateTicTacToe;

namespace {

UltimateTicTacToeGameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<UltimateTicTacToeGameController>();
}

// Blue's next cell on screen, none when it is not Blue's turn in a running match.
std::optional<Engine::Vec2> NextCell() {
    UltimateTicTacToeGameController* controller = Controller();
    if (!controller || !controller->Match.State || controller->Match.State() != GameState::Started ||
        controller->Match.Turn() != PlayerColor::Blue || controller->BotThinking())
        return std::nullopt;
    const auto move = controller->State().FirstLegalMove();
    if (!move)
        return std::nullopt;
    Engine::Node& cell = controller->Board->Button(move->BoardRow, move->BoardCol, move->Row, move->Col).GetNode();
    return cell.GetInParents<Engine::Ui::Canvas>()->WorldToScreen(cell.WorldPosition());
}

void BM_UltimateTicTacToeHardBot(benchmark::State& state) {
    auto& driver = Bench::Driver();
    GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(BotDifficulty::Hard);
    GamesPersistence::Get(GAME_ID).IsUnlocked.Set(true);
    const std::optional<double> sceneMs = Bench::OpenMatch(state, GAME_ID, GameMode::StandardBot, "UltimateTicTacToe");
    if (!sceneMs)
        return;
    Bench::PeriodicTaps taps(NextCell);
    for (auto _ : state) {
        taps.Step(driver);
        driver.RunFrames(1);
    }
    // The bot's marks on the board at the end: the moves it searched during the measured frames (a match that ended
    // shows its result instead, and the row's frames include that).
    if (UltimateTicTacToeGameController* controller = Controller()) {
        int marks = 0;
        for (const auto& row : controller->State().SubStates)
            for (const UltimateTicTacToeSubState& board : row)
                for (int bit = 0; bit < 9; ++bit)
                    marks += (board.o >> bit) & 1;
        state.counters["bot_marks"] = marks;
    }
    Bench::ReportFrames(state, "ultimate tic-tac-toe, Hard bot thinking", *sceneMs);
    Bench::CloseMatch();
}

} // namespace

BENCHMARK(BM_UltimateTicTacToeHardBot)->Iterations(1800)->Unit(benchmark::kMillisecond);
