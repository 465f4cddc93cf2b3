// The match flow and the rules of a match's life: starts counted in every mode, the match events and their
// parameters, the delayed interstitial preload, quitting, and a match without the flow.
#include "App/Core/App.hpp"
#include "App/Core/ArcadeTournamentState.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/InterstitialAds.hpp"
#include "App/Core/LeaguesPersistence.hpp"
#include "App/Core/MatchRules.hpp"
#include "Support/AppFixture.hpp"
#include "Support/StandIns.hpp"

using namespace Zintworks::Duomino;
using TestSupport::FakeInterstitial;

namespace {
// Gives each test a counting interstitial and a home scene with nothing in it, so that quitting
// has a registered scene to go to. The tests mostly read the flow's static state and the name of
// the pending scene, without playing a real match.
struct FlowTest : TestSupport::AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        Engine::SceneManager::Register(App::HomeSceneName, [](Engine::Node&) {});
        ad = std::make_shared<FakeInterstitial>();
        InterstitialAds::InterstitialAdsManager::SetAdForTesting(ad);
    }
    void TearDown() override {
        InterstitialAds::InterstitialAdsManager::SetAdForTesting(nullptr);
        AppFixture::TearDown();
    }
    std::shared_ptr<FakeInterstitial> ad;
};

// Keeps the order in which the parameters were added, so comparing with a list checks the order as
// well as the names. The event must hold a value: it is dereferenced without a check.
std::vector<std::string> Names(const std::optional<AnalyticsEvent>& event) {
    std::vector<std::string> names;
    for (const auto& param : event->EventParams)
        names.push_back(param.Name);
    return names;
}
// Returns the text of the first parameter with that name. A missing parameter gives an empty
// string, which a test can use to show that it is absent. The event must hold a value here too.
std::string Param(const std::optional<AnalyticsEvent>& event, const std::string& name) {
    for (const auto& param : event->EventParams)
        if (param.Name == name)
            return param.Text();
    return "";
}
} // namespace

TEST_F(FlowTest, EachModeCountsItsStartAndNamesItsParameters) {
    const GameData* game = TestSupport::RegisterTestGame("CONNECT_FOUR", true);
    // Extra lists the parameters a mode adds after the four common ones. Standard is the game's
    // running total of standard starts once this case has run, not the case's own share: the two
    // standard modes bring it to 1 and 2, then the tournament and the league leave it at 2.
    struct Case {
        GameMode Mode;
        std::vector<std::string> Extra;
        int Standard;
    };
    ArcadeTournament::ArcadeTournamentState::CurrentTournamentNumber = 3;
    ArcadeTournament::ArcadeTournamentState::CurrentTournamentGameNumber = 2;
    const std::vector<Case> cases = {
        {GameMode::Standard2Player, {"STANDARD_GAME_START_ID"}, 1},
        {GameMode::StandardBot, {"STANDARD_GAME_START_ID"}, 2},
        {GameMode::ArcadeTournament3Player, {"ARCADE_TOUR_NUMBER", "ARCADE_TOUR_GAME_NUMBER"}, 2},
        {GameMode::Leagues, {"LEAGUE_INDEX", "LEAGUES_GLOBAL_GAME_ID", "LEAGUES_CURRENT_LEAGUE_GAME_ID"}, 2},
    };
    // All cases start the same game, so its start id runs on from 1 to 4 across the modes.
    int start = 0;
    for (const Case& c : cases) {
        FlowController::StartGame(*game, c.Mode);
        ++start;
        std::vector<std::string> expected = {"GAME_ID", "GAME_MODE", "GAME_START_ID", "GLOBAL_GAME_START_ID"};
        expected.insert(expected.end(), c.Extra.begin(), c.Extra.end());
        EXPECT_EQ(Names(FlowController::GameStartedAnalyticsEvent), expected) << ToString(c.Mode);
        EXPECT_EQ(Param(FlowController::GameStartedAnalyticsEvent, "GAME_MODE"), ToString(c.Mode));
        EXPECT_EQ(Param(FlowController::GameStartedAnalyticsEvent, "GAME_START_ID"), std::to_string(start));
        // The completed event is made together with the started one but stays empty until the
        // match adds to it.
        EXPECT_TRUE(FlowController::GameCompletedAnalyticsEvent->EventParams.empty());
        EXPECT_EQ(GamesPersistence::Get("CONNECT_FOUR").StandardGameStarts.Value(), c.Standard);
        EXPECT_EQ(Engine::SceneManager::PendingName(),
                  c.Mode == GameMode::Leagues ? "CONNECT_FOURLeaguesScene" : "CONNECT_FOURScene");
        EXPECT_EQ(FlowController::CurrentGameMode, c.Mode);
    }
    // The league was the last case, so the current started event is still the league's.
    EXPECT_EQ(Param(FlowController::GameStartedAnalyticsEvent, "LEAGUES_CURRENT_LEAGUE_GAME_ID"), "1");
    EXPECT_EQ(Leagues::LeaguesPersistence::Get("CONNECT_FOUR").GlobalMatchStarts.Value(), 1);
    // Both totals count all four modes, unlike the standard count, which stopped at 2.
    EXPECT_EQ(Persistence::TotalGamesStarted().Value(), 4);
    EXPECT_EQ(GamesPersistence::Get("CONNECT_FOUR").GameStarts.Value(), 4);
}

