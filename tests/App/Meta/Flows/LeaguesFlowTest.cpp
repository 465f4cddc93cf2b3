// A league won through to promotion in the whole app by real touches: the Leagues mode from the home screen,
// tic-tac-toe's home and Play, the pre-match dialog, matches against the league's bot, the climb in the table after
// every win, the rank-up dialog with its coins, and back home to the game's leagues panel in the next league.
#include "App/Core/App.hpp"
#include "App/Core/LeaguesPersistence.hpp"
#include "App/Core/Persistence.hpp"
#include "Platform/Headless/Driver.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Zintworks::Duomino;

class LeaguesFlow : public ::testing::Test {
protected:
    virtual std::uint64_t Seed() const { return 11; }
    void SetUp() override {
        Platform::DriverOptions options;
        options.Seed = Seed();
        driver = std::make_unique<Platform::Driver>(options);
        ASSERT_TRUE(driver->UntilScene(App::HomeSceneName, 20));
        driver->Wait(1);
    }
    void TearDown() override { driver.reset(); }

    std::vector<Platform::ScreenNode> Named(const std::string& name) const {
        std::vector<Platform::ScreenNode> found;
        for (const auto& node : driver->Nodes())
            if (node.Name == name)
                found.push_back(node);
        return found;
    }
    bool Shows(const std::string& name) const { return !Named(name).empty(); }
    // Whether something on screen lies under a node of that name (a node that draws nothing itself is not listed).
    bool ShowsUnder(const std::string& name) const {
        for (const auto& node : driver->Nodes())
            if (node.Path.find(name) != std::string::npos)
                return true;
        return false;
    }
    bool EventSent(const std::string& name) {
        bool sent = false;
        for (const auto& event : driver->TakeEvents())
            sent = sent || event.Name == name;
        return sent;
    }
    // The slides of a first match, when they show: through them to their Play.
    void PassSlides() {
        if (!driver->UntilNode("HowToPlayDialog", 2))
            return;
        for (int i = 0; i < 6; ++i) {
            driver->Wait(0.6);
            for (const auto& node : Named("PlayButton"))
                if (node.Path.find("HowToPlayDialog") != std::string::npos) {
                    driver->Tap(node.Rect.Center());
                    return;
                }
            driver->TapNode("NextButton");
        }
    }
    // Plays one match: a tap on a cell in a fixed order of preference whenever the board takes one, until the match
    // is over. The first league's bot plays to lose.
    void PlayMatch() {
        EventSent("GAME_COMPLETED");
        static const int order[] = {4, 0, 8, 2, 6, 1, 3, 5, 7};
        for (int step = 0; step < 120; ++step) {
            const auto cells = Named("Cell");
            if (cells.size() >= 9)
                for (int i : order) {
                    driver->Tap(cells[static_cast<std::size_t>(i)].Rect.Center());
                    driver->RunFrames(2);
                }
            driver->Wait(0.8);
            if (EventSent("GAME_COMPLETED"))
                return;
        }
        FAIL() << "the match did not end";
    }
    // With DUOMINO_SHOT_DIR set, a picture of the screen to look at.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("DUOMINO_SHOT_DIR"))
            driver->Shot(std::string(dir) + "/leagues-flow-" + name + ".png");
    }

    std::unique_ptr<Platform::Driver> driver;
};

