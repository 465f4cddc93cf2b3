// The game home screen in the running app, on a home stand-in with a scene context: each cycle of 240 frames shows
// the screen for a bot match of a game with slides and an option, opens the bot level and goes back, opens the
// option dialog and closes it, and hides the screen. The figures are the driver's own: main-thread CPU time per
// frame without rasterising, the most draw calls of a frame, and the textures held.
#include "App/Core/AppConfig.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Home/GameHome/GameHomeScreen.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Build.hpp"
#include "bench/Bench.hpp"

#include <benchmark/benchmark.h>

using namespace Zintworks::Duomino;

namespace {

// The value is built on the first call and every later call returns the same object, so all users
// of the option share one stored choice. Its default, PAPER, has to match the DefaultId and one of
// the Ids in the theme below.
PersistedValue<std::string>& Stored() {
    static PersistedValue<std::string> stored("BENCH_GAME_HOME_THEME", "PAPER");
    return stored;
}

// The lambda runs on the first call only, so however often this is called the game is registered
// once and the same registered data comes back.
const GameData& BenchGame() {
    static const GameData* game = [] {
        GameData data;
        data.Id = "BENCH_GAME_HOME";
        data.GameName = "Bench Game";
        data.Thumbnail = "Fellow";
        data.SceneName = "BENCH_GAME_HOMEScene";
        data.Scene = [](Engine::Node& root) { root.AddChild("MatchRoot"); };
        data.StandardBotSupported = data.Standard2PlayerSupported = true;
        data.ThumbAccentColor = Engine::Ui::Theme::Blue.Face;
        data.HowToPlaySlides = [](Engine::Node& parent) -> Engine::Node& {
            return HowToPlay::BuildSlides(parent, {{.Picture = "Fellow", .Sentence = "Take turns."},
                                                   {.Picture = "Trophy", .Sentence = "Win the round."}});
        };
        CustomizationData theme;
        theme.Id = "BENCH_GAME_HOME_THEME";
        theme.Color = Engine::Ui::Theme::Green.Face;
        theme.DirectBuyEnabled = true;
        theme.Customizations = {{.Id = "PAPER", .LabelText = "Paper", .Background = "Card"},
                                {.Id = "GOLD", .LabelText = "Gold", .Background = "Medal"},
                                {.Id = "STAR", .LabelText = "Star", .Background = "Star"}};
        // Has to come before the push_back, which moves the theme away.
        UseStandardCustomization(theme, {.Title = "THEME", .Stored = Stored, .DefaultId = "PAPER"});
        data.Customizations.push_back(std::move(theme));
        return AppConfig::RegisterGame(std::move(data));
    }();
    return *game;
}

void OpenStandIn(Platform::Driver& driver) {
    Engine::SceneManager::Register("BenchGameHomeHome", [](Engine::Node& root) {
        auto& camera = root.AddChild("Camera").Add<Engine::Camera>();
        camera.HalfHeight = 5;
        Engine::Node& canvas = Engine::Ui::CanvasRoot(root, {.Safe = false});
        Engine::Node& dialogs = canvas.AddChild("Dialogs");
        Engine::Ui::RectOf(dialogs).Fill();
        root.AddChild("SceneContext").Add<SceneContext>().DialogsParent = dialogs;
    });
    driver.Wait(4);
    Engine::SceneManager::Load("BenchGameHomeHome");
    driver.RunFrames(2);
}

void GameHomeFrames(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const GameData& game = BenchGame();
    OpenStandIn(driver);
    // Drops what was gathered while the scene loaded, so the figures taken after the loop cover
    // the loop alone.
    driver.TakeStats();
    int frame = 0;
    for (auto _ : state) {
        // Each step relies on the one before: PlayButton needs the screen shown at 0, CloseButton
        // the dialog opened at 120. The 30 to 50 iterations between steps give each change frames
        // of its own to be measured in.
        switch (frame++ % 240) {
        case 0: Screens::ShowGameHome(game, GameMode::StandardBot); break;
        case 40: driver.TapNode("PlayButton"); break;
        case 80: driver.TapNode("BackButton"); break;
        // The label of the default option, PAPER. The cycle closes the dialog without picking
        // another, so the same text can be tapped in the next cycle.
        case 120: driver.TapText("Paper"); break;
        case 170: driver.TapNode("CloseButton"); break;
        case 200: SceneContext::Instance()->GameHomeScreen->Get<GameHomeScreen>()->Hide(); break;
        default: driver.RunFrames(1);
        }
    }
    const Platform::Json stats = driver.TakeStats();
    const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
    // Stays empty when the driver reports no draw calls; the counter then shows 0 and the
    // draw-call limit is left out of Kept.
    std::optional<double> drawCalls;
    if (stats.contains("draw_calls"))
        drawCalls = stats["draw_calls"].get<double>();
    // Bytes to units of 1024 * 1024: 100663296 bytes give exactly 96, which still keeps the
    // budget.
    const double textureMb = stats["texture_bytes"].get<double>() / (1024.0 * 1024.0);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["draw_calls"] = drawCalls.value_or(0);
    state.counters["texture_mb"] = textureMb;
    // Budget is only text; Kept repeats its limits in code, so change both together.
    Bench::Report({.Name = "game home: screen, bot level and option dialog opening and closing",
                   .P50Ms = p50,
                   .P99Ms = p99,
                   .DrawCalls = drawCalls,
                   .Budget = "p99 <= 1 ms, <= 40 draw calls, <= 96 MB of textures",
                   .Kept = p99 <= 1.0 && (!drawCalls || *drawCalls <= 40) && textureMb <= 96});
}
// Ten whole cycles of 240. A count such as 2500 would stop at step 99 of the eleventh, with the
// screen not yet hidden.
BENCHMARK(GameHomeFrames)->Iterations(2400);

} // namespace
