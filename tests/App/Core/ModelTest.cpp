// The app's vocabulary: modes and outcomes, game descriptions and their registration, stored option ids, the
// per-game persisted values, the screen fit and the seeded generator.
#include "App/Core/AppConfig.hpp"
#include "App/Core/GameIds.hpp"
#include "App/Core/LeaguesPersistence.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RandomManager.hpp"
#include "App/Core/ScreenFit.hpp"
#include "App/Core/StoredOption.hpp"
#include "Engine/Core/Random.hpp"
#include "Support/AppFixture.hpp"

#include <algorithm>

using namespace Zintworks::Duomino;
using PC = PlayerColor;

namespace {
// Pins down the small rules the rest of the app builds on, mostly as tables of inputs and expected
// answers. Pure lookups run as plain cases; those that touch stored values, remote switches or
// warnings use the fixture. Stored values are reached by a key made from the game id, and
// unreadable ones fall back to a default. Registered games and the shared random generator live
// for the whole program, so cases must allow for what ran before them or seed first.
struct ModelTest : TestSupport::AppFixture {};

// The scene name follows from the id, so STACKS registers its scene as STACKSScene. The mode flags
// and hooks stay at their defaults for each case to fill in.
GameData Game(const std::string& id) {
    GameData game;
    game.Id = id;
    game.SceneName = id + "Scene";
    return game;
}
} // namespace

TEST(GameModes, EveryModeAnswersItsTable) {
    struct Row {
        int Mode, Count;
        bool Bot, Standard, Leagues, Arcade;
        std::vector<PC> Colors;
    };
    // Modes are written as numbers so that 10 and -1, which name no mode, can be tried too; they
    // answer like mode 0. Mode 5 is played against a bot yet is not a standard mode, and mode 9 is
    // both a bot and an arcade mode, so the columns cannot be derived from one another.
    const std::vector<Row> rows = {
        {0, 0, false, false, false, false, {}},
        {1, 2, false, true, false, false, {PC::Blue, PC::Red}},
        {2, 3, false, true, false, false, {PC::Blue, PC::Red, PC::Green}},
        {3, 4, false, true, false, false, {PC::Blue, PC::Red, PC::Green, PC::Yellow}},
        {4, 2, true, true, false, false, {PC::Blue, PC::Red}},
        {5, 2, true, false, true, false, {PC::Blue, PC::Red}},
        {6, 2, false, false, false, true, {PC::Blue, PC::Red}},
        {7, 3, false, false, false, true, {PC::Blue, PC::Red, PC::Green}},
        {8, 4, false, false, false, true, {PC::Blue, PC::Red, PC::Green, PC::Yellow}},
        {9, 2, true, false, false, true, {PC::Blue, PC::Red}},
        {10, 0, false, false, false, false, {}},
        {-1, 0, false, false, false, false, {}},
    };
    for (const Row& row : rows) {
        const auto mode = static_cast<GameMode>(row.Mode);
        EXPECT_EQ(GameModeMethods::GetPlayerCount(mode), row.Count) << row.Mode;
        EXPECT_EQ(GameModeMethods::IsBot(mode), row.Bot) << row.Mode;
        EXPECT_EQ(GameModeMethods::IsStandard(mode), row.Standard) << row.Mode;
        EXPECT_EQ(GameModeMethods::IsLeagues(mode), row.Leagues) << row.Mode;
        EXPECT_EQ(GameModeMethods::IsArcadeTournament(mode), row.Arcade) << row.Mode;
        EXPECT_EQ(GameModeMethods::GetPlayerColors(mode), row.Colors) << row.Mode;
    }
    EXPECT_EQ(ToString(GameMode::ArcadeTournamentBot), "ArcadeTournamentBot");
    EXPECT_EQ(ToString(static_cast<GameMode>(42)), "None");
}

TEST(GameModes, OutcomesAndColoursMapBothWays) {
    EXPECT_EQ(GameOutcomeMethods::ToGameOutcome(PC::None), GameOutcome::Draw);
    EXPECT_EQ(GameOutcomeMethods::ToGameOutcome(PC::Yellow), GameOutcome::YellowWon);
    EXPECT_EQ(GameOutcomeMethods::ToGameOutcome(static_cast<PC>(5)), GameOutcome::NothingYet);
    EXPECT_EQ(GameOutcomeMethods::ToPlayerColor(GameOutcome::Draw), PC::None);
    // Draw and NothingYet both give no colour, so the way back from a colour cannot tell them
    // apart: no colour becomes Draw. Only the four seat colours survive the round trip below.
    EXPECT_EQ(GameOutcomeMethods::ToPlayerColor(GameOutcome::NothingYet), PC::None);
    for (PC color : {PC::Blue, PC::Red, PC::Green, PC::Yellow})
        EXPECT_EQ(GameOutcomeMethods::ToPlayerColor(GameOutcomeMethods::ToGameOutcome(color)), color);
}

