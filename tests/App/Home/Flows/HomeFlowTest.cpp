/*
 * Plays the home screen through a driver that taps, drags and waits, then compares what is on
 * screen, which events and sounds went out, and which screens or scenes opened. Each test calls
 * Start, mostly with remote settings or a callback that prepares saved state, and many then use
 * ChooseMode to get past the mode dialog before the part they check. Results come from the drawn
 * nodes, from the live scene objects and from static or saved app state, some of which outlives a
 * reload of the scene. Opened game homes gather in gameHomes in order, so later checks in a test
 * count the earlier ones too. The last part repeats the layout checks on several screen shapes.
 */
#include "HomeFlowFixture.hpp"

#include "App/Core/FlowController.hpp"
#include "App/Core/LeaguesPersistence.hpp"
#include "App/Home/DynamicCategories.hpp"
#include "App/Home/HomeTabs.hpp"
#include "App/Home/Settings.hpp"
#include "App/Match/GameHistory.hpp"
#include "App/Match/GameScoreCounter.hpp"
#include "App/Meta/DailySpin/DailySpinManager.hpp"
#include "App/UI/HouseAds/HouseAds.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>

namespace HomeFlow {

using Zintworks::Duomino::FlowController;
using Zintworks::Duomino::GamesPersistence;
using Zintworks::Duomino::GameThumb;
using Zintworks::Duomino::HomeListItem;
using Zintworks::Duomino::HomeTabs;
using Zintworks::Duomino::Persistence;

namespace {
// The thumbnail titles shown in the rows, and the row titles, in drawing order.
std::vector<std::string> Only(std::vector<std::string> texts, const std::vector<std::string>& wanted) {
    std::vector<std::string> kept;
    // Order and repeats survive: texts reading Tiles, 3, Race, Tiles filtered by GameNames give
    // Tiles, Race, Tiles. The argument is a copy of the caller's list, so its strings can be moved
    // out.
    for (std::string& text : texts)
        if (std::find(wanted.begin(), wanted.end(), text) != wanted.end())
            kept.push_back(std::move(text));
    return kept;
}
// These are titles as drawn, not ids: "Race" belongs to TEST_RACE and "Vault" to TEST_LOCKED. Only
// drops a title that is not listed here, so a new test game stays invisible to the comparisons
// until it is added.
const std::vector<std::string> GameNames{"Tiles", "Race", "Duel", "Vault", "Soon", "Party"};
// "Nothing Built" is listed although no test expects it: if that row ever appeared, Only would
// keep it and the comparison would fail instead of filtering it away.
const std::vector<std::string> RowNames{"Party Picks",   "Duels",      "Ranked",     "Special Modes",
                                        "Nothing Built", "Play Again", "Quick Start"};

// The rows of the list as the list holds them: each row's title and its game and special-mode ids.
std::vector<std::string> Rows() {
    // Reads the list's own data, not the screen, so games scrolled out of view count too. A row
    // reads like "Duels: TEST_DUEL TEST_TILES"; one with no title, games or special modes, such as
    // the share row, comes out as ":".
    std::vector<std::string> rows;
    auto* list = SceneManager::Current().Root().GetInChildren<Zintworks::Duomino::HomeList>();
    // With no list in the scene the result is empty, so a comparison fails with a readable
    // difference instead of crashing.
    if (!list)
        return rows;
    for (const auto& row : list->Rows()) {
        std::string text = row.CategoryData.CategoryName + ":";
        for (const GameData* game : row.CategoryData.Games)
            text += " " + game->Id;
        for (const auto* special : row.CategoryData.SpecialGameModes)
            text += " " + special->Id;
        rows.push_back(text);
    }
    return rows;
}

// Gives the first thumbnail found for the game. TEST_TILES stands in two rows, so the result is
// one of several there. The tests look it up again after switching tabs rather than keep the
// pointer.
GameThumb* ThumbOf(const std::string& gameId) {
    for (GameThumb* thumb : SceneManager::Current().Root().GetAllInChildren<GameThumb>())
        if (thumb->Game() && thumb->Game()->Id == gameId)
            return thumb;
    return nullptr;
}
} // namespace

TEST_F(HomeFlowTest, TheFirstVisitAsksForAModeOnceAndPointsAtTheList) {
    Start();
    EXPECT_EQ(Events("GAME_MODE_DIALOG_SHOW").size(), 1u);
    EXPECT_TRUE(Shows("LeaguesButton"));
    EXPECT_TRUE(Shows("TwoPlayerButton"));
    EXPECT_FALSE(Shows("BotButton")) << "three, four players and the bot wait behind More";
    Shot("home-mode-dialog");
    // The framed picture turns over the collection's games in a shuffled order, a new one every 2 s.
    auto* modeDialog = SceneManager::Current().Root().GetInChildren<Zintworks::Duomino::GameModeDialog>();
    ASSERT_TRUE(modeDialog && modeDialog->GameThumbsImage);
    std::vector<std::string> pictured;
    for (const GameData& game : AppConfig::Instance().Games)
        if (!game.Thumbnail.empty() && Assets::HasSprite(game.Thumbnail))
            pictured.push_back(game.Thumbnail);
    std::vector<std::string> order = modeDialog->GameThumbs();
    // With a single picture the next index would be (0 + 1) % 1 = 0, the same one, and the check
    // of the turn below would prove nothing.
    ASSERT_GE(order.size(), 2u);
    // Sorting both sides takes the shuffle out of the comparison: equal lists mean that every
    // picture of the collection appears, none is missing and none comes twice unless the
    // collection repeats it.
    std::sort(order.begin(), order.end());
    std::sort(pictured.begin(), pictured.end());
    EXPECT_EQ(order, pictured);
    // Texture alone is not enough to tell two pictures apart, since sprites can share one texture
    // and differ just in their UV corners.
    const auto shows = [&](int index) {
        const SpriteFrame wanted = Ui::Picture(modeDialog->GameThumbs()[static_cast<std::size_t>(index)]).Frame();
        const SpriteFrame& shown = modeDialog->GameThumbsImage->Sprite;
        return shown.Texture == wanted.Texture && shown.UvMin == wanted.UvMin && shown.UvMax == wanted.UvMax;
    };
    const int first = modeDialog->ShownGameThumb();
    EXPECT_TRUE(shows(first));
    driver->Wait(2);
    const int next = modeDialog->ShownGameThumb();
    // The wait equals one period, so exactly one step is expected, and the modulo covers the wrap:
    // with six pictures, 5 is followed by 0.
    EXPECT_EQ(next, (first + 1) % static_cast<int>(modeDialog->GameThumbs().size()));
    EXPECT_TRUE(shows(next));
    driver->TapNode("MoreButton");
    driver->Wait(0.6);
    EXPECT_TRUE(Shows("ThreePlayerButton"));
    EXPECT_TRUE(Shows("BotButton"));
    EXPECT_FALSE(Shows("MoreButton"));

    // Two taps on the two-player tile: the dialog answers the first only.
    const std::optional<Vec2> tile = Centre("TwoPlayerButton");
    // The centre is read once, before the first tap, because the later taps must land on the same
    // spot whatever the closing dialog does with its tiles. The third tap comes 0.1 s later, while
    // the dialog may still be closing.
    ASSERT_TRUE(tile);
    driver->Tap(*tile);
    driver->Tap(*tile);
    driver->Wait(0.1);
    driver->Tap(*tile);
    const auto chosen = Events("GAME_MODE_DIALOG_SELECT");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].Params["GAME_MODE"], "Standard2Player");
    driver->Wait(1.6);
    EXPECT_FALSE(Shows("GameModeDialog"));
    // An unset tab turns into an empty string, so the check fails as a plain mismatch instead of
    // reading an empty optional.
    EXPECT_EQ(HomeTabs::LastSelectedTabButtonName.value_or(""), "TwoPlayersTabButton");
    EXPECT_TRUE(Persistence::HomeOnboardingCompleted().Value());
    EXPECT_FALSE(Shows("WhatsNewDialog")) << "a first launch only notes the version";
    EXPECT_NE(Zintworks::Duomino::WhatsNew::WhatsNewController::LastVersion().Value(), "1.0.0");
    driver->Wait(0.5);
    EXPECT_TRUE(Shows("OnboardingMessage"));
    EXPECT_TRUE(Shows("OnboardingFocusFrame"));
    Shot("home-onboarding");
    // The frame takes the tap it asks for: the onboarding ends and the game under the finger opens.
    const std::optional<Vec2> framed = Centre("GameThumb/Face/Band", "Tiles");
    ASSERT_TRUE(framed);
    driver->Tap(*framed);
    driver->Wait(0.5);
    EXPECT_FALSE(Shows("OnboardingMessage"));
    EXPECT_FALSE(Shows("OnboardingFocusFrame"));
    // One tap has two effects here: it removes the onboarding and also reaches the thumbnail
    // beneath. A count of 0 would mean the overlay swallowed the tap, 2 that it was handled twice.
    ASSERT_EQ(gameHomes.size(), 1u);
    EXPECT_EQ(gameHomes[0].GameId, "TEST_TILES");
    Shot("home-two-players");

    // A later visit in the same process asks nothing and keeps the tab.
    SceneManager::Load("HomeScene");
    ASSERT_TRUE(driver->UntilScene("HomeScene", 1));
    driver->Wait(1);
    EXPECT_FALSE(Shows("GameModeDialog"));
    EXPECT_TRUE(Events("GAME_MODE_DIALOG_SHOW").empty());
    EXPECT_EQ(HomeTabs::LastSelectedTabButtonName.value_or(""), "TwoPlayersTabButton");
}

