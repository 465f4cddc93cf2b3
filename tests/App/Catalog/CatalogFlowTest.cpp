// Every game of the catalog in every mode it offers, through the whole app: the match starts, takes random fingers
// from four hands, is paused and resumed, restarted and quit, and leaves no error in the log (and, in the sanitizer
// builds, no report). A game joins these tests by joining the catalog. The same seed gives the same events twice.
#include "App/Core/App.hpp"
#include "Platform/Headless/Driver.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zintworks::Duomino;
using Platform::Json;

constexpr const char* Modes[] = {"Standard2Player", "Standard3Player", "Standard4Player", "StandardBot", "Leagues"};

std::unique_ptr<Platform::Driver> Launch(std::uint64_t seed) {
    auto driver = std::make_unique<Platform::Driver>(Platform::DriverOptions{.Seed = seed});
    EXPECT_TRUE(driver->UntilScene(App::HomeSceneName, 20));
    driver->Wait(1);
    return driver;
}

// The games that offer a mode, by id.
std::vector<std::string> GamesWith(Platform::Driver& driver, const std::string& mode) {
    std::vector<std::string> ids;
    const Json answer = driver.Request(R"({"do":"games"})");
    for (const Json& game : answer["games"])
        for (const Json& offered : game["modes"])
            if (offered == mode)
                ids.push_back(game["id"].get<std::string>());
    return ids;
}

bool Shows(Platform::Driver& driver, const std::string& name) {
    for (const auto& node : driver.Nodes())
        if (node.Name == name)
            return true;
    return false;
}

// Random fingers for a while, never on the ways out of the match, which the test takes itself.
void Fingers(Platform::Driver& driver, double seconds) {
    Platform::MonkeyOptions monkey;
    monkey.Seconds = seconds;
    monkey.Fingers = 4;
    monkey.Spare = {"PauseButton", "QuitButton", "RestartButton", "MenuButton", "RematchButton", "HomeButton"};
    driver.Monkey(monkey);
}

// Pauses by the match's button and takes one of the pause dialog's ways; false when the match has no pause to take
// (it ended under the fingers).
bool PauseAnd(Platform::Driver& driver, const char* button) {
    if (Shows(driver, "GameOverDialog") || Shows(driver, "LeaguesGameOverDialog") || !Shows(driver, "PauseButton"))
        return false;
    driver.TapNode("PauseButton");
    if (!driver.UntilNode(button, 2))
        return false;
    driver.Wait(0.4);
    driver.TapNode(button);
    driver.Wait(0.5);
    return true;
}

void PlayEveryWay(Platform::Driver& driver, const std::string& game, const std::string& mode) {
    SCOPED_TRACE(game + " in " + mode);
    driver.TakeEvents();
    driver.Request(Json{{"do", "start"}, {"game", game}, {"mode", mode}, {"difficulty", "Medium"}});
    ASSERT_TRUE(driver.UntilEvent("GAME_STARTED", 10)) << "the match starts";
    ASSERT_TRUE(driver.UntilNode("PauseButton", 5));
    Fingers(driver, 8);
    if (PauseAnd(driver, "ResumeButton"))
        Fingers(driver, 4);
    driver.TakeEvents();
    if (PauseAnd(driver, "RestartButton")) {
        driver.Wait(5);
        int starts = 0;
        for (const auto& event : driver.TakeEvents())
            starts += event.Name == "GAME_STARTED";
        EXPECT_EQ(starts, 1) << "the restart starts the match again";
        Fingers(driver, 4);
    }
    driver.Background();
    driver.Wait(0.5);
    driver.Foreground();
    if (PauseAnd(driver, "QuitButton")) {
        EXPECT_TRUE(driver.UntilScene(App::HomeSceneName, 5)) << "quit goes home";
    }
    for (const auto& line : driver.TakeLog())
        EXPECT_NE(line.Level, "error") << line.Text;
}

class CatalogFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(CatalogFlow, EveryGameStartsTakesFingersPausesRestartsAndQuits) {
    const std::string mode = GetParam();
    std::vector<std::string> games;
    {
        auto probe = Launch(1);
        games = GamesWith(*probe, mode);
    }
    if (games.empty())
        GTEST_SKIP() << "no game offers " << mode;
    for (const std::string& game : games) {
        auto driver = Launch(21);
        PlayEveryWay(*driver, game, mode);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CatalogFlow, ::testing::ValuesIn(Modes));

// The events of a run, by name and virtual time.
std::vector<std::string> Trace(const std::string& game, const std::string& mode) {
    auto driver = Launch(33);
    driver->Request(Json{{"do", "start"}, {"game", game}, {"mode", mode}, {"difficulty", "Hard"}});
    driver->UntilNode("PauseButton", 5);
    Fingers(*driver, 10);
    std::vector<std::string> trace;
    for (const auto& event : driver->TakeEvents())
        trace.push_back(event.Name + "@" + std::to_string(event.Time) + " " + event.Params.dump());
    return trace;
}

TEST(CatalogRepeats, TheSameSeedGivesTheSameEventsTwice) {
    std::vector<std::pair<std::string, std::string>> runs;
    {
        auto probe = Launch(1);
        const Json answer = probe->Request(R"({"do":"games"})");
        for (const Json& game : answer["games"])
            runs.push_back({game["id"].get<std::string>(), game["modes"].back().get<std::string>()});
    }
    ASSERT_FALSE(runs.empty());
    for (const auto& [game, mode] : runs) {
        SCOPED_TRACE(game + " in " + mode);
        const auto first = Trace(game, mode);
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(first, Trace(game, mode));
    }
}

} // namespace
