// A chess match in the whole app, through the driver: the scene change into a two-player match, then frames while
// both players drag pieces across the board (each drop turning the 32 pieces towards the next player), and frames
// of a bot match while the bot thinks and moves. The figures are the driver's own: main-thread CPU per frame
// without rasterising (the wait for the bot's search is not counted), the largest draw-call count, the textures held.
#include "App/Core/App.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Games/Chess/ChessGameController.hpp"
#include "Engine/Scene/Scene.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

using namespace Zintworks::Duomino;

std::optional<Platform::ScreenNode> Find(Platform::Driver& driver, const std::string& name) {
    std::optional<Platform::ScreenNode> found;
    for (const auto& node : driver.Nodes())
        if (node.Name == name)
            found = node;
    return found;
}

void Drag(Platform::Driver& driver, const std::string& from, const std::string& to) {
    const auto a = Find(driver, from), b = Find(driver, to);
    if (!a || !b)
        return;
    const Engine::Vec2 p = a->Rect.Center(), q = b->Rect.Center();
    driver.Touch(0, Engine::FingerEvent::Down, p);
    driver.RunFrames(2);
    for (int i = 1; i <= 8; ++i) {
        driver.Touch(0, Engine::FingerEvent::Move, p + (q - p) * (static_cast<float>(i) / 8.0f));
        driver.RunFrames(1);
    }
    driver.Touch(0, Engine::FingerEvent::Up, q);
    driver.RunFrames(30);
}

// Opens the chess scene in a mode; the milliseconds of its scene change, or a negative number when it did not open.
double Open(Platform::Driver& driver, GameMode mode) {
    if (!driver.UntilScene(App::HomeSceneName, 30))
        return -1;
    driver.Wait(1);
    const GameData* chess = AppConfig::Instance().FindGameData("CHESS");
    if (chess == nullptr)
        return -1;
    driver.TakeStats();
    if (mode == GameMode::StandardBot)
        FlowController::StartBotGame(*chess, BotDifficulty::Hard);
    else
        FlowController::StartGame(*chess, mode);
    if (!driver.UntilScene("Chess", 10))
        return -1;
    const double sceneMs = driver.TakeStats()["scene_ms"].get<double>();
    driver.Wait(1);
    return sceneMs;
}

// Opens the match, runs `play` once per iteration and reports the frames of all of them; then back home.
void Measure(benchmark::State& state, GameMode mode, const char* name, void (*play)(Platform::Driver&)) {
    auto& driver = Bench::Driver();
    const double sceneMs = Open(driver, mode);
    if (sceneMs < 0) {
        state.SkipWithError("the chess scene did not open");
        return;
    }
    driver.TakeStats();
    for (auto _ : state)
        play(driver);
    Bench::ReportFrames(state, name, sceneMs);
    Engine::SceneManager::Load(App::HomeSceneName);
    driver.RunFrames(3);
}

void ChessTwoPlayerMatch(benchmark::State& state) {
    Measure(state, GameMode::Standard2Player, "chess: two players dragging pieces", [](Platform::Driver& driver) {
        for (const char* move : {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "d2d3", "f8c5", "e1g1", "e8g8"}) {
            const std::string m = move;
            Drag(driver, m.substr(0, 2), m.substr(2, 2));
        }
    });
}
BENCHMARK(ChessTwoPlayerMatch)->Iterations(1)->Unit(benchmark::kMillisecond);

void ChessBotMatch(benchmark::State& state) {
    Measure(state, GameMode::StandardBot, "chess: against the bot", [](Platform::Driver& driver) {
        // Eight seconds of the match: the bot's turns (Hard thinks 3 to 6 s) and the player's dragging in between.
        for (int second = 0; second < 8; ++second) {
            Chess::ChessGameController* controller = Chess::ChessGameController::Instance;
            if (controller != nullptr && !controller->IsOver() &&
                controller->SeatOf(controller->Game().turn) == PlayerColor::Blue)
                Drag(driver, "b2", "b3");
            driver.Wait(1);
        }
    });
}
BENCHMARK(ChessBotMatch)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