TEST_F(HomeFlowTest, EachTabListsWhatSupportsItsMode) {
    Start();
    ChooseMode("TwoPlayerButton");
    // The special modes of the collection (the tournament, when it is built) show in the players' tabs.
    const bool tournament = AppConfig::Instance().FindSpecialGameModeData("ARCADE_TOURNAMENT") != nullptr;
    const std::string specials = tournament ? "Special Modes: ARCADE_TOURNAMENT" : "";
    // Puts the special modes in front of the closing share row: Party Picks, Duels and ":" become
    // Party Picks, Duels, Special Modes and ":". The position end() - 1 needs at least one row in
    // the list.
    const auto withSpecials = [&](std::vector<std::string> rows) {
        if (tournament)
            rows.insert(rows.end() - 1, specials);
        return rows;
    };
    EXPECT_EQ(Rows(), withSpecials({"Party Picks: TEST_TILES TEST_RACE TEST_LOCKED TEST_SOON",
                                    "Duels: TEST_DUEL TEST_TILES", ":"}))
        << "a category naming no built game never shows, nor one with no game for the tab; the share row ends it";
    // The screen shows less than Rows does: Party Picks holds four games but its strip has room
    // for Tiles and Race, then Duels adds Duel and Tiles. The locked and the coming-soon game lie
    // further right.
    EXPECT_EQ(Only(Texts("GameThumb"), GameNames), (std::vector<std::string>{"Tiles", "Race", "Duel", "Tiles"}))
        << "the strips show what fits the screen, in the document's order";

    driver->TapNode("ThreePlayersTabButton");
    driver->Wait(0.4);
    // The duel drops out and the party game comes in, while the games that stay keep their order
    // within the row.
    EXPECT_EQ(Rows(), withSpecials({"Party Picks: TEST_TILES TEST_LOCKED TEST_PARTY", "Duels: TEST_TILES", ":"}));
    driver->TapNode("BotTabButton");
    driver->Wait(0.4);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Party Picks: TEST_TILES", "Duels: TEST_DUEL TEST_TILES", ":"}))
        << "the bot tab lists no special modes";
    EXPECT_EQ(HomeTabs::LastSelectedTabButtonName.value_or(""), "BotTabButton");

    // Leagues: its own categories, only games with a leagues scene, and badges once a leagues match has started.
    Zintworks::Duomino::Leagues::LeaguesPersistence::Get("TEST_DUEL").CurrentLeagueMatchStarts.Set(1);
    driver->TapNode("LeaguesTabButton");
    driver->Wait(0.4);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ranked: TEST_DUEL TEST_TILES", ":"}));
    ASSERT_NE(ThumbOf("TEST_DUEL"), nullptr);
    EXPECT_TRUE(ThumbOf("TEST_DUEL")->IsLeagueBadgeShown());
    EXPECT_FALSE(ThumbOf("TEST_TILES")->IsLeagueBadgeShown()) << "league 0 and no match started: no badge";
    driver->TapNode("TwoPlayersTabButton");
    driver->Wait(0.4);
    EXPECT_FALSE(ThumbOf("TEST_DUEL")->IsLeagueBadgeShown()) << "other tabs show no badges";

    // Quick switches end with the list fully shown.
    driver->TapNode("FourPlayersTabButton");
    driver->TapNode("ThreePlayersTabButton");
    driver->TapNode("TwoPlayersTabButton");
    driver->Wait(0.4);
    auto* area = SceneManager::Current().Root().FindDeep("ListArea");
    ASSERT_NE(area, nullptr);
    EXPECT_FLOAT_EQ(area->Get<Ui::Group>()->Alpha, 1.0f);
}

