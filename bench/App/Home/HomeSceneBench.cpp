// The real home scene with all 34 games listed: the player picks the two-player tab, then a finger flicks the list
// up and down and sideways along the strips, letting it coast between flicks. Games of the collection that are not
// built yet stand in as plain descriptions, so the list is as long as it will be; their pictures come from five
// different atlases in turn, as the games' own thumbnail sets will, so neighbouring thumbnails change textures.
// The figures are the driver's: main-thread frame time without rasterising, the largest draw-call count, the
// textures alive and the scene change into the home scene.
#include "App/Core/App.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/GameIds.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Scene/Scene.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Zintworks::Duomino::AppConfig;
using Zintworks::Duomino::GameData;

void RegisterStandIns() {
    static const bool done = [] {
        const char* pictures[] = {"Trophy", "LeagueGoldBadge", "Bear_256", "ChessThemeOcean", "TicTacToeThemeGlow",
                                  "Gem",    "LeagueIronBadge", "Fox_256"};
        const char* accents[] = {"#2F8CFF", "#FF4D5E", "#2FC56F", "#FFC22E", "#FF8A2B", "#7B5CFF"};
        int index = 0;
        for (std::string_view id : Zintworks::Duomino::GameIds::All) {
            if (AppConfig::Instance().FindGameData(id))
                continue;
            GameData game;
            game.Id = std::string(id);
            game.GameName = std::string(id.substr(0, 12));
            game.Thumbnail = pictures[index % 8];
            game.ThumbAccentColor = Engine::Color::Hex(accents[index % 6]);
            game.ThumbTitleLightColor = true;
            game.SceneName = game.Id + "_BENCH";
            game.Scene = [](Engine::Node&) {};
            game.Standard2PlayerSupported = game.Standard3PlayerSupported = game.Standard4PlayerSupported = true;
            game.StandardBotSupported = true;
            AppConfig::RegisterGame(std::move(game));
            ++index;
        }
        return true;
    }();
    (void)done;
}

// Loads the home scene; returns the milliseconds of the scene change and of the first frame after it, where the
// tabs build the list.
double LoadHome(Platform::Driver& driver) {
    Engine::SceneManager::Load(Zintworks::Duomino::App::HomeSceneName);
    driver.TakeStats();
    driver.RunFrames(2);
    const Platform::Json opening = driver.TakeStats();
    return opening["scene_ms"].get<double>() + opening["frame_ms"]["max"].get<double>();
}

// Opens the home scene with every game listed and the two-player tab chosen, then opens it again as after a match,
// in that tab; returns the milliseconds of that second opening (LoadHome).
double OpenHome(Platform::Driver& driver) {
    RegisterStandIns();
    driver.UntilScene(Zintworks::Duomino::App::HomeSceneName, 20);
    driver.Wait(0.5);
    LoadHome(driver);
    driver.Wait(0.6);
    for (const auto& node : driver.Nodes())
        if (node.Name == "TwoPlayerButton") {
            driver.TapNode("TwoPlayerButton");
            driver.Wait(1.8);
            break;
        }
    for (const auto& node : driver.Nodes())
        if (node.Name == "OnboardingFocusFrame") {
            driver.TapNode("OnboardingFocusFrame");
            break;
        }
    driver.TapNode("TwoPlayersTabButton");
    driver.Wait(0.5);
    const double sceneMs = LoadHome(driver);
    driver.Wait(0.5);
    return sceneMs;
}

// The frame of a tab change, where the list is built anew for the tab's mode, in milliseconds.
double ChangeTab(Platform::Driver& driver, const char* tab) {
    driver.TakeStats();
    driver.TapNode(tab);
    const double ms = driver.TakeStats()["frame_ms"]["max"].get<double>();
    driver.Wait(0.5);
    return ms;
}

void HomeSceneScrolling(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const double sceneMs = OpenHome(driver);
    double tabMs = ChangeTab(driver, "FourPlayersTabButton");
    tabMs = std::max(tabMs, ChangeTab(driver, "TwoPlayersTabButton"));
    driver.TakeStats();
    int frame = 0;
    bool down = false;
    for (auto _ : state) {
        // Flick for 24 frames, coast for 36: up and down the list, and every third flick along a strip.
        const int phase = frame % 60;
        const int flick = frame / 60;
        const bool sideways = flick % 3 == 2;
        const float t = static_cast<float>(phase) / 24.0f;
        const float dir = flick % 2 == 0 ? -1.0f : 1.0f;
        const Engine::Vec2 start = sideways ? Engine::Vec2{900, 760} : Engine::Vec2{540, 1000};
        const Engine::Vec2 travel = sideways ? Engine::Vec2{-700 * t, 0} : Engine::Vec2{0, 900 * t * dir};
        if (phase < 24) {
            driver.Touch(0, down ? Engine::FingerEvent::Move : Engine::FingerEvent::Down, start + travel);
            down = true;
        } else if (down) {
            driver.Touch(0, Engine::FingerEvent::Up);
            down = false;
        }
        driver.RunFrames(1);
        ++frame;
    }
    if (down) {
        driver.Touch(0, Engine::FingerEvent::Up);
        driver.RunFrames(1);
    }
    Bench::ReportFrames(state, "home scene: 34 games, flicking the list and its strips", sceneMs);
    state.counters["tab_ms"] = tabMs;
    state.counters["games"] = static_cast<double>(AppConfig::Instance().Games.size());
    Bench::Report({.Name = "home tab change: the list rebuilt, 34 games",
                   .P99Ms = tabMs,
                   .Budget = "<= 100 ms (a scene's change)",
                   .Kept = tabMs <= 100});
}
BENCHMARK(HomeSceneScrolling)->Iterations(1200)->Unit(benchmark::kMillisecond);

} // namespace
