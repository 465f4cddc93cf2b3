/*
 * Runs a star ladder on top of a few persisted numbers per game: league index, stars, match starts
 * and a seed. No table is stored: GetLeagueRankings rebuilds it from the seed and the difficulty
 * document, and AddStars ranks the user again after adding stars to decide on a promotion.
 * ScoreMatch drives this for a finished match and then handles coins and analytics.
 * GetLeagueIndex, GetLeagueRankings and AddStars call InitLeagues first, so they also work for a
 * game whose ladder has not begun.
 */
#include "App/Meta/Leagues/LeaguesManager.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/InterstitialAds.hpp"
#include "App/Core/LeaguesPersistence.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RandomManager.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Systems/Registries.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::Leagues {

namespace {
// Built on first use, so it does not depend on the order in which other static objects start. The
// reference lets SetUsernamesSource replace the function.
std::function<std::string()>& UsernamesSource() {
    static std::function<std::string()> source = [] {
        // The set stays loaded for the process: the list is read again only if it came out empty.
        static Engine::Assets::SetHandle set = Engine::Assets::Load("Leagues");
        return Engine::Assets::Data("Usernames");
    };
    return source;
}

// Kept outside Usernames() so that SetUsernamesSource can empty it and force a new read.
std::vector<std::string>& UsernameList() {
    static std::vector<std::string> list;
    return list;
}

// The common gate for remote and built-in documents: a config comes back only when it deserializes
// and has at least seven entries. Null means nothing was found and is passed over without a log
// line. Fields missing from an entry keep their struct defaults.
std::optional<LeaguesDifficultyConfig> Readable(const Engine::Json& document, std::string_view what,
                                                std::string_view gameId) {
    if (document.is_null())
        return std::nullopt;
    try {
        auto config = document.get<LeaguesDifficultyConfig>();
        if (config.IsReadable())
            return config;
        Engine::Log::Warning("The {} leagues difficulty document of {} tunes {} leagues, not 7; it is not used.", what,
                             gameId, config.Leagues.size());
    } catch (const std::exception& e) {
        Engine::Log::Warning("The {} leagues difficulty document of {} does not read: {}", what, gameId, e.what());
    }
    return std::nullopt;
}
} // namespace

std::string ToString(LeaguesGameOutcome outcome) {
    switch (outcome) {
    case LeaguesGameOutcome::Win: return "Win";
    case LeaguesGameOutcome::Loss: return "Loss";
    case LeaguesGameOutcome::Draw: return "Draw";
    default: return "NothingYet";
    }
}

// LEAGUE_INDEX_NONE marks a ladder that has not begun, and only then are index, stars and seed
// written. Repeated calls therefore keep the user's progress and the seed; a new seed would swap
// the bots in the middle of a league.
void LeaguesManager::InitLeagues(std::string_view gameId) {
    LeaguesGamePersistence& leagues = LeaguesPersistence::Get(gameId);
    if (leagues.LeagueIndex.Value() != LEAGUE_INDEX_NONE)
        return;
    leagues.LeagueIndex.Set(LEAGUE_INDEX_WOODEN);
    leagues.Stars.Set(0);
    leagues.LeagueSeed.Set(GetRandomSeed());
}

int LeaguesManager::GetLeagueIndex(std::string_view gameId) {
    InitLeagues(gameId);
    return LeaguesPersistence::Get(gameId).LeagueIndex.Value();
}

