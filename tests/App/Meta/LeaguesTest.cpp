// The league ladder: the simulated table, stars and promotion, the difficulty document and its fallbacks, the bots'
// names, the usual ladder's shape, and the scoring of a leagues match.
#include "App/Core/FlowController.hpp"
#include "App/Core/LeaguesPersistence.hpp"
#include "App/Meta/Leagues/LeaguesManager.hpp"
#include "Engine/Core/Random.hpp"
#include "MetaFixture.hpp"

#include <fstream>
#include <numeric>
#include <set>
#include <sstream>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Leagues;

namespace {
// Seven leagues whose values differ enough to tell them apart in the checks. MaxStars grows by 4
// from 10 in league 0 to 22 in league 3 and 34 in league 6, and the default difficulty i / 3 gives
// 0, 0, 0, 1, 1, 1, 2. Every league lists difficulties {0, 1} for its first two matches.
LeaguesDifficultyConfig Document() {
    LeaguesDifficultyConfig config;
    for (int i = 0; i < 7; ++i)
        config.Leagues.push_back({i, 10 + 4 * i, 1.0f, i / 3, {0, 1}});
    return config;
}

// Gives the tests one game with a known ladder and a known pool of bot names. The tests then write
// the stored league values directly instead of playing matches to reach a position.
struct LeaguesTest : TestSupport::MetaFixture {
    void RegisterGames() override {
        MetaFixture::RegisterGames();
        // A game no other case of the program registers: registrations stay, and this one brings its document.
        leaguesGame = TestSupport::RegisterTestGame("DOTS_AND_BOXES", true, [](GameData& game) {
            // The default is a function returning JSON text, so the manager has to parse it just
            // as it would a document from elsewhere.
            game.LeaguesDifficultyDefault = [] { return Engine::Json(Document()).dump(); };
        });
        // The pool holds 150 distinct names, more than the 99 bots of one table.
        LeaguesManager::SetUsernamesSource([] {
            std::string names;
            for (int i = 0; i < 150; ++i)
                names += "Bot" + std::to_string(i) + "\n";
            return names;
        });
    }
    LeaguesGamePersistence& State() { return LeaguesPersistence::Get("DOTS_AND_BOXES"); }
    // Relies on the table being sorted by falling stars, so the first row that is not the user's
    // is the strongest bot. The answer depends on the stored league, so set LeagueIndex before
    // calling this. With no bot in the table it gives -1.
    int TopBotStars() {
        for (const LeaguesRanking& row : LeaguesManager::GetLeagueRankings("DOTS_AND_BOXES"))
            if (!row.IsCurrentUser)
                return row.Stars;
        return -1;
    }
    // Null until RegisterGames has run; the tests dereference it without a check.
    const GameData* leaguesGame = nullptr;
};
} // namespace

TEST_F(LeaguesTest, TheFirstQueryStartsTheLeaguesAndEveryTableShowsTheSameBots) {
    // The stored value is read first and directly, because the query on the next line is what
    // moves it from -1 to 0.
    EXPECT_EQ(State().LeagueIndex.Value(), -1);
    EXPECT_EQ(LeaguesManager::GetLeagueIndex("DOTS_AND_BOXES"), 0);
    EXPECT_EQ(State().Stars.Value(), 0);
    const int seed = State().LeagueSeed.Value();
    const auto table = LeaguesManager::GetLeagueRankings("DOTS_AND_BOXES");
    ASSERT_EQ(table.size(), 100u);
    int users = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Rank, static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GE(table[i - 1].Stars, table[i].Stars);
        }
        users += table[i].IsCurrentUser;
        EXPECT_LE(table[i].Stars, 11) << "bots of league 0 hold 0 to MaxStars + 1";
    }
    EXPECT_EQ(users, 1);
    State().Stars.Set(4);
    const auto again = LeaguesManager::GetLeagueRankings("DOTS_AND_BOXES");
    // Reduces a table to the name and stars of its bots. Rank is left out on purpose: when the
    // user moves up to 4 stars, the bots passed on the way each slip one place although nothing
    // else about them changed.
    auto bots = [](const std::vector<LeaguesRanking>& rows) {
        std::vector<std::pair<std::string, int>> list;
        for (const auto& row : rows)
            if (!row.IsCurrentUser)
                list.emplace_back(row.Username, row.Stars);
        return list;
    };
    EXPECT_EQ(bots(again), bots(table)) << "only the user's row moves";
    EXPECT_EQ(State().LeagueSeed.Value(), seed);
}

