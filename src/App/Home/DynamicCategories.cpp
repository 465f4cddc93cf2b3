/*
 * Chooses games for three parts of the home screen: games played lately, recommendations drawn
 * from source games, and a quick start that draws one game. Each part reads its settings through
 * ReadOnce, which keeps them in one shared holder until ResetConfigs empties it. The lists are
 * gathered as ids and turned into game data at the end, where unknown games and those without the
 * wanted mode drop out. Saved per-game counters steer the choice, and two calls also write: the
 * recommendations count appearances, and the quick start counts its draws.
 */
#include "App/Home/DynamicCategories.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Home/RandomGameDialog.hpp"
#include "App/Match/GameHistory.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Systems/Registries.hpp"

#include <algorithm>

namespace Zintworks::Duomino::DynamicCategories {

namespace {

// An empty optional means the settings have not been read yet, so each part loads by itself on
// first use.
struct Held {
    std::optional<PlayAgainCategoryConfig> PlayAgain;
    std::optional<ForYouCategoryConfig> ForYou;
    std::optional<RandomGameConfig> Random;
};
// The static is created on the first call, so it does not depend on the order in which other
// globals are set up.
Held& Configs() {
    static Held held;
    return held;
}

// The defaults are held just like fetched settings: a source that registers after the first read
// has no effect until ResetConfigs. The returned reference points into the holder, so callers
// should use it at once and not store it across a reset.
template <class Model>
const Model& ReadOnce(std::optional<Model>& held, const std::string& key) {
    if (!held) {
        if (ZintTools::RemoteConfig::GetSourceCount() == 0)
            held = Model::GetDefault();
        else
            held = RemoteConfigManager::GetJson<Model>(key);
    }
    return *held;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Ids to built games that support the mode, in order.
std::vector<const GameData*> ToGames(const std::vector<std::string>& ids, GameMode gameMode) {
    std::vector<const GameData*> games;
    // An id that is no longer among the games finds null and is skipped. The rest keep their
    // order, so the order of the ids is the order shown.
    for (const std::string& id : ids)
        if (const GameData* game = AppConfig::Instance().FindGameData(id); game && game->IsGameModeSupported(gameMode))
            games.push_back(game);
    return games;
}

} // namespace

// Keeps just the id and mode of each entry, in the manager's order, so the choice below can also
// work on a history passed in by the caller.
std::vector<HistoryEntry> ReadGameHistory() {
    std::vector<HistoryEntry> history;
    for (const GameHistory::Entry& entry : GameHistory::GameHistoryManager::GetEntries())
        history.push_back({entry.GameId, entry.GameMode});
    return history;
}

const PlayAgainCategoryConfig& PlayAgainCategory::Config() {
    return ReadOnce(Configs().PlayAgain, RemoteConfigManager::PLAY_AGAIN_CATEGORY_CONFIG);
}

std::vector<const GameData*> PlayAgainCategory::GetGameList(GameMode gameMode) {
    // The other overload tests this as well, since it can be called directly; testing here spares
    // copying the history when the category is off.
    if (!Config().Enabled)
        return {};
    return GetGameList(gameMode, ReadGameHistory());
}

// Walks the history from its last entry back and takes each game once, at its latest place. With
// entries A, B, A, C and MaxGames 2 it takes C, then A, and stops before B.
std::vector<const GameData*> PlayAgainCategory::GetGameList(GameMode gameMode,
                                                            const std::vector<HistoryEntry>& history) {
    const PlayAgainCategoryConfig& config = Config();
    if (!config.Enabled)
        return {};
    std::vector<std::string> taken;
    for (auto entry = history.rbegin(); entry != history.rend(); ++entry) {
        // Tested before anything is taken, so a MaxGames of zero or less gives an empty list. The
        // size is cast to int to keep that comparison signed.
        if (static_cast<int>(taken.size()) >= config.MaxGames)
            break;
        // With grouping on, a game played just in another mode is not offered here; with it off, a
        // play in any mode counts.
        if (config.GroupHistoryByGameMode && entry->Mode != gameMode)
            continue;
        if (Contains(taken, entry->GameId))
            continue;
        // At 0 the condition ends before the saved counters are read, so a game started but never
        // finished still qualifies.
        if (config.MinGamesCompleted > 0 &&
            GamesPersistence::Get(entry->GameId).GameCompletes.Value() < config.MinGamesCompleted)
            continue;
        taken.push_back(entry->GameId);
    }
    // The mode filter comes after the limit, so a game without this mode has already used a place
    // and the list can be shorter than MaxGames.
    return ToGames(taken, gameMode);
}

const ForYouCategoryConfig& ForYouCategory::Config() {
    return ReadOnce(Configs().ForYou, RemoteConfigManager::FOR_YOU_CATEGORY_CONFIG);
}

// Whole division groups appearances into steps: with an interval of 10, counts 0 to 9 are step 0
// and 10 to 19 step 1. An interval of 0 puts every game on step 0, which switches rotation off and
// avoids dividing by zero.
int ForYouCategory::GetNormalizedAppearanceCount(int actualAppearances) {
    const int interval = Config().AppearanceRotateInterval;
    return interval == 0 ? 0 : actualAppearances / interval;
}

// Each source game adds at most one recommendation, the least shown of those still free. The call
// has a side effect, as it counts an appearance for each game it returns, so call it when the list
// is to be shown and not merely to look.
std::vector<const GameData*> ForYouCategory::GetGameList(GameMode gameMode,
                                                         const std::vector<std::string>& sourceGameIds) {
    const ForYouCategoryConfig& config = Config();
    if (!config.Enabled)
        return {};
    // A negative MaxSourceGames is raised to 0 before the cast; as an unsigned size it would
    // become huge and let all sources through.
    const std::size_t sourceCount =
        std::min(sourceGameIds.size(), static_cast<std::size_t>(std::max(0, config.MaxSourceGames)));
    const std::vector<std::string> sources(sourceGameIds.begin(),
                                           sourceGameIds.begin() + static_cast<std::ptrdiff_t>(sourceCount));
    std::vector<std::string> picks;
    for (const std::string& source : sources) {
        // A source with too few completions gives no pick but stays in `sources`, so it is still
        // not recommended by the others.
        if (GamesPersistence::Get(source).GameCompletes.Value() < config.SourceGameMinCompletedGames)
            continue;
        const auto found = config.Recommendations.find(source);
        if (found == config.Recommendations.end())
            continue;
        // Holds pointers to the ids inside the settings, which stay unchanged during the loop,
        // together with each id's appearance step.
        std::vector<std::pair<const std::string*, int>> eligible;
        for (const std::string& recommendation : found->second)
            if (!Contains(picks, recommendation) && !Contains(sources, recommendation))
                eligible.emplace_back(&recommendation,
                                      GetNormalizedAppearanceCount(
                                          GamesPersistence::Get(recommendation).ForYouCategoryAppearances.Value()));
        if (eligible.empty())
            continue;
        int least = eligible.front().second;
        for (const auto& [id, step] : eligible)
            least = std::min(least, step);
        // The first id on the lowest step wins, so the configured order breaks ties. With an
        // interval of 10 and appearances of 12, 9 and 3, the steps are 1, 0 and 0 and the second
        // id is taken; once it reaches 10 appearances, the third takes over.
        for (const auto& [id, step] : eligible)
            if (step <= least) {
                // Inserting at the front reverses the order: the pick of the last source comes
                // first in the list.
                picks.insert(picks.begin(), *id);
                break;
            }
    }
    // Counting follows the mode filter, so a pick that lacks the mode is not charged with an
    // appearance it never had.
    std::vector<const GameData*> games = ToGames(picks, gameMode);
    for (const GameData* game : games)
        Increment(GamesPersistence::Get(game->Id).ForYouCategoryAppearances);
    return games;
}

// The category is off by default, so these lists matter only once settings with Enabled true are
// in use. Order within a list is a ranking, because the first id on the lowest step is taken. With
// no appearances yet and AIR_HOCKEY and ARCHERY as sources, the first picks KNIFE_THROW; the
// second finds that taken and picks TIC_TAC_TOE, which then leads the result.
const char* ForYouCategoryConfig::GetDefaultJson() {
    // Everything up to the closing delimiter is parsed as JSON, which allows neither notes nor
    // trailing commas. The ids must match the game ids exactly; one that matches no game is
    // dropped in ToGames, after it has used its source's pick.
    return R"({
  "Enabled": false,
  "CategoryName": "For You",
  "MaxSourceGames": 5,
  "AppearanceRotateInterval": 10,
  "SourceGameMinCompletedGames": 1,
  "Recommendations": {
    "AIR_HOCKEY": ["KNIFE_THROW", "DIE_LAST", "TIC_TAC_TOE", "CAR_RACE", "MEMORY", "STACKS", "HAMMER_THROW",
        "FAST_WALKING", "POOL", "FLAPPY_FRIENDS", "ARCHERY", "POP_IT", "BIKE_RACE", "HAMMER_HIT", "NUMBER_MEMORY",
        "SOS", "BREAD_CUT", "HOT_POTATO", "PING_PONG", "CONNECT_FOUR"],
    "ARCHERY": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "HAMMER_THROW", "FAST_WALKING",
        "STACKS", "POP_IT", "BIKE_RACE", "FLAPPY_FRIENDS", "POOL", "HAMMER_HIT", "NUMBER_MEMORY", "SOS",
        "BREAD_CUT", "HOT_POTATO", "PING_PONG", "CONNECT_FOUR", "AIR_HOCKEY"],
    "BIKE_RACE": ["KNIFE_THROW", "DIE_LAST", "TIC_TAC_TOE", "CAR_RACE", "MEMORY", "FAST_WALKING", "STACKS",
        "HAMMER_THROW", "POP_IT", "FLAPPY_FRIENDS", "ARCHERY", "HAMMER_HIT", "NUMBER_MEMORY", "POOL", "BREAD_CUT",
        "SOS", "HOT_POTATO", "PING_PONG", "RED_HANDS", "CONNECT_FOUR"],
    "BREAD_CUT": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "HAMMER_THROW", "FAST_WALKING",
        "STACKS", "POP_IT", "BIKE_RACE", "FLAPPY_FRIENDS", "ARCHERY", "NUMBER_MEMORY", "HAMMER_HIT", "HOT_POTATO",
        "POOL", "SOS", "CONNECT_FOUR", "PING_PONG", "RED_HANDS"],
    "CAR_RACE": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "MEMORY", "HAMMER_THROW", "FAST_WALKING", "POP_IT",
        "BIKE_RACE", "STACKS", "FLAPPY_FRIENDS", "NUMBER_MEMORY", "POOL", "ARCHERY", "SOS", "HOT_POTATO",
        "HAMMER_HIT", "BREAD_CUT", "PING_PONG", "CONNECT_FOUR", "AIR_HOCKEY"],
    "CHESS": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "POOL", "MEMORY", "CONNECT_FOUR", "LUDO", "SOS",
        "HAMMER_THROW", "POP_IT", "ARCHERY", "STACKS", "FAST_WALKING", "FLAPPY_FRIENDS", "PING_PONG", "BIKE_RACE",
        "HOT_POTATO", "HAMMER_HIT", "AIR_HOCKEY"],
    "CONNECT_FOUR": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "POP_IT", "STACKS",
        "HAMMER_THROW", "FAST_WALKING", "SOS", "BIKE_RACE", "FLAPPY_FRIENDS", "ARCHERY", "NUMBER_MEMORY",
        "HAMMER_HIT", "POOL", "BREAD_CUT", "HOT_POTATO", "DOTS_AND_BOXES", "PING_PONG"],
    "DIE_LAST": ["TIC_TAC_TOE", "KNIFE_THROW", "CAR_RACE", "MEMORY", "HAMMER_THROW", "FAST_WALKING", "POP_IT",
        "BIKE_RACE", "STACKS", "FLAPPY_FRIENDS", "NUMBER_MEMORY", "POOL", "ARCHERY", "HOT_POTATO", "SOS",
        "HAMMER_HIT", "BREAD_CUT", "CONNECT_FOUR", "AIR_HOCKEY", "PING_PONG"],
    "DISC_POOL": ["KNIFE_THROW", "TIC_TAC_TOE", "MEMORY", "DIE_LAST", "CAR_RACE", "SOS", "POOL", "POP_IT",
        "HAMMER_THROW", "STACKS", "FAST_WALKING", "ARCHERY", "BIKE_RACE", "FLAPPY_FRIENDS", "HAMMER_HIT",
        "NUMBER_MEMORY", "HOT_POTATO", "CONNECT_FOUR", "BREAD_CUT", "PING_PONG"],
    "DOTS_AND_BOXES": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "SOS", "STACKS", "POP_IT",
        "FAST_WALKING", "HAMMER_THROW", "BIKE_RACE", "ARCHERY", "FLAPPY_FRIENDS", "HAMMER_HIT", "NUMBER_MEMORY",
        "POOL", "BREAD_CUT", "CONNECT_FOUR", "HOT_POTATO", "PING_PONG"],
    "FAST_WALKING": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "HAMMER_THROW", "POP_IT",
        "BIKE_RACE", "STACKS", "FLAPPY_FRIENDS", "NUMBER_MEMORY", "ARCHERY", "HAMMER_HIT", "SOS", "POOL",
        "HOT_POTATO", "BREAD_CUT", "PING_PONG", "CONNECT_FOUR", "AIR_HOCKEY"],
    "FLAPPY_FRIENDS": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "HAMMER_THROW",
        "FAST_WALKING", "POP_IT", "BIKE_RACE", "STACKS", "NUMBER_MEMORY", "ARCHERY", "POOL", "HOT_POTATO",
        "HAMMER_HIT", "SOS", "BREAD_CUT", "CONNECT_FOUR", "PING_PONG", "AIR_HOCKEY"],
    "HAMMER_HIT": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "HAMMER_THROW", "FAST_WALKING",
        "STACKS", "POP_IT", "BIKE_RACE", "FLAPPY_FRIENDS", "ARCHERY", "NUMBER_MEMORY", "POOL", "BREAD_CUT", "SOS",
        "HOT_POTATO", "CONNECT_FOUR", "PING_PONG", "RED_HANDS"],
    "HAMMER_THROW": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "STACKS", "FAST_WALKING",
        "ARCHERY", "BIKE_RACE", "POP_IT", "FLAPPY_FRIENDS", "POOL", "HAMMER_HIT", "NUMBER_MEMORY", "BREAD_CUT",
        "SOS", "HOT_POTATO", "PING_PONG", "CONNECT_FOUR", "RED_HANDS"],
    "HOT_POTATO": ["KNIFE_THROW", "DIE_LAST", "TIC_TAC_TOE", "CAR_RACE", "MEMORY", "HAMMER_THROW", "STACKS",
        "POP_IT", "FAST_WALKING", "FLAPPY_FRIENDS", "BIKE_RACE", "NUMBER_MEMORY", "ARCHERY", "POOL", "HAMMER_HIT",
        "SOS", "BREAD_CUT", "CONNECT_FOUR", "AIR_HOCKEY", "PING_PONG"],
    "KNIFE_THROW": ["TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "HAMMER_THROW", "POP_IT", "FAST_WALKING",
        "STACKS", "BIKE_RACE", "FLAPPY_FRIENDS", "POOL", "ARCHERY", "SOS", "NUMBER_MEMORY", "HOT_POTATO",
        "HAMMER_HIT", "BREAD_CUT", "CONNECT_FOUR", "PING_PONG", "AIR_HOCKEY"],
    "LUDO": ["KNIFE_THROW", "TIC_TAC_TOE", "MEMORY", "DIE_LAST", "CAR_RACE", "POOL", "SOS", "POP_IT",
        "FAST_WALKING", "STACKS", "ARCHERY", "HAMMER_THROW", "HAMMER_HIT", "BIKE_RACE", "NUMBER_MEMORY",
        "FLAPPY_FRIENDS", "CONNECT_FOUR", "HOT_POTATO", "BREAD_CUT", "DOTS_AND_BOXES"],
    "MEMORY": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "POP_IT", "FAST_WALKING", "HAMMER_THROW",
        "STACKS", "BIKE_RACE", "FLAPPY_FRIENDS", "SOS", "POOL", "ARCHERY", "NUMBER_MEMORY", "HAMMER_HIT",
        "HOT_POTATO", "BREAD_CUT", "CONNECT_FOUR", "PING_PONG", "DOTS_AND_BOXES"],
    "NUMBER_MEMORY": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "STACKS", "FAST_WALKING",
        "HAMMER_THROW", "POP_IT", "BIKE_RACE", "FLAPPY_FRIENDS", "ARCHERY", "HAMMER_HIT", "SOS", "BREAD_CUT",
        "POOL", "HOT_POTATO", "CONNECT_FOUR", "RED_HANDS", "PING_PONG"],
    "PING_PONG": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "FAST_WALKING", "HAMMER_THROW",
        "STACKS", "POP_IT", "BIKE_RACE", "FLAPPY_FRIENDS", "ARCHERY", "POOL", "HAMMER_HIT", "NUMBER_MEMORY", "SOS",
        "HOT_POTATO", "BREAD_CUT", "AIR_HOCKEY", "CONNECT_FOUR"],
    "POOL": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "HAMMER_THROW", "STACKS", "ARCHERY",
        "SOS", "FAST_WALKING", "POP_IT", "FLAPPY_FRIENDS", "BIKE_RACE", "HAMMER_HIT", "NUMBER_MEMORY", "BREAD_CUT",
        "HOT_POTATO", "PING_PONG", "CONNECT_FOUR", "AIR_HOCKEY"],
    "POP_IT": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "FAST_WALKING", "STACKS",
        "HAMMER_THROW", "BIKE_RACE", "FLAPPY_FRIENDS", "ARCHERY", "SOS", "HAMMER_HIT", "NUMBER_MEMORY", "POOL",
        "BREAD_CUT", "HOT_POTATO", "CONNECT_FOUR", "PING_PONG", "RED_HANDS"],
    "QUICK_SNACKS": ["KNIFE_THROW", "DIE_LAST", "TIC_TAC_TOE", "CAR_RACE", "MEMORY", "HAMMER_THROW", "POP_IT",
        "FAST_WALKING", "STACKS", "FLAPPY_FRIENDS", "HOT_POTATO", "BIKE_RACE", "NUMBER_MEMORY", "HAMMER_HIT",
        "ARCHERY", "SOS", "BREAD_CUT", "CONNECT_FOUR", "POOL", "AIR_HOCKEY"],
    "RED_HANDS": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "FAST_WALKING", "HAMMER_THROW",
        "STACKS", "POP_IT", "BIKE_RACE", "FLAPPY_FRIENDS", "ARCHERY", "NUMBER_MEMORY", "HAMMER_HIT", "HOT_POTATO",
        "BREAD_CUT", "SOS", "POOL", "PING_PONG", "CONNECT_FOUR"],
    "SOS": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "MEMORY", "CAR_RACE", "POP_IT", "STACKS", "HAMMER_THROW",
        "POOL", "FAST_WALKING", "ARCHERY", "NUMBER_MEMORY", "FLAPPY_FRIENDS", "BIKE_RACE", "HAMMER_HIT",
        "CONNECT_FOUR", "HOT_POTATO", "BREAD_CUT", "DOTS_AND_BOXES", "PING_PONG"],
    "STACKS": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "HAMMER_THROW", "FAST_WALKING",
        "POP_IT", "BIKE_RACE", "FLAPPY_FRIENDS", "ARCHERY", "POOL", "NUMBER_MEMORY", "HAMMER_HIT", "SOS",
        "BREAD_CUT", "HOT_POTATO", "CONNECT_FOUR", "PING_PONG", "AIR_HOCKEY"],
    "TIC_TAC_TOE": ["KNIFE_THROW", "DIE_LAST", "CAR_RACE", "MEMORY", "POP_IT", "HAMMER_THROW", "FAST_WALKING",
        "STACKS", "BIKE_RACE", "HOT_POTATO", "FLAPPY_FRIENDS", "SOS", "NUMBER_MEMORY", "ARCHERY", "POOL",
        "HAMMER_HIT", "CONNECT_FOUR", "BREAD_CUT", "AIR_HOCKEY", "DOTS_AND_BOXES"],
    "ULTIMATE_TIC_TAC_TOE": ["KNIFE_THROW", "TIC_TAC_TOE", "DIE_LAST", "CAR_RACE", "MEMORY", "SOS", "STACKS",
        "POP_IT", "FAST_WALKING", "HAMMER_THROW", "ARCHERY", "POOL", "FLAPPY_FRIENDS", "BIKE_RACE", "HAMMER_HIT",
        "NUMBER_MEMORY", "CONNECT_FOUR", "BREAD_CUT", "HOT_POTATO", "DOTS_AND_BOXES"]
  }
})";
}

