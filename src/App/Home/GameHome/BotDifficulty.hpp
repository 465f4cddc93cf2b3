#pragma once
// Choosing the bot's strength before a bot match: the three-stop slider, the robot face that shows the level, and
// the dialog that holds them and remembers the game's last choice. Main thread.

#include "App/Core/GameData.hpp"
#include "App/Core/GameModes.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Events.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Popup.hpp"
#include "Engine/Ui/TextView.hpp"

#include <functional>
#include <vector>

namespace Zintworks::Duomino {

// A track with a handle that snaps to Easy (0), Medium (0.5) and Hard (1) when released.
class DifficultySlider final : public Engine::Component,
                               public Engine::Ui::PointerDownHandler,
                               public Engine::Ui::PointerUpHandler,
                               public Engine::Ui::InitializeDragHandler,
                               public Engine::Ui::DragHandler {
public:
    static constexpr float SnapSeconds = 0.1f;
    static constexpr float PulseSeconds = 0.8f;

    Engine::Ref<Engine::Ui::Rect> Background; // its bottom-left and top-right corners are the ends
    Engine::Ref<Engine::Node> FillTransform;  // the fill, grown to the handle
    Engine::Ref<Engine::Node> Handle;
    Engine::Ref<Engine::Ui::ImageView> Fill, InnerCircle;
    Engine::Color EasyColor, MediumColor, HardColor;
    float Value = 0;
    std::function<void(float)> OnValueChanged;

    void SetValue(BotDifficulty difficulty);
    void SetValue(float value);
    BotDifficulty GetBotDifficulty() const;
    void MoveHandleTo(Engine::Vec3 worldPosition);
    // Slides the handle to a value (a stop) as a release does, with its click.
    void SnapTo(float value);
    // The nearest of 0, 0.5 and 1; halfway goes up.
    static float GetStickyValue(float value);
    // The colour of the fill at a value.
    Engine::Color ColorAt(float value) const;

    void OnPointerDown(Engine::Ui::PointerEvent& event) override;
    void OnPointerUp(Engine::Ui::PointerEvent& event) override;
    void OnInitializeDrag(Engine::Ui::PointerEvent& event) override;
    void OnDrag(Engine::Ui::PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float ValueAt(Engine::Vec3 worldPosition) const;
    void Ends(float& left, float& right) const;
};

// The robot face: its screen and face change from a calm green smile (Easy) through a yellow stare (Medium) to a red
// scowl (Hard), and blend in between.
class DifficultyBot final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::ImageView> Screen;
    Engine::Ref<Engine::Node> EasyElements, MediumElements, HardElements;
    Engine::Color EasyColor, MediumColor, HardColor;
    std::vector<Engine::Ref<Engine::Ui::ImageView>> ElementsSameColorAsScreen;
    std::vector<Engine::Ref<Engine::Ui::ImageView>> FaceElements;

    void Set(BotDifficulty difficulty);
    void Set(float value);

private:
    static void ScaleImages(Engine::Node* group, float scale);
};

// Builds a robot face of `size` units under `parent` (the dialog's, and a bot player's bar).
DifficultyBot& BuildDifficultyBot(Engine::Node& parent, float size);

class BotDifficultyDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Popup> Popup;
    Engine::Ref<DifficultyBot> Bot;
    Engine::Ref<DifficultySlider> Slider;
    Engine::Ref<Engine::Ui::TextView> DifficultyText;
    Engine::Color EasyTextColor, MediumTextColor, HardTextColor;
    Engine::Ref<Engine::Ui::Button> PlayButton, BackButton;

    void Show(const GameData& gameData, std::function<void(BotDifficulty)> onContinue);
    void Hide();
    void Play();

protected:
    void OnCreate() override;

private:
    void SliderChanged(float value);

    const GameData* gameData_ = nullptr;
    std::function<void(BotDifficulty)> onContinue_;
    bool hidden_ = false;
};

// The dialog's template (AppConfig::BotDifficultyDialogTemplate).
Engine::Node& BuildBotDifficultyDialog(Engine::Node& parent);

} // namespace Zintworks::Duomino
