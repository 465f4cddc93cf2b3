#pragma once
// The per-match component of every game scene: the match's life from the opening countdown to the win, the pause of
// the whole scene, the match's banner, the winner's confetti, and the counting and reporting of the completed match.
// One is alive at a time (Game::Instance()).
//
// A game's controller calls StartGame when its scene starts (the standard scene's MatchStarter does it for it),
// listens to OnGameStarted to begin play, gates its input and physics on State() == Started, reads
// GetBotDifficulty() for its bot and ends the match with Win(colour, delay), PlayerColor::None for a draw.
//
// Pausing is allowed only while the match is Started, and resuming moves only Paused back to Started, so a resume
// can neither start play before "GO" nor revive a match that is over. While paused the time scale is 0 and new
// tweens ignore it (the pause dialog animates); whatever way the scene ends (resume, restart, quit), the component's
// destruction puts the time scale and the tween default back and ends the scene's tweens, so nothing paused wakes
// later on dead objects. In a standard mode its creation warms what the result will draw (Match::WarmResult), so
// that cost falls in the scene change and not in the frame that shows the result. Main thread.

#include "App/Core/GameModes.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/TextView.hpp"
#include "Systems/SafeEvent.hpp"

#include <functional>

namespace Zintworks::Duomino {

class PauseDialog;

class Game final : public Engine::Component {
public:
    // The game component of the open match scene; none once that scene is gone.
    static Game* Instance();

    // The root of the match's UI: whether its group blocks touches decides whether the match takes them.
    Engine::Ref<Engine::Ui::Group> GameWrapper;
    // Fit the match canvas to the screen on creation.
    bool AutoAdaptCanvas = true;
    // Where the winner's confetti is created; the canvas when none (logged).
    Engine::Ref<Engine::Node> WinnerParticlesParent;
    // Raised when the match starts (after the countdown, if any), before "GAME_STARTED" is sent.
    ZintTools::SafeEvent<> OnGameStarted;

    GameState State() const { return state_; }
    bool InputEnabled() const { return inputEnabled_; }

    // With the countdown when the current game asks for one; without a current game it starts at once.
    void StartGame();
    void StartGameWithCountdown();
    void StartGameWithoutCountdown();
    // Only from Started; the pause dialog opens over the match.
    void PauseGame();
    // Time and the tween default come back and the dialog closes whatever the state; only Paused goes to Started.
    void ResumeGame();
    void EnableInput();
    void DisableInput();
    // Ends the match: `playerColor` won (None: a draw); the result shows `animationDelay` real seconds later. A
    // second call is ignored.
    void Win(PlayerColor playerColor, float animationDelay);
    // Over, and no more touches; the leagues driver does the rest.
    void ForceGameOver();
    void ShowWinnerParticles(PlayerColor playerColor);
    void ShowBannerAd();
    void HideBannerAd();
    // The difficulty last chosen for the current game; Easy without one.
    BotDifficulty GetBotDifficulty() const;
    // The canvas that holds GameWrapper; the match's dialogs and overlays go under it.
    Engine::Ui::Canvas* GetCanvas() const;
    // Loads the home scene.
    void Quit();
    PauseDialog* CurrentPauseDialog() const { return pauseDialog_.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void WinStandard(PlayerColor playerColor, float animationDelay);
    void WinArcadeTournament(PlayerColor playerColor, float animationDelay);
    void OnAppPauseChanged(bool paused);

    GameState state_ = GameState::None;
    bool inputEnabled_ = true;
    bool countdownRunning_ = false;
    Engine::Ref<PauseDialog> pauseDialog_;
    int pauseListener_ = -1;
};

// The "3", "2", "1", "GO" overlay: each 0.5 s on scaled time, growing from 1 to 1.3; the match starts at "GO" and
// the overlay fades out over 0.5 s and goes.
class GameCountdown final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Node> TextsParent;
    Engine::Ref<Engine::Ui::TextView> Text;
    Engine::Ref<Engine::Ui::TextView> TextShadow;

    void Show(std::function<void()> onCountdownOver);

private:
    Engine::Routine Run();
    std::function<void()> onOver_;
};

// On the match's pause button: a tap pauses the match.
class PauseButton final : public Engine::Component {
protected:
    void OnCreate() override;
};

// The winner's confetti: a burst in each colour, tinted after the winner (all four colours for a draw).
class WinnerParticlesController final : public Engine::Component {
public:
    void Play(PlayerColor playerColor);
};

} // namespace Zintworks::Duomino
