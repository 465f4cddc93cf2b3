#pragma once
// The unlock dialog of a locked game: its picture and name, the price (the first unlock is free), and Unlock, which
// pays and unlocks or, short of coins, opens the not-enough-coins dialog and stays. Main thread.

#include "App/Core/GameData.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Popup.hpp"
#include "Engine/Ui/TextView.hpp"

namespace Zintworks::Duomino {

class UnlockGameDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Popup> Popup;
    Engine::Ref<Engine::Ui::ImageView> GameThumbnail;
    Engine::Ref<Engine::Ui::TextView> GameNameText;
    Engine::Ref<Engine::Ui::Button> UnlockButton, HowToPlayButton, BackButton;
    Engine::Ref<Engine::Node> UnlockPrice; // where the price tag goes

    void Show(const GameData& gameData);
    void Hide();
    void Unlock();
    void HowToPlay();
    bool IsHidden() const { return hidden_; }

protected:
    void OnCreate() override;

private:
    const GameData* gameData_ = nullptr;
    bool hidden_ = false;
};

// The dialog's template (AppConfig::UnlockGameDialogTemplate).
Engine::Node& BuildUnlockGameDialog(Engine::Node& parent);

} // namespace Zintworks::Duomino
