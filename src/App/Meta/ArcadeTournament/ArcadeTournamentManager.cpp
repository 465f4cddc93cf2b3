/*
 * Carries a tournament round a loop of scene loads: StartTournament charges the entry and calls
 * Start, which resets the counters inherited from the base class and opens the tournament scene.
 * RollNextGame then draws a game, which SkipGame buys off or PlayNextGame begins; GameCompleted
 * records the result and opens the scene again, where OnScreenShown works out what follows. The
 * methods are static and pass everything through that shared state, so Start has to come first and
 * GameCompleted before OnScreenShown. The tournament number and the used free tries are persisted
 * values.
 */
#include "App/Meta/ArcadeTournament/ArcadeTournamentManager.hpp"
#include "App/Core/AnalyticsEvent.hpp"
#include "App/Core/App.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/KeptForTheRun.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Systems/Registries.hpp"
#include "Systems/Util.hpp"

#include <algorithm>
#include <climits>
#include <optional>

namespace Zintworks::Duomino::ArcadeTournament {

namespace {
// The prize of the current tournament was added; a new tournament clears it.
bool prizeGranted = false;
// A roll longer than this would run for minutes; the cap keeps a mistyped remote value harmless.
constexpr int MaxRollLength = 1000;

// Names the mode for analytics. The bot flag is fixed to false, so the name depends on the player
// count alone.
std::string ModeName(int playerCount) {
    return ToString(ArcadeTournamentState::GetGameMode(playerCount, false));
}

long long Int(int value) {
    return value;
}
} // namespace

ArcadeTournamentConfig ArcadeTournamentConfig::GetDefault() {
    ArcadeTournamentConfig config;
    config.StartPrice = 400;
    config.FreeTries = 1;
    config.SupportedGames = {"TIC_TAC_TOE",    "DIE_LAST",         "CAR_RACE",    "MEMORY",       "NUMBER_MEMORY",
                             "FAST_WALKING",   "ARCHERY",          "PING_PONG",   "HAMMER_THROW", "BIKE_RACE",
                             "FLAPPY_FRIENDS", "RED_HANDS",        "STACKS",      "AIR_HOCKEY",   "POP_IT",
                             "CONNECT_FOUR",   "HAMMER_HIT",       "KNIFE_THROW", "BREAD_CUT",    "HOT_POTATO",
                             "QUICK_SNACKS",   "PRESENT_GRABBERS", "SPIN_WARS",   "DALGONA",      "PLATFORMER",
                             "BLOB_SHOOTER"};
    config.AllowRepeatedGames = false;
    // With 15 steps and at least 15 qualifying games no thumbnail repeats; with fewer the roll
    // wraps round.
    config.RollingGameIterations = 15;
    config.ShowHowToPlay = true;
    // Skips in one tournament then cost 100, 200, 400 and so on.
    config.SkipGamePrice = 100;
    config.FirstSkipFree = false;
    config.CoinsReward = 500;
    config.AdsEnabled = true;
    // The match that ends as game 1 gives no show point; from game 2 on each decided match that
    // leaves the tournament open does.
    config.AdsMinTournamentGameNumber = 2;
    return config;
}

const ArcadeTournamentConfig& ArcadeTournamentManager::Config() {
    static KeptForTheRun<ArcadeTournamentConfig> config;
    return config.Get([] {
        if (ZintTools::RemoteConfig::GetSourceCount() == 0)
            return ArcadeTournamentConfig::GetDefault();
        return RemoteConfigManager::GetJson<ArcadeTournamentConfig>(RemoteConfigManager::ARCADE_TOURNAMENT_CONFIG);
    });
}

// PlayedGames is left alone, so games from earlier tournaments stay out of the draw until
// RollNextGame runs low on unplayed ones.
void ArcadeTournamentManager::Start(int playerCount, bool isBot) {
    PlayerCount = playerCount;
    IsBot = isBot;
    GameWinners.clear();
    // Raised before it is copied, so the copy is the new tournament's number: a stored 3 becomes 4
    // in both places.
    Increment(ArcadeTournamentPersistence::TournamentNumber());
    CurrentTournamentNumber = ArcadeTournamentPersistence::TournamentNumber().Value();
    CurrentTournamentGameNumber = 0;
    CurrentTournamentSkippedGames = 0;
    // Without this reset the next tournament's winner would be shown the balance but get no prize.
    prizeGranted = false;
    Engine::SceneManager::Load(SCENE_NAME);
}

void ArcadeTournamentManager::PlayNextGame(const GameData& gameData) {
    // Checked before the game number goes up, so a refused call changes nothing.
    for (PlayerColor color : GameModeMethods::GetPlayerColors(PlayerCount))
        if (GetPlayerWins(color, true) >= WINS_TO_WIN) {
            Engine::Log::Error("The tournament is won already; no further game starts.");
            return;
        }
    // Counted at the start of a match, so OnScreenShown sees the number of the match just played,
    // 1 after the first.
    ++CurrentTournamentGameNumber;
    FlowController::StartGame(gameData, GetGameMode(PlayerCount, IsBot));
}

// A draw also puts the game among the played ones. The two lists can differ in length, since
// SkipGame adds to PlayedGames alone.
void ArcadeTournamentManager::GameCompleted(PlayerColor winner, const GameData& gameData) {
    GameWinners.push_back(winner);
    PlayedGames.push_back(gameData.Id);
    Engine::SceneManager::Load(SCENE_NAME);
}

// Clears nothing; the tournament's state stays readable until the next Start resets it.
void ArcadeTournamentManager::CompleteTournament() {
    Engine::SceneManager::Load(App::HomeSceneName);
}

void ArcadeTournamentManager::QuitTournament() {
    Engine::SceneManager::Load(App::HomeSceneName);
}

int ArcadeTournamentManager::GetPrice() {
    const ArcadeTournamentConfig& config = Config();
    // With one free try and a start price of 400, the first entry costs 0 and the second 400. A
    // negative price counts as 0.
    return ArcadeTournamentPersistence::FreeTriesUsed().Value() < config.FreeTries ? 0 : std::max(0, config.StartPrice);
}

int ArcadeTournamentManager::GetSkipGamePrice(const ArcadeTournamentConfig& config, int skippedGames) {
    int doublings = skippedGames;
    // The free skip takes one step out of the doubling: from a base of 100 the prices run 0, 100,
    // 200, where without it they run 100, 200, 400.
    if (config.FirstSkipFree) {
        if (doublings <= 0)
            return 0;
        --doublings;
    }
    int price = std::max(0, config.SkipGamePrice);
    // Stops early at 0 and at INT_MAX, which further doubling would not change, so a huge skip
    // count costs few rounds.
    for (int i = 0; i < doublings && price != 0 && price != INT_MAX; ++i)
        price = price > INT_MAX / 2 ? INT_MAX : price * 2;
    return price;
}

std::vector<const GameData*> ArcadeTournamentManager::GetGamesList(const ArcadeTournamentConfig& config,
                                                                   bool forceAllowRepeatedGames) {
    std::vector<const GameData*> games;
    const AppConfig& app = AppConfig::Instance();
    for (auto it = config.SupportedGames.rbegin(); it != config.SupportedGames.rend(); ++it) {
        const GameData* game = app.FindGameData(*it);
        if (!game)
            continue;
        // Two players need no flag; just three and four depend on what the game supports.
        if (PlayerCount == 4 && !game->Standard4PlayerSupported)
            continue;
        if (PlayerCount == 3 && !game->Standard3PlayerSupported)
            continue;
        if (!GamesPersistence::Get(game->Id).IsUnlocked.Value())
            continue;
        // Forcing repeats lifts this filter alone; player count and unlocking still apply.
        const bool played = std::find(PlayedGames.begin(), PlayedGames.end(), game->Id) != PlayedGames.end();
        if (played && !config.AllowRepeatedGames && !forceAllowRepeatedGames)
            continue;
        games.push_back(game);
    }
    return games;
}

void ArcadeTournamentManager::LogOpened() {
    // Start has not run yet, so this is the number of the tournament before: an opening logged
    // with 3 leads to a start logged with 4.
    LogAnalyticsEvent("ARCADE_TOUR_OPENED",
                      {{"ARCADE_TOUR_NUMBER", Int(ArcadeTournamentPersistence::TournamentNumber().Value())},
                       {"ARCADE_TOUR_HAS_MONEY", std::string(CoinsManager::Get() >= GetPrice() ? "True" : "False")},
                       {"GAME_START_ID", Int(Persistence::TotalGamesStarted().Value())}});
}

ArcadeTournamentManager::EntryResult ArcadeTournamentManager::StartTournament(int playerCount) {
    if (playerCount < 2 || playerCount > 4)
        return EntryResult::Refused;
    // A second press before the scene changes would start and pay for a second tournament.
    if (Engine::SceneManager::LoadPending() && Engine::SceneManager::PendingName() == SCENE_NAME)
        return EntryResult::Refused;
    // Read once and kept, because using up a free try below can change what GetPrice returns.
    const int price = GetPrice();
    if (CoinsManager::Get() < price)
        return EntryResult::NotEnoughCoins;
    CoinsManager::Spend(price, CoinIds::ARCADE_TOURNAMENT, true);
    if (price == 0)
        Increment(ArcadeTournamentPersistence::FreeTriesUsed());
    Start(playerCount, false);
    // Logged after Start so that it carries the new tournament's number.
    LogAnalyticsEvent("ARCADE_TOUR_STARTED",
                      {{"ARCADE_TOUR_NUMBER", Int(ArcadeTournamentPersistence::TournamentNumber().Value())},
                       {"GAME_MODE", ModeName(playerCount)},
                       {"GAME_START_ID", Int(Persistence::TotalGamesStarted().Value())}});
    return EntryResult::Started;
}

ArcadeTournamentManager::Roll ArcadeTournamentManager::RollNextGame() {
    const ArcadeTournamentConfig& config = Config();
    std::vector<const GameData*> games = GetGamesList(config, false);
    // With one or two unplayed games left the roll would hardly vary, so the played ones come back
    // in, including the game just finished.
    if (games.size() <= 2)
        games = GetGamesList(config, true);
    Roll roll;
    // An empty list must leave here: the modulo below would divide by zero and front() would have
    // no element.
    if (games.empty())
        return roll;
    ZintTools::ShuffleUtil::ShuffleListFisherYates(games);
    const int iterations = std::min(config.RollingGameIterations, MaxRollLength);
    // The shuffle is the whole draw; this only walks its result. With 15 steps over 4 games the
    // last index is 14 % 4 = 2, so the third shuffled game is drawn.
    for (int i = 0; i < iterations; ++i)
        roll.Shown.push_back(games[static_cast<std::size_t>(i) % games.size()]);
    // Zero or negative iterations show no thumbnails, yet a game is still drawn.
    roll.Drawn = roll.Shown.empty() ? games.front() : roll.Shown.back();
    return roll;
}

ArcadeTournamentManager::SkipResult ArcadeTournamentManager::SkipGame(const GameData& skippedGame) {
    // Taken before the skip is counted; afterwards the same call would give the next skip's price,
    // 200 instead of 100 for the first.
    const int price = GetSkipGamePrice();
    if (CoinsManager::Get() < price)
        return SkipResult::NotEnoughCoins;
    ++CurrentTournamentSkippedGames;
    CoinsManager::Spend(price, CoinIds::ARCADE_TOURNAMENT_SKIP_GAME, true);
    PlayedGames.push_back(skippedGame.Id);
    // A skip does not raise the game number, so this logs the last match started, 0 before the
    // first.
    LogAnalyticsEvent("ARCADE_TOUR_SKIP_GAME", {{"GAME_ID", skippedGame.Id},
                                                {"ARCADE_TOUR_NUMBER", Int(CurrentTournamentNumber)},
                                                {"ARCADE_TOUR_GAME_NUMBER", Int(CurrentTournamentGameNumber)},
                                                {"GAME_MODE", ModeName(PlayerCount)}});
    return SkipResult::Skipped;
}

// Only reads the displayed flag; asking does not mark the slides as shown.
bool ArcadeTournamentManager::ShouldShowHowToPlay(const GameData& gameData) {
    return Config().ShowHowToPlay && !GamesPersistence::Get(gameData.Id).HowToPlayDisplayed.Value() &&
           gameData.HasHowToPlaySlides();
}

ArcadeTournamentManager::AfterMatch ArcadeTournamentManager::OnScreenShown() {
    AfterMatch after;
    after.Winner = GetLastWinner();
    if (after.Winner == PlayerColor::None)
        return after;
    if (GetPlayerWins(after.Winner, true) >= WINS_TO_WIN) {
        after.What = AfterMatch::Kind::TournamentWon;
        // The screen can open more than once after the deciding match, so the flag lets the first
        // opening alone add the prize and log the win.
        if (!prizeGranted) {
            prizeGranted = true;
            after.Prize =
                CoinsManager::Add(std::max(0, Config().CoinsReward), CoinIds::ARCADE_TOURNAMENT_COMPLETED, false);
            LogAnalyticsEvent("ARCADE_TOUR_COMPLETED", {{"ARCADE_TOUR_NUMBER", Int(CurrentTournamentNumber)},
                                                        {"ARCADE_TOUR_GAME_NUMBER", Int(CurrentTournamentGameNumber)},
                                                        {"GAME_MODE", ModeName(PlayerCount)}});
        } else {
            const int balance = CoinsManager::Get();
            // Both ends are the current balance, so a later opening shows no gain.
            after.Prize = {balance, balance};
        }
        return after;
    }
    after.What = AfterMatch::Kind::NextGame;
    after.InterstitialShowPoint = CurrentTournamentGameNumber >= Config().AdsMinTournamentGameNumber;
    return after;
}

// Neither the entry price nor paid skips are refunded.
void ArcadeTournamentManager::Quit(const std::string& quitSource) {
    LogAnalyticsEvent("ARCADE_TOUR_QUIT", {{"ARCADE_TOUR_NUMBER", Int(CurrentTournamentNumber)},
                                           {"ARCADE_TOUR_GAME_NUMBER", Int(CurrentTournamentGameNumber)},
                                           {"ARCADE_TOUR_QUIT_SOURCE", quitSource},
                                           {"GAME_MODE", ModeName(PlayerCount)}});
    QuitTournament();
}

} // namespace Zintworks::Duomino::ArcadeTournament
