#pragma once
// Quick Start: a tap on its thumbnail draws a game (RandomGameManager), spins through ten candidates in an arcade
// cabinet, counts down "3", "2", "1" and starts the drawn game in the home tab's mode, after its how-to-play when the
// player has never seen it. Cancel stays live until the start and stops everything, the closing fade included; the
// draw stays counted. Main thread.

#include "App/Core/GameData.hpp"
#include "Engine/Tween/Timeline.hpp"
#include "Engine/Ui/Build.hpp"

namespace Zintworks::Duomino::DynamicCategories {

struct RandomGameConfig;

class RandomGameDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> Background;
    Engine::Ref<Engine::Node> ArcadeMachine;
    Engine::Ref<Engine::Ui::TextView> TitleText;
    Engine::Ref<Engine::Ui::ImageView> GameThumb;
    Engine::Ref<Engine::Ui::ImageView> GameThumbAccent;
    Engine::Ref<Engine::Ui::TextView> GameTitle;
    Engine::Color DarkTitleColor = Engine::Ui::Theme::Ink;
    Engine::Color LightTitleColor = Engine::Ui::Theme::Light;
    Engine::Ref<Engine::Ui::ImageView> BlackOverlay;
    Engine::Ref<Engine::Ui::Button> CancelButton;

    static constexpr int SpinSteps = 10;

    void Show(const GameData& randomGame, GameMode gameMode);
    void SetGame(const GameData& gameData);
    void StartSelectedGame();
    void OnCancelButtonClicked();
    // Opens the how-to-play first when the config asks for it and the game has slides the player has not seen;
    // otherwise starts at once.
    static void ShowHowToPlayIfNeeded(const RandomGameConfig& config, const GameData& gameData,
                                      std::function<void()> startGameCallback);
    bool IsCancelled() const { return cancelled_; }

    // Builds the dialog under `parent` (AppConfig::RandomGameDialogTemplate).
    static Engine::Node& Build(Engine::Node& parent);

protected:
    void OnCreate() override;

private:
    void RunSequence();
    void Start();

    const GameData* randomGame_ = nullptr;
    GameMode gameMode_ = GameMode::None;
    Engine::Ref<Engine::Timeline> sequence_;
    Engine::Ref<Engine::Tween> closing_;
    bool cancelled_ = false;
    bool started_ = false;
};

struct RandomGameStarter {
    // Draws a game and opens the Quick Start dialog for it; with nothing to draw it does nothing.
    static void StartGameMode(GameMode gameMode);
};

} // namespace Zintworks::Duomino::DynamicCategories
