/*
 * Builds the unlock dialog and runs it: the builder puts the parts into the component, Show fills
 * them for one game, and the buttons lead to Unlock, HowToPlay or Hide. Show has to come first,
 * since Unlock and HowToPlay do nothing while gameData_ is null. Hiding is final: hidden_ is never
 * set back to false here, and once it is true the three button handlers have no effect.
 */
#include "App/Home/GameHome/UnlockGameDialog.hpp"

#include "App/Home/GameHome/GameHomeUi.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/UI/Screens.hpp"
#include "App/UI/Widgets/CloseButton.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Build.hpp"

namespace Zintworks::Duomino {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;

void UnlockGameDialog::OnCreate() {
    Ref<UnlockGameDialog> self(this);
    if (UnlockButton)
        UnlockButton->OnClick = [self] {
            if (self)
                self->Unlock();
        };
    if (HowToPlayButton)
        HowToPlayButton->OnClick = [self] {
            if (self)
                self->HowToPlay();
        };
    if (BackButton)
        BackButton->OnClick = [self] {
            if (self && !self->hidden_) {
                GameHome::PlayClick();
                self->Hide();
            }
        };
}

void UnlockGameDialog::Show(const GameData& gameData) {
    // The address is kept, not a copy, so the GameData must live as long as the dialog can be
    // clicked.
    gameData_ = &gameData;
    if (Popup)
        Popup->Show();
    if (GameThumbnail)
        GameHome::SetThumbnail(*GameThumbnail, gameData);
    if (GameNameText)
        GameNameText->SetText(gameData.GameName);
    if (HowToPlayButton)
        HowToPlayButton->GetNode().SetActive(gameData.HasHowToPlaySlides());
    if (UnlockPrice) {
        // The old tag goes first, so that a second Show does not leave two prices in the row.
        GameHome::ClearChildren(*UnlockPrice);
        GameHome::PriceTag(*UnlockPrice, GamesManager::GetUnlockGamePrice(gameData.Id));
    }
    GameHome::LogGameEvent("UNLOCK_GAME_DIALOG", gameData.Id);
}

void UnlockGameDialog::Unlock() {
    if (hidden_ || !gameData_)
        return;
    GameHome::PlayClick();
    const std::string& id = gameData_->Id;
    const int price = GamesManager::GetUnlockGamePrice(id);
    // A balance equal to the price is enough: with 100 coins a price of 100 goes on to UnlockGame,
    // while 101 ends here with the dialog still open.
    if (CoinsManager::Get() < price) {
        Screens::Call("ShowNotEnoughCoins", Screens::ShowNotEnoughCoins, "UNLOCK_GAME-" + id);
        GameHome::LogGameEvent("UNLOCK_GAME_DIALOG_NO_COINS", id);
        return;
    }
    if (!GamesManager::UnlockGame(id))
        return;
    Hide();
    // Hide may have destroyed the node by now; id refers into the GameData, which the dialog does
    // not own, so it can still be read.
    GameHome::LogGameEvent("GAME_UNLOCKED", id);
}

void UnlockGameDialog::HowToPlay() {
    if (hidden_ || !gameData_)
        return;
    GameHome::PlayClick();
    HowToPlay::Open(*gameData_);
}

void UnlockGameDialog::Hide() {
    if (hidden_)
        return;
    hidden_ = true;
    if (Popup)
        Popup->Hide();
    else
        GetNode().Destroy();
}

Node& BuildUnlockGameDialog(Node& parent) {
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent);
    dialog.SetName("UnlockGameDialog");
    Node& card = Ui::Card(dialog, {.Size = {860, 0}, .Header = "UNLOCK GAME", .HeaderStyle = Style::Yellow});
    static const GameData placeholder;
    Ui::ImageView& thumbnail = GameHome::Thumbnail(card, placeholder, {560, 560});
    Ui::TextView& name = Ui::Title(card, "");
    name.GetNode().SetName("GameNameText");
    Node& price = Ui::Row(card);
    price.SetName("UnlockPrice");

    Node& row = Ui::Row(card, {.Spacing = Theme::Gap});
    Ui::Button& back = Widgets::CloseButton(row, "BackButton");
    Ui::Button& help = Ui::IconButton(row, "IconHelp", Style::Blue);
    help.GetNode().SetName("HowToPlayButton");
    Ui::Button& unlock = Ui::TextButton(row, "Unlock", Style::Primary, {.Width = 420, .Icon = "IconLock"});
    unlock.GetNode().SetName("UnlockButton");

    auto& component = dialog.Add<UnlockGameDialog>();
    // OnCreate attaches handlers to the buttons it finds assigned, so it has to run after these
    // fields are filled.
    component.Popup = *dialog.Get<Ui::Popup>();
    component.GameThumbnail = thumbnail;
    component.GameNameText = name;
    component.UnlockButton = unlock;
    component.HowToPlayButton = help;
    component.BackButton = back;
    component.UnlockPrice = price;
    return dialog;
}

} // namespace Zintworks::Duomino
