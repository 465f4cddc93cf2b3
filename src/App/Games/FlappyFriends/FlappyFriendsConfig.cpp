/*
 * Supplies a match with its numbers and its win rule. Remote values fall back to built-in defaults
 * when no remote source is registered, and the two saved lists feed the leagues rule that sets the
 * bot's strength. The course and the level strengths are drawn from a generator the caller passes
 * in, so the caller decides whether they can be repeated. The win rule works on plain colours and
 * keeps no state between hits.
 */
#include "App/Games/FlappyFriends/FlappyFriendsConfig.hpp"

#include "App/Core/RemoteConfigManager.hpp"
#include "Systems/Registries.hpp"

#include <algorithm>
#include <optional>

namespace Zintworks::Duomino::FlappyFriends {

namespace {
ZintTools::IRemoteConfigSource* Source() {
    // The count is asked first, so GetSource is reached only with at least one source registered.
    return ZintTools::RemoteConfig::GetSourceCount() > 0 ? ZintTools::RemoteConfig::GetSource() : nullptr;
}
} // namespace

const FlappyFriendsConfig& FlappyFriendsConfig::Cached() {
    static const FlappyFriendsConfig config = RemoteConfigManager::GetJson<FlappyFriendsConfig>(KEY);
    return config;
}

bool FlappyFriendsRemote::HasSource() {
    return Source() != nullptr;
}

float FlappyFriendsRemote::JumpDistance() {
    return Source() ? RemoteConfigManager::GetFloat(JUMP_DISTANCE) : JUMP_DISTANCE_DEFAULT;
}

float FlappyFriendsRemote::GravityScale() {
    return Source() ? RemoteConfigManager::GetFloat(GRAVITY_SCALE) : GRAVITY_SCALE_DEFAULT;
}

float FlappyFriendsRemote::PlatformSpeed() {
    return Source() ? RemoteConfigManager::GetFloat(PLATFORM_SPEED) : PLATFORM_SPEED_DEFAULT;
}

bool FlappyFriendsRemote::StopGameWhenOnePlayerLeft() {
    return Source() ? RemoteConfigManager::GetBool(STOP_GAME_WHEN_ONE_PLAYER_LEFT)
                    : STOP_GAME_WHEN_ONE_PLAYER_LEFT_DEFAULT;
}

PersistedValue<std::vector<int>>& FlappyFriendsPersistence::PlayerScores() {
    // Built at the first call and kept to the end of the process, so the reference handed out
    // stays valid.
    static PersistedValue<std::vector<int>> value{"FLAPPY_PLAYER_SCORES", {}, FILE_PATH};
    return value;
}

PersistedValue<std::vector<Leagues::LeaguesGameOutcome>>& FlappyFriendsPersistence::LeagueOutcomes() {
    static PersistedValue<std::vector<Leagues::LeaguesGameOutcome>> value{"FLAPPY_LEAGUE_OUTCOMES", {}, FILE_PATH};
    return value;
}

// Steps are tested from the narrowest index range up, so their order matters: index 4 fails the
// first two tests and gets 1.3, index 17 gets 1.1, index 18 gets 1.05.
float FlappyCourse::GapAt(int index) {
    if (index == 0)
        return 1.6f;
    if (index <= 2)
        return 1.45f;
    if (index <= 5)
        return 1.3f;
    if (index <= 9)
        return 1.2f;
    if (index <= 17)
        return 1.1f;
    return 1.05f;
}

FlappyCourse FlappyCourse::Build(Engine::Random& random) {
    FlappyCourse course;
    course.MiddleOffsets[0] = 0.5f;
    // One draw for each pair after the first, in index order: the same generator state gives the
    // same course.
    for (int i = 1; i < Length; ++i)
        course.MiddleOffsets[static_cast<std::size_t>(i)] = random.Range(-0.6f, 0.6f);
    for (int i = 0; i < Length; ++i)
        course.Gaps[static_cast<std::size_t>(i)] = GapAt(i);
    return course;
}

int FlappyBotStrength::ForBot(BotDifficulty difficulty, Engine::Random& random) {
    // Integer ranges include both ends; the generator's upper bound does not.
    switch (difficulty) {
    case BotDifficulty::Easy: return random.Range(4, 6);
    case BotDifficulty::Medium: return random.Range(5, 10);
    case BotDifficulty::Hard: return random.Range(10, 16);
    }
    return 5;
}

LeaguesDynamicDifficulty<int> FlappyFriendsDynamicDifficulty::Rule(const FlappyFriendsConfig& config) {
    LeaguesDynamicDifficulty<int> rule{FlappyFriendsPersistence::LeagueOutcomes(),
                                       FlappyFriendsPersistence::PlayerScores()};
    rule.Initial = config.DDA_InitialDifficulty;
    rule.Increase = config.DDA_IncreaseDifficultyAmount;
    rule.Decrease = config.DDA_DecreaseDifficultyAmount;
    rule.Min = 5;
    rule.Max = 10000;
    rule.Base = [](const std::vector<int>& scores) { return WeightedAverageScore(scores, 0.5f, 0.25f); };
    return rule;
}

// With Blue and Red alive, stop on and Red hit, Red leaves and Blue is crowned and wins in one
// call. With stop off that call only crowns Blue; the next hit, on Blue, skips the removal and
// names Blue the winner.
FlappyRules::AfterHit FlappyRules::Hit(const std::vector<PlayerColor>& alive, PlayerColor hit, bool stopWithOneLeft,
                                       PlayerColor bot) {
    AfterHit after;
    // Once the user is out in a bot match nobody is left to play, so the bot wins without having
    // to fall.
    const bool stop = stopWithOneLeft || (bot != PlayerColor::None && hit != bot);
    std::vector<PlayerColor> left = alive;
    if (left.size() > 1) {
        const auto out = std::find(left.begin(), left.end(), hit);
        if (out == left.end())
            return after;
        left.erase(out);
        after.Out = true;
        after.Crowned = left.size() == 1;
        if (!stop)
            return after;
    }
    if (left.size() == 1)
        after.Winner = left.front();
    return after;
}

} // namespace Zintworks::Duomino::FlappyFriends
