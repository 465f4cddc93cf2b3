/*
 * Builds the home screen's dialogs from code and runs them. A static Build lays out the nodes and
 * stores the parts in the component's fields, OnCreate gives the buttons their handlers, and Show
 * starts the entrance. The entry points create a dialog through CreateDialog, which takes a
 * template from AppConfig and a parent from the scene context. The news and the rating first test
 * their own IsDue and then claim the start's prompt slot from StartPrompts. Persisted values carry
 * the switches, the last version noted and the rating flag from one launch to the next.
 */
#include "App/Home/Settings.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Core/StartPrompts.hpp"
#include "App/Home/HomeTheme.hpp"
#include "App/UI/Screens.hpp"
#include "App/UI/Widgets/CloseButton.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Device/Services.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Services/Deployment.hpp"
#include "Systems/Registries.hpp"

namespace Zintworks::Duomino {

using namespace Engine;
using namespace Engine::Ui;
namespace HT = HomeTheme;

namespace {

// Shared by the contact, privacy and store links. Without an address or a system service it does
// nothing, and an exception from the service ends as a log line instead of leaving the button's
// handler.
void OpenLink(const std::string& address) {
    if (address.empty())
        return;
    try {
        if (auto* system = Device::Services::Get().System.get())
            system->OpenLink(address);
    } catch (const std::exception& e) {
        Log::Error("Opening a link failed: {}", e.what());
    }
}

// Runs `make` under the scene's dialog parent when the template is there.
Node* CreateDialog(const NodeTemplate& dialogTemplate, const char* what) {
    SceneContext* context = SceneContext::Instance();
    // Both the template and a live scene context are needed. The warning names the dialog through
    // `what`, and callers must test the result for null.
    if (!dialogTemplate || !context) {
        Log::Warning("No {} to show here", what);
        return nullptr;
    }
    // The template hands back the new dialog's root node; callers look for their component on that
    // same node, so a template must put it on the root.
    return &dialogTemplate(context->DialogsParentOrRoot());
}

// The round close button in a card's top right corner.
Button& CloseCorner(Node& card) {
    Node& holder = HT::Element(card, "CloseHolder", {128, 142}, Anchor::TopRight, {24, 24});
    // The holder is placed by its corner anchor, so it is taken out of the card's automatic
    // layout; otherwise it would take a place among the card's contents.
    holder.Add<LayoutElement>().IgnoreLayout = true;
    Button& close = Widgets::CloseButton(holder);
    Place(close.GetNode(), Anchor::Center);
    return close;
}

// Hides a dialog once: from the first call it takes no touches, fades out and goes.
void HideOnce(Component& dialog) {
    // The fade belongs to the Popup on the dialog's node. A dialog without one is destroyed at
    // once.
    if (auto* popup = dialog.GetNode().Get<Popup>())
        popup->Hide();
    else
        dialog.GetNode().Destroy();
}

void ShowPopup(Component& dialog) {
    if (auto* popup = dialog.GetNode().Get<Popup>())
        popup->Show();
}

// Builds one switch row: icon and label at the left, pill and knob at the right. The toggle
// component shares its node with the Button it listens to, and the caller sets the starting state
// and the change handler.
SettingsToggleButton& ToggleRow(Node& parent, const char* name, const char* icon, const char* label) {
    Wiring wiring;
    Node& row = HT::Element(parent, name, {748, 150});
    auto& element = row.Add<LayoutElement>();
    element.PreferredWidth = 748;
    element.PreferredHeight = 150;
    HT::Decoration(row, "Well", Assets::Sprite("ButtonFace"), Theme::Sand, {});
    Node& iconNode = HT::Element(row, "Icon", {76, 76}, Anchor::Left, {40, 0});
    auto& iconImage = iconNode.Add<ImageView>();
    iconImage.SetSprite(Ui::Picture(icon));
    iconImage.Tint = Theme::SecondaryAction.Face;
    iconImage.PreserveAspect = true;
    iconImage.HitTarget = false;
    TextView& text = HT::Text(row, label, Theme::Type::Heading, Theme::Ink, TextAlign::Left);
    Place(text.GetNode(), Anchor::Left, {150, 0});
    RectOf(text.GetNode()).SetSize({360, 90});

    Node& toggleNode = HT::Element(row, "Toggle", {200, 110}, Anchor::Right, {-28, 0});
    auto& button = toggleNode.Add<Button>();
    toggleNode.Add<HitArea>();
    ImageView& back = HT::Decoration(toggleNode, "Background", Assets::Sprite("Pill"), Theme::Green.Face, {});
    // Built at the "on" end: centre at 45 plus half of 86 puts the knob's right edge at 88, 12
    // units inside the pill's half width of 100. SetIsToggled uses the same 45, so a change of
    // either size must be carried over there.
    Node& knob = HT::Element(toggleNode, "Knob", {86, 86}, Anchor::Center, {45, 0});
    HT::Decoration(knob, "Shadow", Assets::Sprite("SoftShadow"), Theme::Shadow, {-16, -16, -16, -22});
    HT::Decoration(knob, "Face", Assets::Sprite("RoundButton"), Theme::Light, {});
    auto& toggle = toggleNode.Add<SettingsToggleButton>();
    toggle.Button = button;
    toggle.Background = back;
    toggle.Knob = knob;
    return toggle;
}

} // namespace

// --- Toggle --------------------------------------------------------------------------------------------------------

void SettingsToggleButton::OnCreate() {
    // The handler keeps a Ref and tests it before each use instead of relying on `this`, as a
    // click may arrive when the component is gone.
    Ref<SettingsToggleButton> self(this);
    if (Button)
        Button->OnClick = [self] {
            if (!self)
                return;
            // The state changes before the listener is called, so a listener that reads IsToggled,
            // like the one that stores the settings, gets the new value.
            self->SetIsToggled(!self->IsToggled());
            if (self->OnIsToggledChanged)
                self->OnIsToggledChanged(*self);
        };
}

// Sets the state and the look but does not raise OnIsToggledChanged; only a tap does. That lets
// the settings dialog load a stored value without writing it back.
void SettingsToggleButton::SetIsToggled(bool toggled) {
    toggled_ = toggled;
    if (Background)
        Background->Tint = toggled ? ToggledColor : NotToggledColor;
    if (Knob) {
        // The knob slides to its side of the pill, in the pill's layout units.
        Rect& knob = RectOf(*Knob);
        Ref<Rect> knobRef(&knob);
        // A tap during a slide ends the running tween first, so two tweens never pull the knob in
        // opposite directions. The new one starts from the x reached so far, which avoids a jump.
        Tweens::Kill(knob);
        // Turning on from rest moves x from -45 to 45 in 0.15 seconds. OutBack passes the end a
        // little before settling, and ignoring the time scale keeps the switch moving while game
        // time is stopped.
        Tweens::FromTo(knob, knob.Position().x, toggled ? 45.0f : -45.0f, 0.15f,
                       [knobRef](const float& x) {
                           // Only x is animated; y is read back each time, so the knob keeps
                           // whatever height the layout gave it.
                           if (knobRef)
                               knobRef->SetPosition({x, knobRef->Position().y});
                       })
            .Ease(Ease::OutBack)
            .IgnoreTimeScale();
    }
}

// --- Settings dialog -----------------------------------------------------------------------------------------------

Node& SettingsDialog::Build(Node& parent) {
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent);
    dialog.SetName("SettingsDialog");
    // The component is added before its parts exist and the lines below fill its fields. OnCreate
    // wires only the fields it finds set, so they must be filled before it runs.
    auto& self = dialog.Add<SettingsDialog>();
    self.CanvasGroup = dialog.Get<Group>();
    Node& card = Card(dialog, {.Size = {880, 0}, .Header = "Settings", .HeaderStyle = Style::Secondary});
    self.CloseButton = CloseCorner(card);
    self.MusicToggle = ToggleRow(card, "MusicToggle", "IconMusic", "Music");
    self.SoundToggle = ToggleRow(card, "SoundToggle", "IconSoundOn", "Sound");
    self.HapticToggle = ToggleRow(card, "HapticToggle", "IconVibrate", "Vibration");
    Node& links = Row(card, {.Spacing = 28});
    self.ContactUsButton = TextButton(links, "Contact us", Style::Blue, {.Width = 360, .TextSize = 48});
    self.ContactUsButton->GetNode().SetName("ContactUsButton");
    self.PrivacyPolicyButton = TextButton(links, "Privacy", Style::Night, {.Width = 360, .TextSize = 48});
    self.PrivacyPolicyButton->GetNode().SetName("PrivacyPolicyButton");
    self.VersionText = Label(card, "", {.Size = Theme::Type::Small, .Color = Theme::Muted});
    return dialog;
}