TEST(GameDescription, ModesFollowTheFlagsAndLeaguesTheScene) {
    GameData game = Game("CHESS");
    game.Standard2PlayerSupported = game.StandardBotSupported = true;
    game.Standard3PlayerSupported = true;
    EXPECT_TRUE(game.IsGameModeSupported(GameMode::Standard2Player));
    EXPECT_TRUE(game.IsGameModeSupported(GameMode::Standard3Player));
    EXPECT_FALSE(game.IsGameModeSupported(GameMode::Standard4Player));
    EXPECT_TRUE(game.IsGameModeSupported(GameMode::StandardBot));
    EXPECT_FALSE(game.IsGameModeSupported(GameMode::Leagues));
    // Leagues have no flag of their own; naming a leagues scene is what turns the mode on.
    game.LeaguesSceneName = "ChessLeagues";
    EXPECT_TRUE(game.IsGameModeSupported(GameMode::Leagues));
    // Refused although the two-player, three-player and bot flags are set: those flags speak for
    // the standard modes only.
    for (GameMode arcade : {GameMode::ArcadeTournament2Player, GameMode::ArcadeTournament4Player,
                            GameMode::ArcadeTournamentBot, GameMode::None})
        EXPECT_FALSE(game.IsGameModeSupported(arcade));
}

TEST(GameDescription, WithoutAPreStartHookTheMatchStartsAtOnce) {
    GameData game = Game("TIC_TAC_TOE");
    int starts = 0;
    game.RunGameStarter([&] { ++starts; }, GameMode::Standard2Player);
    EXPECT_EQ(starts, 1);
    GameMode seen = GameMode::None;
    std::function<void()> held;
    // The hook keeps the start callback instead of calling it, as one that first asks the player
    // something would. The match starts only when the kept callback is run.
    game.GameStarter = [&](std::function<void()> startGame, GameMode mode) {
        seen = mode;
        held = std::move(startGame);
    };
    game.RunGameStarter([&] { ++starts; }, GameMode::StandardBot);
    EXPECT_EQ(starts, 1) << "the hook decides when the match starts";
    EXPECT_EQ(seen, GameMode::StandardBot);
    held();
    EXPECT_EQ(starts, 2);
}

TEST_F(ModelTest, AlternativeSlidesFollowTheRemoteSwitch) {
    GameData game = Game("MEMORY");
    EXPECT_FALSE(game.HasHowToPlaySlides());
    // The builders return references to these two nodes, so comparing addresses shows which
    // builder was chosen.
    Engine::Node slides("plain"), alternative("alternative");
    game.HowToPlaySlides = [&](Engine::Node&) -> Engine::Node& { return slides; };
    Engine::Node parent;
    EXPECT_EQ(&game.GetHowToPlaySlides()(parent), &slides);
    game.AltHowToPlaySlides = [&](Engine::Node&) -> Engine::Node& { return alternative; };
    EXPECT_EQ(&game.GetHowToPlaySlides()(parent), &slides) << "the switch is off by default";
    remote->AddBool(RemoteConfigManager::ALT_HOW_TO_PLAY, true);
    EXPECT_EQ(&game.GetHowToPlaySlides()(parent), &alternative);
}

TEST_F(ModelTest, RegistrationRefusesDuplicatesAndRegistersTheScenes) {
    int built = 0;
    GameData game = Game("STACKS");
    game.Scene = [&](Engine::Node&) { ++built; };
    // The result points at the stored description, or is null when the id is empty or taken. This
    // case needs STACKS to be new, so no earlier case of the program may register it.
    const GameData* first = AppConfig::RegisterGame(game);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AppConfig::RegisterGame(Game("STACKS")), nullptr);
    EXPECT_EQ(AppConfig::RegisterGame(Game("")), nullptr);
    EXPECT_TRUE(Engine::SceneManager::Has("STACKSScene"));
    // The description stays where it is as more games arrive.
    for (const auto id : GameIds::All)
        AppConfig::RegisterGame(Game(std::string(id)));
    // Callers may keep the pointer from registration, so the storage must not move its elements as
    // it grows.
    EXPECT_EQ(AppConfig::Instance().FindGameData("STACKS"), first);
    for (const auto id : GameIds::All) // once each, beside whatever an earlier case of the program registered
        EXPECT_EQ(std::count_if(AppConfig::Instance().Games.begin(), AppConfig::Instance().Games.end(),
                                [&](const GameData& registered) { return registered.Id == id; }),
                  1)
            << id;
    EXPECT_EQ(AppConfig::Instance().FindGameData("stacks"), nullptr) << "ids compare exactly";

    EXPECT_NE(AppConfig::RegisterGame(Game("MARBLES")), nullptr) << "a new id is accepted";
    // An id outside the known list is reported but not refused.
    EXPECT_TRUE(Contains(warnings, "MARBLES"));
}