std::vector<LeaguesRanking> LeaguesManager::GetLeagueRankings(std::string_view gameId) {
    InitLeagues(gameId);
    LeaguesGamePersistence& leagues = LeaguesPersistence::Get(gameId);
    const LeaguesDifficultyConfig config = GetDifficultyConfig(gameId);
    const int leagueIndex = leagues.LeagueIndex.Value();
    const int maxStars = config.GetMaxStars(leagueIndex);
    const float exponent = config.GetDistExponent(leagueIndex);

    std::vector<LeaguesRanking> table;
    table.reserve(PLAYERS_PER_LEAGUE);
    table.push_back({0, YOU, leagues.Stars.Value(), true});
    // Seeding comes right before the draws, and each bot takes its stars first and its name
    // second. Changing that order, or adding a draw in between, would turn a seed the user already
    // has stored into a different table.
    RandomManager::SetSeed(leagues.LeagueSeed.Value());
    for (int i = 1; i < PLAYERS_PER_LEAGUE; ++i) {
        LeaguesRanking bot;
        bot.Stars = GetStars(0, maxStars, exponent);
        bot.Username = GetRandomUsername();
        table.push_back(std::move(bot));
    }
    // Without this, later draws from the shared generator would continue the league's fixed
    // sequence and repeat after each build of the table.
    RandomManager::ResetSeed();
    // Stars descending; the user after every bot of equal stars; bots keep their drawing order among equals.
    std::stable_sort(table.begin(), table.end(), [](const LeaguesRanking& a, const LeaguesRanking& b) {
        if (a.Stars != b.Stars)
            return a.Stars > b.Stars;
        // The user needs strictly more stars than the top bot: if that bot has 11, the user is
        // second at 11 and first at 12. The user's row was pushed first, so without this rule the
        // stable sort would leave it ahead of its equals.
        return !a.IsCurrentUser && b.IsCurrentUser;
    });
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i].Rank = static_cast<int>(i) + 1;
    return table;
}

int LeaguesManager::GetRankInLeague(std::string_view gameId) {
    for (const LeaguesRanking& row : GetLeagueRankings(gameId))
        if (row.IsCurrentUser)
            return row.Rank;
    return -1;
}

int LeaguesManager::GetStars(int minStarsInclusive, int maxStarsInclusive, float distributionExponent) {
    const float r = Engine::Random::Shared().Range(0.0f, 1.0f);
    // The + 1 gives the highest value a full share of the range before truncation: from 0 to 11
    // the span is 12. With r = 0.5, exponent 1 gives 6 stars and exponent 2 gives 0.25 x 12 = 3.
    const double span = static_cast<double>(maxStarsInclusive) + 1 - minStarsInclusive;
    double x = minStarsInclusive + std::pow(static_cast<double>(r), distributionExponent) * span;
    x = std::clamp(x, static_cast<double>(minStarsInclusive), static_cast<double>(maxStarsInclusive) + 1);
    return static_cast<int>(x);
}

LeaguesAddStarsResult LeaguesManager::AddStars(std::string_view gameId, int stars) {
    InitLeagues(gameId);
    LeaguesGamePersistence& leagues = LeaguesPersistence::Get(gameId);
    LeaguesAddStarsResult result;
    result.LeagueIndexFrom = leagues.LeagueIndex.Value();
    // Must be taken before the stars change. The rank computed after the increment comes from the
    // same seed and league, so with an unchanged difficulty document the bots are identical and
    // only the user's row can move.
    result.RankingsFrom = GetLeagueRankings(gameId);
    for (const LeaguesRanking& row : result.RankingsFrom)
        if (row.IsCurrentUser)
            result.RankFrom = row.Rank;
    result.StarsFrom = leagues.Stars.Value();
    Increment(leagues.Stars, stars);
    result.RankTo = GetRankInLeague(gameId);
    result.LeagueIndexTo = leagues.LeagueIndex.Value();
    result.StarsTo = leagues.Stars.Value();
    if (result.RankTo <= 1) {
        // In league 6 the clamp keeps the index at 6, so LeagueIndexTo equals LeagueIndexFrom and
        // ScoreMatch sees no promotion, although stars and match count still restart. LeagueSeed
        // is left as it is here.
        leagues.LeagueIndex.Set(std::clamp(leagues.LeagueIndex.Value() + 1, 0, MAX_LEAGUE_INDEX));
        leagues.Stars.Set(0);
        // The count selects the element of GamesDifficulty, so restarting it lets the next league
        // begin with its own warm-up matches.
        leagues.CurrentLeagueMatchStarts.Set(0);
        result.LeagueIndexTo = leagues.LeagueIndex.Value();
    }
    return result;
}

LeaguesGameOutcome LeaguesManager::GetOutcome(PlayerColor winner) {
    const AppConfig& config = AppConfig::Instance();
    if (winner == config.UserPlayerColor)
        return LeaguesGameOutcome::Win;
    if (winner == config.BotPlayerColor)
        return LeaguesGameOutcome::Loss;
    return LeaguesGameOutcome::Draw;
}

const LeagueData* LeaguesManager::GetLeagueData(std::string_view gameId) {
    return AppConfig::Instance().FindLeagueData(GetLeagueIndex(gameId));
}

