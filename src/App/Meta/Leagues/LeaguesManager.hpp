#pragma once
// The league ladder of each game in leagues mode. Per game the user stands in one of seven leagues and, inside it,
// in a simulated table of 100 players: "YOU" and 99 bots whose names and stars are drawn anew from the game's stored
// seed whenever the table is needed, so every build of a league's table shows the same bots. A win adds 3 stars and
// a draw 1; first place moves the user up a league with 0 stars (the last league resets in place). Main thread: a
// table seeds the shared generator and reseeds it from the clock when done.

#include "App/Core/AppConfig.hpp"
#include "App/Core/GameModes.hpp"
#include "App/Core/RemoteDefault.hpp"
#include "App/Meta/Leagues/LeaguesDifficultyConfig.hpp"
#include "App/Meta/Leagues/LeaguesGameOutcome.hpp"
#include "App/Meta/RewardDrops/RewardDropManager.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zintworks::Duomino::Leagues {

struct LeaguesRanking {
    int Rank = 0; // 1 to 100
    std::string Username;
    int Stars = 0;
    bool IsCurrentUser = false;
};

// What one scoring did; a lost match reports the empty result.
struct LeaguesAddStarsResult {
    int LeagueIndexFrom = 0, LeagueIndexTo = 0;
    std::vector<LeaguesRanking> RankingsFrom; // the table before the stars were added
    int RankFrom = 0, RankTo = 0;
    int StarsFrom = 0, StarsTo = 0; // StarsTo: after adding, before a promotion's reset
};

// What the scoring of a leagues match decided, for the leagues game over dialog.
struct LeaguesMatchResult {
    LeaguesGameOutcome Outcome = LeaguesGameOutcome::NothingYet;
    LeaguesAddStarsResult Stars;
    std::optional<Item> Reward; // none after a loss
    // The opponent the pre-match dialog introduced (the result shows them after a loss); empty when none was.
    std::string Opponent;
    // A promotion's coins, granted with the scoring so that leaving the dialogs early loses nothing; the rank-up
    // dialog counts them up from its old to its new balance. Old and new are equal without a promotion.
    PersistenceTransaction<int> LeagueReward{0, 0};
};

class LeaguesManager {
public:
    static constexpr int PLAYERS_PER_LEAGUE = 100;
    static constexpr int WIN_STARS_REWARD = 3;
    static constexpr int DRAW_STARS_REWARD = 1;
    static constexpr int LEAGUE_INDEX_NONE = -1;
    static constexpr int LEAGUE_INDEX_WOODEN = 0;
    static constexpr int LEAGUE_INDEX_IRON = 1;
    static constexpr int LEAGUE_INDEX_BRONZE = 2;
    static constexpr int LEAGUE_INDEX_SILVER = 3;
    static constexpr int LEAGUE_INDEX_GOLD = 4;
    static constexpr int LEAGUE_INDEX_PLATINUM = 5;
    static constexpr int LEAGUE_INDEX_DIAMOND = 6;
    static constexpr int MAX_LEAGUE_INDEX = 6;
    static inline const std::string YOU = "YOU";
    static constexpr int LEAGUE_REWARD_COINS = 300; // for each promotion

    // Starts the game's leagues when they have not started: league 0, 0 stars and a seed from the clock.
    static void InitLeagues(std::string_view gameId);
    static int GetLeagueIndex(std::string_view gameId);
    // A freshly built table of the current league: 100 rows in rank order, exactly one of them the user's.
    static std::vector<LeaguesRanking> GetLeagueRankings(std::string_view gameId);
    // The user's rank in a freshly built table; -1 when there is none.
    static int GetRankInLeague(std::string_view gameId);
    // One bot's stars: min + r^e x (max + 1 - min) truncated, r uniform in [0, 1], clamped to [min, max + 1].
    static int GetStars(int minStarsInclusive, int maxStarsInclusive, float distributionExponent);
    // Adds the stars and promotes on first place.
    static LeaguesAddStarsResult AddStars(std::string_view gameId, int stars);
    // Win for the user's colour, Loss for the bot's, Draw for any other (None included).
    static LeaguesGameOutcome GetOutcome(PlayerColor winner);
    // The look of the game's current league; none when the app settings do not hold it.
    static const LeagueData* GetLeagueData(std::string_view gameId);

    // The game's difficulty document, read anew on every call: the remote one when it is readable (seven entries or
    // more), else the game's own (GameData::LeaguesDifficultyDefault); each refusal is logged. With neither, the
    // usual ladder (MakeLadder with its defaults) keeps the leagues playable.
    static LeaguesDifficultyConfig GetDifficultyConfig(std::string_view gameId);
    // The games' own documents as the defaults of their remote keys, for each registered game that has one and does
    // not register that key itself, so that a source asked for a key the service did not deliver answers with the
    // game's document instead of logging a key without a default. Reading still falls back to the game's document
    // when a source has none.
    static std::vector<RemoteDefault> DifficultyDefaults();
    // The bot's strength for the current match of the game's current league (the match is already counted).
    static int GetLeaguesDifficultyId(std::string_view gameId);

    static int GetRandomSeed();
    // A name drawn uniformly from the user-name list with the shared generator.
    static std::string GetRandomUsername();
    // The user-name list: the text asset "Usernames", one name a line; blank lines and spaces around names are
    // dropped, and "YOU" is never a bot's name. Loaded once, again only while the list is empty.
    static const std::vector<std::string>& Usernames();
    static std::vector<std::string> ParseUsernames(std::string_view text);
    // Tests and tools: where the list's text comes from (the "Leagues" asset set by default).
    static void SetUsernamesSource(std::function<std::string()> source);

    // Scores a finished leagues match of the current game (the rules of the leagues driver's GameOver): the
    // completion counted, the stars added, a reward for a win or draw drawn and applied under
    // "LEAGUES_GAME_COMPLETED", a promotion's coins added under "LEAGUE_REWARD", the pending "GAME_COMPLETED" sent with
    // the leagues parameters, and the interstitial preloaded. The caller has checked that the match was not over
    // already, ends it, and shows the result.
    static LeaguesMatchResult ScoreMatch(const GameData& gameData, PlayerColor winner);
};

} // namespace Zintworks::Duomino::Leagues
