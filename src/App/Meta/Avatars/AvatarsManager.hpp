#pragma once
// The player's avatar: the animal pictures, which are unlocked (some from the start, the others won in the item
// machine or dropped as rewards), the saved choice, and the picture of a bot chosen from its user name so the same
// name always shows the same animal. Main thread.

#include "Engine/Core/Json.hpp"
#include "Systems/PersistedValue.hpp"
#include "Systems/RemoteModel.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Zintworks::Duomino::Avatars {

struct AvatarDefinition {
    std::string Id;         // UPPER_SNAKE_CASE
    std::string SpritePath; // the picture's sprite name
    int Price = 0;          // no rule reads it
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AvatarDefinition, Id, SpritePath, Price)

// "AVATARS_CONFIG"
struct AvatarsConfig {
    std::vector<AvatarDefinition> Definitions; // in display order
    std::vector<std::string> UnlockedByDefault;
    int GetRandomPrice = 0; // coins for one item-machine roll over the locked avatars

    static AvatarsConfig GetDefault();
    // The values each number may take (Systems/RemoteModel.hpp); a price of -1 offers no roll.
    static ZintTools::RemoteRanges Ranges() { return {{"**", -1, 10000000}}; }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AvatarsConfig, Definitions, UnlockedByDefault, GetRandomPrice)

class AvatarsPersistence {
public:
    static PersistedValue<std::string>& AvatarId();                     // "AVATAR_ID", default "CAT"
    static PersistedValue<std::vector<std::string>>& UnlockedAvatars(); // "UNLOCKED_AVATARS", in unlock order
};

class AvatarsManager {
public:
    // Read from remote configuration on first use and kept for the process.
    static const AvatarsConfig& Config();
    // Makes sure the default avatars are unlocked; the avatar dialog calls it whenever it opens.
    static void Init() { InitializePersistence(); }
    // Appends each missing id of UnlockedByDefault, in its order; saves only when it added one.
    static void InitializePersistence();
    static const AvatarDefinition* FindById(std::string_view id);
    // The picture of an avatar id. An id without a definition (a saved id that a remote change removed) shows the
    // first definition's picture, and nothing when there are none; the saved id is left alone.
    static std::string GetSpritePath(std::string_view id);
    // The picture of a definition drawn uniformly with the shared generator; empty without definitions.
    static std::string GetRandomSpritePath();
    // The picture for a bot's user name: the same for the same name on every run; later draws are not tied to it.
    static std::string GetSpritePathForUsername(std::string_view username);
    static bool IsLocked(std::string_view id);
    // Unlocking appends a missing id, locking removes it; saved only when the list changed.
    static void SetIsLocked(std::string_view id, bool isLocked);
    // True when every definition's id is unlocked (ids unlocked but no longer defined do not count).
    static bool AreAllAvatarsUnlocked();
    // The locked definitions' ids, in definition order.
    static std::vector<std::string> GetLockedAvatarIds();
    // Whether the avatar dialog offers the item machine: some avatar is locked and the roll has a price of 0 or
    // more (a negative price would roll for nothing).
    static bool CanGetRandom();
};

} // namespace Zintworks::Duomino::Avatars
