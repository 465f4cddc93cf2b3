// Every game of the catalog in every mode it offers, through the whole app: the match starts, takes random fingers
// from four hands, is paused and resumed, restarted and quit, and leaves no error in the log (and, in the sanitizer
// builds, no report). A game joins these tests by joining the catalog: each game and mode is a test of its own, so
// that the catalog's runs spread over the test jobs however many games there are. The same seed gives the same events
// twice, game by game.
#include "App/Core/App.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/BuiltAssets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zintworks::Duomino;
using Platform::Json;

struct CatalogRun {
    std::string Game;
    std::string Mode;
};

// Every game of the catalog with every mode it offers, in the catalog's order, as the running app lists them. Read
// once per process, when the tests are listed, from an app of its own; the test environment points the asset store
// at the built sets only once the tests run, so this does it first.
const std::vector<CatalogRun>& CatalogRuns() {
    static const std::vector<CatalogRun> runs = [] {
        Engine::Assets::SetRoot(TestSupport::BuiltAssets());
        Platform::Driver probe(Platform::DriverOptions{.Seed = 1});
        std::vector<CatalogRun> found;
        if (!probe.UntilScene(App::HomeSceneName, 20))
            return found;
        const Json answer = probe.Request(R"({"do":"games"})");
        for (const Json& game : answer["games"])
            for (const Json& mode : game["modes"])
                found.push_back({game["id"].get<std::string>(), mode.get<std::string>()});
        return found;
    }();
    return runs;
}

// The last mode each game offers, one run per game.
std::vector<CatalogRun> LastModes() {
    std::vector<CatalogRun> last;
    for (const CatalogRun& run : CatalogRuns()) {
        if (!last.empty() && last.back().Game == run.Game)
            last.back() = run;
        else
            last.push_back(run);
    }
    return last;
}

std::string RunName(const ::testing::TestParamInfo<CatalogRun>& info) {
    return info.param.Game + "_" + info.param.Mode;
}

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
// (it ended under the fingers). A match the system paused (the app sent to the background) already shows its dialog:
// a tap where the pause button lies would land on the dialog.
bool PauseAnd(Platform::Driver& driver, const char* button) {
    if (Shows(driver, "GameOverDialog") || Shows(driver, "LeaguesGameOverDialog"))
        return false;
    if (!Shows(driver, "PauseDialog")) {
        if (!Shows(driver, "PauseButton"))
            return false;
        driver.TapNode("PauseButton");
    }
    if (!driver.UntilNode(button, 2))
        return false;
    driver.Wait(0.4);
    driver.TapNode(button);
    driver.Wait(0.5);
    return true;
}

// Waits for the match to start and counts the starts sent in that frame (0 when none comes in ten seconds); a game
// with a step of its own before the match (die last's map explainer, after the leagues pre-match dialog) starts when
// the player presses Start.
int UntilStarted(Platform::Driver& driver) {
    for (int frames = 0; frames < 600; ++frames) {
        int starts = 0;
        for (const auto& event : driver.TakeEvents())
            starts += event.Name == "GAME_STARTED";
        if (starts > 0)
            return starts;
        if (Shows(driver, "StartButton")) {
            driver.Wait(0.8);
            driver.TapNode("StartButton");
        }
        driver.RunFrames(1);
    }
    return 0;
}

void PlayEveryWay(Platform::Driver& driver, const std::string& game, const std::string& mode) {
    SCOPED_TRACE(game + " in " + mode);
    driver.TakeEvents();
    driver.Request(Json{{"do", "start"}, {"game", game}, {"mode", mode}, {"difficulty", "Medium"}});
    ASSERT_GE(UntilStarted(driver), 1) << "the match starts";
    ASSERT_TRUE(driver.UntilNode("PauseButton", 5));
    Fingers(driver, 8);
    if (PauseAnd(driver, "ResumeButton"))
        Fingers(driver, 4);
    driver.TakeEvents();
    if (PauseAnd(driver, "RestartButton")) {
        int starts = UntilStarted(driver);
        driver.Wait(5);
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

class CatalogFlow : public ::testing::TestWithParam<CatalogRun> {};

TEST_P(CatalogFlow, StartsTakesFingersPausesRestartsAndQuits) {
    const CatalogRun& run = GetParam();
    auto driver = Launch(21);
    const std::vector<std::string> offered = GamesWith(*driver, run.Mode);
    ASSERT_NE(std::find(offered.begin(), offered.end(), run.Game), offered.end())
        << "the running app offers " << run.Game << " in " << run.Mode;
    PlayEveryWay(*driver, run.Game, run.Mode);
}

INSTANTIATE_TEST_SUITE_P(EveryGameInEveryMode, CatalogFlow, ::testing::ValuesIn(CatalogRuns()), RunName);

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

class CatalogRepeats : public ::testing::TestWithParam<CatalogRun> {};

TEST_P(CatalogRepeats, TheSameSeedGivesTheSameEventsTwice) {
    const CatalogRun& run = GetParam();
    const auto first = Trace(run.Game, run.Mode);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, Trace(run.Game, run.Mode));
}

INSTANTIATE_TEST_SUITE_P(EveryGame, CatalogRepeats, ::testing::ValuesIn(LastModes()), RunName);

} // namespace
