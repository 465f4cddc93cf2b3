// The store feature joins the shell: its dialog templates in AppConfig and its screen entries.

#include "App/Core/AppConfig.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Meta/Avatars/AvatarWidgets.hpp"
#include "App/Meta/Coins/CoinsWidgets.hpp"
#include "App/Meta/FreeCoinsOffer/FreeCoinsWidgets.hpp"
#include "App/Meta/GetItemWithAds/GetItemWithAdsDialog.hpp"
#include "App/Meta/ItemMachine/ItemMachineDialog.hpp"
#include "App/Meta/Store/StoreScreens.hpp"
#include "App/UI/Dialogs/CommonDialogs.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Scene/Scene.hpp"

namespace Zintworks::Duomino::Store {

using namespace Engine;

// Works in two layers. Each template in AppConfig builds one dialog and returns its root node
// without showing it. Most Screens entries then call a template, look up the dialog's component on
// that root and show it; the small widgets are built directly.
void Install() {
    // A second call returns before it touches anything, so a template or entry that was replaced
    // after the first call keeps its replacement.
    static bool installed = false;
    if (installed)
        return;
    installed = true;

    AppConfig& config = AppConfig::Instance();
    config.StoreScreenTemplate = [](Node& parent) -> Node& { return StoreScreen::Create(parent).GetNode(); };
    config.PurchaseCompletedDialogTemplate = [](Node& parent) -> Node& {
        return PurchaseCompletedDialog::Create(parent).GetNode();
    };
    config.NotEnoughCoinsDialogTemplate = [](Node& parent) -> Node& { return NotEnoughCoinsDialog::Create(parent); };
    config.ItemMachineDialogTemplate = [](Node& parent) -> Node& {
        // The square frame is fixed here. ShowItemMachine below does not read this template
        // itself; it hands its whole request to ItemMachineDialog::Open.
        return ItemMachine::ItemMachineDialog::Create(parent, ItemMachine::FrameType::Square).GetNode();
    };
    config.AvatarDialogTemplate = [](Node& parent) -> Node& { return Avatars::AvatarDialog::Create(parent).GetNode(); };
    config.GetItemWithAdsDialogTemplate = [](Node& parent) -> Node& {
        return GetItemWithAds::GetItemWithAdsDialog::Create(parent).GetNode();
    };
    config.LoadingDialogTemplate = [](Node& parent) -> Node& { return LoadingDialog::Create(parent); };

    // The template is read when the store is opened, not when this entry is filled, so a later
    // replacement takes effect. Any replacement must return a root on which StoreScreen can be
    // found, as the result of the lookup is used at once.
    Screens::ShowStore = [] {
        Node& root = AppConfig::Instance().StoreScreenTemplate(DialogsParent());
        root.Get<StoreScreen>()->Show();
    };
    Screens::ShowNotEnoughCoins = [](const std::string& contextId) {
        Node& root = AppConfig::Instance().NotEnoughCoinsDialogTemplate(DialogsParent());
        root.Get<NotEnoughCoinsDialog>()->Show(contextId);
    };
    Screens::ShowPurchaseCompleted = [](int coinsFrom, int coinsTo) {
        Node& root = AppConfig::Instance().PurchaseCompletedDialogTemplate(DialogsParent());
        root.Get<PurchaseCompletedDialog>()->Show(coinsFrom, coinsTo);
    };
    // A coins bar can be asked for before any store dialog was built, so the art is loaded here
    // first.
    Screens::CreateCoinsBar = [](Node& parent, bool openStoreOnClick) -> Node& {
        LoadArt();
        return CoinsBar::Create(parent, openStoreOnClick).GetNode();
    };
    Screens::AnimateCoinsBars = [](int coinsFrom, int coinsTo, Vec3 particlesOrigin) {
        CoinsBar::AnimateAll(coinsFrom, coinsTo, particlesOrigin);
    };
    Screens::CreatePriceTag = [](Node& parent, int price) -> Node& { return Coins::Create(parent, price).GetNode(); };
    // Create may give no tile. The null is passed on, so a caller has to test the result before it
    // uses the node.
    Screens::CreateFreeCoinsStoreTile = [](Node& parent) -> Node* {
        LoadArt();
        auto* tile = FreeCoinsOffer::FreeCoinsStoreOffer::Create(parent);
        return tile ? &tile->GetNode() : nullptr;
    };
    Screens::CreateFreeCoinsIcon = [](Node& parent) -> Node* {
        LoadArt();
        auto* icon = FreeCoinsOffer::FreeCoinsTopBarIcon::Create(parent);
        return icon ? &icon->GetNode() : nullptr;
    };
    Screens::ShowItemMachine = [](ItemMachineRequest request) {
        ItemMachine::ItemMachineDialog::Open(std::move(request));
    };
    Screens::ShowAvatarDialog = [] {
        Node& root = AppConfig::Instance().AvatarDialogTemplate(DialogsParent());
        root.Get<Avatars::AvatarDialog>()->Show();
    };
    Screens::CreateAvatarButton = [](Node& parent) -> Node& { return Avatars::AvatarButton::Create(parent).GetNode(); };
    // Only an empty name or exactly "YOU" means the player: "YOU" goes to UpdateYou, while "You"
    // or "Ann" goes to RandomizeByUsername.
    Screens::CreateAvatarImage = [](Node& parent, const std::string& username) -> Node& {
        const bool you = username.empty() || username == "YOU";
        Avatars::AvatarImage& image = Avatars::AvatarImage::Create(parent, 160, you);
        if (you)
            image.UpdateYou();
        else
            image.RandomizeByUsername(username);
        return image.GetNode();
    };
    // The callback is taken by value and moved on to the dialog, so nothing of it stays in this
    // entry.
    Screens::ShowGetItemWithAds = [](const std::string& customizationId, const std::string& valueId,
                                     std::function<void()> onItemProgressUpdated) {
        Node& root = AppConfig::Instance().GetItemWithAdsDialogTemplate(DialogsParent());
        root.Get<GetItemWithAds::GetItemWithAdsDialog>()->Show(customizationId, valueId,
                                                               std::move(onItemProgressUpdated));
    };
    // Unlike the other dialog entries it returns the root node, and it calls no Show on it; the
    // caller gets the node to work with.
    Screens::ShowLoadingDialog = []() -> Node& { return AppConfig::Instance().LoadingDialogTemplate(DialogsParent()); };
}

} // namespace Zintworks::Duomino::Store