TEST_F(FlowTest, ARematchCountsAgainAndQuittingKeepsTheLastPlayedGame) {
    const GameData* game = TestSupport::RegisterTestGame("SOS");
    FlowController::StartBotGame(*game, BotDifficulty::Hard);
    EXPECT_EQ(FlowController::CurrentBotDifficulty, BotDifficulty::Hard);
    // A mark on the first match's event: if the rematch reused that event, BOARD_SIZE would still
    // be found below.
    FlowController::GameStartedAnalyticsEvent->AddParam("BOARD_SIZE", "BOARD_SIZE_7X7");
    FlowController::RestartGame();
    EXPECT_EQ(Param(FlowController::GameStartedAnalyticsEvent, "GAME_START_ID"), "2");
    EXPECT_EQ(Param(FlowController::GameStartedAnalyticsEvent, "BOARD_SIZE"), "") << "a new pair of events";
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);

    // Quitting clears the current game and mode but first hands them to the last played pair,
    // which still names the match after the return to the home.
    FlowController::QuitGame();
    EXPECT_EQ(FlowController::CurrentGameData, nullptr);
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::None);
    EXPECT_EQ(FlowController::LastPlayedGameData, game);
    EXPECT_EQ(FlowController::LastPlayedGameMode, GameMode::StandardBot);
    EXPECT_EQ(Engine::SceneManager::PendingName(), App::HomeSceneName);
    // With no current game this restart must do nothing, so the total stays at 2: the first start
    // and the rematch.
    FlowController::RestartGame();
    EXPECT_EQ(Persistence::TotalGamesStarted().Value(), 2) << "no match to restart after quitting";
}

TEST_F(FlowTest, TheInterstitialIsPreloadedOneRealSecondAfterAStart) {
    const GameData* game = TestSupport::RegisterTestGame("LUDO", true);
    FlowController::StartGame(*game, GameMode::Standard4Player);
    Engine::Time::SetScale(0); // a paused match does not hold the preload back
    // The two waits bracket the delay: nothing is loaded after 55 frames, and the load has come by
    // frame 65. Time's scale is zero throughout, so a delay counted in scaled time would never
    // end.
    Frames(55);
    EXPECT_EQ(ad->Loads, 0);
    Frames(10);
    EXPECT_EQ(ad->Loads, 1) << "it survives the scene change";
    // Loaded: the next start's preload does nothing.
    FlowController::StartGame(*game, GameMode::Standard2Player);
    Frames(65);
    EXPECT_EQ(ad->Loads, 1);
    // The leagues game over dialog's continue starts without a preload.
    ad->Show();
    // The ad has just been shown, so a preload would have something to load again. The count
    // staying at 1 therefore comes from the league start itself, not from an ad that is still
    // ready.
    FlowController::StartLeagueGame(*game);
    Frames(65);
    EXPECT_EQ(ad->Loads, 1);
}

TEST_F(FlowTest, AnEventIsSentOnceAndLaterParametersStayHome) {
    AnalyticsEvent event("GAME_STARTED");
    event.AddParam("MAP", "CASTLE");
    event.AddParam("LAPS", 3);
    event.AddParam("FAST", true);
    event.AddParam("SPEED", 1.5f);
    event.Flush();
    // Added after the first flush: the event keeps it in its own list, but the second flush sends
    // nothing more.
    event.AddParam("LATE", 1);
    event.Flush();
    const auto sent = analytics->Named("GAME_STARTED");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ParamNames(), (std::vector<std::string>{"MAP", "LAPS", "FAST", "SPEED"}));
    // The sent types matter as well as the names: the int goes out as a long long, the float as a
    // double, and the bool stays a bool instead of turning into a number.
    EXPECT_TRUE(std::holds_alternative<long long>(sent[0].Params[1].Data));
    EXPECT_TRUE(std::holds_alternative<bool>(sent[0].Params[2].Data));
    EXPECT_TRUE(std::holds_alternative<double>(sent[0].Params[3].Data));
    // The four parameters that were sent, and LATE.
    EXPECT_EQ(event.EventParams.size(), 5u);
}

TEST_F(FlowTest, TheBannerPolicyCountsTheGamesAndAllStarts) {
    const GameData* ticTacToe = TestSupport::RegisterTestGame("TIC_TAC_TOE");
    const GameData* pool = TestSupport::RegisterTestGame("POOL");
    // The next two starts raise this to 8 and then 9, while the game's own count goes from 1 to 2.
    Persistence::TotalGamesStarted().Set(7);
    FlowController::StartGame(*ticTacToe, GameMode::Standard2Player);
    EXPECT_FALSE(MatchRules::ShouldShowBanner()) << "the first start of tic-tac-toe";
    FlowController::StartGame(*ticTacToe, GameMode::Standard2Player);
    EXPECT_TRUE(MatchRules::ShouldShowBanner()) << "its second, with nine starts in all";
    // Only the overall total changes here; tic-tac-toe still has its two starts. The banner
    // therefore needs both counts to be high enough, and the policy reads the total afresh on each
    // call.
    Persistence::TotalGamesStarted().Set(3);
    EXPECT_FALSE(MatchRules::ShouldShowBanner());
    // A total far above the one that allowed a banner for tic-tac-toe, so the refusal for pool
    // can't come from too few starts.
    Persistence::TotalGamesStarted().Set(100);
    FlowController::StartGame(*pool, GameMode::Standard2Player);
    EXPECT_FALSE(MatchRules::ShouldShowBanner()) << "a game the document does not list";
}

