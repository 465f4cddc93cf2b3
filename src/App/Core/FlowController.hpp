#pragma once
// The match flow between the screens and the game scenes: which game runs in which mode, the start counted in the
// persisted counters, the scene loaded, the two analytics events of the match prepared so the game can add its own
// parameters, and the after-game interstitial preloaded. Every screen that starts, restarts or quits a match goes
// through it. A start finishes all of its work within the call that requests the scene, so the new scene's
// components find the events when they are created. Main thread.

#include "App/Core/AnalyticsEvent.hpp"
#include "App/Core/GameData.hpp"
#include "App/Core/GameModes.hpp"
#include "App/Core/Persistence.hpp"
#include "Engine/Core/DateTime.hpp"

#include <optional>

namespace Zintworks::Duomino {

class FlowController {
public:
    // Games are registered descriptions (AppConfig), which live for the process.
    static inline const GameData* CurrentGameData = nullptr; // none after QuitGame
    static inline GameMode CurrentGameMode = GameMode::None;
    static inline BotDifficulty CurrentBotDifficulty = BotDifficulty::Easy; // as given to StartBotGame
    static inline Engine::DateTime CurrentGameStartTime;                    // local time
    static inline const GameData* LastPlayedGameData = nullptr;             // kept after QuitGame
    static inline GameMode LastPlayedGameMode = GameMode::None;
    static inline std::optional<AnalyticsEvent> GameStartedAnalyticsEvent;   // "GAME_STARTED" of the current match
    static inline std::optional<AnalyticsEvent> GameCompletedAnalyticsEvent; // "GAME_COMPLETED" of the current match

    // Leagues goes to StartLeagueGame, every other mode to StartGameCommon; then the interstitial is preloaded one
    // second later, on real time.
    static void StartGame(const GameData& gameData, GameMode gameMode);
    static void StartBotGame(const GameData& gameData, BotDifficulty botDifficulty);
    // The leagues start, without the interstitial preload (the leagues game over dialog's continue calls it).
    static void StartLeagueGame(const GameData& gameData);
    static void StartGameCommon(const GameData& gameData, GameMode gameMode);
    // The same game and mode again; nothing (logged) when no match is current.
    static void RestartGame();
    // Forgets the current match and loads the home scene; the last-played game stays.
    static void QuitGame();

    // Seconds since the current match started, and the same truncated toward zero.
    static double GetGameDuration();
    static int GetGameDurationSeconds();

    // Whether the automatic how-to-play step is due before a match of the game: the remote switch
    // "AUTO_SHOW_HOW_TO_PLAY" is on, the game's slides were never shown and the game has slides (without slides the
    // next step runs at once). The screens show the dialog and continue from its hide.
    static bool ShouldShowHowToPlay(const GameData& gameData);

    // Builds a new pair of match events, the started one with the parameters of the mode.
    static void LogGameStarted(const GameData& gameData, GameMode gameMode, GamesPersistence::Values& gamePersistence);
};

} // namespace Zintworks::Duomino
