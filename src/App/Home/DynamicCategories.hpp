#pragma once
// The rows at the top of the home list whose games are computed for the player rather than configured: Play Again
// (the games of the latest completed matches, newest first), For You (one recommendation per recent game, taking
// turns as they are shown) and Quick Start (a drawn game, first from a fixed order, then at random). Each row has its
// remote document with an on/off switch and its title; the documents are read once per process. Ids that name no
// built game are skipped everywhere. Main thread.

#include "App/Core/GameData.hpp"
#include "Engine/Core/Json.hpp"
#include "Systems/PersistedValue.hpp"
#include "Systems/RemoteModel.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zintworks::Duomino::DynamicCategories {

// "PLAY_AGAIN_CATEGORY_CONFIG"
struct PlayAgainCategoryConfig {
    bool Enabled = true;
    int MaxGames = 7;
    std::string CategoryName = "Play Again";
    bool GroupHistoryByGameMode = false;
    int MinGamesCompleted = 1;
    static PlayAgainCategoryConfig GetDefault() { return {}; }
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() { return {{"MaxGames", 0, 100}, {"MinGamesCompleted", 0, 100000}}; }
};

// "FOR_YOU_CATEGORY_CONFIG"
struct ForYouCategoryConfig {
    bool Enabled = false;
    std::string CategoryName = "For You";
    int MaxSourceGames = 5;
    int AppearanceRotateInterval = 10;
    int SourceGameMinCompletedGames = 1;
    std::map<std::string, std::vector<std::string>> Recommendations;
    static const char* GetDefaultJson();
    static ForYouCategoryConfig GetDefault();
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() {
        return {{"MaxSourceGames", 0, 100},
                {"AppearanceRotateInterval", 1, 100000},
                {"SourceGameMinCompletedGames", 0, 100000},
                {"**", 0, 100000}};
    }
};

// "RANDOM_GAME_CONFIG"
struct RandomGameConfig {
    bool Enabled = false;
    std::string CategoryName = "Quick Start";
    bool AllowUnlockedGames = true; // true: locked games are candidates too
    std::vector<std::string> GameBlacklist{"CHESS", "LUDO", "DISC_POOL"};
    std::vector<std::string> FixedGameOrder{"FLAPPY_FRIENDS", "GOLF", "TIC_TAC_TOE", "GOLF"};
    bool ShowHowToPlay = true;
    static RandomGameConfig GetDefault() { return {}; }
};

// A list the remote configuration carries for a row that no screen shows.
struct RecommendedGamesConfig {
    std::string CategoryName = "Most Popular";
    std::vector<std::string> GameIds;
    static RecommendedGamesConfig GetDefault() { return {}; }
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlayAgainCategoryConfig, Enabled, MaxGames, CategoryName,
                                                GroupHistoryByGameMode, MinGamesCompleted)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ForYouCategoryConfig, Enabled, CategoryName, MaxSourceGames,
                                                AppearanceRotateInterval, SourceGameMinCompletedGames, Recommendations)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RandomGameConfig, Enabled, CategoryName, AllowUnlockedGames,
                                                GameBlacklist, FixedGameOrder, ShowHowToPlay)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RecommendedGamesConfig, CategoryName, GameIds)

// One completed match of the game history, oldest first in the list.
struct HistoryEntry {
    std::string GameId;
    GameMode Mode = GameMode::None;
};
// The game history the match records, oldest first.
std::vector<HistoryEntry> ReadGameHistory();

class PlayAgainCategory {
public:
    static const PlayAgainCategoryConfig& Config();
    // Up to MaxGames distinct games of the history, newest first, that support the mode.
    static std::vector<const GameData*> GetGameList(GameMode gameMode);
    static std::vector<const GameData*> GetGameList(GameMode gameMode, const std::vector<HistoryEntry>& history);
};

class ForYouCategory {
public:
    static const ForYouCategoryConfig& Config();
    // One pick per source game, most recent source last; counts an appearance for every game returned.
    static std::vector<const GameData*> GetGameList(GameMode gameMode, const std::vector<std::string>& sourceGameIds);
    static int GetNormalizedAppearanceCount(int actualAppearances);
};

class RandomGameManager {
public:
    static inline const std::string GAME_ID = "RANDOM_GAME";
    static inline const std::string GAME_DATA_PATH = "RandomGame";
    static inline const std::string SPECIAL_GAME_MODE_DATA_PATH = "RandomGameSpecial";

    static const RandomGameConfig& Config();
    static PersistedValue<int>& RandomGameCount(); // "RANDOM_GAME_COUNT"
    // The next draw, counted; none when there is nothing to draw (nothing is counted then).
    static const GameData* GetRandomGame(GameMode gameMode);
    // The registered games that support the mode, are not blacklisted and, unless locked games are allowed, are
    // unlocked; in registration order.
    static std::vector<const GameData*> GetCandidates(GameMode gameMode);
    // The Quick Start entry of the home list; its starter draws a game and opens the Quick Start dialog.
    static const SpecialGameModeData& SpecialGameMode();
};

// The held documents are read again at their next use (tests, and a fresh app in the same process).
void ResetConfigs();

} // namespace Zintworks::Duomino::DynamicCategories