LeaguesDifficultyConfig LeaguesManager::GetDifficultyConfig(std::string_view gameId) {
    const std::string key = std::string(gameId) + "_LEAGUES_DIFFICULTY_CONFIG";
    if (ZintTools::RemoteConfig::GetSourceCount() > 0) {
        // Stays null when the read throws or finds nothing; Readable then returns nothing and
        // control goes on to the game's own document.
        Engine::Json document;
        try {
            // Through the declared model: a field that does not read takes the built-in document's.
            if (auto read = ZintTools::RemoteConfig::GetSource()->GetJson<LeaguesDifficultyConfig>(key))
                document = Engine::Json(*read);
        } catch (const std::out_of_range&) {
            // The key has no default of its own: a source without a delivered document has nothing for it.
        } catch (const std::exception& e) {
            Engine::Log::Error("Reading {} failed: {}", key, e.what());
        }
        if (auto config = Readable(document, "remote", gameId))
            return *config;
    }
    const GameData* game = AppConfig::Instance().FindGameData(gameId);
    if (game && game->LeaguesDifficultyDefault) {
        Engine::Json document;
        try {
            document = Engine::Json::parse(game->LeaguesDifficultyDefault());
        } catch (const std::exception& e) {
            Engine::Log::Error("The leagues difficulty asset of {} is not JSON: {}", gameId, e.what());
        }
        if (auto config = Readable(document, "built-in", gameId))
            return *config;
    } else {
        Engine::Log::Error("The game {} has no leagues difficulty document.", gameId);
    }
    // Each way out of this function gives at least seven entries, so the position lookups find one
    // for each league from 0 to 6.
    return LeaguesDifficultyConfig::MakeLadder({});
}

std::vector<RemoteDefault> LeaguesManager::DifficultyDefaults() {
    std::vector<RemoteDefault> defaults;
    for (const GameData& game : AppConfig::Instance().Games) {
        const std::string key = game.Id + "_LEAGUES_DIFFICULTY_CONFIG";
        const bool own = std::any_of(game.RemoteDefaults.begin(), game.RemoteDefaults.end(),
                                     [&](const RemoteDefault& entry) { return entry.Key == key; });
        if (!game.LeaguesDifficultyDefault || own)
            continue;
        // The lambda below keeps this pointer and parses only when it is called, so the element of
        // AppConfig's Games must stay in place for as long as the returned defaults are in use.
        const GameData* registered = &game;
        RemoteDefault entry{key, RemoteDefault::DocumentMaker([registered] {
                                // With exceptions turned off, parse reports bad text as a
                                // discarded value, which is replaced by an empty object so that
                                // the lambda still returns valid JSON.
                                Engine::Json document =
                                    Engine::Json::parse(registered->LeaguesDifficultyDefault(), nullptr, false);
                                return document.is_discarded() ? Engine::Json::object() : document;
                            })};
        entry.DocumentRanges = LeaguesDifficultyConfig::Ranges();
        // Gives the document the game really plays with, fallbacks included. The id is copied into
        // the lambda and does not depend on the loop variable.
        entry.ReadThroughModel = [id = game.Id] { return Engine::Json(GetDifficultyConfig(id)); };
        defaults.push_back(std::move(entry));
    }
    return defaults;
}

// GetLeagueIndex runs first because it starts the ladder if needed. The match count serves as a
// number from 1: a count of 1 picks the first element of GamesDifficulty, while 0 or a count past
// the end of the list picks DefaultDifficulty.
int LeaguesManager::GetLeaguesDifficultyId(std::string_view gameId) {
    const int leagueIndex = GetLeagueIndex(gameId);
    return GetDifficultyConfig(gameId).GetDifficulty(leagueIndex,
                                                     LeaguesPersistence::Get(gameId).CurrentLeagueMatchStarts.Value());
}

int LeaguesManager::GetRandomSeed() {
    return RandomManager::GetRandomSeed();
}

std::string LeaguesManager::GetRandomUsername() {
    const auto& names = Usernames();
    if (names.empty())
        return "PLAYER";
    // Each draw is independent of the earlier ones, so two bots in a table can share a name.
    return names[static_cast<std::size_t>(Engine::Random::Shared().Range(0, static_cast<int>(names.size())))];
}

