#pragma once
// Air hockey's tuning and saved state as plain values: the remote document "AIR_HOCKEY_CONFIG" (sizes, the puck's
// speed limit, the bot's range of strength and the leagues' steps), the bot's tuning blended from it by one
// difficulty between 0 and 1, and the leagues' adaptive difficulty, which follows the player's last two results from
// the difficulty of the last leagues match.
//
//     const AirHockeyConfig config = AirHockeyConfig::Read();
//     const AirHockeyBotTuning tuning = AirHockeyBotTuning::Blend(config, 0.5f); // defence 12.5, attack 27.5, ...
//     const float next = AirHockeyDda::Next(config, 0.2f, {Win, Win});        // 0.3
//
// The leagues' recorded difficulty is not clamped, so it may drift below 0 or above 1; the bot clamps what it plays
// at. Speeds are in world units per second. Main thread for the persisted values; the rest is plain.

#include "App/Core/GameModes.hpp"
#include "App/Meta/Leagues/LeaguesGameOutcome.hpp"
#include "Engine/Core/Json.hpp"
#include "Systems/PersistedValue.hpp"
#include "Systems/RemoteModel.hpp"

#include <string>
#include <vector>

namespace Zintworks::Duomino::AirHockey {

inline constexpr const char* GAME_ID = "AIR_HOCKEY";

struct AirHockeyConfig {
    static inline const std::string KEY = "AIR_HOCKEY_CONFIG";

    int ScoreToWin = 3;
    float PuckSize = 0.45f;         // the puck's uniform scale
    float PaddleToPuckRatio = 2.5f; // a paddle's scale over the puck's
    float PuckMaxSpeed = 15;
    float BotMinDefenseSpeed = 9; // at difficulty 0; the Max at difficulty 1
    float BotMaxDefenseSpeed = 16;
    float BotMinAttackSpeed = 25;
    float BotMaxAttackSpeed = 30;
    float BotMinFollowPuckXFactor = 0.1f;
    float BotMaxFollowPuckXFactor = 0.5f;
    float BotMinDefensePosNoise = 0.2f; // at difficulty 1: the noise shrinks as the bot grows stronger
    float BotMaxDefensePosNoise = 1.5f;
    float DDA_InitialDifficulty = 0;
    float DDA_IncreaseDifficultyAmount = 0.1f;
    float DDA_DecreaseDifficultyAmount = 0.11f;

    static AirHockeyConfig GetDefault() { return {}; }
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() {
        return {{"ScoreToWin", 1, 20},         {"PuckSize", 0.1, 2},   {"PaddleToPuckRatio", 0.5, 5},
                {"PuckMaxSpeed", 1, 60},       {"Bot*Speed", 0.5, 60}, {"Bot*FollowPuckXFactor", 0, 1},
                {"Bot*DefensePosNoise", 0, 5}, {"DDA_*", 0, 1}};
    }
    // The remote document when a remote source is registered, else the default; a document that cannot be read
    // gives the default, and values the table cannot play with are brought into range (Playable).
    static AirHockeyConfig Read();
    // Each value within what the table can play with: a goal or more to win, a puck and paddles that fit the table,
    // speeds that move and stay below what the physics can follow, steps between 0 and 1. A value that is not a
    // number takes its default. The leagues' initial difficulty is only made finite: the bot clamps what it plays.
    AirHockeyConfig Playable() const;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AirHockeyConfig, ScoreToWin, PuckSize, PaddleToPuckRatio, PuckMaxSpeed,
                                                BotMinDefenseSpeed, BotMaxDefenseSpeed, BotMinAttackSpeed,
                                                BotMaxAttackSpeed, BotMinFollowPuckXFactor, BotMaxFollowPuckXFactor,
                                                BotMinDefensePosNoise, BotMaxDefensePosNoise, DDA_InitialDifficulty,
                                                DDA_IncreaseDifficultyAmount, DDA_DecreaseDifficultyAmount)

// The match's score and win rule as plain values: a puck in one seat's goal scores for the other, and the first to
// ScoreToWin goals wins. The bars only show it.
struct AirHockeyScore {
    int ScoreToWin = 3;

    // A goal into `goal`'s net: gives the scorer (None for a goal that is not Blue's or Red's, or once the match
    // is won, when it counts for nothing).
    PlayerColor Goal(PlayerColor goal);
    int Of(PlayerColor seat) const;
    PlayerColor Winner() const;

private:
    int blue_ = 0, red_ = 0;
};

// The bot's paddle speeds (far from the puck, at the puck), how much of the puck's x its defence follows, and how far
// its defence position wanders.
struct AirHockeyBotTuning {
    float Difficulty = 0; // clamped to 0..1
    float DefenseSpeed = 0;
    float AttackSpeed = 0;
    float FollowPuckXFactor = 0;
    float DefensePosNoise = 0;

    // Each value from its weakest setting at 0 to its strongest at 1; `difficulty` is clamped first.
    static AirHockeyBotTuning Blend(const AirHockeyConfig& config, float difficulty);
};

// The standard bot's difficulty for the level chosen on the game's home screen: 0, 0.5, 1 (any other value 0).
float StandardBotDifficulty(BotDifficulty level);

// The leagues' adaptive difficulty.
struct AirHockeyDda {
    static constexpr int KeptMatches = 10;
    // From the last difficulty played (`recent`) and the last one or two outcomes, oldest first: no result yet gives
    // the initial difficulty; one win, or two, steps up; one match or two without a win steps down; a win and
    // another result keep it.
    static float Next(const AirHockeyConfig& config, float recent,
                      const std::vector<Leagues::LeaguesGameOutcome>& last);
    // Appends and drops the oldest beyond KeptMatches.
    template <class T>
    static void Append(std::vector<T>& list, T value) {
        list.push_back(value);
        if (static_cast<int>(list.size()) > KeptMatches)
            list.erase(list.begin(), list.end() - KeptMatches);
    }
};

// The leagues' memory, in the save file "airhockey": the difficulty and the outcome of each of the last ten leagues
// matches, oldest first.
struct AirHockeyPersistence {
    static inline const std::string FILE_PATH = "airhockey";
    static PersistedValue<std::vector<float>>& BotDifficultiesPlayed();
    static PersistedValue<std::vector<Leagues::LeaguesGameOutcome>>& LeagueOutcomes();
    // The last difficulty played, 0 before any.
    static float GetRecentBotDifficulty();
    // The last two outcomes (fewer when fewer are stored), oldest first.
    static std::vector<Leagues::LeaguesGameOutcome> GetLastOutcomes();
    // Records one finished leagues match: its outcome and the (unclamped) difficulty it was played at.
    static void Record(Leagues::LeaguesGameOutcome outcome, float difficulty);
};

} // namespace Zintworks::Duomino::AirHockey