TEST_F(HomeFlowTest, ThumbnailsOpenTheirGameLockOrNothing) {
    // The callback writes saved state that the first opening of the home must already see; here it
    // locks one game before its thumbnail is shown.
    Start(Json::object(), [](Platform::Driver& d) {
        (void)d;
        GamesPersistence::Get("TEST_LOCKED").IsUnlocked.Set(false);
    });
    ChooseMode("TwoPlayerButton");
    // Drops the events raised so far, so that the counts below cover the three thumbnail taps
    // alone.
    driver->TakeEvents();
    driver->TapText("Race");
    driver->Wait(0.2);
    driver->TapText("Tiles");
    driver->Wait(0.2);
    driver->TapText("Race");
    driver->Wait(0.2);
    // Race, Tiles and Race again open three game homes but raise two first-time events.
    ASSERT_EQ(gameHomes.size(), 3u);
    EXPECT_EQ(gameHomes[0].GameId, "TEST_RACE");
    EXPECT_EQ(gameHomes[0].Mode, GameMode::Standard2Player);
    const auto firsts = Events("GAME_SELECTED_FIRST_TIME");
    ASSERT_EQ(firsts.size(), 2u) << "a game opened again is not a first time";
    EXPECT_EQ(firsts[0].Params["GAME_ID"], "TEST_RACE");
    EXPECT_EQ(firsts[0].Params["GAME_SELECTED_INDEX"], 0);
    // The index follows the order of first opening, not the place in the row: Race gets 0 and
    // Tiles 1, although Tiles stands first in the row.
    EXPECT_EQ(firsts[1].Params["GAME_SELECTED_INDEX"], 1);
    EXPECT_EQ(Zintworks::Duomino::HomeList::LastSelectedCategoryName, "Party Picks");

    // The strip scrolls sideways to the locked and the coming-soon games.
    ASSERT_NE(ThumbOf("TEST_LOCKED"), nullptr);
    EXPECT_TRUE(ThumbOf("TEST_LOCKED")->LockedContent->ActiveSelf());
    EXPECT_FALSE(ThumbOf("TEST_RACE")->LockedContent->ActiveSelf());
    const std::optional<Vec2> race = Centre("GameThumb", "Race");
    ASSERT_TRUE(race);
    driver->Touch(0, FingerEvent::Down, *race);
    // Twelve moves of 60 pixels take the finger 720 pixels to the left. A frame runs before each
    // move, so the strip sees a gradual drag rather than one jump.
    for (int step = 1; step <= 12; ++step) {
        driver->RunFrames(1);
        driver->Touch(0, FingerEvent::Move, *race - Vec2(60.0f * step, 0));
    }
    driver->RunFrames(1);
    driver->Touch(0, FingerEvent::Up);
    // Gives the strip time to come to rest, because the next taps look up a title's position and
    // must still find it there.
    driver->Wait(1.5);
    EXPECT_EQ(gameHomes.size(), 3u) << "a drag opens nothing";
    driver->TapText("Vault");
    driver->Wait(0.2);
    // A locked game goes to the unlock prompt, which is noted in unlocks, and leaves gameHomes at
    // three.
    EXPECT_EQ(unlocks, (std::vector<std::string>{"TEST_LOCKED"}));
    driver->TapText("Soon");
    driver->Wait(0.2);
    EXPECT_EQ(gameHomes.size(), 3u) << "an unlocked game that is coming soon opens nothing";
    Shot("home-strip-scrolled");
}

TEST_F(HomeFlowTest, AThumbnailOpensTheGamesOwnHomeScreenWhosePlayStartsTheMatch) {
    // Switched off before Start so that the thumbnail opens the real game home, whose Play button
    // this test needs, instead of just leaving an entry in gameHomes.
    recordScreens = false;
    Start();
    // A build without that screen leaves the hook empty; the test then counts as skipped, not as
    // failed.
    if (!Screens::ShowGameHome)
        GTEST_SKIP() << "this build has no game home screen";
    ChooseMode("TwoPlayerButton");
    driver->TapText("Race");
    ASSERT_TRUE(driver->UntilNode("PlayButton", 2));
    driver->Wait(0.6);
    Shot("home-game-home");
    driver->TapNode("PlayButton");
    ASSERT_TRUE(driver->UntilScene("TEST_RACE_SCENE", 3));
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::Standard2Player);
}

TEST_F(HomeFlowTest, ASidewaysDragMovesTheStripAndAnUprightOneTheList) {
    Start();
    ChooseMode("TwoPlayerButton");
    auto* root = &SceneManager::Current().Root();
    auto* list = root->FindDeep("HomeList")->Get<Ui::ScrollView>();
    ASSERT_NE(ThumbOf("TEST_TILES"), nullptr);
    // The nearest scroll view above a thumbnail is its row's strip. If it were the list itself,
    // the checks below would compare the list with itself, so the assertion after it rules that
    // out.
    auto* strip = ThumbOf("TEST_TILES")->GetNode().GetInParents<Ui::ScrollView>();
    ASSERT_NE(strip, list);
    // Splits the way into ten equal moves with a frame before each: {-500, 40} becomes steps of
    // {-50, 4}. The finger lifts one frame after the last move without resting, so a long drag
    // also leaves speed behind, which the flick below relies on.
    const auto drag = [&](Vec2 from, Vec2 by) {
        driver->Touch(0, FingerEvent::Down, from);
        for (int step = 1; step <= 10; ++step) {
            driver->RunFrames(1);
            driver->Touch(0, FingerEvent::Move, from + by * (static_cast<float>(step) / 10));
        }
        driver->RunFrames(1);
        driver->Touch(0, FingerEvent::Up);
        driver->RunFrames(1);
    };
    const float listBefore = list->VerticalPosition();
    // The 40 pixels of upright drift are deliberate: a finger is never quite level, and the drag
    // must still belong to the strip alone.
    drag({700, 700}, {-500, 40});
    driver->Wait(1);
    EXPECT_GT(strip->HorizontalPosition(), 0.2f);
    EXPECT_FLOAT_EQ(list->VerticalPosition(), listBefore) << "the list stays put under a sideways drag";

    const float stripBefore = strip->HorizontalPosition();
    // The finger goes up 700 pixels with 30 sideways. Vertical position falls towards 0 at the end
    // of the list, so scrolling down means a smaller value, and an overshoot past the end would
    // read below 0.
    drag({500, 1500}, {30, -700});
    driver->Wait(0.1);
    EXPECT_LT(list->VerticalPosition(), listBefore) << "the list scrolls down";
    EXPECT_NEAR(strip->HorizontalPosition(), stripBefore, 0.02f);
    driver->Wait(2);
    EXPECT_GE(list->VerticalPosition(), -0.001f) << "past its end the list springs back";

    // A flick sets the list coasting; a tap on a thumbnail then only catches it, as on a phone; the next tap opens.
    list->SetVerticalPosition(0.5f);
    drag({500, 900}, {0, 500});
    driver->RunFrames(2);
    // Just two frames have passed, so the list should still be fast. On a list already at rest the
    // tap below would open the game, and the catch would not be tested.
    ASSERT_GT(glm::length(list->Velocity()), 1000.0f) << "the flick left the list moving";
    const std::optional<Vec2> thumb = Centre("GameThumb/Face/Band", "Tiles");
    ASSERT_TRUE(thumb);
    driver->Tap(*thumb);
    EXPECT_EQ(glm::length(list->Velocity()), 0.0f) << "the press stopped the list";
    EXPECT_TRUE(gameHomes.empty());
    driver->Wait(0.3);
    // Looked up again because the first centre was read while the list was moving.
    const std::optional<Vec2> still = Centre("GameThumb/Face/Band", "Tiles");
    ASSERT_TRUE(still);
    driver->Tap(*still);
    EXPECT_EQ(gameHomes.size(), 1u);
}