void SettingsDialog::OnCreate() {
    Ref<SettingsDialog> self(this);
    if (CloseButton)
        CloseButton->OnClick = [self] {
            if (self)
                self->Hide();
        };
    // Ties a switch to its stored value in both directions: the value sets the switch now, and
    // later taps write it back. The handler captures `value` by reference, so the persisted value
    // must outlive the dialog. A switch that was not built is skipped.
    const auto bind = [](const Ref<SettingsToggleButton>& toggle, PersistedValue<bool>& value) {
        if (!toggle)
            return;
        toggle->SetIsToggled(value.Value());
        toggle->OnIsToggledChanged = [&value](SettingsToggleButton& changed) { value.Set(changed.IsToggled()); };
    };
    bind(MusicToggle, Persistence::MusicEnabled());
    bind(SoundToggle, Persistence::SoundEnabled());
    bind(HapticToggle, Persistence::HapticEnabled());
    if (ContactUsButton)
        ContactUsButton->OnClick = [self] {
            if (self)
                self->OnContactUsClicked();
        };
    if (PrivacyPolicyButton)
        PrivacyPolicyButton->OnClick = [self] {
            if (self)
                self->OnPrivacyPolicyClicked();
        };
    if (VersionText) {
        const std::string& version = DeploymentSettings::Get().Version;
        // An empty version leaves the line blank instead of showing the word "Version" with
        // nothing after it.
        VersionText->SetText(version.empty() ? std::string() : "Version " + version);
    }
}

