// What a player feels when something opens: each row is one moment in the running app, opened as a tap would open it
// (inside a frame), and reports its longest frame outside scene changes. Also the textures and memory home holds
// after every game's home and after many matches, and the driver's speed under random fingers.
#include "App/Core/App.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Core/StartPrompts.hpp"
#include "App/Home/GameHome/GameHomeScreen.hpp"
#include "App/Meta/DailySpin/DailySpinDialog.hpp"
#include "App/Meta/DailySpin/DailySpinManager.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace Zintworks::Duomino;

namespace {

constexpr double Mb = 1024.0 * 1024.0;

// Runs `open` inside the next frame, at its input step, where a tap would.
void InFrame(Platform::Driver& driver, std::function<void()> open) {
    static std::function<void()> pending;
    static const int hook = Engine::Runtime::AddHook(Engine::FramePhase::Input, [] {
        if (auto run = std::exchange(pending, {}))
            run();
    });
    (void)hook;
    pending = std::move(open);
    driver.RunFrames(1);
}

// The home scene opened afresh and settled, with coins to spend.
void Home(Platform::Driver& driver) {
    driver.UntilScene(App::HomeSceneName, 30);
    Engine::SceneManager::Load(App::HomeSceneName);
    driver.Wait(1.5);
    Persistence::Coins().Set(100000);
    driver.TakeStats();
}

std::vector<const GameData*> Games() {
    std::vector<const GameData*> games;
    for (const GameData& game : AppConfig::Instance().Games)
        if (!game.IsComingSoon && game.Scene)
            games.push_back(&game);
    return games;
}

// The frames since the last statistics as a moment's row: kept when no frame passed 4 ms.
void MomentRow(const std::string& name, double worstMs = 0) {
    const Platform::Json stats = Bench::Driver().TakeStats();
    const double worst = std::max(worstMs, stats["frame_ms"]["max"].get<double>());
    Bench::Report({.Name = name,
                   .P50Ms = stats["frame_ms"]["p50"].get<double>(),
                   .P99Ms = stats["frame_ms"]["p99"].get<double>(),
                   .WorstMs = worst,
                   .TextureMb = stats.value("texture_bytes", 0.0) / Mb,
                   .Budget = "worst <= 4 ms",
                   .Kept = worst <= Bench::WorstFrameMs});
}

// The first second of home after the loading scene.
void FirstHomeFrames(benchmark::State& state) {
    auto& driver = Bench::Driver();
    for (auto _ : state) {
        driver.UntilScene(App::HomeSceneName, 30);
        driver.TakeStats();
        driver.Wait(1);
    }
    MomentRow("opening: home's first second after loading");
}
BENCHMARK(FirstHomeFrames)->Iterations(1);

// Each game's home, and its slides from there, opened from home; and its slides opened over home itself.
void GameHomesAndSlides(benchmark::State& state) {
    auto& driver = Bench::Driver();
    for (auto _ : state) {
        Home(driver);
        for (const GameData* game : Games()) {
            InFrame(driver, [game] { Screens::ShowGameHome(*game, GameMode::Standard2Player); });
            driver.Wait(1);
            MomentRow(fmt::format("opening: {} home", game->GameName));
            if (game->HasHowToPlaySlides()) {
                InFrame(driver, [game] { Screens::ShowHowToPlay(*game, {}); });
                driver.Wait(1);
                MomentRow(fmt::format("opening: {} slides", game->GameName));
                // Over home, as the random game and the tournament open them, with none of the game's sets loaded.
                Home(driver);
                InFrame(driver, [game] { Screens::ShowHowToPlay(*game, {}); });
                driver.Wait(1);
                MomentRow(fmt::format("opening: {} slides over home", game->GameName));
            }
            Home(driver);
        }
    }
}
BENCHMARK(GameHomesAndSlides)->Iterations(1);

// The store, the daily spin's offer and the tournament's entry, each opened over a fresh home.
void MetaScreens(benchmark::State& state) {
    auto& driver = Bench::Driver();
    for (auto _ : state) {
        Home(driver);
        InFrame(driver, [] { Screens::ShowStore(); });
        driver.Wait(1);
        MomentRow("opening: the store");

        Home(driver);
        Persistence::TotalGamesCompleted().Set(3);
        InFrame(driver, [] {
            StartPrompts::NewOpening();
            DailySpin::DailySpinPersistence::LastSpinTime().Set(Engine::DateTime::MinValue());
            Engine::SceneManager::Current().Root().AddChild("Offer").Add<DailySpin::DailySpinController>();
        });
        driver.Wait(1);
        MomentRow("opening: the daily spin's offer");

        Home(driver);
        InFrame(driver, [] { Screens::ShowArcadeTournament(); });
        driver.Wait(1);
        MomentRow("opening: the tournament's entry");
    }
}
BENCHMARK(MetaScreens)->Iterations(1);

// Each game's match, standard and leagues: the frame of the scene change (less the change itself) and the first
// second after it.
void MatchOpenings(benchmark::State& state) {
    auto& driver = Bench::Driver();
    for (auto _ : state)
        for (const GameData* game : Games())
            for (const GameMode mode : {GameMode::Standard2Player, GameMode::Leagues}) {
                if (!game->IsGameModeSupported(mode))
                    continue;
                Home(driver);
                const std::string& scene = mode == GameMode::Leagues ? game->LeaguesSceneName : game->SceneName;
                const std::optional<double> sceneMs = Bench::OpenMatch(state, game->Id, mode, scene);
                if (!sceneMs)
                    return;
                driver.Wait(1);
                MomentRow(fmt::format("opening: {} {} match", game->GameName,
                                      mode == GameMode::Leagues ? "leagues" : "standard"),
                          Bench::TakeOpeningWorstMs());
                Bench::CloseMatch();
            }
}
BENCHMARK(MatchOpenings)->Iterations(1);

// The textures home holds alone, and after every game's home was opened and closed: the same.
void HomeAfterEveryGameHome(benchmark::State& state) {
    auto& driver = Bench::Driver();
    double alone = 0, after = 0;
    for (auto _ : state) {
        Home(driver);
        alone = driver.TakeStats().value("texture_bytes", 0.0) / Mb;
        for (const GameData* game : Games()) {
            InFrame(driver, [game] { Screens::ShowGameHome(*game, GameMode::Standard2Player); });
            driver.Wait(1);
            InFrame(driver, [] {
                if (SceneContext* context = SceneContext::Instance(); context && context->GameHomeScreen)
                    if (auto* screen = context->GameHomeScreen->Get<GameHomeScreen>())
                        screen->Hide();
            });
            driver.Wait(1);
        }
        after = driver.TakeStats().value("texture_bytes", 0.0) / Mb;
    }
    Bench::Report({.Name = fmt::format("home after every game's home (alone {:.1f} MB)", alone),
                   .TextureMb = after,
                   .Budget = "textures as home alone",
                   .Kept = after <= alone * 1.01});
}
BENCHMARK(HomeAfterEveryGameHome)->Iterations(1);

// Textures and resident memory at home after 10 and after 100 short matches, the games in turn: no more after 100.
void HomeAfterManyMatches(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const std::vector<const GameData*> games = Games();
    double textures10 = 0, resident10 = 0, textures100 = 0, resident100 = 0;
    for (auto _ : state) {
        for (int match = 1; match <= 100 && !games.empty(); ++match) {
            const GameData& game = *games[std::size_t(match) % games.size()];
            Home(driver);
            FlowController::StartGame(game, GameMode::Standard2Player);
            driver.UntilScene(game.SceneName, 10);
            driver.Wait(1);
            Bench::CloseMatch();
            // What the driver keeps for its own requests is not the app's memory.
            driver.TakeLog();
            driver.TakeEvents();
            driver.TakeSounds();
            if (match == 10 || match == 100) {
                Home(driver);
                driver.RunFrames(2);
                const Platform::Json stats = driver.TakeStats();
                (match == 10 ? textures10 : textures100) = stats.value("texture_bytes", 0.0) / Mb;
                (match == 10 ? resident10 : resident100) = stats.value("rss_bytes", 0.0) / Mb;
            }
        }
    }
    state.counters["resident_mb_10"] = resident10;
    state.counters["resident_mb_100"] = resident100;
    Bench::Report({.Name = fmt::format("home after 100 matches (after 10: {:.1f} MB; resident {:.0f} / {:.0f} MB)",
                                       textures10, resident10, resident100),
                   .TextureMb = textures100,
                   .Budget = "textures, resident <= 105 % of 10",
                   .Kept = textures100 <= textures10 * 1.05 && resident100 <= resident10 * 1.05});
}
BENCHMARK(HomeAfterManyMatches)->Iterations(1)->Unit(benchmark::kSecond);

// Virtual seconds per real second under four random fingers: at home, and in each game's match (its pause button
// spared, so the match goes on).
void RandomFingers(benchmark::State& state) {
    auto& driver = Bench::Driver();
    constexpr double Seconds = 20;
    const auto speedOf = [&](const std::string& name, Platform::MonkeyOptions options) {
        driver.TakeStats();
        const auto start = std::chrono::steady_clock::now();
        driver.Monkey(options);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double speed = Seconds / wall;
        // The frames' own figures beside the speed: what the fingers' search adds is the rest of the wall time.
        const Platform::Json stats = driver.TakeStats();
        Bench::Report({.Name = name,
                       .P50Ms = stats["frame_ms"]["p50"].get<double>(),
                       .P99Ms = stats["frame_ms"]["p99"].get<double>(),
                       .WorstMs = stats["frame_ms"]["max"].get<double>(),
                       .Speed = speed,
                       .Budget = ">= 50x real time",
                       .Kept = speed >= 50});
    };
    for (auto _ : state) {
        Home(driver);
        speedOf("random fingers: home", {.Seconds = Seconds, .Fingers = 4});
        for (const GameData* game : Games()) {
            Home(driver);
            if (!Bench::OpenMatch(state, game->Id, GameMode::Standard2Player, game->SceneName))
                return;
            speedOf(fmt::format("random fingers: {}", game->GameName),
                    {.Seconds = Seconds, .Fingers = 4, .Spare = {"PauseButton"}});
            Bench::CloseMatch();
        }
    }
}
BENCHMARK(RandomFingers)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