// The reference is to the shared list, which SetUsernamesSource empties, so elements must not be
// held across that call. A source that throws leaves the list empty, and GetRandomUsername then
// answers "PLAYER".
const std::vector<std::string>& LeaguesManager::Usernames() {
    auto& list = UsernameList();
    if (list.empty()) {
        try {
            list = ParseUsernames(UsernamesSource()());
        } catch (const std::exception& e) {
            Engine::Log::Error("The user-name list could not be read: {}", e.what());
        }
    }
    return list;
}

// Splits at either line-end character, so a carriage return plus line feed makes one extra empty
// line, which is dropped. The names are copied, so the text may be a temporary, as it is in
// Usernames().
std::vector<std::string> LeaguesManager::ParseUsernames(std::string_view text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // A start equal to the size is still valid for substr and gives an empty line; anything beyond
    // would throw. When the last line has no line end, end is the size and start becomes size + 1,
    // which stops the loop.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        // "YOU" is reserved for the user's row, and PutAvatar picks the user's picture by that
        // name.
        if (!line.empty() && line != YOU)
            names.emplace_back(line);
        start = end + 1;
    }
    return names;
}

void LeaguesManager::SetUsernamesSource(std::function<std::string()> source) {
    UsernamesSource() = std::move(source);
    UsernameList().clear();
}

LeaguesMatchResult LeaguesManager::ScoreMatch(const GameData& gameData, PlayerColor winner) {
    LeaguesGamePersistence& leagues = LeaguesPersistence::Get(gameData.Id);
    // These values are read before AddStars because a promotion changes the league and clears its
    // match count. Analytics thus report the league and match number that were actually played.
    const int leagueIndex = leagues.LeagueIndex.Value();
    const int globalMatchStarts = leagues.GlobalMatchStarts.Value();
    const int currentLeagueMatchStarts = leagues.CurrentLeagueMatchStarts.Value();

    LeaguesMatchResult result;
    result.Outcome = GetOutcome(winner);
    Increment(Persistence::TotalGamesCompleted());
    Increment(GamesPersistence::Get(gameData.Id).GameCompletes);
    bool promoted = false;
    if (result.Outcome != LeaguesGameOutcome::Loss) {
        const bool win = result.Outcome == LeaguesGameOutcome::Win;
        result.Stars = AddStars(gameData.Id, win ? WIN_STARS_REWARD : DRAW_STARS_REWARD);
        result.Reward = RewardDropManager::GetReward(gameData, GameMode::Leagues, result.Outcome);
        RewardDropManager::ApplyReward(*result.Reward, CoinIds::LEAGUES_GAME_COMPLETED);
        promoted = result.Stars.LeagueIndexFrom < result.Stars.LeagueIndexTo;
    }
    if (promoted) {
        result.LeagueReward = CoinsManager::Add(LEAGUE_REWARD_COINS, CoinIds::LEAGUE_REWARD, true);
    } else {
        // Read after the reward has been applied, so the balance reflects any coins that reward
        // brought.
        const int balance = CoinsManager::Get();
        result.LeagueReward = {balance, balance};
    }

    // Stars, reward and coins are settled by now, so a missing event costs only the analytics.
    if (auto& completed = FlowController::GameCompletedAnalyticsEvent) {
        GamesPersistence::Values& values = GamesPersistence::Get(gameData.Id);
        completed->AddParam("GAME_ID", gameData.Id);
        completed->AddParam("GAME_MODE", ToString(GameMode::Leagues));
        completed->AddParam("GAME_DURATION", std::to_string(FlowController::GetGameDurationSeconds()));
        completed->AddParam("GAME_START_ID", values.GameStarts.Value());
        completed->AddParam("GLOBAL_GAME_START_ID", Persistence::TotalGamesStarted().Value());
        completed->AddParam("LEAGUES_OUTCOME", ToString(result.Outcome));
        completed->AddParam("LEAGUE_INDEX", leagueIndex);
        completed->AddParam("LEAGUES_GLOBAL_GAME_ID", globalMatchStarts);
        completed->AddParam("LEAGUES_CURRENT_LEAGUE_GAME_ID", currentLeagueMatchStarts);
        completed->Flush();
    } else {
        Engine::Log::Warning("IMPORTANT: GameCompletedAnalyticsEvent is null.");
    }
    InterstitialAds::InterstitialAdsManager::LoadPoint();
    return result;
}

} // namespace Zintworks::Duomino::Leagues