// Parses the text on each call; ReadOnce keeps the result, so this normally happens once between
// resets.
ForYouCategoryConfig ForYouCategoryConfig::GetDefault() {
    return Engine::Json::parse(GetDefaultJson()).get<ForYouCategoryConfig>();
}

const RandomGameConfig& RandomGameManager::Config() {
    return ReadOnce(Configs().Random, RemoteConfigManager::RANDOM_GAME_CONFIG);
}

// One shared saved value, starting at 0, that GetRandomGame both reads and advances. It serves as
// the position in the fixed order, so a player's place there outlives the session.
PersistedValue<int>& RandomGameManager::RandomGameCount() {
    static PersistedValue<int> count("RANDOM_GAME_COUNT", 0);
    return count;
}

// Returns pointers into the app's own game list, which is why the loop takes each game by
// reference: pointers to copies would dangle. The list stays valid as long as that game list is
// not changed.
std::vector<const GameData*> RandomGameManager::GetCandidates(GameMode gameMode) {
    const RandomGameConfig& config = Config();
    std::vector<const GameData*> candidates;
    for (const GameData& game : AppConfig::Instance().Games) {
        if (!game.IsGameModeSupported(gameMode) || Contains(config.GameBlacklist, game.Id))
            continue;
        // With AllowUnlockedGames off, a game whose saved IsUnlocked is false is left out; with it
        // on, the saved flag is not looked at.
        if (!config.AllowUnlockedGames && !GamesPersistence::Get(game.Id).IsUnlocked.Value())
            continue;
        candidates.push_back(&game);
    }
    return candidates;
}

