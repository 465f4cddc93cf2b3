/*
 * Joins two sources: the definitions and roll price from remote configuration, and two persisted
 * values holding the chosen id and the unlocked ids. No lock state is stored per definition; an
 * avatar is locked when its id is absent from the unlocked list. Pictures are found by going from
 * an id to its definition to the sprite name. InitializePersistence has to run before the lock
 * queries count, because on a new save even the default avatars still read as locked.
 */
#include "App/Meta/Avatars/AvatarsManager.hpp"
#include "App/Core/KeptForTheRun.hpp"
#include "App/Core/RandomManager.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "Engine/Core/Random.hpp"

#include <algorithm>
#include <optional>

namespace Zintworks::Duomino::Avatars {

AvatarsConfig AvatarsConfig::GetDefault() {
    AvatarsConfig config;
    const char* ids[][2] = {
        {"BEAR", "Bear_256"},       {"CAT", "Cat_256"},           {"TIGER", "Tiger_256"},
        {"MALTESE", "Maltese_256"}, {"FLAMINGO", "Flamingo_256"}, {"GIRAFFE", "Giraffe_256"},
        {"PANDA", "Panda_256"},     {"PIGGY", "Piggy_256"},       {"SHARK", "Shark_256"},
        {"SNAKE", "Snake_256"},     {"MOUSE", "Mouse_256"},       {"WHITE_WOLF", "WhiteWolf_256"},
        {"LION", "Lion_256"},       {"PENGUIN", "Penguin_256"},   {"FOX", "Fox_256"},
        {"OWL", "Owl_256"},         {"ELEPHANT", "Elephant_256"}, {"TURTLE", "Turtle_256"},
    };
    for (const auto& entry : ids)
        config.Definitions.push_back({entry[0], entry[1], 0});
    config.UnlockedByDefault = {"CAT", "BEAR", "TIGER"};
    config.GetRandomPrice = 1000;
    return config;
}

PersistedValue<std::string>& AvatarsPersistence::AvatarId() {
    static PersistedValue<std::string> value{"AVATAR_ID", "CAT"};
    return value;
}

PersistedValue<std::vector<std::string>>& AvatarsPersistence::UnlockedAvatars() {
    // Starts empty instead of holding the default avatars, so those come from the configuration:
    // with the built-in one, a new save becomes CAT, BEAR, TIGER after InitializePersistence.
    static PersistedValue<std::vector<std::string>> value{"UNLOCKED_AVATARS", {}};
    return value;
}

const AvatarsConfig& AvatarsManager::Config() {
    static KeptForTheRun<AvatarsConfig> config;
    return config.Get([] { return RemoteConfigManager::GetJson<AvatarsConfig>(RemoteConfigManager::AVATARS_CONFIG); });
}

void AvatarsManager::InitializePersistence() {
    auto& unlocked = AvatarsPersistence::UnlockedAvatars();
    bool added = false;
    for (const std::string& id : Config().UnlockedByDefault)
        if (std::find(unlocked.Value().begin(), unlocked.Value().end(), id) == unlocked.Value().end()) {
            unlocked.Edit().push_back(id);
            added = true;
        }
    if (added)
        unlocked.ForceSave();
}

// The pointer leads into the kept configuration, so it needs no freeing, and null means that no
// definition has this id.
const AvatarDefinition* AvatarsManager::FindById(std::string_view id) {
    for (const AvatarDefinition& definition : Config().Definitions)
        if (definition.Id == id)
            return &definition;
    return nullptr;
}

std::string AvatarsManager::GetSpritePath(std::string_view id) {
    if (const AvatarDefinition* definition = FindById(id))
        return definition->SpritePath;
    const auto& definitions = Config().Definitions;
    return definitions.empty() ? std::string() : definitions.front().SpritePath;
}

std::string AvatarsManager::GetRandomSpritePath() {
    const auto& definitions = Config().Definitions;
    if (definitions.empty())
        return {};
    // The upper bound must be exclusive because the result is used directly as an index: 18
    // definitions allow 0 to 17.
    const int index = Engine::Random::Shared().Range(0, static_cast<int>(definitions.size()));
    return definitions[static_cast<std::size_t>(index)].SpritePath;
}

std::string AvatarsManager::GetSpritePathForUsername(std::string_view username) {
    // The draw has to sit between SetSeed and ResetSeed, as the seed is what ties it to the name.
    // The result also depends on the definitions' number and order, so changing them can give a
    // name another picture.
    RandomManager::SetSeed(static_cast<int>(Engine::StableHash(username)));
    std::string path = GetRandomSpritePath();
    RandomManager::ResetSeed();
    return path;
}

bool AvatarsManager::IsLocked(std::string_view id) {
    const auto& unlocked = AvatarsPersistence::UnlockedAvatars().Value();
    return std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end();
}

void AvatarsManager::SetIsLocked(std::string_view id, bool isLocked) {
    auto& unlocked = AvatarsPersistence::UnlockedAvatars();
    const auto& list = unlocked.Value();
    const auto at = std::find(list.begin(), list.end(), id);
    // Reaching the end of the list means the id is locked now, so equal sides mean there is
    // nothing to change. Unlocking CAT when it is listed compares false with false and returns
    // without a save or a duplicate entry.
    if (isLocked == (at == list.end()))
        return;
    if (isLocked)
        unlocked.Edit().erase(unlocked.Edit().begin() + (at - list.begin()));
    else
        unlocked.Edit().emplace_back(id);
    unlocked.ForceSave();
}

bool AvatarsManager::AreAllAvatarsUnlocked() {
    // With no definitions the loop finds nothing locked and the answer is true; CanGetRandom is
    // then false, since the locked list is empty.
    for (const AvatarDefinition& definition : Config().Definitions)
        if (IsLocked(definition.Id))
            return false;
    return true;
}

std::vector<std::string> AvatarsManager::GetLockedAvatarIds() {
    std::vector<std::string> locked;
    for (const AvatarDefinition& definition : Config().Definitions)
        if (IsLocked(definition.Id))
            locked.push_back(definition.Id);
    return locked;
}

bool AvatarsManager::CanGetRandom() {
    return Config().GetRandomPrice >= 0 && !GetLockedAvatarIds().empty();
}

} // namespace Zintworks::Duomino::Avatars
