// The arcade tournament's rules as tables of outcomes: entry and free tries, skip prices, which games can be
// drawn, the roll, what follows each match, and a tournament played to five wins.
#include "App/Core/App.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Meta/ArcadeTournament/ArcadeTournamentManager.hpp"
#include "MetaFixture.hpp"

#include <climits>
#include <map>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::ArcadeTournament;
using PC = PlayerColor;
using Manager = ArcadeTournamentManager;

namespace {
// The fixture adds games with chosen player counts and one locked game to the base set, so the
// lists, the roll and the skips have known answers. The manager keeps the running tournament in
// static members, which the tests set directly or reach through Start, StartTournament,
// PlayNextGame, GameCompleted and OnScreenShown. StartTournament handles the price and the scene
// change, while Start only resets the tournament. A scene change takes effect on a later frame, so
// Frames(1) separates the steps that depend on it.
struct ArcadeTournamentTest : TestSupport::MetaFixture {
    void RegisterGames() override {
        MetaFixture::RegisterGames();
        // Games registered with this callback qualify for three and four players. CONNECT_FOUR is
        // registered without it and therefore turns up only in lists for two.
        auto fourPlayers = [](GameData& game) { game.Standard3PlayerSupported = game.Standard4PlayerSupported = true; };
        TestSupport::RegisterTestGame("CONNECT_FOUR");
        TestSupport::RegisterTestGame("MEMORY", false, fourPlayers);
        TestSupport::RegisterTestGame("DIE_LAST", false, fourPlayers);
        TestSupport::RegisterTestGame("CAR_RACE", false, fourPlayers);
        // The car race supports every player count used here, so the lock alone keeps it out of
        // the lists.
        GamesPersistence::Get("CAR_RACE").IsUnlocked.Set(false);
        // The scenes have empty builders: the tests only need the names to exist so that the
        // manager can switch to them.
        Engine::SceneManager::Register(Manager::SCENE_NAME, [](Engine::Node&) {});
        Engine::SceneManager::Register(App::HomeSceneName, [](Engine::Node&) {});
    }
    // Comparing ids instead of pointers keeps the order significant and makes a failed comparison
    // readable.
    static std::vector<std::string> Ids(const std::vector<const GameData*>& games) {
        std::vector<std::string> ids;
        for (const GameData* game : games)
            ids.push_back(game->Id);
        return ids;
    }
    // Coins come in through the manager so that the source total grows with the balance. Setting
    // the balance alone would make ExpectLedgerBalanced fail.
    void Fund(int coins) { CoinsManager::Add(coins, CoinIds::DAILY_SPIN); }
};
} // namespace

TEST(ArcadeTournamentState, WinsLastWinnerAndModes) {
    ArcadeTournamentState::GameWinners = {};
    EXPECT_EQ(ArcadeTournamentState::GetLastWinner(), PC::None);
    EXPECT_EQ(ArcadeTournamentState::GetPlayerWins(PC::Blue, false), 0);
    ArcadeTournamentState::GameWinners = {PC::Blue, PC::Red, PC::Blue};
    // With false the latest match is left out: Blue has won two of the three, the last among them,
    // so 1 remains. With true both count.
    EXPECT_EQ(ArcadeTournamentState::GetPlayerWins(PC::Blue, false), 1);
    EXPECT_EQ(ArcadeTournamentState::GetPlayerWins(PC::Blue, true), 2);
    EXPECT_EQ(ArcadeTournamentState::GetLastWinner(), PC::Blue);
    ArcadeTournamentState::GameWinners.push_back(PC::None);
    EXPECT_EQ(ArcadeTournamentState::GetLastWinner(), PC::None) << "after a draw";
    struct Case {
        int Players;
        bool Bot;
        GameMode Mode;
    };
    // The bot flag matters only for two players: four players with the flag set still give the
    // four-player mode. Counts outside 2 to 4 give None.
    for (const Case c :
         {Case{2, true, GameMode::ArcadeTournamentBot}, Case{2, false, GameMode::ArcadeTournament2Player},
          Case{3, false, GameMode::ArcadeTournament3Player}, Case{4, true, GameMode::ArcadeTournament4Player},
          Case{5, false, GameMode::None}, Case{1, false, GameMode::None}})
        EXPECT_EQ(ArcadeTournamentState::GetGameMode(c.Players, c.Bot), c.Mode) << c.Players;
}

