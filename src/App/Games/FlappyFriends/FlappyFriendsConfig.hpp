#pragma once
// Flappy friends' tuning and records: the remote document and plain keys, the lists the leagues bot learns from, the
// shared course of pipe gaps, and the bot's strength per level. Plain code: no engine objects.
//
//     const FlappyFriendsConfig& config = FlappyFriendsConfig::Cached(); // the first answer, kept for the process
//     const FlappyCourse course = FlappyCourse::Build(Random::Shared()); // 100 offsets and gaps, both halves share it
//     const int pipes = FlappyBotStrength::ForBot(BotDifficulty::Hard, Random::Shared()); // 10 to 15
//     const int leagues = FlappyFriendsDynamicDifficulty::Rule(config).Compute();          // logs "DDA VALUE: 8"
//
// Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Games/Parts/LeaguesDynamicDifficulty.hpp"
#include "App/Meta/Leagues/LeaguesGameOutcome.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Random.hpp"
#include "Systems/PersistedValue.hpp"
#include "Systems/RemoteModel.hpp"

#include <array>
#include <string>
#include <vector>

namespace Zintworks::Duomino::FlappyFriends {

inline constexpr const char* GAME_ID = "FLAPPY_FRIENDS";

// "FLAPPY_FRIENDS_CONFIG": the freeze on a hit and the leagues bot's dynamic difficulty.
struct FlappyFriendsConfig {
    static inline const std::string KEY = "FLAPPY_FRIENDS_CONFIG";
    bool FreezeFrameOnHit = false;
    bool DDA_Enabled = true;
    int DDA_InitialDifficulty = 8;
    int DDA_IncreaseDifficultyAmount = 2;
    int DDA_DecreaseDifficultyAmount = 2;

    static FlappyFriendsConfig GetDefault() { return {}; }
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() {
        return {{"DDA_InitialDifficulty", 5, 100},
                {"DDA_IncreaseDifficultyAmount", 0, 20},
                {"DDA_DecreaseDifficultyAmount", 0, 20}};
    }
    // The default without a remote source, else the source's document (the default when it cannot be read); the
    // first answer is kept for the life of the process.
    static const FlappyFriendsConfig& Cached();
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FlappyFriendsConfig, FreezeFrameOnHit, DDA_Enabled,
                                                DDA_InitialDifficulty, DDA_IncreaseDifficultyAmount,
                                                DDA_DecreaseDifficultyAmount)

// The plain remote keys; each reads its default without a remote source.
struct FlappyFriendsRemote {
    static inline const std::string JUMP_DISTANCE = "FLAPPY_FRIENDS_JUMP_DISTANCE";
    static inline const std::string GRAVITY_SCALE = "FLAPPY_FRIENDS_GRAVITY_SCALE";
    static inline const std::string PLATFORM_SPEED = "FLAPPY_FRIENDS_PLATFORM_SPEED";
    static inline const std::string STOP_GAME_WHEN_ONE_PLAYER_LEFT = "FLAPPY_FRIENDS_STOP_GAME_WHEN_ONE_PLAYER_LEFT";
    static constexpr float JUMP_DISTANCE_DEFAULT = 0.5f;
    static constexpr float GRAVITY_SCALE_DEFAULT = 1.05f;
    static constexpr float PLATFORM_SPEED_DEFAULT = 1;
    static constexpr bool STOP_GAME_WHEN_ONE_PLAYER_LEFT_DEFAULT = true;

    static bool HasSource();
    static float JumpDistance();
    static float GravityScale();
    static float PlatformSpeed();
    static bool StopGameWhenOnePlayerLeft();
};

// The leagues records, in the save file "flappyfriends": the user's pipes and the outcomes of the last matches.
struct FlappyFriendsPersistence {
    static inline const std::string FILE_PATH = "flappyfriends";
    static PersistedValue<std::vector<int>>& PlayerScores();
    static PersistedValue<std::vector<Leagues::LeaguesGameOutcome>>& LeagueOutcomes();
};

// The course both halves fly: the pipes' offsets from their centre line and their gaps, 100 of each, repeating.
struct FlappyCourse {
    static constexpr int Length = 100;
    std::array<float, Length> MiddleOffsets{};
    std::array<float, Length> Gaps{};

    // The first pair 0.5 above the line with a gap of 1.6; then random offsets in [-0.6, 0.6] and gaps narrowing to
    // 1.05 from the 19th pair on.
    static FlappyCourse Build(Engine::Random& random);
    static float GapAt(int index);
};

// The pipes the bot passes cleanly before its timing loosens.
struct FlappyBotStrength {
    // Easy 4 or 5, Medium 5 to 9, Hard 10 to 15, any other 5.
    static int ForBot(BotDifficulty difficulty, Engine::Random& random);
};

// The leagues bot's pipes from the user's recent results: 8 with no history, 2 more after wins and 2 fewer after
// losses around the user's weighted recent pipes (0.5, 0.25, 0.25), never fewer than 5.
struct FlappyFriendsDynamicDifficulty {
    static LeaguesDynamicDifficulty<int> Rule(const FlappyFriendsConfig& config);
};

// The win rule as plain values. A hit puts a friend out; the one friend left wears the crown and wins: at once when
// the match stops with one left (the remote switch, or against the bot once the user's friend is out), else when it
// is hit too.
struct FlappyRules {
    struct AfterHit {
        bool Out = false;                       // the friend hit leaves the friends alive (not the last one)
        bool Crowned = false;                   // one friend is left now: it wears the crown
        PlayerColor Winner = PlayerColor::None; // the match ends with this winner; None while it goes on
    };
    // `alive` are the friends alive before the hit; `bot` is the bot's seat in a bot match, None otherwise.
    static AfterHit Hit(const std::vector<PlayerColor>& alive, PlayerColor hit, bool stopWithOneLeft, PlayerColor bot);
};

} // namespace Zintworks::Duomino::FlappyFriends
