#include "App/Meta/MetaFeatures.hpp"
#include "App/Core/Features.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Meta/ArcadeTournament/ArcadeTournamentManager.hpp"
#include "App/Meta/Avatars/AvatarsManager.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "App/Meta/RewardDrops/RewardDropConfig.hpp"

namespace Zintworks::Duomino::Meta {

void Install() {
    using RC = RemoteConfigManager;
    Features::Register({"Customizations", {}, [] { CustomizationsManager::LockDefaultCustomizations(); }});
    Features::Register({"Avatars",
                        {RemoteDefault::Document<Avatars::AvatarsConfig>(RC::AVATARS_CONFIG)},
                        [] { Avatars::AvatarsManager::InitializePersistence(); }});
    Features::Register({"RewardDrops", {RemoteDefault::Document<RewardDropConfig>(RC::REWARD_DROP_CONFIG)}, {}});
    Features::Register(
        {"ArcadeTournament",
         {RemoteDefault::Document<ArcadeTournament::ArcadeTournamentConfig>(RC::ARCADE_TOURNAMENT_CONFIG)},
         {}});
}

} // namespace Zintworks::Duomino::Meta
