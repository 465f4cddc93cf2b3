#pragma once
// The daily spin on screen: the home scene's controller that offers it, the dialog with its wheel of six slots (slot 0
// at the top, under the pointer, at angle 0; each next slot 60 degrees further counter-clockwise), the marquee and
// wheel bulbs, and the extra spin for a rewarded ad. The coins are paid when a spin starts (DailySpinManager), so the
// six seconds of the wheel only show the result. Main thread; the ad's callbacks come back through GlobalActionQueue.

#include "Engine/Scene/Component.hpp"
#include "Engine/Tween/Tween.hpp"
#include "Engine/Ui/Build.hpp"

#include <vector>

namespace Zintworks::Duomino::DailySpin {

// Puts the controller into every visit of the home scene. Once per process.
void InstallScreens();

class DailySpinLightbulb final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::ImageView> Image;
    float Alpha() const;
    void SetAlpha(float alpha);
    void Show() { SetAlpha(1); }
    void Hide() { SetAlpha(0); }
};

class DailySpinLightbulbGroup final : public Engine::Component {
public:
    // Each first stops whatever the group was doing and turns every bulb off.
    void HideAll();
    void SlowBlink() { Blink(1.0f); }
    void FastBlink() { Blink(0.15f); }
    void Radial();
    const std::vector<Engine::Ref<DailySpinLightbulb>>& Bulbs() const { return bulbs_; }

protected:
    void OnCreate() override;
    void OnDestroy() override { HideAll(); }

private:
    void Blink(float seconds);
    std::vector<Engine::Ref<DailySpinLightbulb>> bulbs_;
    Engine::Ref<Engine::Tween> chase_;
};

class DailySpinWheelReward final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::TextView> Label;
    int RewardAmount() const { return amount_; }
    void SetRewardAmount(int amount);

private:
    int amount_ = 0;
};

class DailySpinDialog final : public Engine::Component {
public:
    static constexpr float INITIAL_SPIN_DURATION = 6.0f;

    Engine::Ref<Engine::Ui::Popup> Popup;
    // Everything but the scrim, laid out on 1080 x 1920 and shrunk to fit shorter screens.
    Engine::Ref<Engine::Node> Board;
    Engine::Ref<Engine::Node> WheelBackground, SpinButton, WatchAdToSpinButton, ContinueButton, CoinsBar, CloseButton;
    Engine::Ref<DailySpinLightbulbGroup> LogoLightbulbGroup, WheelLightbulbGroup;
    Engine::Ref<Engine::Ui::TextView> FallbackCoinsLabel; // the balance when no shared coin bar is installed
    std::vector<Engine::Ref<DailySpinWheelReward>> Slots;

    void Show();
    void Hide();
    void StartSpin();
    void SpinCompleted();
    // Moves the dialog's coin bar over the one of the screen beneath, where there is one.
    void CoverScreenCoinsBar();
    void ShowWatchAdToSpinForm();
    void UpdateWheelRotation();

    void OnSpinButtonClicked();
    void OnWatchAdToSpinButtonClicked();
    void OnContinueButtonClicked() { Hide(); }
    void OnOverlayButtonClicked();
    void OnCloseButtonClicked();

    bool IsSpinning() const { return spinStarted_; }
    bool IsExtraSpin() const { return isExtraSpin_; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void ShowButton(Engine::Node& button, float delay);
    bool spinStarted_ = false;
    bool spunOnce_ = false;
    float timeLeft_ = 0;
    float targetAngle_ = 0;
    int rewardAmount_ = 0;
    int coinsFrom_ = 0, coinsTo_ = 0;
    int dayReward_ = 0;
    bool isExtraSpin_ = false;
    bool waitingForAd_ = false;
    Engine::Ref<Engine::Node> loadingDialog_;
};

// On the home scene: offers the wheel before the scene's first frame when the rules allow it.
class DailySpinController final : public Engine::Component {
protected:
    void OnStart() override;
};

} // namespace Zintworks::Duomino::DailySpin
