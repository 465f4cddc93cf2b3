#pragma once
// The get-item-with-ads dialog: a locked value earned by watching rewarded ads, one step marker per ad, the value's
// preview, and the item-unlocked dialog that ends the flow. A watched ad always counts, even when the dialog was
// closed while it played; the dialog itself is only touched while it is there. Main thread.

#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Popup.hpp"
#include "Engine/Ui/TextView.hpp"

#include <functional>
#include <string>
#include <vector>

namespace Zintworks::Duomino {
struct Customization;
}

namespace Zintworks::Duomino::GetItemWithAds {

class AdStep final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Ui::ImageView> Disc;
    Engine::Ref<Engine::Ui::ImageView> CheckmarkIcon;
    Engine::Ref<Engine::Ui::TextView> Label;

    void SetIndex(int index);
    void SetCompleted(bool completed);
    void SetNext(bool next);
};

class ItemStep final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::ImageView> ItemImage;
    Engine::Ref<Engine::Ui::ImageView> ItemIcon;

    static ItemStep& Create(Engine::Node& parent, float size);
    void SetImage(const Customization* customization);
};

class GetItemWithAdsDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Popup> Popup;
    Engine::Ref<Engine::Node> AdStepsContainer;
    Engine::Ref<Engine::Ui::TextView> Subtitle;
    Engine::Ref<ItemStep> Item;
    Engine::Ref<Engine::Ui::Button> CloseButton;
    Engine::Ref<Engine::Ui::Button> WatchAdButton;

    static GetItemWithAdsDialog& Create(Engine::Node& parent);
    void Show(const std::string& customizationId, const std::string& valueId, std::function<void()> onProgress);
    void Hide();
    void UpdateUi();
    void OnWatchAd();
    const std::vector<Engine::Ref<AdStep>>& Steps() const { return steps_; }
    bool AdPending() const { return pending_; }

private:
    std::vector<Engine::Ref<AdStep>> steps_;
    std::string customizationId_, valueId_;
    std::function<void()> onProgress_;
    bool pending_ = false;
};

class ItemUnlockedDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Popup> Popup;
    Engine::Ref<ItemStep> Item;
    Engine::Ref<Engine::Ui::Button> ClaimButton;

    static ItemUnlockedDialog& Create(Engine::Node& parent);
    void Show(const std::string& customizationId, const std::string& valueId);
    void Hide();
};

// The value a customization id and value id name, or none.
const Customization* FindValue(const std::string& customizationId, const std::string& valueId);

} // namespace Zintworks::Duomino::GetItemWithAds