void SettingsDialog::Show() {
    ShowPopup(*this);
}

void SettingsDialog::Hide() {
    HideOnce(*this);
}

// The dialog stays open behind the link. With no contact address in the deployment settings the
// tap does nothing, and the privacy button works the same way.
void SettingsDialog::OnContactUsClicked() {
    OpenLink(DeploymentSettings::Get().ContactAddress);
}

void SettingsDialog::OnPrivacyPolicyClicked() {
    OpenLink(DeploymentSettings::Get().PrivacyAddress);
}

void SettingsButton::OnCreate() {
    if (Button)
        Button->OnClick = [] { ShowSettingsDialog(); };
}

// Each call builds a fresh dialog from the template; none is kept for reuse, since a dialog goes
// away after hiding.
void ShowSettingsDialog() {
    if (Node* root = CreateDialog(AppConfig::Instance().SettingsDialogTemplate, "settings dialog"))
        if (auto* dialog = root->Get<SettingsDialog>())
            dialog->Show();
}

// --- What's new ----------------------------------------------------------------------------------------------------

namespace WhatsNew {

Node& WhatsNewDialog::Build(Node& parent) {
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent);
    dialog.SetName("WhatsNewDialog");
    auto& self = dialog.Add<WhatsNewDialog>();
    self.CanvasGroup = dialog.Get<Group>();
    Node& card = Card(dialog, {.Size = {900, 0}, .Header = "What's new", .HeaderStyle = Style::Blue});
    self.CloseButton = CloseCorner(card);
    // Looked up before the contents are built, because the picture, both texts and the play button
    // depend on it. Null selects the general wording.
    self.HammerHitGameData = AppConfig::Instance().FindGameData("HAMMER_HIT");
    Node& picture = HT::Element(card, "Picture", {560, 300});
    auto& pictureSize = picture.Add<LayoutElement>();
    pictureSize.PreferredWidth = 560;
    pictureSize.PreferredHeight = 300;
    HT::Decoration(picture, "Rays", Assets::Sprite("Rays"), Theme::Yellow.Face.WithAlpha(0.6f), {-60, -60, -60, -60})
        .PreserveAspect = true;
    const GameData* game = self.HammerHitGameData;
    // The thumbnail needs a game, a sprite name and a sprite that is present. A game whose sprite
    // is absent still gets its own headline, but with the crowned fellow as the picture.
    if (game && !game->Thumbnail.empty() && Assets::HasSprite(game->Thumbnail))
        HT::Decoration(picture, "Thumbnail", Ui::Picture(game->Thumbnail), Colors::White, {120, 120, 0, 0})
            .PreserveAspect = true;
    else
        HT::Decoration(picture, "Fellow", Assets::Sprite("FellowCrowned"), Colors::White, {140, 140, 0, 0})
            .PreserveAspect = true;
    Label(card, game ? "New game: " + game->GameName + "!" : std::string("Fresh fixes and polish!"),
          {.Size = Theme::Type::Heading, .Color = Theme::Ink, .Display = true});
    Label(card,
          game ? "Whack what pops up before your friends do. Try it now!"
               : "Smoother menus, snappier games and a few new surprises.",
          {.Color = Theme::Muted});
    Node& buttons = Row(card, {.Spacing = 28});
    self.DoneButton = TextButton(buttons, "Done", Style::Secondary, {.Width = 330});
    self.DoneButton->GetNode().SetName("DoneButton");
    self.PlayNowButtonHammerHit =
        TextButton(buttons, "Play now", Style::Primary, {.Width = 380, .Icon = Assets::Sprite("IconPlay")});
    self.PlayNowButtonHammerHit->GetNode().SetName("PlayNowButton");
    // The button is built in both cases and only switched off without a game, so the field is set
    // and OnCreate can wire it either way.
    self.PlayNowButtonHammerHit->GetNode().SetActive(game != nullptr);
    self.AppVersionText = Label(card, "", {.Size = Theme::Type::Small, .Color = Theme::Muted});
    return dialog;
}

