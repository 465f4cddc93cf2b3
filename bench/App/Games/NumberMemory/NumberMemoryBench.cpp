// Number memory in the whole app: the match opened through the match flow (as Play does), then played by taps on the
// open keypad, a key about every third of a second: each player types the number back right, but one in five, who
// types its last digit wrong, so that players go out one by one and the match ends; and a match against the Hard
// bot, where the player always answers right until the bot fails. Each benchmark iteration is one frame; the
// driver's statistics give the main thread's frame times without rasterising, the largest draw-call count, the
// textures held and the scene change into the match.
#include "App/Core/Persistence.hpp"
#include "App/Games/NumberMemory/NumberMemory.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>

#include <optional>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::NumberMemory;

namespace {

NumberMemoryGameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<NumberMemoryGameController>();
}

Engine::Vec2 OnScreen(Engine::Node& node) {
    return node.GetInParents<Engine::Ui::Canvas>()->WorldToScreen(node.WorldPosition());
}

// The next key of the player typing: the next digit of the number (the last one off on every fifth answer), or
// enter once it is typed; none when no keypad is open.
std::optional<Engine::Vec2> NextKey(int& answers, bool alwaysRight) {
    NumberMemoryGameController* controller = Controller();
    if (!controller || !controller->Typing() || !controller->Match.Current)
        return std::nullopt;
    NumberMemoryKeyboard* keyboard = controller->KeyboardOf(controller->Match.Current());
    if (!keyboard || !keyboard->Shown())
        return std::nullopt;
    const std::vector<int>& hidden = controller->HiddenNumber();
    const std::size_t typed = controller->Round().Typed().size();
    if (typed == hidden.size()) {
        ++answers;
        return OnScreen(keyboard->Special(NumberMemoryKeyboardButton::SpecialKeys::Enter)->GetNode());
    }
    const bool wrong = !alwaysRight && answers % 5 == 4 && typed + 1 == hidden.size();
    const int digit = wrong ? (hidden[typed] + 1) % 10 : hidden[typed];
    return OnScreen(keyboard->Key(digit)->GetNode());
}

void Play(benchmark::State& state, GameMode mode, const std::string& name) {
    auto& driver = Bench::Driver();
    if (mode == GameMode::StandardBot)
        GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(BotDifficulty::Hard);
    const std::optional<double> sceneMs = Bench::OpenMatch(state, GAME_ID, mode, "NumberMemory");
    if (!sceneMs)
        return;
    int answers = 0;
    const bool alwaysRight = mode == GameMode::StandardBot;
    Bench::PeriodicTaps taps([&answers, alwaysRight] { return NextKey(answers, alwaysRight); }, 20);
    for (auto _ : state) {
        taps.Step(driver);
        driver.RunFrames(1);
    }
    Bench::ReportFrames(state, name, *sceneMs);
    Bench::CloseMatch();
}

void BM_NumberMemoryFour(benchmark::State& state) {
    Play(state, GameMode::Standard4Player, "number memory, four players");
}

void BM_NumberMemoryHardBot(benchmark::State& state) {
    Play(state, GameMode::StandardBot, "number memory against the hard bot");
}

} // namespace

// Four players go out one by one over about 3000 frames; against the bot, it fails at nine to eleven digits.
BENCHMARK(BM_NumberMemoryFour)->Iterations(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberMemoryHardBot)->Iterations(3600)->Unit(benchmark::kMillisecond);