TEST(AppSettings, ColoursOfTheSeatsAndMagentaForTheRest) {
    const AppConfig& config = AppConfig::Instance();
    EXPECT_EQ(config.GetColor(PC::Blue), Engine::Color::Hex("#2F8CFF"));
    EXPECT_EQ(config.GetColor(PC::Yellow), Engine::Color::Hex("#FFC22E"));
    // Magenta answers for no colour as well as for a number that names none, so a wrong seat shows
    // up on screen instead of failing.
    EXPECT_EQ(config.GetColor(PC::None), Engine::Color::Rgba(1, 0, 1, 1));
    EXPECT_EQ(config.GetColor(static_cast<PC>(9)), Engine::Color::Rgba(1, 0, 1, 1));
    EXPECT_EQ(config.UserPlayerColor, PC::Blue);
    EXPECT_EQ(config.BotPlayerColor, PC::Red);
    EXPECT_EQ(config.FindLeagueData(0), nullptr) << "no league looks until the screens bring them";
}

TEST(StoredOptions, AnUnknownStoredIdReadsAsTheDefault) {
    const std::vector<std::string> themes = {"CLASSIC", "GLOW", "CHALK"};
    struct Case {
        std::string Stored, Default, Expected;
    };
    // The stored id wins if it is among the values, then the default, then the first value: NEON
    // with the missing default GONE gives CLASSIC. Case matters, so glow does not find GLOW.
    const std::vector<Case> cases = {
        {"GLOW", "CLASSIC", "GLOW"}, {"NEON", "CLASSIC", "CLASSIC"}, {"", "CHALK", "CHALK"},
        {"NEON", "GONE", "CLASSIC"}, {"glow", "CLASSIC", "CLASSIC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveStoredId(c.Stored, themes, c.Default), c.Expected) << c.Stored;
    EXPECT_EQ(ResolveStoredId("X", std::vector<std::string>{}, "X"), "") << "no values, nothing to show";

    CustomizationData sizes;
    sizes.Id = "SOS_BOARD_SIZE";
    sizes.Customizations = {{"BOARD_SIZE_5X5"}, {"BOARD_SIZE_7X7"}};
    // The same fallback, applied to the ids of the customizations listed here.
    EXPECT_EQ(sizes.ResolveValueId("BOARD_SIZE_7X7", "BOARD_SIZE_5X5"), "BOARD_SIZE_7X7");
    EXPECT_EQ(sizes.ResolveValueId("BOARD_SIZE_11X11", "BOARD_SIZE_5X5"), "BOARD_SIZE_5X5");
    EXPECT_EQ(sizes.FindCustomizationById("BOARD_SIZE_9X9"), nullptr);
}

TEST_F(ModelTest, PerGameValuesAreSharedAndKeyedByTheGameId) {
    // One object per game id is handed out by reference, so screens asking for the same game see
    // each other's changes. The key is the id, an underscore and the value's name; changing either
    // part would lose what players have stored.
    GamesPersistence::Values& chess = GamesPersistence::Get("CHESS");
    EXPECT_EQ(&GamesPersistence::Get("CHESS"), &chess);
    EXPECT_NE(&GamesPersistence::Get("LUDO"), &chess);
    EXPECT_EQ(chess.IsUnlocked.Key(), "CHESS_IS_UNLOCKED");
    EXPECT_EQ(chess.ForYouCategoryAppearances.Key(), "CHESS_FOR_YOU_CATEGORY_APPEARANCES");
    EXPECT_TRUE(chess.IsUnlocked.Value());

    Leagues::LeaguesGamePersistence& leagues = Leagues::LeaguesPersistence::Get("CHESS");
    EXPECT_EQ(&Leagues::LeaguesPersistence::Get("CHESS"), &leagues);
    EXPECT_EQ(leagues.LeagueSeed.Key(), "CHESS_LEAGUE_SEED");
    EXPECT_EQ(leagues.Stars.Key(), "CHESS_LEAGUE_STARS");
    // The index starts at -1, since 0 would already be a valid place in a list.
    EXPECT_EQ(leagues.LeagueIndex.Value(), -1);
}

TEST_F(ModelTest, AStoredDifficultyThatNamesNoneReadsAsEasy) {
    // Written to the store directly, because the typed value could not produce a number like 7
    // that names no difficulty.
    Engine::SaveStore::Set("LUDO_LAST_BOT_DIFFICULTY", 7);
    Engine::SaveStore::Set("SOS_LAST_BOT_DIFFICULTY", 2);
    EXPECT_EQ(GamesPersistence::Get("LUDO").LastBotDifficulty.Value(), BotDifficulty::Easy);
    EXPECT_EQ(GamesPersistence::Get("SOS").LastBotDifficulty.Value(), BotDifficulty::Hard);
    GamesPersistence::Get("SOS").LastBotDifficulty.Set(BotDifficulty::Medium);
    EXPECT_EQ(StoredFile()["SOS_LAST_BOT_DIFFICULTY"], 1) << "stored by its number";
}

TEST(ScreenFitting, CanvasAndCameraAtEachAspect) {
    struct Case {
        float Aspect;
        bool MatchHeight;
        std::optional<float> Ortho;
    };
    // Between 9:16 and 0.4 the camera size runs in a straight line from 5 to 8. 0.48125 is halfway
    // between 0.5625 and 0.4, so it gives 6.5. Narrower screens stay at 8, and from 9:16 upwards
    // no size is given.
    const std::vector<Case> cases = {
        {9.0f / 16.0f, false, std::nullopt},
        {3.0f / 4.0f, true, std::nullopt},
        {0.4f, false, 8.0f},
        {0.3f, false, 8.0f},
        {0.48125f, false, 6.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenFit::CanvasMatchesHeight(c.Aspect), c.MatchHeight) << c.Aspect;
        const auto ortho = ScreenFit::CameraOrthoSize(c.Aspect, 5.0f, 8.0f);
        // Stops the case on a mismatch, so the expected size is not read below when there is none.
        ASSERT_EQ(ortho.has_value(), c.Ortho.has_value()) << c.Aspect;
        if (ortho) {
            EXPECT_NEAR(*ortho, *c.Ortho, 1e-4f) << c.Aspect;
        }
    }
}

TEST(Seeding, TheSameSeedGivesTheSameDraws) {
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 8; ++i)
            values.push_back(Engine::Random::Shared().Range(0, 1000));
        return values;
    };
    // Draws come from one generator shared by the program, so each comparison seeds it again
    // first. The negative seed must also differ from its positive twin, which fails if the sign is
    // dropped.
    RandomManager::SetSeed(-12345);
    const auto first = draw();
    RandomManager::SetSeed(-12345);
    EXPECT_EQ(draw(), first);
    RandomManager::SetSeed(12345);
    EXPECT_NE(draw(), first);
}

