/*
 * Puts one consent form on the overlay layer and gives its answer to everyone who asked while it
 * was up. ShowForm either joins the caller to the open form's list or starts a new list with a new
 * form. The buttons only record the choice and start the fade; the callers hear the answer once
 * the overlay is hidden. The answer is passed on and not stored here, so keeping it is up to the
 * callers.
 */
#include "App/UI/Consent/ConsentForm.hpp"

#include "App/UI/ServiceOverlay/Overlay.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Device/Services.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Services/Deployment.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace Zintworks::Duomino::Consent {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;
using ServiceScreens::OverlayDialog;

namespace {

struct State {
    std::optional<std::string> Privacy;
    // These are not reset when a form closes. A Ref goes empty with its object, so the accessors
    // below return null once the form is destroyed, but still return the parts while it fades out.
    Ref<Node> Form;
    Ref<Ui::Button> Agree, NotNow, Link;
    // Everyone waiting for the form on screen now.
    std::shared_ptr<std::vector<std::function<void(Answer)>>> Waiting;
};
State& S() {
    static State state;
    return state;
}

// An address that was set wins even if it is empty; the deployment's address counts only while
// none was set. An empty result makes the link log a warning and open nothing.
std::string PrivacyAddress() {
    State& s = S();
    return s.Privacy ? *s.Privacy : DeploymentSettings::Get().PrivacyAddress;
}

} // namespace

void SetPrivacyAddress(std::string address) {
    S().Privacy = std::move(address);
}

Node* FormNode() {
    return S().Form.Get();
}
Ui::Button* AgreeButton() {
    return S().Agree.Get();
}
Ui::Button* NotNowButton() {
    return S().NotNow.Get();
}
Ui::Button* PrivacyButton() {
    return S().Link.Get();
}

void ShowForm(std::function<void(Answer)> done) {
    State& s = S();
    // Only a form that can still be answered takes more callers. One that is fading out has its
    // answer fixed, so whoever asks then gets a new form.
    if (s.Form && !s.Form->Get<OverlayDialog>()->IsHiding()) {
        s.Waiting->push_back(std::move(done));
        return;
    }
    // A new list, not the old one cleared: a form that is still fading shares ownership of its own
    // list and has yet to call those waiting on it.
    s.Waiting = std::make_shared<std::vector<std::function<void(Answer)>>>();
    s.Waiting->push_back(std::move(done));

    Node& dialog = Ui::Dialog(ServiceScreens::OverlayLayer());
    dialog.SetName("ConsentForm");
    Node& card = Ui::Card(dialog, {.Size = {900, 0}, .Header = "BEFORE YOU PLAY", .HeaderStyle = Style::Blue});
    Ui::Image(card, "Fellow", {.Size = {200, 200}});
    Ui::Label(card, "Duomino counts which games are played and how long, and shows ads for its own games.");
    Ui::Label(card, "On this device all of it stays on this device. You can change your mind in the settings.",
              {.Size = Theme::Type::Small, .Color = Theme::Muted});
    Ui::Button& link = Ui::TextButton(card, "Privacy policy", Style::Paper,
                                      {.Height = Theme::MinTouch, .TextSize = Theme::Type::Body, .Icon = "IconInfo"});
    Node& row = Ui::Row(card, {.Spacing = Theme::Gap});
    Ui::Button& notNow = Ui::TextButton(row, "Not now", Style::Secondary, {.Width = 360});
    Ui::Button& agree = Ui::TextButton(row, "Agree", Style::Primary, {.Width = 360, .Icon = "IconCheck"});

    auto& overlay = dialog.Add<OverlayDialog>();
    // The answer starts as NotNow, so a form that is hidden without a press of either button never
    // counts as consent.
    auto answer = std::make_shared<Answer>(Answer::NotNow);
    // The closure holds its own list and answer instead of reading the shared state, which may
    // already belong to a newer form. Empty callbacks are skipped.
    overlay.OnHidden = [waiting = s.Waiting, answer] {
        for (auto& call : *waiting)
            if (call)
                call(*answer);
        waiting->clear();
    };
    // The first press wins: after Agree, a tap on "Not now" during the fade finds the overlay
    // hiding and changes nothing.
    const auto end = [hide = Ref<OverlayDialog>(overlay), answer](Answer chosen) {
        if (!hide || hide->IsHiding())
            return;
        *answer = chosen;
        ServiceScreens::PlaySound("Click");
        hide->Hide();
    };
    agree.OnClick = [end] { end(Answer::Agreed); };
    notNow.OnClick = [end] { end(Answer::NotNow); };
    // Opening the policy leaves the form up, so the player still has to answer. The address is
    // looked up at each press, so one set while the form is showing is used.
    link.OnClick = [] {
        const std::string address = PrivacyAddress();
        ServiceScreens::PlaySound("Click");
        if (address.empty()) {
            Log::Warning("Consent form: no privacy address is set.");
            return;
        }
        if (auto system = Device::Services::Get().System)
            system->OpenLink(address);
        else
            Log::Warning("Consent form: no system service to open {}", address);
    };

    // The card grows into place as the layer fades in.
    card.SetLocalScale(0.9f);
    Tweens::Scale(card, 1.0f, ServiceScreens::FadeSeconds).Ease(Ease::OutBack).IgnoreTimeScale().ProcessWide();
    s.Form = dialog;
    s.Agree = agree;
    s.NotNow = notNow;
    s.Link = link;
    ServiceScreens::PlaySound("Pop");
}

} // namespace Zintworks::Duomino::Consent
