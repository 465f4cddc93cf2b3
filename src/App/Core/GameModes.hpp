#pragma once
// The shared vocabulary of a match: its mode, the players' seats (colours), the bot's strength, the match's state and
// its outcome, with the small tables that answer for each mode. Plain values; any thread.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Zintworks::Duomino {

enum class GameMode {
    None = 0,
    Standard2Player = 1,
    Standard3Player = 2,
    Standard4Player = 3,
    StandardBot = 4,
    Leagues = 5,
    ArcadeTournament2Player = 6,
    ArcadeTournament3Player = 7,
    ArcadeTournament4Player = 8,
    ArcadeTournamentBot = 9,
};

// A seat and its colour; None as a winner means a draw.
enum class PlayerColor { None = 0, Blue = 1, Red = 2, Green = 3, Yellow = 4 };

enum class BotDifficulty { Easy = 0, Medium = 1, Hard = 2 };

enum class GameState { None = 0, Started = 1, Paused = 2, Over = 3 };

enum class GameOutcome { NothingYet = 0, BlueWon = 1, RedWon = 2, GreenWon = 3, YellowWon = 4, Draw = 5 };

// Saved by its number; a stored number that names no difficulty reads as Easy.
NLOHMANN_JSON_SERIALIZE_ENUM(BotDifficulty, {
                                                {BotDifficulty::Easy, 0},
                                                {BotDifficulty::Medium, 1},
                                                {BotDifficulty::Hard, 2},
                                            })

// Per mode: how many play, whether one of them is the bot, which family the mode belongs to and the colours in play.
// A value outside the enumeration behaves as None.
struct GameModeMethods {
    static int GetPlayerCount(GameMode mode);
    static bool IsBot(GameMode mode);
    static bool IsStandard(GameMode mode);
    static bool IsLeagues(GameMode mode);
    static bool IsArcadeTournament(GameMode mode);
    // Blue and Red, then Green, then Yellow, by the player count; empty for a mode without players.
    static std::vector<PlayerColor> GetPlayerColors(GameMode mode);
    // The colours in play for a player count (2 to 4); empty for any other count.
    static std::vector<PlayerColor> GetPlayerColors(int playerCount);
};

struct GameOutcomeMethods {
    // None is a draw; a value past Yellow is NothingYet.
    static GameOutcome ToGameOutcome(PlayerColor playerColor);
    // BlueWon..YellowWon give their colour; NothingYet and Draw give None.
    static PlayerColor ToPlayerColor(GameOutcome gameOutcome);
};

struct BotDifficultyMethods {
    // The bot's level for a leagues difficulty id, as the board games and chess read it: 0 Easy, 1 Medium, any other
    // id (out of range included) Hard.
    static BotDifficulty FromLeaguesId(int difficultyId);
};

// The names that analytics carry ("Standard2Player", "Leagues"; "None" for a value outside the enumeration).
std::string ToString(GameMode mode);
std::string ToString(PlayerColor color);
std::string ToString(BotDifficulty difficulty);

} // namespace Zintworks::Duomino
