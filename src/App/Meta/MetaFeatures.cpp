/*
 * Puts the meta-game together in one pass: Install hands the features' names, remote document
 * defaults and launch steps to Features::Register, and between those calls runs the install
 * functions that other parts bring along. The launch steps are passed on as lambdas, so Install
 * does not call them itself. A document default pairs a RemoteConfigManager key with the model
 * type that belongs to it.
 */
#include "App/Meta/MetaFeatures.hpp"
#include "App/Core/Features.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Home/GameHome/GameHomeFeature.hpp"
#include "App/Match/MatchTemplates.hpp"
#include "App/Meta/ArcadeTournament/ArcadeTournamentManager.hpp"
#include "App/Meta/ArcadeTournament/ArcadeTournamentScreen.hpp"
#include "App/Meta/Avatars/AvatarsManager.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "App/Meta/DailySpin/DailySpinDialog.hpp"
#include "App/Meta/DailySpin/DailySpinManager.hpp"
#include "App/Meta/FreeCoinsOffer/FreeCoinsStoreOfferManager.hpp"
#include "App/Meta/GetItemWithAds/GetItemWithAdsManager.hpp"
#include "App/Meta/Leagues/LeaguesDialogs.hpp"
#include "App/Meta/RewardDrops/RewardDropConfig.hpp"
#include "App/Meta/RewardDrops/RewardRoller.hpp"
#include "App/Meta/Store/StoreScreens.hpp"

namespace Zintworks::Duomino::Meta {

void Install() {
    using RC = RemoteConfigManager;
    Match::Install();
    // The empty braces are the list of remote documents: this feature brings a launch step but no
    // document.
    Features::Register({"Customizations", {}, [] { CustomizationsManager::LockDefaultCustomizations(); }});
    Features::Register({"Avatars", {RemoteDefault::Document<Avatars::AvatarsConfig>(RC::AVATARS_CONFIG)}, [] {
                            Avatars::AvatarsManager::InitializePersistence();
                        }});
    // The reverse case, a document without a launch step. RewardDropManager::Config reads the same
    // key as the same type, so a change of either has to be made in both places.
    Features::Register({"RewardDrops", {RemoteDefault::Document<RewardDropConfig>(RC::REWARD_DROP_CONFIG)}, {}});
    Features::Register(
        {"ArcadeTournament",
         {RemoteDefault::Document<ArcadeTournament::ArcadeTournamentConfig>(RC::ARCADE_TOURNAMENT_CONFIG)},
         {}});
    ArcadeTournament::InstallScreens();
    Features::Register({"GetItemWithAds",
                        {RemoteDefault::Document<GetItemWithAds::GetItemWithAdsConfig>(RC::GET_ITEM_WITH_ADS_CONFIG)},
                        {}});
    Features::Register({"DailySpin", {RemoteDefault::Document<DailySpin::DailySpinConfig>(RC::DAILY_SPIN_CONFIG)}, {}});
    DailySpin::InstallScreens();
    Features::Register(
        {"FreeCoinsOffer",
         {RemoteDefault::Document<FreeCoinsOffer::FreeCoinsStoreOfferConfig>(RC::FREE_COINS_STORE_OFFER_CONFIG)},
         {}});
    Store::Install();
    GameHome::Install();
    InstallRewardScreens();
    Leagues::InstallLeaguesScreens();
}

} // namespace Zintworks::Duomino::Meta