TEST_F(HomeFlowTest, QuickStartSpinsCountsDownAndStartsTheDrawnGame) {
    Json remote = Json::object();
    // The fixed order names one game, which makes the random draw predictable: the duel has to
    // come out.
    remote["RANDOM_GAME_CONFIG"] = {
        {"Enabled", true}, {"FixedGameOrder", {"TEST_DUEL"}}, {"GameBlacklist", Json::array()}};
    Start(remote);
    ChooseMode("TwoPlayerButton");
    EXPECT_EQ(Only(Texts("TitleRow"), RowNames), (std::vector<std::string>{"Quick Start", "Party Picks", "Duels"}));
    // Clears the sounds of the earlier taps, so the count below starts at the Quick Start tap.
    driver->TakeSounds();
    driver->Tap(*Centre("SpecialGameModeThumb"));
    ASSERT_TRUE(driver->UntilNode("RandomGameDialog", 1));
    // The three steps before the countdown take 0.3 + 0.25 + 0.9 = 1.45 s; the extra 0.1 s puts
    // the checks just inside the countdown, when the spinning is over but the game has not
    // started.
    driver->Wait(0.3 + 0.25 + 0.9 + 0.1);
    Shot("home-quick-start");
    int taps = 0, ticks = 0;
    for (const auto& sound : driver->TakeSounds()) {
        // A comparison adds 1 when it holds and 0 when not, so this counts the sounds of that
        // name.
        taps += sound.Name == "Tap1";
        ticks += sound.Name == "CountdownTick";
    }
    EXPECT_EQ(taps, 10);
    EXPECT_TRUE(Shows("CancelButton"));
    ASSERT_TRUE(driver->UntilScene("TEST_DUEL_SCENE", 3));
    EXPECT_EQ(Zintworks::Duomino::DynamicCategories::RandomGameManager::RandomGameCount().Value(), 1);
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::Standard2Player);
}

TEST_F(HomeFlowTest, QuickStartCancelledAfterTheCountdownStartsNothing) {
    Json remote = Json::object();
    remote["RANDOM_GAME_CONFIG"] = {
        {"Enabled", true}, {"FixedGameOrder", {"TEST_DUEL"}}, {"GameBlacklist", Json::array()}};
    Start(remote);
    ChooseMode("TwoPlayerButton");
    driver->Tap(*Centre("SpecialGameModeThumb"));
    // The countdown ends 0.3 + 0.25 + 0.9 + 1.8 s after the tap; the black fade runs 0.2 s more.
    driver->Wait(3.3);
    // The countdown is over at 3.25 s and the fade at 3.45 s, so 3.3 s falls inside the fade, the
    // last stretch in which Cancel must still win. The 2 s after it are far more than the fade has
    // left, so a start that slipped through would show as another scene.
    ASSERT_TRUE(Shows("CancelButton"));
    driver->TapNode("CancelButton");
    driver->Wait(2);
    EXPECT_EQ(driver->SceneName(), "HomeScene");
    EXPECT_FALSE(Shows("RandomGameDialog"));
    // The count rises with the draw and not with the start of the match, so cancelling does not
    // take it back.
    EXPECT_EQ(Zintworks::Duomino::DynamicCategories::RandomGameManager::RandomGameCount().Value(), 1)
        << "the draw stays counted";
}

TEST_F(HomeFlowTest, QuickStartWithNoOtherCandidateSpinsTheDrawnGame) {
    Json remote = Json::object();
    remote["HOME_LIST_CONFIG"] = HomeListDocument();
    remote["DAILY_SPIN_CONFIG"] = {{"Enabled", false}};
    // The blacklist needs the loaded collection, so the settings are completed and written from
    // the callback. The document is captured by reference and already carries the list and daily
    // spin settings, which are written along with the random game's.
    Start(remote, [&](Platform::Driver&) {
        // Every built game is blacklisted; the fixed order still names the duel.
        Json blacklist = Json::array();
        for (const GameData& game : AppConfig::Instance().Games)
            blacklist.push_back(game.Id);
        remote["RANDOM_GAME_CONFIG"] = {
            {"Enabled", true}, {"FixedGameOrder", {"TEST_DUEL"}}, {"GameBlacklist", blacklist}};
        WriteRemote(remote);
    });
    ChooseMode("TwoPlayerButton");
    driver->TakeSounds();
    driver->Tap(*Centre("SpecialGameModeThumb"));
    ASSERT_TRUE(driver->UntilNode("RandomGameDialog", 1));
    driver->Wait(0.3 + 0.3);
    // The machine would normally flick through other titles at this point. With every game on the
    // blacklist it has just the drawn one to show, and an empty set of candidates must not stop
    // the spin.
    EXPECT_EQ(Texts("RandomGameDialog/ArcadeMachine/GameTitle"), (std::vector<std::string>{"Duel"}));
    ASSERT_TRUE(driver->UntilScene("TEST_DUEL_SCENE", 4));
    int taps = 0;
    for (const auto& sound : driver->TakeSounds())
        taps += sound.Name == "Tap1";
    // The same ten steps as with a full set of candidates: the length of the spin does not depend
    // on how many games there are to show.
    EXPECT_EQ(taps, 10);
}

TEST_F(HomeFlowTest, QuickStartInTheBotTabStartsAMediumBot) {
    Json remote = Json::object();
    remote["RANDOM_GAME_CONFIG"] = {{"Enabled", true}, {"FixedGameOrder", {"TEST_DUEL"}}};
    Start(remote);
    driver->Wait(0.5);
    // The bot choice is hidden until More is tapped, so ChooseMode could not find its button
    // before that.
    driver->TapNode("MoreButton");
    ChooseMode("BotButton");
    EXPECT_EQ(HomeTabs::LastSelectedTabButtonName.value_or(""), "BotTabButton");
    driver->Tap(*Centre("SpecialGameModeThumb"));
    ASSERT_TRUE(driver->UntilScene("TEST_DUEL_SCENE", 6));
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    // Nothing in this flow asks for a difficulty, so Quick Start has to supply one. It is used for
    // this match and also stored as the game's last difficulty.
    EXPECT_EQ(FlowController::CurrentBotDifficulty, Zintworks::Duomino::BotDifficulty::Medium);
    EXPECT_EQ(GamesPersistence::Get("TEST_DUEL").LastBotDifficulty.Value(), Zintworks::Duomino::BotDifficulty::Medium);
}

