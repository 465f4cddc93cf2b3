#pragma once
// How the shell's screens reach one another. The screens are built by separate features (home, game home, match,
// store, avatars, customizations, leagues, tournament, daily spin); a screen that opens another one it does not own
// calls the entry here, which the owning feature fills when it installs (its Install function, called from the app's
// entry). So the home list does not depend on the store's internals, and a test can put a recorder in an entry.
// An entry that is empty is a build without that feature: callers check and skip it (Screens::Call logs once).
// Main thread. Entries take the parent to build under where the Parts of the screen decide it; otherwise the opener
// uses the dialog parent of SceneContext::Instance().

#include "App/Core/CustomizationData.hpp"
#include "App/Core/GameData.hpp"
#include "App/Core/GameModes.hpp"
#include "App/Meta/Leagues/LeaguesManager.hpp"
#include "App/Meta/RewardDrops/RewardDropManager.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Tween/Timeline.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Zintworks::Duomino {

// One candidate of the item machine (an avatar or an option value).
struct ItemMachineEntry {
    std::string ItemId;
    std::string ImageSprite;                    // sprite name of its picture
    std::string Title;                          // what the machine shows for it, may be empty
    std::string UnlockedTitleText;              // shown over a won item instead of the caller's title, may be empty
    Engine::Color Tint = Engine::Colors::White; // the plate behind the picture
    // How an option value shows in the machine (its label's colour, another picture and colour, an icon); none for
    // an avatar, whose picture and title show as they are.
    std::optional<ItemMachineDisplayOptions> DisplayOptions;
    // The game an option value belongs to, shown with it once won; none for an avatar.
    const GameData* Game = nullptr;
};

struct ItemMachineRequest {
    int FrameType = 0;
    int Price = 0; // coins charged by the get button; callers never open the machine with a negative price
    std::vector<ItemMachineEntry> Entries; // at least one
    std::string WinnerId;                  // empty: a random result
    std::function<void(const ItemMachineEntry&)> OnItemUnlock;
    std::function<void()> OnItemClaimed;        // after the claim animation; the dialog has hidden itself
    std::function<void()> OnCustomizeRequested; // empty: no customize button
    std::string TitleText;
    std::string CoinSinkId;
    bool AutoRoll = false;
    // The claim hides the machine and opens its next roll, over the entries less the one won, while it had two or
    // more; then OnItemClaimed runs. What every roll for coins does.
    bool NextRollOnClaim = false;
};

struct Screens {
    // Home and game home (home features).
    static inline std::function<void(const GameData&, GameMode)> ShowGameHome;
    static inline std::function<void(const GameData&)> ShowUnlockGame;
    static inline std::function<void(const GameData&, std::function<void()> onHide)> ShowHowToPlay;
    static inline std::function<void()> ShowSettings;

    // Coins and store (store feature).
    static inline std::function<void()> ShowStore;
    static inline std::function<void(const std::string& contextId)> ShowNotEnoughCoins;
    static inline std::function<void(int coinsFrom, int coinsTo)> ShowPurchaseCompleted;
    // The coin bar: builds it under `parent` and returns its root. `openStoreOnClick`: a tap opens the store.
    static inline std::function<Engine::Node&(Engine::Node& parent, bool openStoreOnClick)> CreateCoinsBar;
    // Flies coins from a world position into every coin bar of the scene while its label counts up.
    static inline std::function<void(int coinsFrom, int coinsTo, Engine::Vec3 particlesOrigin)> AnimateCoinsBars;
    // A coin icon with an amount or a price ("FREE" for 0), under `parent`.
    static inline std::function<Engine::Node&(Engine::Node& parent, int price)> CreatePriceTag;
    // The loading dialog shown while an ad loads; returns its root, which the caller destroys.
    static inline std::function<Engine::Node&()> ShowLoadingDialog;

    // Item machine and avatars (store feature).
    static inline std::function<void(ItemMachineRequest)> ShowItemMachine;
    static inline std::function<void()> ShowAvatarDialog;
    // The user's avatar button (follows "AVATAR_ID"; a tap opens the avatar dialog).
    static inline std::function<Engine::Node&(Engine::Node& parent)> CreateAvatarButton;
    // An avatar picture: the user's own for "YOU" or empty, else the one that follows from the user name.
    static inline std::function<Engine::Node&(Engine::Node& parent, const std::string& username)> CreateAvatarImage;

    // Earning a locked value by rewarded ads; onItemProgressUpdated runs after every watched ad (store feature).
    static inline std::function<void(const std::string& customizationId, const std::string& valueId,
                                     std::function<void()> onItemProgressUpdated)>
        ShowGetItemWithAds;

    // Customization dialogs (the shared option buttons of every game).
    static inline std::function<void(const GameData&, const CustomizationData&, GameMode)> ShowCustomization;

    // Rewards and leagues (leagues feature).
    // Builds the reveal of a granted reward under `parent` and returns the sequence that plays it; onCompleted runs
    // once when the reward flow ends.
    static inline std::function<Engine::Timeline&(Engine::Node& parent, const Item& reward,
                                                  std::function<void()> onCompleted)>
        ShowReward;
    // The leagues panel of the game home screen, under `parent`.
    static inline std::function<Engine::Node&(Engine::Node& parent, const GameData&)> CreateLeaguesPanel;
    // The league badge of a game's current league for a home thumbnail, under `parent`; none when not shown.
    static inline std::function<Engine::Node*(Engine::Node& parent, const GameData&)> CreateLeagueBadge;
    // The leagues scene's dialogs, under the match's canvas. The pre-match dialog flashes the names of the game's
    // league, settles on the opponent, calls onComplete with that name and hides itself.
    static inline std::function<void(Engine::Node& parent, const std::string& gameId,
                                     std::function<void(const std::string& opponent)> onComplete)>
        ShowLeaguesPreGame;
    // The result of a scored leagues match (LeaguesManager::ScoreMatch): the stars, the climb in the table, a
    // promotion, the reward; then Continue (the next leagues match) or Back (home). It stays until the scene changes.
    static inline std::function<void(Engine::Node& parent, PlayerColor winner,
                                     const Leagues::LeaguesMatchResult& result)>
        ShowLeaguesGameOver;

    // Daily spin, free coins and the tournament (tournament feature).
    // The home scene's extras: what must run on every visit (the daily spin offer) is added to the home root.
    static inline std::vector<std::function<void(Engine::Node& homeRoot)>> HomeSceneExtras;
    // The free-coins icon of the top bar, under `parent`; none when the offer is off.
    static inline std::function<Engine::Node*(Engine::Node& parent)> CreateFreeCoinsIcon;
    // The free-coins tile of the store, under `parent`; none when the offer is off.
    static inline std::function<Engine::Node*(Engine::Node& parent)> CreateFreeCoinsStoreTile;
    // The arcade tournament's entry dialog (price, then the number of players), under the dialog parent.
    static inline std::function<void()> ShowArcadeTournament;
    // The tournament's quit dialog, under `parent` (a match's canvas from its pause dialog); `quitSource` is
    // "PAUSE_DIALOG" or "TOURNAMENT_SCREEN".
    static inline std::function<void(Engine::Node& parent, const std::string& quitSource)> ShowArcadeTournamentQuit;

    // Runs `entry` with `args` when it is filled; an empty entry is logged once per name and does nothing.
    template <class F, class... Args>
    static bool Call(const char* name, const F& entry, Args&&... args) {
        if (!entry) {
            LogMissing(name);
            return false;
        }
        entry(std::forward<Args>(args)...);
        return true;
    }
    static void LogMissing(const char* name);
};

} // namespace Zintworks::Duomino