TEST_F(LeaguesTest, TheUserRanksBelowEveryBotWithAsManyStars) {
    // Fetched once for all the star counts below, which works because the bots' rows do not depend
    // on the user's stars.
    const auto table = LeaguesManager::GetLeagueRankings("DOTS_AND_BOXES");
    // The last two values sit on the edge of first place: equal to the top bot, which still leaves
    // the user behind it, and one more, which puts the user first.
    for (int stars : {0, 3, 6, 9, TopBotStars(), TopBotStars() + 1}) {
        State().Stars.Set(stars);
        const int atLeast = static_cast<int>(std::count_if(table.begin(), table.end(), [&](const LeaguesRanking& row) {
            return !row.IsCurrentUser && row.Stars >= stars;
        }));
        EXPECT_EQ(LeaguesManager::GetRankInLeague("DOTS_AND_BOXES"), atLeast + 1) << stars << " stars";
    }
    // The loop ended with the user at one star more than the top bot, so no bot is level or ahead.
    EXPECT_EQ(LeaguesManager::GetRankInLeague("DOTS_AND_BOXES"), 1);
}

TEST_F(LeaguesTest, FirstPlacePromotesAndTheLastLeagueResetsInPlace) {
    // StarsBelowTop is relative because the top bot's stars come out of a random table. The user
    // starts at top - StarsBelowTop and ends at top - StarsBelowTop + Added; promotion needs that
    // sum to exceed top. For {3, 2, 3} it is top + 1, for {0, 5, 3} only top - 2.
    struct Case {
        int League, StarsBelowTop, Added, IndexTo;
        bool Promoted;
    };
    const std::vector<Case> cases = {
        {0, 5, 3, 0, false}, // still below the top bot
        {0, 0, 1, 1, true},  // one more than every bot
        {3, 2, 3, 4, true},
        {6, 0, 3, 6, true}, // the last league: stars and match counter reset, the index stays
    };
    for (const Case& c : cases) {
        LeaguesManager::InitLeagues("DOTS_AND_BOXES");
        // Must come before TopBotStars: the bots' range belongs to the league, up to 11 stars in
        // league 0 but up to 35 in league 6.
        State().LeagueIndex.Set(c.League);
        // Any value but 0 would do; it lets the check at the end tell a counter that was reset
        // from one left alone.
        State().CurrentLeagueMatchStarts.Set(4);
        const int top = TopBotStars();
        State().Stars.Set(top - c.StarsBelowTop);
        const auto result = LeaguesManager::AddStars("DOTS_AND_BOXES", c.Added);
        EXPECT_EQ(result.LeagueIndexFrom, c.League);
        EXPECT_EQ(result.LeagueIndexTo, c.IndexTo) << c.League;
        EXPECT_EQ(result.StarsFrom, top - c.StarsBelowTop);
        EXPECT_EQ(result.StarsTo, top - c.StarsBelowTop + c.Added) << "the stars after adding, not 0";
        EXPECT_EQ(result.RankingsFrom.size(), 100u);
        // Promoted stands for reaching first place, so it is also true in the last league, where
        // the index has nowhere to go.
        EXPECT_EQ(result.RankTo == 1, c.Promoted);
        EXPECT_EQ(State().LeagueIndex.Value(), c.IndexTo);
        // The stored stars and the returned ones part here: after first place the store holds 0
        // while StarsTo still reports the total that won.
        EXPECT_EQ(State().Stars.Value(), c.Promoted ? 0 : top - c.StarsBelowTop + c.Added);
        EXPECT_EQ(State().CurrentLeagueMatchStarts.Value(), c.Promoted ? 0 : 4);
    }
}