void WhatsNewDialog::OnCreate() {
    Ref<WhatsNewDialog> self(this);
    // One handler serves both the corner button and "Done"; each std::function gets its own copy
    // of the Ref.
    const auto hide = [self] {
        if (self)
            self->Hide();
    };
    if (CloseButton)
        CloseButton->OnClick = hide;
    if (DoneButton)
        DoneButton->OnClick = hide;
    if (PlayNowButtonHammerHit)
        PlayNowButtonHammerHit->OnClick = [self] {
            if (self)
                self->OnPlayNowClicked();
        };
    if (AppVersionText)
        AppVersionText->SetText("v" + DeploymentSettings::Get().Version);
}

void WhatsNewDialog::Show(GameMode gameMode) {
    // Kept for later: OnPlayNowClicked passes this mode to the game's home screen when the player
    // taps "Play now".
    gameMode_ = gameMode;
    ShowPopup(*this);
}

void WhatsNewDialog::Hide() {
    HideOnce(*this);
}

void WhatsNewDialog::OnPlayNowClicked() {
    // A second tap during the fade finds the dialog hiding and does nothing.
    if (auto* popup = GetNode().Get<Popup>(); popup && popup->IsHiding())
        return;
    Hide();
    if (!HammerHitGameData)
        return;
    Screens::Call("ShowGameHome", Screens::ShowGameHome, *HammerHitGameData, gameMode_);
    HT::SendEvent("WHATS_NEW_PLAY_NOW", {{"GAME_ID", HammerHitGameData->Id}});
}

