#pragma once
// The avatars on screen: the picture (the player's own, or one that follows from a bot's user name), the player's
// avatar button, and the avatar dialog where avatars are chosen and won in the item machine. Main thread.

#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Events.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Popup.hpp"
#include "Engine/Ui/ScrollView.hpp"

#include <functional>
#include <string>
#include <vector>

namespace Zintworks::Duomino::Avatars {

// An animal on its round coloured plate.
class AvatarImage final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::ImageView> Plate;
    Engine::Ref<Engine::Ui::ImageView> Image;
    // Shows the player's saved avatar whenever it becomes active.
    bool IsYou = false;

    static AvatarImage& Create(Engine::Node& parent, float size, bool isYou);
    void SetAvatar(const std::string& avatarId);
    void UpdateYou();
    void RandomizeByUsername(const std::string& username);
    const std::string& Shown() const { return sprite_; }

protected:
    void OnEnable() override;
    // The plate and the animal follow the picture's size, however a screen sizes it.
    void OnLateFrame() override;

private:
    void ShowSprite(const std::string& sprite);
    std::string sprite_;
    Engine::Ref<Engine::Ui::ImageView> lip_;
    float laidSize_ = 0;
};

// The player's avatar: follows "AVATAR_ID" while active; a tap opens the avatar dialog.
class AvatarButton final : public Engine::Component {
public:
    Engine::Ref<AvatarImage> Avatar;

    static AvatarButton& Create(Engine::Node& parent);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int listener_ = -1;
    bool subscribed_ = false;
};

class AvatarDialogListItem final : public Engine::Component,
                                   public Engine::Ui::PointerDownHandler,
                                   public Engine::Ui::PointerUpHandler {
public:
    Engine::Ref<Engine::Ui::Button> Button;
    Engine::Ref<Engine::Ui::ImageView> Border;
    Engine::Ref<AvatarImage> Avatar;
    Engine::Ref<Engine::Node> LockedContent;
    Engine::Color DefaultColor, SelectedColor;
    std::function<void(AvatarDialogListItem&)> OnClick;

    const std::string& AvatarId() const { return avatarId_; }
    bool IsSelected() const { return selected_; }
    bool IsLocked() const { return locked_; }
    void SetAvatarId(const std::string& avatarId);
    void SetIsSelected(bool selected);
    void SetIsLocked(bool locked);

    void OnPointerDown(Engine::Ui::PointerEvent& event) override;
    void OnPointerUp(Engine::Ui::PointerEvent& event) override;

private:
    std::string avatarId_;
    bool selected_ = false, locked_ = false;
};

class AvatarDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Popup> Popup;
    Engine::Ref<Engine::Ui::Button> CloseButton;
    Engine::Ref<AvatarImage> YouImage;
    Engine::Ref<Engine::Ui::ScrollView> Scroll;
    Engine::Ref<Engine::Node> ListItemsParent;
    Engine::Ref<Engine::Ui::Button> SaveButton;
    Engine::Ref<Engine::Ui::Button> GetButton;
    Engine::Ref<Engine::Ui::Button> GetSmallButton;

    static AvatarDialog& Create(Engine::Node& parent);
    void Show();
    void Hide();
    void UpdateUi();
    void ScrollToSelectedItem();
    void OnListItemClicked(AvatarDialogListItem& item);
    void Select(const std::string& avatarId);
    void OnGet();
    void OnSave();
    AvatarDialogListItem* Selected() const { return selected_.Get(); }
    const std::vector<Engine::Ref<AvatarDialogListItem>>& Items() const { return items_; }

private:
    std::vector<Engine::Ref<AvatarDialogListItem>> items_;
    Engine::Ref<AvatarDialogListItem> selected_;
    Engine::Ref<Engine::Component> machine_;
};

// Opens the item machine over the locked avatars for the roll price, unlocking the won avatar and offering the next
// roll when it is claimed; `onUnlocked` runs with each won id. None, and nothing opens, when nothing can be rolled.
Engine::Component* OpenAvatarMachine(std::function<void(const std::string& avatarId)> onUnlocked);

} // namespace Zintworks::Duomino::Avatars
