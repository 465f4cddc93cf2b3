// The match's ways in and out through the whole app, on the first game of the catalog: a match started as Play
// starts it, paused by its button and resumed, restarted and quit from the pause, the system's background during
// play, and random fingers over a bot match until it ends, then the rematch and the way home. Every screen at three
// shapes is written to match-flow-NAME-WxH.png beside the test binary (or to $DUOMINO_SHOT_DIR).
#include "App/Core/App.hpp"
#include "Platform/Headless/Driver.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace Zintworks::Duomino;

class MatchFlow : public ::testing::Test {
protected:
    void Open(int width = 1080, int height = 1920) {
        Platform::DriverOptions options;
        options.Seed = 11;
        options.Width = width;
        options.Height = height;
        driver = std::make_unique<Platform::Driver>(options);
        ASSERT_TRUE(driver->UntilScene(App::HomeSceneName, 20));
        driver->Wait(1);
        const Platform::Json games = driver->Request(R"({"do":"games"})")["games"];
        ASSERT_FALSE(games.empty()) << "the catalog has a game";
        game = games[0]["id"].get<std::string>();
    }
    void TearDown() override { driver.reset(); }

    void StartMatch(const std::string& mode) {
        driver->Request(Platform::Json{{"do", "start"}, {"game", game}, {"mode", mode}, {"difficulty", "Easy"}});
        ASSERT_TRUE(driver->UntilNode("PauseButton", 5));
        driver->Wait(2.2); // the countdown, where the game has one
    }
    int Count(const std::string& event) {
        int count = 0;
        for (const auto& sent : events)
            count += sent.Name == event;
        return count;
    }
    void Collect() {
        for (auto& sent : driver->TakeEvents())
            events.push_back(sent);
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("DUOMINO_SHOT_DIR");
        const auto path = (dir ? std::filesystem::path(dir) : std::filesystem::current_path()) /
                          ("match-flow-" + name + "-" + std::to_string(driver->Options().Width) + "x" +
                           std::to_string(driver->Options().Height) + ".png");
        driver->Shot(path.string());
    }
    void ExpectNoErrors() {
        for (const auto& line : driver->TakeLog())
            EXPECT_NE(line.Level, "error") << line.Text;
    }

    std::unique_ptr<Platform::Driver> driver;
    std::vector<Platform::EventSent> events;
    std::string game;
};

TEST_F(MatchFlow, PauseResumeRestartAndQuitByTheirButtons) {
    Open();
    StartMatch("Standard2Player");
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("ResumeButton", 2));
    driver->Wait(0.5);
    driver->TapNode("ResumeButton");
    driver->Wait(0.5);
    EXPECT_FALSE(driver->UntilNode("ResumeButton", 0.1)) << "the pause dialog closed";

    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("RestartButton", 2));
    driver->Wait(0.3);
    driver->TapNode("RestartButton");
    driver->Wait(0.2);
    Collect();
    EXPECT_EQ(Count("PAUSE_RESTART"), 1);
    ASSERT_TRUE(driver->UntilNode("PauseButton", 5));
    driver->Wait(2.2);

    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
    driver->Wait(0.3);
    driver->TapNode("QuitButton");
    ASSERT_TRUE(driver->UntilScene(App::HomeSceneName, 3));
    Collect();
    EXPECT_EQ(Count("PAUSE_QUIT"), 1);
    EXPECT_EQ(Count("GAME_STARTED"), 2) << "the match and its restart";
    EXPECT_EQ(Count("GAME_COMPLETED"), 0);
    // Home runs on time again: its own motion is not held by the quit pause.
    driver->Wait(1);
    ExpectNoErrors();
}

TEST_F(MatchFlow, RandomFingersOnABotMatchThenTheRematchAndHome) {
    Open();
    StartMatch("StandardBot");
    driver->Background();
    driver->Wait(1);
    driver->Foreground();
    driver->Wait(0.5);
    Platform::MonkeyOptions monkey;
    monkey.Seconds = 240;
    monkey.Fingers = 2;
    monkey.Spare = {"PauseButton", "QuitButton", "RestartButton", "MenuButton", "RematchButton"};
    monkey.Until = driver->MakeCondition("event", "GAME_COMPLETED");
    ASSERT_TRUE(driver->Monkey(monkey)) << "random fingers end a bot match";
    ASSERT_TRUE(driver->UntilNode("RematchButton", 10));
    driver->Wait(0.5);
    driver->TapNode("RematchButton");
    ASSERT_TRUE(driver->UntilEvent("GAME_STARTED", 5));
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
    driver->Wait(0.3);
    driver->TapNode("QuitButton");
    ASSERT_TRUE(driver->UntilScene(App::HomeSceneName, 3));
    ExpectNoErrors();
}

// One case per shape, so that the shapes spread over the test jobs.
class MatchFlowShape : public MatchFlow, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MatchFlowShape, TheMatchItsPauseAndItsResult) {
    const auto [width, height] = GetParam();
    Open(width, height);
    StartMatch("Standard2Player");
    Shot("play");
    driver->TapNode("PauseButton");
    driver->Wait(0.5);
    Shot("pause");
    driver->TapNode("ResumeButton");
    driver->Wait(0.5);
    Platform::MonkeyOptions monkey;
    monkey.Seconds = 240;
    monkey.Spare = {"PauseButton", "QuitButton", "RestartButton", "MenuButton", "RematchButton"};
    monkey.Until = driver->MakeCondition("event", "GAME_COMPLETED");
    ASSERT_TRUE(driver->Monkey(monkey));
    ASSERT_TRUE(driver->UntilNode("RematchButton", 10));
    driver->Wait(0.5);
    Shot("result");
    ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(AtThreeShapes, MatchFlowShape,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1440, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

} // namespace