PersistedValue<std::string>& WhatsNewController::LastVersion() {
    // Created on the first call and shared by IsDue and OnStart. When nothing was stored yet the
    // value reads "1.0.0", so any other current version then counts as changed.
    static PersistedValue<std::string> value(LAST_VERSION_KEY, "1.0.0");
    return value;
}

bool WhatsNewController::IsDue() {
    // Compares for inequality, not for newer: with 1.5.0 stored, both 1.6.0 and 1.4.0 are due. A
    // session count of 0 or 1 is never due.
    return Persistence::SessionCounter().Value() > 1 && LastVersion().Value() != DeploymentSettings::Get().Version;
}

// The order inside the second condition matters: IsDue comes before Claim, so a start without news
// does not use up the opening that another prompt could take.
void WhatsNewController::OnStart() {
    PersistedValue<std::string>& stored = LastVersion();
    const std::string& current = DeploymentSettings::Get().Version;
    // The first session notes its version silently. If 1.4.0 is noted there, a second launch on
    // 1.4.0 finds no difference, while a launch after an update to 1.5.0 shows the news.
    if (Persistence::SessionCounter().Value() < 2)
        stored.Set(current);
    // Another prompt may have this opening: the news then waits for the next, the version still unnoted.
    if (IsDue() && StartPrompts::Claim(StartPrompts::Prompt::WhatsNew)) {
        // Noted as soon as the opening is claimed, so the next start with the same version is no
        // longer due.
        stored.Set(current);
        ShowWhatsNewDialog();
    }
}

// Without a SelectedGameMode callback the dialog gets Standard2Player; calling an empty
// std::function would throw. This method does not test IsDue, so it can also show the news on
// request.
void WhatsNewController::ShowWhatsNewDialog() {
    if (Node* root = CreateDialog(AppConfig::Instance().WhatsNewDialogTemplate, "what's new dialog"))
        if (auto* dialog = root->Get<WhatsNewDialog>())
            dialog->Show(SelectedGameMode ? SelectedGameMode() : GameMode::Standard2Player);
}

} // namespace WhatsNew

// --- Rating --------------------------------------------------------------------------------------------------------

namespace AppRating {

void AppRating::InitReview(bool force) {
    // The platform's review flow needs no fetch ahead: the service being there is what the flow needs.
    reviewInfo_ = Device::Services::Get().System != nullptr;
    // A forced call with no service opens the store page right here. LaunchReview depends on this
    // and does not open it a second time.
    if (!reviewInfo_ && force)
        DirectlyOpen();
}

void AppRating::LaunchReview() {
    if (!reviewInfo_) {
        InitReview(true);
        if (!reviewInfo_)
            return;
    }
    // Spent before the request goes out, so the next LaunchReview passes through InitReview again
    // and looks for the service anew.
    reviewInfo_ = false;
    try {
        // The store page is the fallback for both outcomes: a flow reported as not shown and an
        // exception thrown by the request. The callback captures nothing and DirectlyOpen is
        // static, so a late answer does not need this component.
        Device::Services::Get().System->RequestReview([](bool shown) {
            if (!shown)
                DirectlyOpen();
        });
    } catch (const std::exception& e) {
        Log::Error("The review flow failed: {}", e.what());
        DirectlyOpen();
    }
}

void AppRating::DirectlyOpen() {
    const DeploymentSettings& deployment = DeploymentSettings::Get();
    // Tested here because OpenLink would not notice: once "?id=" and the package are appended, the
    // text is no longer empty. The store address must not carry a query of its own.
    if (deployment.StoreAddress.empty())
        return;
    OpenLink(deployment.StoreAddress + "?id=" + deployment.PackageId);
}

Node& RateUsDialog::Build(Node& parent) {
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent);
    dialog.SetName("RateUsDialog");
    auto& self = dialog.Add<RateUsDialog>();
    self.CanvasGroup = dialog.Get<Group>();
    // The container lets the card be scaled on its own while the group on the dialog fades
    // everything, what lies behind the card included.
    Node& container = HT::Element(dialog, "Container", {860, 900});
    self.Container = container;
    Node& card = Card(container, {.Size = {860, 900}});

