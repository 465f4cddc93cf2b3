#pragma once
// The game home screen: one game's picture and name, its option buttons, its slides button and, in Leagues mode, its
// leagues panel; Play runs the start of a match: the bot level in bot mode, the slides before a game's first match,
// the game's own pre-start step, then the match flow. The screen stays in the home scene and is shown and hidden;
// the scene's SceneContext names it. Main thread.

#include "App/Core/GameData.hpp"
#include "App/Core/GameModes.hpp"
#include "App/Core/GameSets.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/TextView.hpp"

#include <functional>

namespace Zintworks::Duomino {

class GameHomeScreen final : public Engine::Component {
public:
    static constexpr float CONTAINER_Y_DEFAULT = 132;
    static constexpr float CONTAINER_Y_LEAGUES = 254;
    static constexpr float PanelsDrop = 1100;
    static constexpr float ShowSeconds = 0.25f;
    static constexpr float HideSeconds = 0.2f;

    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Ui::ImageView> BackgroundImage;
    Engine::Ref<Engine::Ui::TextView> TitleText;
    Engine::Ref<Engine::Ui::Button> HowToPlayButton, PlayButton, BackButton;
    Engine::Ref<Engine::Node> Container;
    Engine::Ref<Engine::Node> Panels;
    Engine::Ref<Engine::Node> CustomizationsContent;
    Engine::Ref<Engine::Node> CustomizationButtonsContainer;
    Engine::Ref<Engine::Node> LeaguesPanel; // holds the leagues feature's panel while it is shown

    // Shows the game's screen once its home sets are loaded (at once when they are); ShownGame answers at once.
    void Show(const GameData& gameData, GameMode gameMode);
    void Hide();
    void Play();

    const GameData* ShownGame() const { return gameData_; }
    GameMode ShownMode() const { return gameMode_; }
    bool IsLeaguesPanelShown() const { return LeaguesPanel && LeaguesPanel->ActiveSelf(); }
    // Where Panels rests; Show slides it up from PanelsDrop below.
    Engine::Vec3 PanelsRest() const { return panelsRest_; }

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void ShowNow();
    void HowToPlayStep(const GameData& gameData, std::function<void()> next);
    void HookStep(const GameData& gameData, GameMode mode, std::function<void()> next);
    // Keeps the content between the top bar and Play at any screen shape.
    void FitContainer();

    const GameData* gameData_ = nullptr;
    GameMode gameMode_ = GameMode::None;
    Engine::Vec3 panelsRest_{0};
    Engine::Ref<Engine::Node> startDialog_; // the dialog Play opened, while it is up
    float containerY_ = CONTAINER_Y_DEFAULT;
    Engine::Vec3 fittedFor_{0};
    GameSets sets_;        // the shown game's home sets, while the screen is up
    bool waiting_ = false; // shown, but its sets are still being read
};

// The screen's template: a full-screen page under `parent`, inactive until shown.
Engine::Node& BuildGameHomeScreen(Engine::Node& parent);

// Shows the scene's game home screen, creating it under the scene's dialog parent the first time.
GameHomeScreen* ShowGameHome(const GameData& gameData, GameMode gameMode);

} // namespace Zintworks::Duomino