// The first draws follow FixedGameOrder, later ones are random. With an order of A, B the count 0
// gives A, 1 gives B, and from 2 on the candidates decide. The fixed games are not tested against
// the blacklist or the unlock flag, which apply in GetCandidates.
const GameData* RandomGameManager::GetRandomGame(GameMode gameMode) {
    const RandomGameConfig& config = Config();
    const int drawn = RandomGameCount().Value();
    // The lower bound guards the index against a negative saved count.
    if (drawn >= 0 && drawn < static_cast<int>(config.FixedGameOrder.size())) {
        const GameData* fixed =
            AppConfig::Instance().FindGameData(config.FixedGameOrder[static_cast<std::size_t>(drawn)]);
        // A fixed game that is unknown or lacks the mode falls through to a random draw. That draw
        // advances the count too, so the place in the order is passed over and not tried again.
        if (fixed && fixed->IsGameModeSupported(gameMode)) {
            Increment(RandomGameCount());
            return fixed;
        }
    }
    const std::vector<const GameData*> candidates = GetCandidates(gameMode);
    // The count stays as it is here, so a failed draw does not use up a place in the fixed order.
    // Callers must be ready for null.
    if (candidates.empty()) {
        Engine::Log::Warning("Quick Start: no game to draw in {}", ToString(gameMode));
        return nullptr;
    }
    // The empty case has returned above, so there is at least one index to draw.
    const int index = Engine::Random::Shared().Range(0, static_cast<int>(candidates.size()));
    Increment(RandomGameCount());
    return candidates[static_cast<std::size_t>(index)];
}

const SpecialGameModeData& RandomGameManager::SpecialGameMode() {
    // Built once on first use and kept for the rest of the program, so the returned reference can
    // be held. The starter captures nothing and gets the mode when it is called.
    static const SpecialGameModeData data = [] {
        SpecialGameModeData mode;
        mode.Id = GAME_ID;
        mode.Title = "Quick Start";
        mode.Thumbnail = "QuickStartThumb";
        mode.ThumbnailTitleColor = Engine::Colors::White;
        mode.ThumbAccentColor = Engine::Color::Hex("#7B5CFF");
        mode.Starter = [](GameMode gameMode) { RandomGameStarter::StartGameMode(gameMode); };
        return mode;
    }();
    return data;
}

// Empties all three settings together, so each is read again at its next use. References obtained
// from Config() before this call must not be used after it.
void ResetConfigs() {
    Configs() = {};
}

} // namespace Zintworks::Duomino::DynamicCategories