    Node& prompt = HT::Element(card, "Prompt", {748, 788});
    // The prompt and the thank-you page are both taken out of the layout and fill the same area,
    // so one can replace the other in place. With margins of 56, 860 x 900 leaves 748 x 788.
    prompt.Add<LayoutElement>().IgnoreLayout = true;
    RectOf(prompt).Fill({56, 56, 56, 56});
    self.PromptCanvasGroup = prompt.Add<Group>();
    Node& promptColumn = Column(prompt, {.Spacing = 30});
    Place(promptColumn, Anchor::Center);
    Node& robot = HT::Element(promptColumn, "Robot", {300, 300});
    auto& robotSize = robot.Add<LayoutElement>();
    robotSize.PreferredWidth = robotSize.PreferredHeight = 300;
    HT::Decoration(robot, "Face", Assets::Sprite("RobotHappy"), Colors::White, {}).PreserveAspect = true;
    Label(promptColumn, "Having fun?", {.Size = Theme::Type::Title, .Color = Theme::Ink, .Display = true});
    Label(promptColumn, "Tell us how Duomino plays at your table.", {.Color = Theme::Muted, .Width = 700});
    Node& answers = Row(promptColumn, {.Spacing = 28});
    self.DislikeButton = TextButton(answers, "Not really", Style::Night, {.Width = 330});
    self.DislikeButton->GetNode().SetName("DislikeButton");
    self.LikeButton =
        TextButton(answers, "Love it!", Style::Primary, {.Width = 330, .Icon = Assets::Sprite("IconHeart")});
    self.LikeButton->GetNode().SetName("LikeButton");

    Node& thanks = HT::Element(card, "ThankYou", {748, 788});
    thanks.Add<LayoutElement>().IgnoreLayout = true;
    RectOf(thanks).Fill({56, 56, 56, 56});
    auto& thanksGroup = thanks.Add<Group>();
    thanksGroup.Alpha = 0;
    self.ThankYouCanvasGroup = thanksGroup;
    Node& heart = HT::Element(thanks, "Heart", {260, 260}, Anchor::Center, {0, 110});
    HT::Decoration(heart, "Icon", Assets::Sprite("IconHeart"), Theme::Red.Face, {}).PreserveAspect = true;
    self.HeartIcon = heart;
    TextView& thank = HT::Text(thanks, "Thank you!", Theme::Type::Title, Theme::Ink);
    Place(thank.GetNode(), Anchor::Center, {0, -120});
    // The page starts inactive as well as transparent; Hide must activate it before fading it in.
    thanks.SetActive(false);
    return dialog;
}

void RateUsDialog::OnCreate() {
    Ref<RateUsDialog> self(this);
    if (LikeButton)
        LikeButton->OnClick = [self] {
            // Tested here although Hide tests it too: otherwise a second tap during the closing
            // animation would send another event, and one player could be counted as both like and
            // dislike.
            if (!self || self->hiding_)
                return;
            self->Hide(true);
            HT::SendEvent("RATE_APP_LIKE");
        };
    if (DislikeButton)
        DislikeButton->OnClick = [self] {
            if (!self || self->hiding_)
                return;
            self->Hide(false);
            HT::SendEvent("RATE_APP_DISLIKE");
        };
}

// The review component lives on its own node under the scene root because the dialog destroys
// itself after closing. A node left by an earlier dialog is found by name and used again.
void RateUsDialog::OnStart() {
    Node& root = GetNode().GetScene().Root();
    Node* existing = root.Find("AppRating");
    Node& holder = existing ? *existing : root.AddChild("AppRating");
    appRating_ = &holder.GetOrAdd<AppRating>();
}

void RateUsDialog::Show() {
    if (CanvasGroup) {
        // Alpha and scale are set to their starting values before the tweens begin, so the dialog
        // is not seen at full size first. The card then grows past its size and settles.
        CanvasGroup->Alpha = 0;
        Tweens::To(CanvasGroup, CanvasGroup->Alpha, 1.0f, 0.2f);
    }
    if (Container) {
        Container->SetLocalScale(Vec3(0, 0, 1));
        Tweens::Scale(*Container, Vec3(1), 0.3f).Ease(Ease::OutBack);
    }
    HT::SendEvent("RATE_APP_SHOW");
}