TEST_F(HomeFlowTest, WithTheBotSwitchedOffNoTabOrChoiceOffersIt) {
    Json remote = Json::object();
    remote["BOT_MODE_ENABLED"] = false;
    Start(remote);
    EXPECT_FALSE(Shows("BotTabButton"));
    driver->Wait(0.5);
    driver->TapNode("MoreButton");
    driver->Wait(0.6);
    // Seeing the four-player tile proves that More did open; without it, the absence of the bot
    // tile would say nothing.
    EXPECT_TRUE(Shows("FourPlayerButton"));
    EXPECT_FALSE(Shows("BotButton"));
}

TEST_F(HomeFlowTest, PlayAgainListsRecentGamesThatFitTheTab) {
    Start(Json::object(), [](Platform::Driver& d) {
        (void)d;
        using Zintworks::Duomino::GameHistory::GameHistoryManager;
        GameData unknown;
        unknown.Id = "NO_SUCH_GAME";
        // Recorded from oldest to newest. The id in the middle belongs to no game of the
        // collection and must be passed over without breaking the row. The race was played by
        // four, yet it must show in the two-player tab: the modes a game supports decide, not the
        // mode it was last played in.
        GameHistoryManager::Record(*AppConfig::Instance().FindGameData("TEST_DUEL"), GameMode::Standard2Player);
        GameHistoryManager::Record(unknown, GameMode::Standard2Player);
        GameHistoryManager::Record(*AppConfig::Instance().FindGameData("TEST_RACE"), GameMode::Standard4Player);
        GamesPersistence::Get("TEST_DUEL").GameCompletes.Set(1);
        GamesPersistence::Get("TEST_RACE").GameCompletes.Set(1);
    });
    ChooseMode("TwoPlayerButton");
    EXPECT_EQ(Only(Texts("TitleRow"), RowNames), (std::vector<std::string>{"Play Again", "Party Picks", "Duels"}));
    EXPECT_EQ(Only(Texts("GameThumb"), GameNames).front(), "Race") << "newest first";
    Shot("home-play-again");
    driver->TapNode("BotTabButton");
    driver->Wait(0.4);
    const auto bot = Only(Texts("GameThumb"), GameNames);
    EXPECT_EQ(bot.front(), "Duel") << "the race has no bot: the bot tab's row holds the duel alone";
}

TEST_F(HomeFlowTest, ComingBackFromAMatchReopensItsGameInItsTab) {
    Start();
    driver->Wait(0.5);
    driver->TapNode("MoreButton");
    ChooseMode("ThreePlayerButton");
    // The game behind this title is locked just where a test clears its IsUnlocked flag. Here it
    // is open, so the tap leads to its game home.
    driver->TapText("Vault");
    driver->Wait(0.2);
    ASSERT_EQ(gameHomes.size(), 1u);
    // The match is started directly, since the game home was merely recorded and there is no Play
    // button to tap.
    FlowController::StartGame(*AppConfig::Instance().FindGameData("TEST_LOCKED"), GameMode::Standard3Player);
    ASSERT_TRUE(driver->UntilScene("TEST_LOCKED_SCENE", 2));
    driver->Wait(0.5);
    FlowController::QuitGame();
    ASSERT_TRUE(driver->UntilScene("HomeScene", 2));
    driver->Wait(0.5);
    EXPECT_FALSE(Shows("GameModeDialog"));
    EXPECT_EQ(HomeTabs::LastSelectedTabButtonName.value_or(""), "ThreePlayersTabButton");
    // The second entry comes without a tap: returning from the match opened the game's home by
    // itself, in the mode that was played.
    ASSERT_EQ(gameHomes.size(), 2u);
    EXPECT_EQ(gameHomes[1].GameId, "TEST_LOCKED");
    EXPECT_EQ(gameHomes[1].Mode, GameMode::Standard3Player);
    EXPECT_TRUE(Centre("GameThumb", "Vault")) << "the game's thumbnail is in view";
}

TEST_F(HomeFlowTest, SettingsSwitchTheSoundAndCloseOnce) {
    Start();
    ChooseMode("TwoPlayerButton");
    driver->TapNode("SettingsButton");
    ASSERT_TRUE(driver->UntilNode("SettingsDialog", 1));
    driver->Wait(0.3);
    Shot("home-settings");
    const std::optional<Vec2> sound = Centre("SoundToggle/Toggle");
    ASSERT_TRUE(sound);
    // The two switches are separate: sound goes off in the saved setting and in the sound system,
    // while music stays on.
    driver->Tap(*sound);
    driver->Wait(0.2);
    EXPECT_FALSE(Persistence::SoundEnabled().Value());
    EXPECT_FALSE(Zintworks::ZintTools::Sounds::Enabled()) << "sounds follow the switch at once";
    EXPECT_TRUE(Persistence::MusicEnabled().Value());
    const std::optional<Vec2> close = Centre("SettingsDialog/Card/CloseHolder");
    ASSERT_TRUE(close);
    // The second tap hits a dialog that is already closing and must not disturb it. Opening the
    // settings again afterwards shows that they are still usable.
    driver->Tap(*close);
    driver->Tap(*close);
    driver->Wait(0.5);
    EXPECT_FALSE(Shows("SettingsDialog"));
    driver->TapNode("SettingsButton");
    driver->Wait(0.3);
    // Reuses the centre from the first opening, as the dialog comes back in the same place. No
    // wait follows, so the setting has to change with the tap itself.
    driver->Tap(*sound);
    EXPECT_TRUE(Persistence::SoundEnabled().Value());
}

