// The phone brings every set but the shared one after the program starts. Until they are in, the loading scene shows
// and nothing reads a game; once they are, the start goes on to the home list with its games.
#include "Engine/Assets/Assets.hpp"
#include "Platform/Headless/Driver.hpp"

#include <gtest/gtest.h>

#include <atomic>

namespace {

TEST(LateContent, TheLoadingSceneWaitsForTheSetsThenTheHomeListsTheGames) {
    static std::atomic<bool> pending{true};
    Engine::Assets::SetContentPending([] { return pending.load(); });
    Platform::Driver driver({.Seed = 3});
    driver.Wait(6);
    EXPECT_EQ(driver.SceneName(), "LoadingSceneProd");
    for (const auto& line : driver.TakeLog())
        EXPECT_NE(line.Level, "error") << line.Text;

    pending = false;
    ASSERT_TRUE(driver.UntilScene("HomeScene", 20));
    ASSERT_TRUE(driver.UntilNode("TwoPlayerButton", 3));
    driver.TapNode("TwoPlayerButton");
    EXPECT_TRUE(driver.UntilText("Tic Tac Toe", 5));
    for (const auto& line : driver.TakeLog())
        EXPECT_NE(line.Level, "error") << line.Text;
    Engine::Assets::SetContentPending({});
}

} // namespace