TEST_F(ArcadeTournamentTest, TheFirstEntryIsFreeAndTheNextCostsTheStartPrice) {
    EXPECT_EQ(Manager::GetPrice(), 0);
    Manager::LogOpened();
    // The wallet is empty here, but a price of 0 can be paid, so the event reports that there is
    // money.
    EXPECT_EQ(analytics->Named("ARCADE_TOUR_OPENED").at(0).Param("ARCADE_TOUR_HAS_MONEY"), "True");
    EXPECT_EQ(Manager::StartTournament(3), Manager::EntryResult::Started);
    EXPECT_EQ(ArcadeTournamentPersistence::FreeTriesUsed().Value(), 1);
    EXPECT_EQ(analytics->Named("COINS_SPEND").at(0).Param("COINS"), "0") << "a zero spend is still made";
    // The first press has already asked for the scene, and no frame has run since. The refusal
    // must leave the tournament number at 1 and send no second start event, as the next checks
    // show.
    EXPECT_EQ(Manager::StartTournament(3), Manager::EntryResult::Refused) << "a second press before the scene opens";
    EXPECT_EQ(ArcadeTournamentPersistence::TournamentNumber().Value(), 1);
    const auto started = analytics->Named("ARCADE_TOUR_STARTED");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].ParamNames(), (std::vector<std::string>{"ARCADE_TOUR_NUMBER", "GAME_MODE", "GAME_START_ID"}));
    EXPECT_EQ(started[0].Param("GAME_MODE"), "ArcadeTournament3Player");
    EXPECT_EQ(Manager::PlayerCount, 3);
    EXPECT_EQ(Manager::CurrentTournamentNumber, 1);
    // The frame lets the requested scene open; without it the later entries would also be refused.
    Frames(1);

    EXPECT_EQ(Manager::GetPrice(), 400);
    // One coin below the price of 400. The next Fund(1) brings the balance to exactly 400, which
    // must be enough.
    Fund(399);
    EXPECT_EQ(Manager::StartTournament(2), Manager::EntryResult::NotEnoughCoins);
    Fund(1);
    // Five players are refused even with the price in hand. The balance of 0 after the next entry
    // shows that just one payment of 400 was taken.
    EXPECT_EQ(Manager::StartTournament(5), Manager::EntryResult::Refused);
    EXPECT_EQ(Manager::StartTournament(2), Manager::EntryResult::Started);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Manager::CurrentTournamentNumber, 2);
    // A paid entry does not count as a free try, so the counter stays at 1 while the tournament
    // number goes to 2.
    EXPECT_EQ(ArcadeTournamentPersistence::FreeTriesUsed().Value(), 1);
    EXPECT_EQ(StoredFile("arctour")["TOURNAMENT_NUMBER"], 2);
    ExpectLedgerBalanced("two entries");
}

TEST_F(ArcadeTournamentTest, SkipPricesDoubleAndStopAtTheLargestInt) {
    struct Case {
        bool FirstSkipFree;
        int Base;
        std::vector<int> Prices;
    };
    // The price is the base doubled once per skip already made; a free first skip puts a 0 in
    // front and moves the doubling back by one. A base of 0 or below gives 0. From 1 << 29 the
    // second price is 1 << 30, and the next doubling would pass INT_MAX, so the price stays there.
    const std::vector<Case> cases = {
        {false, 100, {100, 200, 400, 800}},
        {true, 100, {0, 100, 200, 400}},
        {false, 0, {0, 0, 0}},
        {false, -30, {0, 0}},
        {false, 1 << 29, {1 << 29, 1 << 30, INT_MAX, INT_MAX}},
    };
    ArcadeTournamentConfig config = ArcadeTournamentConfig::GetDefault();
    for (const Case& c : cases) {
        config.FirstSkipFree = c.FirstSkipFree;
        config.SkipGamePrice = c.Base;
        std::vector<int> prices;
        for (int skips = 0; skips < static_cast<int>(c.Prices.size()); ++skips)
            prices.push_back(Manager::GetSkipGamePrice(config, skips));
        EXPECT_EQ(prices, c.Prices) << c.Base << (c.FirstSkipFree ? " first free" : "");
    }
    config = ArcadeTournamentConfig::GetDefault();
    // These counts reach and pass the width of an int, where a plain shift by the number of skips
    // would be undefined. The result must still be INT_MAX.
    for (int skips : {31, 32, 128, 100000})
        EXPECT_EQ(Manager::GetSkipGamePrice(config, skips), INT_MAX) << skips;
    config.FirstSkipFree = true;
    // With the first skip free, 129 skips mean 128 doublings, so this matches the 128 case above.
    EXPECT_EQ(Manager::GetSkipGamePrice(config, 129), INT_MAX);

    // The running tournament's price follows its skips, and a new tournament starts again.
    Manager::Start(2);
    // Two skips at the default base of 100 give 100 * 2 * 2 = 400. Start sets the skip count back
    // to 0, which brings the price back to 100.
    Manager::CurrentTournamentSkippedGames = 2;
    EXPECT_EQ(Manager::GetSkipGamePrice(), 400);
    Manager::Start(2);
    EXPECT_EQ(Manager::GetSkipGamePrice(), 100);
}