// The rating, the news of an update and the daily spin all due at once: each opening of the home shows one of them,
// in that order, and the others keep waiting.
TEST_F(HomeFlowTest, EachOpeningShowsOnePromptTheRatingThenTheNewsThenTheWheel) {
    Json remote = Json::object();
    remote["DAILY_SPIN_CONFIG"] = {{"Enabled", true}, {"MinCompletedGames", 3}};
    Start(remote, [](Platform::Driver& d) {
        (void)d;
        // Makes all three prompts due together: the session and completed-game counts serve the
        // rating, the old version serves the news, and 15 completed games exceed the 3 the daily
        // spin asks for.
        Persistence::SessionCounter().Set(3);
        Zintworks::Duomino::WhatsNew::WhatsNewController::LastVersion().Set("0.0.1");
        Persistence::TotalGamesCompleted().Set(15);
    });
    ASSERT_TRUE(Shows("RateUsDialog"));
    EXPECT_EQ(Events("RATE_APP_SHOW").size(), 1u);
    Shot("home-rate-us");
    // Two taps, but the event count below must be 1: an answer is taken once, and the second tap
    // falls on the thanks.
    driver->TapNode("DislikeButton");
    driver->TapNode("DislikeButton");
    driver->Wait(0.8);
    Shot("home-rate-us-thanks");
    driver->Wait(1.7);
    EXPECT_EQ(Events("RATE_APP_DISLIKE").size(), 1u);
    EXPECT_FALSE(Shows("RateUsDialog"));
    ChooseMode("TwoPlayerButton", false);
    driver->Wait(1);
    EXPECT_FALSE(Shows("WhatsNewDialog")) << "the rating had this opening";
    EXPECT_FALSE(Shows("DailySpinDialog")) << "the rating had this opening";
    // The old version must stay stored, because it is what keeps the news due for the next
    // opening. For the same reason no spin day may be counted while the wheel has not been shown.
    EXPECT_EQ(Zintworks::Duomino::WhatsNew::WhatsNewController::LastVersion().Value(), "0.0.1");
    EXPECT_TRUE(Events("DAILY_SPIN_SHOW").empty());
    EXPECT_EQ(Zintworks::Duomino::DailySpin::DailySpinPersistence::DayId().Value(), 0) << "no day counted yet";

    // The next opening: the news, and still no wheel.
    SceneManager::Load("HomeScene");
    ASSERT_TRUE(driver->UntilScene("HomeScene", 1));
    ASSERT_TRUE(driver->UntilNode("WhatsNewDialog", 1));
    driver->Wait(0.5);
    EXPECT_FALSE(Shows("RateUsDialog"));
    EXPECT_FALSE(Shows("DailySpinDialog"));
    Shot("home-whats-new");
    // Play now twice: the game's home screen opens once, in the tab's mode, and the event goes once.
    driver->TakeEvents();
    const std::optional<Vec2> play = Centre("PlayNowButton/Face");
    ASSERT_TRUE(play);
    driver->Tap(*play);
    driver->Tap(*play);
    driver->Wait(0.4);
    EXPECT_FALSE(Shows("WhatsNewDialog"));
    // The first entry is read next, which needs a list that is not empty.
    ASSERT_FALSE(gameHomes.empty());
    EXPECT_EQ(gameHomes[0].GameId, "HAMMER_HIT");
    EXPECT_EQ(gameHomes[0].Mode, GameMode::Standard2Player);
    EXPECT_EQ(
        std::count_if(gameHomes.begin(), gameHomes.end(), [](const Opened& o) { return o.GameId == "HAMMER_HIT"; }), 1);
    const auto playNow = Events("WHATS_NEW_PLAY_NOW");
    ASSERT_EQ(playNow.size(), 1u);
    EXPECT_EQ(playNow[0].Params["GAME_ID"], "HAMMER_HIT");

    // The one after: the wheel, its first day.
    SceneManager::Load("HomeScene");
    ASSERT_TRUE(driver->UntilScene("HomeScene", 1));
    ASSERT_TRUE(driver->UntilNode("DailySpinDialog", 1));
    driver->Wait(0.5);
    EXPECT_FALSE(Shows("WhatsNewDialog"));
    EXPECT_FALSE(Shows("RateUsDialog"));
    EXPECT_EQ(Events("DAILY_SPIN_SHOW").size(), 1u);
    EXPECT_EQ(Zintworks::Duomino::DailySpin::DailySpinPersistence::DayId().Value(), 1);

    // The prize counts up over the home's own balance, not in a second bar beside it.
    driver->TapNode("SpinButton");
    ASSERT_TRUE(driver->UntilNode("ContinueButton", 12));
    driver->Wait(0.5);
    std::optional<Platform::ScreenNode> own, prize;
    // Two bars share one name, so the path tells them apart: one inside the spin dialog goes to
    // prize, any other to own. Both must be found, and their left edges and centre heights may
    // differ by 2 pixels at most.
    for (const auto& node : driver->Nodes())
        if (node.Name == "CoinsBar")
            (node.Path.find("DailySpinDialog") == std::string::npos ? own : prize) = node;
    ASSERT_TRUE(own && prize);
    EXPECT_NEAR(prize->Rect.X, own->Rect.X, 2);
    EXPECT_NEAR(prize->Rect.Center().y, own->Rect.Center().y, 2);
}

TEST_F(HomeFlowTest, RandomFingersOverTheHomeScreenRaiseNoError) {
    Start();
    ChooseMode("TwoPlayerButton");
    Platform::MonkeyOptions monkey;
    monkey.Seconds = 25;
    monkey.Fingers = 3;
    driver->Monkey(monkey);
    // Lets animations and scene changes begun by the last touches finish before the app is
    // questioned.
    driver->Wait(3);
    // Wherever the fingers left it, the app is on a scene and answers.
    EXPECT_FALSE(driver->SceneName().empty());
}

} // namespace HomeFlow