TEST_F(LeaguesTest, TheDifficultyOfEachMatchOfALeague) {
    const LeaguesDifficultyConfig config = Document();
    struct Case {
        int League, Match, Expected;
    };
    // Matches count from 1, so match 2 of league 0 reads the second listed difficulty, 1. Match 0
    // and match 3 fall outside the list and take the league's default, which is 2 for league 6.
    // League 7 does not exist and gives 0.
    const std::vector<Case> cases = {{0, 1, 0}, {0, 2, 1}, {0, 0, 0}, {0, 3, 0}, {6, 3, 2}, {3, 2, 1}, {7, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(config.GetDifficulty(c.League, c.Match), c.Expected) << c.League << "/" << c.Match;
    LeaguesDifficultyConfig zero = config;
    // An exponent of 0 is read back as 1.
    zero.Leagues[2].DistExponent = 0;
    EXPECT_EQ(zero.GetDistExponent(2), 1.0f);
    EXPECT_EQ(zero.GetMaxStars(9), 0) << "a position that is not there";

    // Starting a league game advances the match counter that the difficulty is looked up by, so
    // two starts walk through the listed 0 and then 1.
    FlowController::StartLeagueGame(*leaguesGame);
    EXPECT_EQ(LeaguesManager::GetLeaguesDifficultyId("DOTS_AND_BOXES"), 0) << "the first match of league 0";
    FlowController::StartLeagueGame(*leaguesGame);
    EXPECT_EQ(LeaguesManager::GetLeaguesDifficultyId("DOTS_AND_BOXES"), 1);
}

TEST_F(LeaguesTest, AShortRemoteDocumentIsNotUsedAndTheGamesOwnAnswers) {
    auto shortDocument = Document();
    shortDocument.Leagues.resize(6);
    // 500 marks the rejected document: had any of it been used, GetMaxStars(0) would be 500
    // instead of 10 and the bots could hold far more than 11 stars.
    for (auto& league : shortDocument.Leagues)
        league.MaxStars = 500;
    OverrideDocument("DOTS_AND_BOXES_LEAGUES_DIFFICULTY_CONFIG", Engine::Json(shortDocument));
    EXPECT_EQ(LeaguesManager::GetDifficultyConfig("DOTS_AND_BOXES").GetMaxStars(0), 10);
    EXPECT_TRUE(Contains(warnings, "tunes 6 leagues"));
    EXPECT_LE(TopBotStars(), 11) << "the table is built from the game's own document";

    // A complete remote document answers; an entry without GamesDifficulty reads it as empty.
    Engine::Json remoteDocument = Engine::Json(Document());
    for (auto& league : remoteDocument["Leagues"]) {
        league["MaxStars"] = 30;
        // The key is removed, not set to an empty list, to cover documents that leave it out. With
        // no list, match 1 of league 0 takes the default 2; the list in Document() would have
        // given 0.
        league.erase("GamesDifficulty");
        league["DefaultDifficulty"] = 2;
    }
    OverrideDocument("DOTS_AND_BOXES_LEAGUES_DIFFICULTY_CONFIG", remoteDocument);
    const auto config = LeaguesManager::GetDifficultyConfig("DOTS_AND_BOXES");
    EXPECT_EQ(config.GetMaxStars(0), 30);
    EXPECT_EQ(config.GetDifficulty(0, 1), 2);

    // A game without a document of its own still plays, on the usual ladder.
    const auto fallback = LeaguesManager::GetDifficultyConfig("POOL");
    EXPECT_TRUE(fallback.IsReadable());
    EXPECT_TRUE(Contains(errors, "POOL has no leagues difficulty document"));
}

TEST(LeaguesShape, TheUsualLadderTakesAboutFourWinsThenOneMoreEachLeague) {
    const auto ladder = LeaguesDifficultyConfig::MakeLadder({});
    ASSERT_TRUE(ladder.IsReadable());
    // Over many tables, the wins the user needs to pass the top bot of each league.
    std::vector<double> averageWins;
    for (int league = 0; league < 7; ++league) {
        double total = 0;
        const int tables = 200;
        for (int seed = 1; seed <= tables; ++seed) {
            // Makes the averages repeatable. As the league number is far below 7919, no two pairs
            // of table and league share a seed.
            Engine::Random::Shared().Seed(static_cast<std::uint64_t>(seed * 7919 + league));
            int top = 0;
            // Draws the 99 bots of a table straight from GetStars, without names or stored state,
            // since only the highest count matters.
            for (int bot = 0; bot < 99; ++bot)
                top = std::max(top,
                               LeaguesManager::GetStars(0, ladder.GetMaxStars(league), ladder.GetDistExponent(league)));
            // Integer division rounding up (top + 1) / 3, as a tie is not enough. A top bot with
            // 11 stars takes 14 / 3 = 4 wins, one with 12 takes 15 / 3 = 5.
            total += (top + 1 + 2) / 3; // whole wins of 3 stars to stand above `top`
        }
        averageWins.push_back(total / tables);
    }
    EXPECT_NEAR(averageWins[0], 4.0, 0.3);
    // Checks the step between neighbouring leagues, so the last league ends near ten wins.
    for (int league = 1; league < 7; ++league)
        EXPECT_NEAR(averageWins[league] - averageWins[league - 1], 1.0, 0.3) << league;
    for (int league = 1; league < 7; ++league)
        EXPECT_GE(ladder.Leagues[league].DefaultDifficulty, ladder.Leagues[league - 1].DefaultDifficulty);
    EXPECT_EQ(ladder.Leagues[0].DefaultDifficulty, 0);
    EXPECT_EQ(ladder.Leagues[6].DefaultDifficulty, 2);
}

TEST(LeaguesShape, AHigherExponentCrowdsTheBotsTowardFewStars) {
    std::vector<double> means;
    for (float exponent : {0.5f, 1.0f, 3.0f}) {
        // The same seed for each exponent starts all three runs from the same random sequence,
        // leaving the exponent as the difference between the means.
        Engine::Random::Shared().Seed(42);
        double sum = 0;
        for (int i = 0; i < 4000; ++i) {
            const int stars = LeaguesManager::GetStars(0, 20, exponent);
            ASSERT_GE(stars, 0);
            // The upper bound is one above the maximum of 20 that was passed in.
            ASSERT_LE(stars, 21);
            sum += stars;
        }
        means.push_back(sum / 4000);
    }
    EXPECT_GT(means[0], means[1]);
    EXPECT_GT(means[1], means[2]);
    // With exponent 1 the mean lies near half the maximum, 20 / 2.
    EXPECT_NEAR(means[1], 10.0, 0.5);
}

TEST(LeaguesNames, BlankLinesAndTheUsersOwnNameAreDropped) {
    // One text covers the three line endings \r\n, \r and \n, as well as blank lines and spaces
    // around a name.
    EXPECT_EQ(LeaguesManager::ParseUsernames("Ada\r\nBo\rCy\n\n  Di  \nYOU\n\r\n"),
              (std::vector<std::string>{"Ada", "Bo", "Cy", "Di"}));
    EXPECT_TRUE(LeaguesManager::ParseUsernames("").empty());
    // A source with nothing but blank lines leaves no name to pick from, which forces the
    // fallback.
    LeaguesManager::SetUsernamesSource([] { return std::string("\n\n"); });
    EXPECT_EQ(LeaguesManager::GetRandomUsername(), "PLAYER") << "never an empty name";
}

TEST(LeaguesNames, TheShippedListHoldsHundredsOfDistinctNames) {
    const char* root = std::getenv("DUOMINO_SOURCE_DIR");
    // Stops the test when the variable is not set; building a std::string from a null pointer
    // below would be undefined.
    ASSERT_NE(root, nullptr);
    std::ifstream file(std::string(root) + "/src/App/Meta/Leagues/Assets/data/Usernames.txt");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const auto names = LeaguesManager::ParseUsernames(text.str());
    EXPECT_GE(names.size(), 300u);
    // A set keeps one copy of each name, so equal sizes mean there are no duplicates.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) {
        // Counts bytes, so a letter outside ASCII uses up more than one of the 18.
        EXPECT_LE(name.size(), 18u) << name;
        std::string upper = name;
        // The cast to unsigned char matters: std::toupper is undefined for negative values, which
        // a plain char can hold. Comparing in upper case also catches spellings such as "You".
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_NE(upper, "YOU");
    }
}

TEST_F(LeaguesTest, ScoringAMatchCountsStarsRewardsAndSendsTheCompletedEvent) {
    using Outcome = LeaguesGameOutcome;
    struct Case {
        PlayerColor Winner;
        Outcome Expected;
        int Stars, Coins;
    };
    // Blue is the user's colour and Red the bot's. Any other winner, None included, scores as a
    // draw.
    const std::vector<Case> cases = {
        {PlayerColor::Blue, Outcome::Win, 3, 250},
        {PlayerColor::None, Outcome::Draw, 1, 100},
        {PlayerColor::Green, Outcome::Draw, 1, 100}, // neither the user's nor the bot's colour
        {PlayerColor::Red, Outcome::Loss, 0, 0},
    };
    // The totals run on across the four matches: stars 3, 4, 5, 5 and coins 250, 350, 450, 450.
    // This holds only while the user stays below first place, since a promotion would reset the
    // stars and pay extra coins.
    LeaguesManager::InitLeagues("DOTS_AND_BOXES");
    int stars = 0, coins = 0, completed = 0;
    for (const Case& c : cases) {
        FlowController::StartGame(*leaguesGame, GameMode::Leagues);
        const auto result = LeaguesManager::ScoreMatch(*leaguesGame, c.Winner);
        stars += c.Stars;
        coins += c.Coins;
        ++completed;
        EXPECT_EQ(result.Outcome, c.Expected);
        // A loss carries no reward at all, not a reward of 0 coins.
        EXPECT_EQ(result.Reward.has_value(), c.Expected != Outcome::Loss);
        EXPECT_EQ(State().Stars.Value(), stars);
        EXPECT_EQ(Coins(), coins);
        // Every scored match counts as completed, lost ones too.
        EXPECT_EQ(Persistence::TotalGamesCompleted().Value(), completed);
        EXPECT_EQ(GamesPersistence::Get("DOTS_AND_BOXES").GameCompletes.Value(), completed);
        if (c.Expected == Outcome::Loss) {
            EXPECT_TRUE(result.Stars.RankingsFrom.empty());
            // On a loss the star result stays empty, so StarsTo is 0 even though the user still
            // holds 5 stars.
            EXPECT_EQ(result.Stars.StarsTo, 0);
        }
    }
    const auto sent = analytics->Named("GAME_COMPLETED");
    ASSERT_EQ(sent.size(), 4u);
    // Compares names and order exactly, so adding, removing or moving a parameter of the event
    // means updating this list.
    EXPECT_EQ(sent[0].ParamNames(),
              (std::vector<std::string>{"GAME_ID", "GAME_MODE", "GAME_DURATION", "GAME_START_ID",
                                        "GLOBAL_GAME_START_ID", "LEAGUES_OUTCOME", "LEAGUE_INDEX",
                                        "LEAGUES_GLOBAL_GAME_ID", "LEAGUES_CURRENT_LEAGUE_GAME_ID"}));
    EXPECT_EQ(sent[0].Param("LEAGUES_OUTCOME"), "Win");
    EXPECT_EQ(sent[3].Param("LEAGUES_OUTCOME"), "Loss");
    EXPECT_EQ(sent[3].Param("LEAGUES_GLOBAL_GAME_ID"), "4");
    ExpectLedgerBalanced("leagues matches");
}

TEST_F(LeaguesTest, APromotionGrantsTheLeagueRewardWithTheScoring) {
    LeaguesManager::InitLeagues("DOTS_AND_BOXES");
    // One star below the top bot, so the 3 stars of a win end at top + 2 and take first place.
    State().Stars.Set(TopBotStars() - 1);
    FlowController::StartGame(*leaguesGame, GameMode::Leagues);
    const auto result = LeaguesManager::ScoreMatch(*leaguesGame, PlayerColor::Blue);
    EXPECT_EQ(result.Stars.LeagueIndexTo, 1);
    EXPECT_EQ(result.LeagueReward.NewValue - result.LeagueReward.OldValue, 300);
    EXPECT_EQ(Coins(), 250 + 300);
    // The league reward is the last coin event, so it is paid after the 250 coins of the match
    // itself.
    EXPECT_EQ(analytics->Named("COINS_ADD").back().Param("COINS_SOURCE"), "LEAGUE_REWARD");

    // First place in the last league brings no league reward.
    State().LeagueIndex.Set(6);
    // Read after the index has changed, so this is the top bot of league 6. Level with it, the
    // user still ranks below; the win's 3 stars bring first place.
    State().Stars.Set(TopBotStars());
    const auto last = LeaguesManager::ScoreMatch(*leaguesGame, PlayerColor::Blue);
    EXPECT_EQ(last.Stars.LeagueIndexFrom, 6);
    EXPECT_EQ(last.Stars.LeagueIndexTo, 6);
    // Equal old and new values are how the result says that no league reward was paid; the coins
    // grow by the win's 250 alone.
    EXPECT_EQ(last.LeagueReward.OldValue, last.LeagueReward.NewValue);
    EXPECT_EQ(Coins(), 550 + 250);
    ExpectLedgerBalanced("a promotion");
}