TEST_F(ArcadeTournamentTest, WhichGamesCanBeDrawn) {
    struct Case {
        int Players;
        std::vector<std::string> Played;
        bool Force;
        std::vector<std::string> Expected;
    };
    // Played games are left out unless Force is true, which brings them back at their usual place
    // in the order. For three or four players CONNECT_FOUR and TIC_TAC_TOE drop out because they
    // lack that support.
    const std::vector<Case> cases = {
        // Walking the supported list from its end; pool is not supported, the car race is locked.
        {2, {}, false, {"CONNECT_FOUR", "MEMORY", "DIE_LAST", "TIC_TAC_TOE"}},
        {3, {}, false, {"MEMORY", "DIE_LAST"}},
        {4, {}, false, {"MEMORY", "DIE_LAST"}},
        {4, {"DIE_LAST"}, false, {"MEMORY"}},
        {4, {"DIE_LAST"}, true, {"MEMORY", "DIE_LAST"}},
        {2, {"MEMORY", "TIC_TAC_TOE"}, false, {"CONNECT_FOUR", "DIE_LAST"}},
    };
    for (const Case& c : cases) {
        // The list is worked out from these static members on each call, so a case can set them
        // without starting a tournament.
        Manager::PlayerCount = c.Players;
        Manager::PlayedGames = c.Played;
        EXPECT_EQ(Ids(Manager::GetGamesList(Manager::Config(), c.Force)), c.Expected) << c.Players;
    }
}

TEST_F(ArcadeTournamentTest, TheRollCyclesThroughTheQualifyingGamesAndEndsOnTheDrawnOne) {
    Manager::Start(2);
    Manager::PlayedGames = {"CONNECT_FOUR"};
    auto roll = Manager::RollNextGame();
    // Four games qualify for two players and one is played, so three remain and each is shown five
    // times: 3 * 5 = 15.
    ASSERT_EQ(roll.Shown.size(), 15u);
    std::map<std::string, int> counts;
    for (const GameData* game : roll.Shown)
        ++counts[game->Id];
    EXPECT_EQ(counts, (std::map<std::string, int>{{"DIE_LAST", 5}, {"MEMORY", 5}, {"TIC_TAC_TOE", 5}}))
        << "three unplayed games, five times each";
    // The drawn game is the last one shown, so a roll that plays the list through to its end stops
    // on the right game.
    EXPECT_EQ(roll.Drawn, roll.Shown.back());

    // Now just DIE_LAST and TIC_TAC_TOE are unplayed. That is too few to cycle through, so the
    // roll falls back to all four qualifying games.
    Manager::PlayedGames = {"CONNECT_FOUR", "MEMORY"};
    roll = Manager::RollNextGame();
    counts.clear();
    for (const GameData* game : roll.Shown)
        ++counts[game->Id];
    EXPECT_EQ(counts.size(), 4u) << "two or fewer unplayed: every qualifying game, played or not";

    Manager::Start(4);
    // With the car race locked already, locking these two leaves no game for four players. A
    // caller must therefore expect Drawn to be null.
    GamesPersistence::Get("MEMORY").IsUnlocked.Set(false);
    GamesPersistence::Get("DIE_LAST").IsUnlocked.Set(false);
    roll = Manager::RollNextGame();
    EXPECT_EQ(roll.Drawn, nullptr) << "no game for four players: nothing rolls";
    EXPECT_TRUE(roll.Shown.empty());
}

TEST_F(ArcadeTournamentTest, ASkipIsPaidAndItsGameIsNotDrawnAgain) {
    Manager::Start(4);
    const GameData& memory = *AppConfig::Instance().FindGameData("MEMORY");
    // One coin below the first skip price of 100. The refused skip must neither mark the game as
    // played nor count towards the next price.
    Fund(99);
    EXPECT_EQ(Manager::SkipGame(memory), Manager::SkipResult::NotEnoughCoins);
    EXPECT_TRUE(Manager::PlayedGames.empty());
    EXPECT_EQ(Manager::CurrentTournamentSkippedGames, 0);
    // The balance is now 99 + 201 = 300. The skip takes 100 and leaves 200, and the next skip
    // costs 200.
    Fund(201);
    EXPECT_EQ(Manager::SkipGame(memory), Manager::SkipResult::Skipped);
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(Manager::GetSkipGamePrice(), 200);
    // A skipped game joins the played games, which is what keeps MEMORY out of the list.
    EXPECT_EQ(Ids(Manager::GetGamesList(Manager::Config())), (std::vector<std::string>{"DIE_LAST"}));
    const auto skip = analytics->Named("ARCADE_TOUR_SKIP_GAME");
    ASSERT_EQ(skip.size(), 1u);
    EXPECT_EQ(skip[0].ParamNames(),
              (std::vector<std::string>{"GAME_ID", "ARCADE_TOUR_NUMBER", "ARCADE_TOUR_GAME_NUMBER", "GAME_MODE"}));
    EXPECT_EQ(skip[0].Param("GAME_ID"), "MEMORY");
    EXPECT_EQ(analytics->Named("COINS_SPEND").back().Param("COINS_SINK"), "ARCADE_TOURNAMENT_SKIP_GAME");
    ExpectLedgerBalanced("a skip");
}