TEST(Seeding, AMatchDrawsFromItsOwnStream) {
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 8; ++i)
            values.push_back(Engine::Random::Shared().Range(0, 1000));
        return values;
    };
    // Two runs from one host seed: the second draws more before its match, as a longer way to the game would.
    auto run = [&](int drawnBefore) {
        RandomManager::SetSeed(77);
        // Fixes what the run's matches are seeded from, before any other draws. Matches seeded
        // later must not depend on how far the generator has moved since.
        RandomManager::BeginRun();
        for (int i = 0; i < drawnBefore; ++i)
            Engine::Random::Shared().NextU32();
        RandomManager::SeedMatch("CHESS");
        const auto match = draw();
        RandomManager::SeedMatch("TIC_TAC_TOE");
        const auto other = draw();
        RandomManager::SeedMatch("CHESS");
        // Three streams in order: the first CHESS match, the TIC_TAC_TOE match and the CHESS
        // rematch. The last draw belongs to the second CHESS seeding, so it must come after it.
        return std::vector{match, other, draw()};
    };
    const auto quick = run(0);
    // All three streams must agree although 500 numbers were drawn before the first match.
    EXPECT_EQ(run(500), quick);
    EXPECT_NE(quick[0], quick[1]) << "two games share a stream";
    EXPECT_NE(quick[0], quick[2]) << "a rematch replays the first match";
    RandomManager::SetSeed(78);
    RandomManager::BeginRun();
    RandomManager::SeedMatch("CHESS");
    EXPECT_NE(draw(), quick[0]) << "another host seed gives the same match";
}
