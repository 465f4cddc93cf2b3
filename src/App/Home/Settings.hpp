#pragma once
// Three small features of the home screen: the settings dialog (the music, sound and haptics switches, contact,
// privacy and the version), the what's-new dialog shown once after the app's version changes, and the rate-the-app
// prompt with the store's review flow behind it. Every dialog hides once: from its first Hide it takes no more
// input, fades out and removes itself. Main thread.

#include "App/Core/GameModes.hpp"
#include "Engine/Ui/Build.hpp"
#include "Systems/PersistedValue.hpp"

#include <functional>
#include <string>

namespace Zintworks::Duomino {

struct GameData;

class SettingsToggleButton final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Button> Button;
    Engine::Ref<Engine::Ui::ImageView> Background;
    Engine::Ref<Engine::Node> Knob;
    Engine::Color ToggledColor = Engine::Ui::Theme::Green.Face;
    Engine::Color NotToggledColor = Engine::Ui::Theme::Muted.WithAlpha(0.55f);
    std::function<void(SettingsToggleButton&)> OnIsToggledChanged;

    bool IsToggled() const { return toggled_; }
    void SetIsToggled(bool toggled);

protected:
    void OnCreate() override;

private:
    bool toggled_ = false;
};

class SettingsDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Ui::Button> CloseButton;
    Engine::Ref<SettingsToggleButton> MusicToggle, SoundToggle, HapticToggle;
    Engine::Ref<Engine::Ui::Button> ContactUsButton, PrivacyPolicyButton;
    Engine::Ref<Engine::Ui::TextView> VersionText;

    void Show();
    void Hide();
    void OnContactUsClicked();
    void OnPrivacyPolicyClicked();

    static Engine::Node& Build(Engine::Node& parent);

protected:
    void OnCreate() override;
};

// The round settings button of the top bar.
class SettingsButton final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Button> Button;

protected:
    void OnCreate() override;
};

// Opens the settings dialog (AppConfig::SettingsDialogTemplate under the scene's dialog parent).
void ShowSettingsDialog();

namespace WhatsNew {

class WhatsNewDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Ui::Button> CloseButton, DoneButton;
    // The game the news presents; none when that game is not built (its button is hidden then).
    const GameData* HammerHitGameData = nullptr;
    Engine::Ref<Engine::Ui::Button> PlayNowButtonHammerHit;
    Engine::Ref<Engine::Ui::TextView> AppVersionText;

    void Show(GameMode gameMode);
    void Hide();
    void OnPlayNowClicked();

    static Engine::Node& Build(Engine::Node& parent);

protected:
    void OnCreate() override;

private:
    GameMode gameMode_ = GameMode::None;
};

// On the home scene: at its start, shows the news once after the app's version changed (never at the first launch).
class WhatsNewController final : public Engine::Component {
public:
    static inline const std::string LAST_VERSION_KEY = "WHATS_NEW_LAST_VERSION";
    // Where the dialog takes the mode it opens a game in.
    std::function<GameMode()> SelectedGameMode;

    static PersistedValue<std::string>& LastVersion();
    // An update not yet shown, on a launch after the first.
    static bool IsDue();
    void ShowWhatsNewDialog();

protected:
    void OnStart() override;
};

} // namespace WhatsNew

namespace AppRating {

// Asks the store for its review flow ahead of time and launches it; a failure opens the store's page instead.
class AppRating final : public Engine::Component {
public:
    void InitReview(bool force = false);
    void LaunchReview();
    void RateAndReview() { LaunchReview(); }
    static void DirectlyOpen();
    bool HasReviewInfo() const { return reviewInfo_; }

protected:
    void OnCreate() override { InitReview(false); }

private:
    bool reviewInfo_ = false;
};

class RateUsDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Node> Container;
    Engine::Ref<Engine::Ui::Button> LikeButton, DislikeButton;
    Engine::Ref<Engine::Ui::Group> PromptCanvasGroup;
    Engine::Ref<Engine::Ui::Group> ThankYouCanvasGroup;
    Engine::Ref<Engine::Node> HeartIcon;

    void Show();
    void Hide(bool showNativeRatePrompt);
    bool IsHiding() const { return hiding_; }

    static Engine::Node& Build(Engine::Node& parent);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Engine::Ref<AppRating> appRating_;
    bool hiding_ = false;
};

class AppRatingController {
public:
    static PersistedValue<bool>& RateUsDialogShowed(); // "RATE_US_DIALOG_SHOWED"
    // At the home scene's start: offers the rating once, after enough completed matches.
    static void RateUsDialogShowPoint();
    static bool IsDue();
    static void ShowRateUsDialog();
};

} // namespace AppRating

} // namespace Zintworks::Duomino