TEST_F(ArcadeTournamentTest, ATournamentPlayedToFiveWins) {
    ASSERT_EQ(Manager::StartTournament(2), Manager::EntryResult::Started);
    Frames(1);
    const GameData& game = *AppConfig::Instance().FindGameData("TIC_TAC_TOE");
    // Blue wins the 1st, 3rd, 5th, 6th and 8th; Red the 2nd; the 4th and 7th are draws.
    const std::vector<PC> winners = {PC::Blue, PC::Red, PC::Blue, PC::None, PC::Blue, PC::Blue, PC::None, PC::Blue};
    std::vector<Manager::AfterMatch::Kind> kinds;
    std::vector<bool> showPoints;
    // Each round follows the order of real play: start the match, let its scene open, report the
    // winner, let the tournament scene return, then ask what comes next. OnScreenShown comes last
    // because it judges the match just reported.
    for (PC winner : winners) {
        Manager::PlayNextGame(game);
        EXPECT_EQ(FlowController::CurrentGameMode, GameMode::ArcadeTournament2Player);
        Frames(1);
        Manager::GameCompleted(winner, game);
        Frames(1);
        EXPECT_EQ(Engine::SceneManager::Current().Name(), Manager::SCENE_NAME);
        const auto after = Manager::OnScreenShown();
        kinds.push_back(after.What);
        showPoints.push_back(after.InterstitialShowPoint);
    }
    using Kind = Manager::AfterMatch::Kind;
    // Draws give None, so the 4th and 7th matches ask for nothing. The 8th brings Blue's fifth win
    // and ends the tournament.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::NextGame, Kind::NextGame, Kind::NextGame, Kind::None, Kind::NextGame,
                                        Kind::NextGame, Kind::None, Kind::TournamentWon}));
    // The first match has no show point although it was won. The draws and the winning match have
    // none either, which leaves the 2nd, 3rd, 5th and 6th.
    EXPECT_EQ(showPoints, (std::vector<bool>{false, true, true, false, true, true, false, false}))
        << "from the second game on, after a winner animation";
    EXPECT_EQ(Manager::GetPlayerWins(PC::Blue, true), 5);
    // The entry was free and the wallet began empty, so the whole balance is the prize.
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(analytics->Named("ARCADE_TOUR_COMPLETED").size(), 1u);

    // Opening the screen again, or another game, adds nothing.
    EXPECT_EQ(Manager::OnScreenShown().What, Kind::TournamentWon);
    // After the fifth win PlayNextGame does not begin a ninth match, so the game number stays at
    // 8.
    Manager::PlayNextGame(game);
    EXPECT_EQ(Manager::CurrentTournamentGameNumber, 8);
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(analytics->Named("ARCADE_TOUR_COMPLETED").size(), 1u);

    Manager::CompleteTournament();
    // No frame has run since CompleteTournament, so the home scene is still pending and not yet
    // current.
    EXPECT_EQ(Engine::SceneManager::PendingName(), App::HomeSceneName);
    Manager::Quit(Manager::QUIT_SOURCE_PAUSE_DIALOG);
    EXPECT_EQ(analytics->Named("ARCADE_TOUR_QUIT").at(0).Param("ARCADE_TOUR_QUIT_SOURCE"), "PAUSE_DIALOG");
    ExpectLedgerBalanced("a tournament won");
}

TEST_F(ArcadeTournamentTest, ASecondTournamentOfTheRunSkipsTheGamesOfTheFirst) {
    Manager::Start(2);
    // GameCompleted marks a game as played by itself, without PlayNextGame before it.
    for (const char* id : {"TIC_TAC_TOE", "MEMORY"})
        Manager::GameCompleted(PC::Blue, *AppConfig::Instance().FindGameData(id));
    // Start clears the winners and the game number but keeps PlayedGames, so the second tournament
    // begins with the games not yet seen.
    Manager::Start(2);
    EXPECT_TRUE(Manager::GameWinners.empty());
    EXPECT_EQ(Manager::CurrentTournamentGameNumber, 0);
    EXPECT_EQ(Ids(Manager::GetGamesList(Manager::Config())), (std::vector<std::string>{"CONNECT_FOUR", "DIE_LAST"}));
}