TEST_F(FlowTest, AMatchEndSendsItsCompletedEventAfterTheGamesOwnParameters) {
    const GameData* game = TestSupport::RegisterTestGame("DOTS_AND_BOXES");
    FlowController::StartGame(*game, GameMode::Standard3Player);
    MatchRules::LogGameStarted();
    // The game's own parameters must go in before LogGameCompleted, which appends the common ones
    // and sends the event. That is why BOXES comes first in the list below; added afterwards, it
    // would not be sent.
    FlowController::GameCompletedAnalyticsEvent->AddParam("BOXES", 12);
    MatchRules::CountGameCompleted();
    MatchRules::LogGameCompleted();
    const auto sent = analytics->Named("GAME_COMPLETED");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ParamNames(),
              (std::vector<std::string>{"BOXES", "GAME_ID", "GAME_MODE", "GAME_DURATION", "GAME_START_ID",
                                        "GLOBAL_GAME_START_ID", "STANDARD_GAME_START_ID"}));
    // Index 3 is GAME_DURATION, after BOXES, GAME_ID and GAME_MODE.
    EXPECT_TRUE(std::holds_alternative<std::string>(sent[0].Params[3].Data)) << "the duration goes as text";
    EXPECT_EQ(analytics->Named("GAME_STARTED").size(), 1u);
    EXPECT_EQ(Persistence::TotalGamesCompleted().Value(), 1);
    EXPECT_EQ(GamesPersistence::Get("DOTS_AND_BOXES").GameCompletes.Value(), 1);
    EXPECT_EQ(GamesPersistence::Get("DOTS_AND_BOXES").StandardGameCompletes.Value(), 1);
}

TEST_F(FlowTest, AMatchWithoutTheFlowPlaysWithAnEasyBotAndNoBanner) {
    // A stored choice that must not be used yet: no game is current, so the difficulty falls back
    // to Easy. The start at the end of the test makes chess current, and the same stored value
    // then gives Hard.
    GamesPersistence::Get("CHESS").LastBotDifficulty.Set(BotDifficulty::Hard);
    EXPECT_EQ(MatchRules::GetBotDifficulty(), BotDifficulty::Easy);
    EXPECT_FALSE(MatchRules::ShouldShowBanner());
    MatchRules::LogGameStarted();
    MatchRules::CountGameCompleted();
    MatchRules::LogGameCompleted();
    EXPECT_TRUE(Contains(warnings, "IMPORTANT: GameStartedAnalyticsEvent is null."));
    EXPECT_TRUE(Contains(warnings, "IMPORTANT: GameCompletedAnalyticsEvent is null."));
    // The overall total needs no current game and still rises, while no single game can be
    // credited with the completion.
    EXPECT_EQ(Persistence::TotalGamesCompleted().Value(), 1);
    EXPECT_EQ(GamesPersistence::Get("CHESS").GameCompletes.Value(), 0);
    EXPECT_TRUE(analytics->Sent.empty());

    const GameData* chess = TestSupport::RegisterTestGame("CHESS");
    FlowController::StartGame(*chess, GameMode::StandardBot);
    EXPECT_EQ(MatchRules::GetBotDifficulty(), BotDifficulty::Hard);
}

TEST_F(FlowTest, TheHowToPlayStepIsDueOnlyForAGameWithSlidesNeverShown) {
    const GameData* without = TestSupport::RegisterTestGame("GOLF");
    // Static, so the lambda can return a reference to it without a capture, and the node outlives
    // this test's body along with the registered game data.
    static Engine::Node slides;
    const GameData* with = TestSupport::RegisterTestGame("ARCHERY", false, [](GameData& game) {
        game.HowToPlaySlides = [](Engine::Node&) -> Engine::Node& { return slides; };
    });
    EXPECT_FALSE(FlowController::ShouldShowHowToPlay(*without)) << "no slides: the next step runs at once";
    EXPECT_TRUE(FlowController::ShouldShowHowToPlay(*with));
    // Each condition is turned off alone. The shown flag is set here and then cleared again, so
    // that the last refusal can come only from the remote switch.
    GamesPersistence::Get("ARCHERY").HowToPlayDisplayed.Set(true);
    EXPECT_FALSE(FlowController::ShouldShowHowToPlay(*with));
    GamesPersistence::Get("ARCHERY").HowToPlayDisplayed.Set(false);
    remote->AddBool(RemoteConfigManager::AUTO_SHOW_HOW_TO_PLAY, false);
    EXPECT_FALSE(FlowController::ShouldShowHowToPlay(*with));
}
