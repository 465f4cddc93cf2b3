#pragma once
// The pause dialog of a match: resume, restart (standard modes only), quit and how to play. Game::PauseGame creates
// it under the match's canvas and shows it; Game::ResumeGame hides it. Quit and Restart leave through the match flow
// and send "PAUSE_QUIT" and "PAUSE_RESTART" with the game's id and the match's seconds; in a tournament Quit opens
// the tournament's own quit dialog instead. Main thread.

#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Popup.hpp"

namespace Zintworks::Duomino {

class PauseDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Ui::Popup> Popup;
    Engine::Ref<Engine::Ui::Button> QuitButton;
    Engine::Ref<Engine::Ui::Button> RestartButton;
    Engine::Ref<Engine::Ui::Button> ResumeButton;
    Engine::Ref<Engine::Ui::Button> HowToPlayButton;

    // Fades in over 0.2 s; the restart button only in the standard modes, how to play only for a game with slides.
    void Show();
    // Stops taking input, fades out over 0.2 s and goes.
    void Hide();

    void OnQuit();
    void OnRestart();
    void OnResume();
    void OnHowToPlay();

protected:
    void OnCreate() override;
};

} // namespace Zintworks::Duomino