namespace HomeFlow {

// Size in pixels, plus a name that ends both the screenshots' names and the test's own. GoogleTest
// wants such names unique and made of letters, digits and underscores.
struct ScreenShape {
    const char* Name;
    int Width, Height;
};

// The fixture is shared with the plain tests, so the parameter comes in through GoogleTest's
// separate interface class instead of a parameterised base.
class HomeShapeTest : public HomeFlowTest, public ::testing::WithParamInterface<ScreenShape> {};

// From 9:21 to 3:4 the bar, the tabs and the first row are whole on screen and do not overlap.
TEST_P(HomeShapeTest, TheHomeScreenFitsEveryShape) {
    const ScreenShape shape = GetParam();
    Platform::DriverOptions options;
    options.Width = shape.Width;
    options.Height = shape.Height;
    Json remote = Json::object();
    // Puts Quick Start in the first row, which the checks on SpecialGameModeThumb below depend on.
    remote["RANDOM_GAME_CONFIG"] = {{"Enabled", true}};
    Start(remote, {}, options);
    Shot(std::string("home-mode-dialog-") + shape.Name);
    // Finds the first node whose path ends with the given text. The size test comes first because
    // the subtraction is unsigned and would wrap round for a path shorter than the ending.
    const auto rectOf = [&](const std::string& pathEnd) -> std::optional<Platform::ScreenRect> {
        for (const auto& node : driver->Nodes())
            if (node.Path.size() >= pathEnd.size() &&
                node.Path.compare(node.Path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
                return node.Rect;
        return std::nullopt;
    };
    // The onboarding frames the first row, here Quick Start's small one, and its bubble sits just under the frame, to
    // the right.
    ChooseMode("TwoPlayerButton", false);
    driver->Wait(0.4);
    Shot(std::string("home-onboarding-") + shape.Name);
    {
        const auto frame = rectOf("Onboarding/OnboardingFocusFrame");
        const auto bubble = rectOf("Onboarding/OnboardingMessage/Face");
        const auto quickStart = Centre("SpecialGameModeThumb");
        ASSERT_TRUE(frame && bubble && quickStart);
        EXPECT_TRUE(frame->X < quickStart->x && quickStart->x < frame->X + frame->Width && frame->Y < quickStart->y &&
                    quickStart->y < frame->Y + frame->Height)
            << "the frame holds the first row's thumbnail";
        const float frameBottom = frame->Y + frame->Height;
        // Layout distances scale with screen height: one unit is 1 pixel at 1920 and 1.3125 at
        // 2520, so the 80 units allowed below the frame are 80 or 105 pixels.
        const float units = static_cast<float>(shape.Height) / 1920.0f;
        EXPECT_GT(bubble->Y, frameBottom) << "the bubble is under the frame";
        EXPECT_LT(bubble->Y, frameBottom + 80 * units) << "and close to it";
        EXPECT_GT(bubble->X, static_cast<float>(shape.Width) * 0.35f)
            << "right of the next row's title, which stands at the left of the same band";
        driver->Tap({frame->X + 6, frame->Center().y});
        driver->Wait(0.4);
        // The tabs, the bar and the rows are measured and tapped next, so the overlay has to be
        // gone; otherwise the rest of the test would mean little.
        ASSERT_FALSE(Shows("OnboardingMessage"));
    }
    // One pixel of slack on each side absorbs rounding in the scaled layout.
    const auto inside = [&](const Platform::ScreenRect& r) {
        return r.X >= -1 && r.Y >= -1 && r.X + r.Width <= shape.Width + 1 && r.Y + r.Height <= shape.Height + 1;
    };
    // Two boxes are apart when a gap separates them along at least one axis. An overlap of up to
    // one pixel passes: a box ending at 101 and another starting at 100 still count as apart.
    const auto apart = [](const Platform::ScreenRect& a, const Platform::ScreenRect& b) {
        return a.X + a.Width <= b.X + 1 || b.X + b.Width <= a.X + 1 || a.Y + a.Height <= b.Y + 1 ||
               b.Y + b.Height <= a.Y + 1;
    };
    std::vector<Platform::ScreenRect> tabs;
    for (const char* tab : {"LeaguesTabButton/Icon", "TwoPlayersTabButton/Icon", "ThreePlayersTabButton/Icon",
                            "FourPlayersTabButton/Icon", "BotTabButton/Icon"}) {
        const auto r = rectOf(tab);
        ASSERT_TRUE(r) << tab;
        EXPECT_TRUE(inside(*r)) << tab;
        // Comparing with the tabs already collected covers each pair once, ten pairs for the five
        // tabs.
        for (const auto& other : tabs)
            EXPECT_TRUE(apart(*r, other)) << tab;
        tabs.push_back(*r);
    }
    const auto logo = rectOf("Logo/Picture");
    const auto settings = rectOf("SettingsButton/Face");
    ASSERT_TRUE(logo && settings);
    EXPECT_TRUE(inside(*logo) && inside(*settings));
    EXPECT_TRUE(apart(*logo, *settings));
    // Shadows are left out, so one may reach past the screen edge or under the logo without
    // failing the check.
    for (const auto& node : driver->Nodes())
        if (node.Path.find("TopBar/Right/") != std::string::npos && node.Path.find("Shadow") == std::string::npos) {
            EXPECT_TRUE(inside(node.Rect)) << node.Path;
            EXPECT_TRUE(apart(node.Rect, *logo)) << node.Path;
        }
    const auto firstThumb = Centre("SpecialGameModeThumb");
    ASSERT_TRUE(firstThumb);
    EXPECT_GT(firstThumb->y, tabs.front().Y + tabs.front().Height) << "the list starts below the tabs";
    Shot(std::string("home-") + shape.Name);
    // A row with more games than the screen holds shows whole tiles and a good part of the next one, which says that
    // it scrolls sideways.
    {
        int overflowing = 0;
        for (HomeListItem* row : SceneManager::Current().Root().GetAllInChildren<HomeListItem>()) {
            // Rows that are not showing, or that have no sideways strip, have nothing to measure.
            if (!row->GetNode().ActiveInHierarchy() || !row->GameThumbsScrollRect)
                continue;
            const auto strip = Ui::RectOf(row->GameThumbsScrollRect->GetNode()).WorldCorners();
            std::vector<std::pair<float, float>> thumbs; // left and right edges, in world units
            const auto add = [&](Node& thumb) {
                if (thumb.ActiveInHierarchy()) {
                    const auto corners = Ui::RectOf(thumb).WorldCorners();
                    // Corner 0 gives the left edge and corner 2, diagonally opposite, the right
                    // one.
                    thumbs.emplace_back(corners[0].x, corners[2].x);
                }
            };
            for (const auto& thumb : row->GameThumbs())
                if (thumb)
                    add(thumb->GetNode());
            for (const auto& thumb : row->SpecialThumbs())
                if (thumb)
                    add(thumb->GetNode());
            // Sorted by left edge, so the last entry is the rightmost tile and the first one past
            // the screen edge is the tile that is cut.
            std::sort(thumbs.begin(), thumbs.end());
            // The corners are in world units while the slack is meant as one pixel: the strip
            // spans the screen's width, so its width divided by the pixel width is the size of one
            // pixel.
            const float right = strip[2].x, slack = (strip[2].x - strip[0].x) / static_cast<float>(shape.Width);
            if (thumbs.empty() || thumbs.back().second <= right + slack)
                continue;
            ++overflowing;
            const auto cut =
                std::find_if(thumbs.begin(), thumbs.end(), [&](const auto& t) { return t.second > right + slack; });
            // The share of the cut tile still in view: one from 900 to 1200 on a strip ending at
            // 1080 shows 180 / 300 = 0.6 and passes. A tile starting beyond the edge gives a value
            // of 0 or less and fails, since nothing then hints at more games.
            const float shown = (right - cut->first) / (cut->second - cut->first);
            EXPECT_GT(shown, 0.15f) << "the next tile peeks in";
            EXPECT_LT(shown, 0.85f) << "the last tile in view is plainly cut";
            EXPECT_GE(thumbs.front().first, strip[0].x - slack);
        }
        // Without a single overflowing row the loop would have checked nothing and passed all the
        // same.
        EXPECT_GT(overflowing, 0) << "the first screen holds a row that goes on past its right edge";
    }
    driver->TapNode("SettingsButton");
    driver->Wait(0.4);
    Shot(std::string("home-settings-") + shape.Name);
    const auto close = rectOf("SettingsDialog/Card/CloseHolder/CloseButton/Face");
    ASSERT_TRUE(close);
    EXPECT_TRUE(inside(*close));
    driver->Tap(close->Center());
    driver->Wait(0.4);

    // The end of the list: the share card, whole on screen.
    SceneManager::Current().Root().FindDeep("HomeList")->Get<Ui::ScrollView>()->SetVerticalPosition(0);
    driver->Wait(0.3);
    const auto share = rectOf("ShareContent/Face");
    ASSERT_TRUE(share);
    EXPECT_TRUE(inside(*share));
    for (const auto& node : driver->Nodes()) {
        // Each text of the share card is checked on its own, as a text can run wider than the face
        // behind it.
        if (node.Path.find("ShareContent/") != std::string::npos && !node.Text.empty()) {
            EXPECT_TRUE(inside(node.Rect)) << node.Text;
        }
    }
    Shot(std::string("home-end-") + shape.Name);
    driver->TapNode("LeaguesTabButton");
    driver->Wait(0.4);
    Shot(std::string("home-leagues-") + shape.Name);

    // With the free coins offer in the bar too, nothing in it covers the logo.
    Persistence::TotalGamesStarted().Set(5);
    SceneManager::Load("HomeScene");
    driver->Wait(0.6);
    ASSERT_TRUE(Shows("FreeCoinsIconButton"));
    const auto crowdedLogo = rectOf("Logo/Picture");
    ASSERT_TRUE(crowdedLogo);
    // The rays are left out here as well as the shadows, so these effects may reach over the logo
    // while the remaining nodes on that side may not.
    for (const auto& node : driver->Nodes()) {
        if (node.Path.find("TopBar/Right/") != std::string::npos && node.Path.find("Shadow") == std::string::npos &&
            node.Path.find("Rays") == std::string::npos) {
            EXPECT_TRUE(apart(node.Rect, *crowdedLogo)) << node.Path;
        }
    }
    Shot(std::string("home-free-coins-") + shape.Name);
    // The home built again, as on the way back from a match, before the screen's first layout: every row's strip
    // still spans the screen, so no thumbnail is cut off at its right.
    int strips = 0;
    for (const auto& node : driver->Nodes())
        if (node.Name == "GameThumbs") {
            ++strips;
            EXPECT_NEAR(node.Rect.Width, static_cast<float>(shape.Width), 1.0f) << node.Path;
        }
    // Guards against a loop that found no strip and so compared no width.
    EXPECT_GT(strips, 0);
}

// Runs the test once per shape; the last argument replaces the numeric suffix, so a failure is
// reported under a name ending in 9x21, for example, rather than 1.
INSTANTIATE_TEST_SUITE_P(Shapes, HomeShapeTest,
                         ::testing::Values(ScreenShape{"9x16", 1080, 1920}, ScreenShape{"9x21", 1080, 2520},
                                           ScreenShape{"3x4", 1440, 1920}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HomeFlowTest, ADragOfTheListEndsTheOnboardingRatherThanFrameOtherCards) {
    Start();
    ChooseMode("TwoPlayerButton", false);
    driver->Wait(0.5);
    // The frame must be up before the drag, or its absence afterwards would prove nothing.
    ASSERT_TRUE(Shows("OnboardingFocusFrame"));
    driver->Touch(0, FingerEvent::Down, Vec2{500, 1500});
    // Ten moves of 60 pixels carry the finger up from 1500 to 900, enough to scroll the framed row
    // away from the place the frame was drawn around.
    for (int step = 1; step <= 10; ++step) {
        driver->RunFrames(1);
        driver->Touch(0, FingerEvent::Move, Vec2{500, 1500 - 60.0f * step});
    }
    driver->RunFrames(1);
    driver->Touch(0, FingerEvent::Up);
    driver->Wait(0.6);
    EXPECT_FALSE(Shows("OnboardingFocusFrame"));
    EXPECT_FALSE(Shows("OnboardingMessage"));
    EXPECT_TRUE(gameHomes.empty()) << "the drag opened nothing";
}

TEST_F(HomeFlowTest, TheRunningScoreStandsBelowTheListAndTheAdsShowOnlyTheCatalog) {
    Start();
    ChooseMode("TwoPlayerButton");
    // Matches a node's whole name, not the end of its path as the lambda in the shape test does.
    const auto rectOf = [&](const std::string& name) -> std::optional<Platform::ScreenRect> {
        for (const auto& node : driver->Nodes())
            if (node.Name == name)
                return node.Rect;
        return std::nullopt;
    };
    const auto listBefore = rectOf("HomeList");
    ASSERT_TRUE(listBefore);
    EXPECT_FALSE(Shows("ScoreBarHolder")) << "no score before a match";
    // Records a finished match directly, so the running score appears without leaving the home,
    // and the list can be measured before and after on the same screen.
    Zintworks::Duomino::GameScoreCounter::GameScoreCounterManager::RecordOutcome(
        "TEST_TILES", GameMode::Standard2Player, Zintworks::Duomino::GameOutcome::BlueWon);
    driver->Wait(0.5);
    ASSERT_TRUE(Shows("ScoreBarHolder"));
    const auto list = rectOf("HomeList");
    ASSERT_TRUE(list);
    float barTop = 1e9f;
    // Y grows downwards, so the smallest one is the bar's top edge. Nodes of zero height are
    // skipped, since they cover nothing and could put that edge in the wrong place.
    for (const auto& node : driver->Nodes())
        if (node.Path.find("/ScoreBarHolder/") != std::string::npos && node.Rect.Height > 0)
            barTop = std::min(barTop, node.Rect.Y);
    EXPECT_LE(list->Y + list->Height, barTop + 1) << "the list ends above the score, so it covers no tile or title";
    // The list has to become shorter, not merely end in the right place; its last rows can then
    // still be scrolled into view above the score.
    EXPECT_LT(list->Height, listBefore->Height);

    // The house ads name the games the collection has, each by its own thumbnail.
    ASSERT_FALSE(Zintworks::Duomino::HouseAds::Games().empty());
    for (const auto& ad : Zintworks::Duomino::HouseAds::Games()) {
        const GameData* game = nullptr;
        // Matched by the displayed name because that is what the ad carries. A name the collection
        // lacks leaves the pointer null, and the assertion stops the test before it is used.
        for (const GameData& candidate : AppConfig::Instance().Games)
            if (candidate.GameName == ad.Name)
                game = &candidate;
        ASSERT_NE(game, nullptr) << ad.Name << " is no game of the catalog";
        EXPECT_EQ(ad.Thumbnail, game->Thumbnail);
        EXPECT_TRUE(Assets::HasSprite(ad.Thumbnail)) << ad.Thumbnail;
    }
}

} // namespace HomeFlow
