#pragma once
// The arcade tournament: a series of randomly drawn games among two to four people on one phone; the first to win
// five takes the crown and a coin prize for the shared wallet. These are its rules: the entry price and free tries,
// the draw of the next game, skipping a drawn game for coins, what follows a match, and quitting. The tournament
// screen and its dialogs (with their timings) apply them; between matches the tournament lives on its own scene.
// Main thread.

#include "App/Core/ArcadeTournamentState.hpp"
#include "App/Core/GameData.hpp"
#include "Engine/Core/Json.hpp"
#include "Systems/PersistedValue.hpp"
#include "Systems/RemoteModel.hpp"

#include <string>
#include <vector>

namespace Zintworks::Duomino::ArcadeTournament {

// "ARCADE_TOURNAMENT_CONFIG"
struct ArcadeTournamentConfig {
    int StartPrice = 0;                      // entry price once the free tries are used
    int FreeTries = 0;                       // free entries over the app's lifetime
    std::vector<std::string> SupportedGames; // the games that can be drawn
    bool AllowRepeatedGames = false;         // a game played (or skipped) may be drawn again
    int RollingGameIterations = 0;           // thumbnails the roll shows; the last one is the game
    bool ShowHowToPlay = false;              // slides before a game's first tournament match, if never shown
    int SkipGamePrice = 0;                   // the first skip's price; each further skip costs twice the last
    bool FirstSkipFree = false;
    int CoinsReward = 0; // the winner's prize
    bool AdsEnabled = false;
    int AdsMinTournamentGameNumber = 0; // interstitial show points from this game number on

    static ArcadeTournamentConfig GetDefault();
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() { return {{"RollingGameIterations", 1, 200}, {"**", 0, 10000000}}; }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ArcadeTournamentConfig, StartPrice, FreeTries, SupportedGames,
                                                AllowRepeatedGames, RollingGameIterations, ShowHowToPlay, SkipGamePrice,
                                                FirstSkipFree, CoinsReward, AdsEnabled, AdsMinTournamentGameNumber)

class ArcadeTournamentManager : public ArcadeTournamentState {
public:
    static inline const std::string SCENE_NAME = "ArcadeTournamentScene";
    static constexpr int WINS_TO_WIN = 5;
    static inline const std::string QUIT_SOURCE_TOURNAMENT_SCREEN = "TOURNAMENT_SCREEN";
    static inline const std::string QUIT_SOURCE_PAUSE_DIALOG = "PAUSE_DIALOG";

    // GetDefault(), replaced by the remote document once a source is registered; kept for the process.
    static const ArcadeTournamentConfig& Config();

    // Begins a tournament (everything but the played games starts afresh) and loads its scene.
    static void Start(int playerCount, bool isBot = false);
    // Starts the drawn game in the tournament's arcade mode. Refused (logged) once a player has five wins.
    static void PlayNextGame(const GameData& gameData);
    // A match ended: its winner (None for a draw) and game are recorded and the tournament scene opens again.
    static void GameCompleted(PlayerColor winner, const GameData& gameData);
    static void CompleteTournament();
    static void QuitTournament();

    // 0 while free tries remain, else the start price.
    static int GetPrice();
    // The price of the next skip: the base doubled per skip already bought (the first free with FirstSkipFree),
    // in integers that stop at the largest int instead of overflowing.
    static int GetSkipGamePrice() { return GetSkipGamePrice(Config(), CurrentTournamentSkippedGames); }
    static int GetSkipGamePrice(const ArcadeTournamentConfig& config, int skippedGames);
    // The games that can be drawn, walking SupportedGames from its end: built, unlocked, supporting the player
    // count, and not played yet unless repeats are allowed.
    static std::vector<const GameData*> GetGamesList(const ArcadeTournamentConfig& config,
                                                     bool forceAllowRepeatedGames = false);

    // --- The dialogs' rules ------------------------------------------------------------------------------------------
    // The entry dialog shows: "ARCADE_TOUR_OPENED".
    static void LogOpened();
    enum class EntryResult { Started, NotEnoughCoins, Refused };
    // A player count was chosen: pays the entry (also 0, taking a free try), starts, "ARCADE_TOUR_STARTED". Refused
    // for a count outside 2 to 4 and while the tournament scene is already loading (a second press).
    static EntryResult StartTournament(int playerCount);

    struct Roll {
        std::vector<const GameData*> Shown; // the thumbnails of the roll, in order; the last one is Drawn
        const GameData* Drawn = nullptr;    // none when no game qualifies: nothing rolls, and the dialog says so
    };
    // The draw: the qualifying games (every qualifying game when two or fewer are unplayed), shuffled.
    static Roll RollNextGame();
    enum class SkipResult { Skipped, NotEnoughCoins };
    // The skip button: pays the skip price, counts the skip and puts the game among the played ones,
    // "ARCADE_TOUR_SKIP_GAME"; the dialog then rolls again. Nothing changes when the coins fall short.
    static SkipResult SkipGame(const GameData& skippedGame);
    // Whether the drawn game's slides come first.
    static bool ShouldShowHowToPlay(const GameData& gameData);

    struct AfterMatch {
        enum class Kind { None, TournamentWon, NextGame };
        Kind What = Kind::None;
        PlayerColor Winner = PlayerColor::None;
        // The prize's transaction when the tournament was won (the prize is added once per tournament).
        PersistenceTransaction<int> Prize{0, 0};
        bool InterstitialShowPoint = false; // after the winner animation of a later match
    };
    // What the tournament screen shows when it opens after a match: nothing after a draw (or before the first
    // match), the crown and the prize after a fifth win ("ARCADE_TOUR_COMPLETED"), else the winner animation.
    static AfterMatch OnScreenShown();
    // The quit dialog's quit: "ARCADE_TOUR_QUIT" with where it came from, then home.
    static void Quit(const std::string& quitSource);
};

} // namespace Zintworks::Duomino::ArcadeTournament