void RateUsDialog::Hide(bool showNativeRatePrompt) {
    if (hiding_)
        return;
    hiding_ = true;
    if (CanvasGroup)
        CanvasGroup->Interactable = false;
    if (PromptCanvasGroup)
        PromptCanvasGroup->Interactable = false;
    if (ThankYouCanvasGroup) {
        ThankYouCanvasGroup->GetNode().SetActive(true);
        ThankYouCanvasGroup->Alpha = 0;
    }
    Ref<RateUsDialog> self(this);
    Timeline& sequence = Tweens::Sequence(*this);
    if (PromptCanvasGroup)
        sequence.Append(Tweens::To(PromptCanvasGroup, PromptCanvasGroup->Alpha, 0.0f, 0.3f));
    if (ThankYouCanvasGroup)
        sequence.Append(Tweens::To(ThankYouCanvasGroup, ThankYouCanvasGroup->Alpha, 1.0f, 0.3f));
    sequence.AppendInterval(0.2f);
    if (HeartIcon) {
        // The beat is measured from the scale found here and returns to it, so a heart laid out at
        // another size keeps that size.
        const Vec3 size = HeartIcon->LocalScale();
        sequence.Append(Tweens::Scale(*HeartIcon, size * 1.2f, 0.2f));
        sequence.Append(Tweens::Scale(*HeartIcon, size, 0.2f));
    }
    sequence.AppendCallback([self, showNativeRatePrompt] {
        // The review is launched while the thanks are still up, and only after "Love it!".
        // `appRating_` is filled by OnStart, hence the test.
        if (self && showNativeRatePrompt && self->appRating_)
            self->appRating_->LaunchReview();
    });
    sequence.AppendInterval(1.0f);
    if (CanvasGroup)
        sequence.Append(Tweens::To(CanvasGroup, CanvasGroup->Alpha, 0.0f, 0.2f));
    // Joined to the fade rather than appended, so the card shrinks during the same 0.2 seconds.
    if (Container)
        sequence.Join(Tweens::Scale(*Container, Vec3(0, 0, 1), 0.2f).Ease(Ease::InBack));
    sequence.AppendCallback([self] {
        if (self)
            self->GetNode().Destroy();
    });
}

PersistedValue<bool>& AppRatingController::RateUsDialogShowed() {
    static PersistedValue<bool> value("RATE_US_DIALOG_SHOWED", false);
    return value;
}

bool AppRatingController::IsDue() {
    // The configured value is used as a number of completed games. With no remote source
    // registered it is 15: after 14 games nothing is due, from the 15th on the prompt is due until
    // it has been shown.
    const int threshold = ZintTools::RemoteConfig::GetSourceCount() > 0
                              ? RemoteConfigManager::GetInt(RemoteConfigManager::RATE_US_DIALOG_GAME_ID)
                              : 15;
    return Persistence::TotalGamesCompleted().Value() >= threshold && !RateUsDialogShowed().Value();
}

void AppRatingController::RateUsDialogShowPoint() {
    if (IsDue() && StartPrompts::Claim(StartPrompts::Prompt::Rating)) {
        ShowRateUsDialog();
        // Set when the dialog is opened, not when it is answered, so a player who leaves without
        // choosing is not asked again.
        RateUsDialogShowed().Set(true);
    }
}

// Neither tests nor sets the "showed" flag; that is left to RateUsDialogShowPoint, so a direct
// call opens the dialog at any time.
void AppRatingController::ShowRateUsDialog() {
    if (Node* root = CreateDialog(AppConfig::Instance().RateUsDialogTemplate, "rate dialog"))
        if (auto* dialog = root->Get<RateUsDialog>())
            dialog->Show();
}

} // namespace AppRating

} // namespace Zintworks::Duomino