TEST_F(LeaguesFlow, ALeagueWonThroughToPromotion) {
    const std::string id = "TIC_TAC_TOE";
    // The first launch asks how to play: leagues.
    ASSERT_TRUE(driver->UntilNode("LeaguesButton", 5));
    driver->TapNode("LeaguesButton");
    driver->Wait(1.5);
    // The game's thumbnail (its category's title carries the same name).
    std::optional<Platform::ScreenNode> thumb;
    for (const auto& node : driver->Nodes())
        if (node.Text == "Tic Tac Toe" && node.Path.find("GameThumb") != std::string::npos)
            thumb = node;
    ASSERT_TRUE(thumb) << "tic-tac-toe in the leagues list";
    // The first visit's onboarding takes the first tap; the next opens the game's home. Its leagues panel shows
    // once the game's leagues have been played.
    for (int tries = 0; tries < 3 && !Shows("PlayButton"); ++tries) {
        driver->Tap(thumb->Rect.Center());
        driver->Wait(1.5);
    }
    ASSERT_TRUE(driver->UntilNode("PlayButton", 5));
    EXPECT_FALSE(ShowsUnder("LeaguesPanel")) << "no panel before the first leagues match";
    driver->Wait(0.5);
    Shot("gamehome");
    driver->TapNode("PlayButton");
    PassSlides();

    Leagues::LeaguesGamePersistence& leagues = Leagues::LeaguesPersistence::Get(id);
    int matches = 0, wins = 0, ads = 0;
    bool climbed = false, rankUp = false;
    while (leagues.LeagueIndex.Value() == 0 && matches < 12) {
        ASSERT_TRUE(driver->UntilNode("LeaguesPreGameDialog", 10)) << "match " << matches;
        if (matches == 0) {
            driver->Wait(1);
            Shot("prematch");
        }
        ASSERT_TRUE(driver->UntilNode("Cell", 10));
        const int starsBefore = leagues.Stars.Value();
        PlayMatch();
        ++matches;
        // The result, the climb when stars were won, a promotion's rank-up, the reward; then Next match.
        ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 5));
        bool shownContinue = false;
        for (int i = 0; i < 400 && !shownContinue; ++i) {
            driver->Wait(0.1);
            if (!climbed && ShowsUnder("MovingRow"))
                Shot("climb-" + std::to_string(matches));
            if (!rankUp && Shows("LeaguesRankUpDialog")) {
                driver->Wait(1.5);
                Shot("rankup");
            }
            // After a coin reward the interstitial policy may show an ad: the player closes it.
            for (const auto& node : driver->Nodes())
                if (node.Path.find("InterstitialAd") != std::string::npos && node.Name == "Close") {
                    ++ads;
                    driver->Tap(node.Rect.Center());
                    driver->Wait(0.5);
                    break;
                }
            climbed = climbed || ShowsUnder("MovingRow");
            rankUp = rankUp || Shows("LeaguesRankUpDialog");
            shownContinue = Shows("ContinueButton");
        }
        if (!shownContinue)
            Shot("stuck");
        ASSERT_TRUE(shownContinue) << "match " << matches;
        Shot("result-" + std::to_string(matches));
        if (leagues.Stars.Value() > starsBefore || leagues.LeagueIndex.Value() > 0)
            wins += leagues.Stars.Value() - starsBefore >= 3 || leagues.LeagueIndex.Value() > 0;
        if (leagues.LeagueIndex.Value() == 0) {
            driver->Wait(0.3);
            // A double tap opens one next match.
            const auto next = Named("ContinueButton");
            ASSERT_FALSE(next.empty());
            driver->Tap(next.back().Rect.Center());
            driver->Tap(next.back().Rect.Center());
        }
    }
    ASSERT_EQ(leagues.LeagueIndex.Value(), 1) << "promoted after " << matches << " matches";
    EXPECT_EQ(leagues.Stars.Value(), 0);
    EXPECT_EQ(leagues.CurrentLeagueMatchStarts.Value(), 0);
    EXPECT_GE(wins, 3) << "the first league takes a few wins";
    EXPECT_TRUE(climbed) << "the table climb ran";
    EXPECT_TRUE(rankUp) << "the promotion showed the rank-up dialog";
    std::printf("Promoted after %d matches, %d wins, %d interstitials closed.\n", matches, wins, ads);
    EXPECT_EQ(Persistence::Coins().Value(),
              Persistence::TotalCoinsSource().Value() - Persistence::TotalCoinsSink().Value());

    driver->TapNode("BackButton");
    ASSERT_TRUE(driver->UntilScene(App::HomeSceneName, 10));
    EXPECT_TRUE(driver->UntilText("IRON LEAGUE", 10)) << "the game's panel shows the new league";
    driver->Wait(1);
    Shot("home-after");
    for (const auto& line : driver->TakeLog())
        EXPECT_NE(line.Level, "error") << line.Text;
}

} // namespace

namespace {

// Random fingers over leagues matches and their dialogs: the pre-match dialog, the match, the result with its climb
// and reward, Next match and Home, in any order. Nothing errs, and no coin is lost or made. Two runs of their own
// seeds, side by side.
class LeaguesFingers : public LeaguesFlow, public ::testing::WithParamInterface<std::uint64_t> {
protected:
    std::uint64_t Seed() const override { return GetParam(); }
};

TEST_P(LeaguesFingers, OverLeaguesMatchesAndTheirDialogs) {
    driver->Request(R"({"do":"start","game":"TIC_TAC_TOE","mode":"Leagues"})");
    ASSERT_TRUE(driver->UntilNode("LeaguesPreGameDialog", 10));
    for (int round = 0; round < 2; ++round) {
        driver->Monkey({.Seconds = 30, .Fingers = 3});
        // Back into a leagues match from wherever the fingers left the app.
        if (driver->SceneName() == App::HomeSceneName)
            driver->Request(R"({"do":"start","game":"TIC_TAC_TOE","mode":"Leagues"})");
        driver->Wait(1);
    }
    driver->Wait(3);
    EXPECT_EQ(Persistence::Coins().Value(),
              Persistence::TotalCoinsSource().Value() - Persistence::TotalCoinsSink().Value());
    for (const auto& line : driver->TakeLog())
        EXPECT_NE(line.Level, "error") << line.Text;
}

INSTANTIATE_TEST_SUITE_P(TwoSeeds, LeaguesFingers, ::testing::Values(11, 12));

} // namespace
