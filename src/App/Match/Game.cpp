/*
 * Runs one match from its start to its result, with state_ deciding which calls take effect.
 * StartGame goes through the countdown or straight to Started, PauseGame and ResumeGame move
 * between Started and Paused, and Win or ForceGameOver ends in Over. The game and mode come from
 * FlowController, while templates and sounds come from AppConfig. Pausing changes the global time
 * scale and tween defaults, so ResumeGame and OnDestroy both put them back. The countdown, the
 * pause button and the confetti are small components that work through Game or are created by it.
 */
#include "App/Match/Game.hpp"

#include "App/Core/App.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/InterstitialAds.hpp"
#include "App/Core/MatchRules.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Core/ScreenFit.hpp"
#include "App/Match/GameHistory.hpp"
#include "App/Match/GameOverDialog.hpp"
#include "App/Match/GameScoreCounter.hpp"
#include "App/Match/PauseDialog.hpp"
#include "App/Match/ResultWarmup.hpp"
#include "App/Meta/ArcadeTournament/ArcadeTournamentManager.hpp"
#include "App/Meta/RewardDrops/RewardDropManager.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Runtime/App.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Particles.hpp"
#include "Engine/Ui/Theme.hpp"
#include "Services/ProductionAds.hpp"
#include "Systems/Registries.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino {

using namespace Engine;

namespace {
Ref<Game> instance;

// An empty name means that no sound is configured, and nothing is played.
void PlaySound(const std::string& name) {
    if (!name.empty())
        ZintTools::Sounds::Play(Assets::Sound(name), 1, 1);
}
} // namespace

Game* Game::Instance() {
    return instance.Get();
}

void Game::OnCreate() {
    instance = this;
    // With AutoAdaptCanvas on, the canvas matches the height only for the aspects that ScreenFit
    // picks; for the others its match mode stays as it was built.
    if (AutoAdaptCanvas)
        if (Ui::Canvas* canvas = GetCanvas())
            if (ScreenFit::CanvasMatchesHeight(Screen::Aspect()))
                canvas->MatchMode = Ui::Match::Height;
    // The listener holds a Ref and looks the game up at each call. Its id is kept because
    // OnDestroy needs it to remove the listener, which otherwise would outlive the scene.
    pauseListener_ = AppState::OnPauseChanged([self = Ref<Game>(this)](bool paused) {
        if (Game* game = self.Get())
            game->OnAppPauseChanged(paused);
    });
    // Within the scene change, so that the frame that shows the result has nothing of its own to render first.
    if (FlowController::CurrentGameData)
        Match::WarmResult(GetNode(), FlowController::CurrentGameMode);
}

void Game::OnDestroy() {
    AppState::RemoveListener(pauseListener_);
    // However the scene ends (a quit or restart from the pause dialog never resumes), time runs again, new tweens
    // follow the time scale, and the scene's tweens end with it instead of waking at some later resume.
    const bool wasPaused = state_ == GameState::Paused;
    Time::SetScale(1);
    Tweens::SetDefaultIgnoreTimeScale(false);
    // The scene's own tweens end before PlayAll below, so that only tweens from outside this scene
    // are left to wake.
    Tweens::EndScene(GetNode().GetScene().Id());
    if (wasPaused)
        Tweens::PlayAll(); // what lives across scenes was paused with the match
    AdsProd::AdManager::TemporaryHideBanner();
    // Cleared only if it still points here: when the next scene's Game was created before this one
    // is destroyed, instance already names the new one and must stay.
    if (instance.Get() == this)
        instance = nullptr;
}

void Game::StartGame() {
    const GameData* game = FlowController::CurrentGameData;
    if (game && game->CountdownOnGameStart)
        StartGameWithCountdown();
    else
        StartGameWithoutCountdown();
}

// Each way the countdown can fail (no template, no canvas, no GameCountdown in the template) falls
// back to starting at once, so a match is never left waiting for a "GO" that cannot come.
void Game::StartGameWithCountdown() {
    const NodeTemplate& make = AppConfig::Instance().GameCountdownTemplate;
    Ui::Canvas* canvas = GetCanvas();
    if (!make || !canvas) {
        StartGameWithoutCountdown();
        return;
    }
    Node& root = make(canvas->GetNode());
    auto* countdown = root.GetInChildren<GameCountdown>();
    if (!countdown) {
        Log::Error("The countdown template has no GameCountdown.");
        root.Destroy();
        StartGameWithoutCountdown();
        return;
    }
    countdownRunning_ = true;
    // state_ stays None until the callback runs at "GO", so PauseGame does nothing during the
    // countdown. The flag is cleared before the start, so that listeners of OnGameStarted already
    // see a match without a countdown.
    countdown->Show([self = Ref<Game>(this)] {
        if (Game* game = self.Get()) {
            game->countdownRunning_ = false;
            game->StartGameWithoutCountdown();
        }
    });
}

void Game::StartGameWithoutCountdown() {
    if (state_ != GameState::None)
        return; // a match starts once
    // Set before OnGameStarted is raised: listeners that check State() find Started, and a
    // listener that calls a start method again is turned away by the check above.
    state_ = GameState::Started;
    OnGameStarted.Invoke();
    PlaySound(AppConfig::Instance().GameStartSound);
    ShowBannerAd();
    MatchRules::LogGameStarted();
}

// The order matters: running tweens are paused first, then the default for new tweens changes, and
// only then is the dialog built. Tweens the dialog starts are therefore neither caught by PauseAll
// nor frozen by the time scale of 0.
void Game::PauseGame() {
    if (state_ != GameState::Started)
        return;
    state_ = GameState::Paused;
    DisableInput();
    Time::SetScale(0);
    Tweens::PauseAll();
    Tweens::SetDefaultIgnoreTimeScale(true);
    const NodeTemplate& make = AppConfig::Instance().PauseDialogTemplate;
    Ui::Canvas* canvas = GetCanvas();
    if (!make || !canvas)
        return;
    Node& root = make(canvas->GetNode());
    if (auto* dialog = root.GetInChildren<PauseDialog>()) {
        pauseDialog_ = dialog;
        dialog->Show();
    } else {
        Log::Error("The pause dialog template has no PauseDialog.");
        root.Destroy();
    }
}

// Input comes back only on the way from Paused to Started. In the state Over the wrapper keeps
// refusing touches, although time and tweens run again.
void Game::ResumeGame() {
    if (state_ == GameState::Paused) {
        state_ = GameState::Started;
        EnableInput();
    }
    Time::SetScale(1);
    Tweens::SetDefaultIgnoreTimeScale(false);
    Tweens::PlayAll();
    // The dialog is hidden after the tweens play again, and the reference is dropped at once, so
    // CurrentPauseDialog() is null even if the dialog still takes time to close.
    if (PauseDialog* dialog = pauseDialog_.Get())
        dialog->Hide();
    pauseDialog_ = nullptr;
}

// Keeps the flag and the wrapper's group in step; without a wrapper only the flag changes, and
// InputEnabled() still answers correctly.
void Game::EnableInput() {
    inputEnabled_ = true;
    if (auto* wrapper = GameWrapper.Get())
        wrapper->BlocksTouches = true;
}

void Game::DisableInput() {
    inputEnabled_ = false;
    if (auto* wrapper = GameWrapper.Get())
        wrapper->BlocksTouches = false;
}

// Only Over is refused. The state changes first, so anything below that leads back to Win returns
// at once, and the completion is counted, rewarded and recorded a single time.
void Game::Win(PlayerColor playerColor, float animationDelay) {
    if (state_ == GameState::Over)
        return;
    state_ = GameState::Over;
    if (auto* wrapper = GameWrapper.Get())
        wrapper->BlocksTouches = false;
    ShowWinnerParticles(playerColor);
    MatchRules::CountGameCompleted();
    const GameMode mode = FlowController::CurrentGameMode;
    const GameData* game = FlowController::CurrentGameData;
    // Without a current game there is no reward, result or history entry, but the confetti, the
    // completed count and the log still happen.
    if (game && GameModeMethods::IsStandard(mode))
        WinStandard(playerColor, animationDelay);
    else if (game && GameModeMethods::IsArcadeTournament(mode))
        WinArcadeTournament(playerColor, animationDelay);
    AdsProd::AdManager::TemporaryHideBanner();
    // The history takes the entry AppConfig holds for this id, so a game that is not registered
    // there leaves no record.
    if (game)
        if (const GameData* registered = AppConfig::Instance().FindGameData(game->Id))
            GameHistory::GameHistoryManager::Record(*registered, mode);
    MatchRules::LogGameCompleted();
    InterstitialAds::InterstitialAdsManager::LoadPoint();
}

// Win has already checked that CurrentGameData is set; it is dereferenced here without another
// check. The reward is granted and the outcome recorded right away, and only the dialog waits for
// the delay, so leaving the scene early loses the dialog but not the reward or the score.
void Game::WinStandard(PlayerColor playerColor, float animationDelay) {
    const GameData& game = *FlowController::CurrentGameData;
    const GameMode mode = FlowController::CurrentGameMode;
    const GameOutcome outcome = GameOutcomeMethods::ToGameOutcome(playerColor);
    Item reward = RewardDropManager::GetReward(game, mode, Leagues::LeaguesGameOutcome::NothingYet);
    RewardDropManager::ApplyReward(reward, "GAME_COMPLETED");
    // Mode, outcome and reward are captured by value, so the dialog shows what was decided at the
    // win, even if FlowController has moved on to another mode by then.
    Tweens::DelayedCall(*this, animationDelay, [self = Ref<Game>(this), mode, outcome, reward] {
        Game* me = self.Get();
        const NodeTemplate& make = AppConfig::Instance().GameOverDialogTemplate;
        if (!me || !make)
            return;
        // The dialog goes beside GameWrapper, not inside it, because Win has just switched off the
        // wrapper's touches. Without a wrapper or a parent for it, the dialog hangs under the
        // game's own node.
        Node* parent = me->GameWrapper ? me->GameWrapper->GetNode().Parent() : nullptr;
        if (!parent)
            parent = &me->GetNode();
        Node& root = make(*parent);
        if (auto* dialog = root.GetInChildren<GameOverDialog>())
            dialog->ShowSingleWinner(mode, outcome, reward);
        else
            Log::Error("The game over dialog template has no GameOverDialog.");
    });
    GameScoreCounter::GameScoreCounterManager::RecordOutcome(game.Id, mode, outcome);
    PlaySound(AppConfig::Instance().StandardGameOverSound);
}

void Game::WinArcadeTournament(PlayerColor playerColor, float animationDelay) {
    const GameData* game = FlowController::CurrentGameData;
    // The game is captured now, so the tournament is told about the match that was played and not
    // about whatever is current after the delay.
    Tweens::DelayedCall(*this, animationDelay, [game, playerColor] {
        if (game)
            ArcadeTournament::ArcadeTournamentManager::GameCompleted(playerColor, *game);
    });
}

// Unlike Win, this gives no reward, record or confetti, and a later Win returns at once because
// the state is already Over.
void Game::ForceGameOver() {
    state_ = GameState::Over;
    if (auto* wrapper = GameWrapper.Get())
        wrapper->BlocksTouches = false;
}

void Game::ShowWinnerParticles(PlayerColor playerColor) {
    Node* parent = WinnerParticlesParent.Get();
    if (!parent) {
        Log::Warning("WinnerParticlesParent is null!");
        Ui::Canvas* canvas = GetCanvas();
        parent = canvas ? &canvas->GetNode() : &GetNode();
    }
    const NodeTemplate& make = AppConfig::Instance().WinnerParticlesTemplate;
    if (!make)
        return;
    Node& root = make(*parent);
    if (auto* particles = root.GetInChildren<WinnerParticlesController>())
        particles->Play(playerColor);
}

void Game::ShowBannerAd() {
    if (MatchRules::ShouldShowBanner())
        AdsProd::AdManager::ShowBanner();
}

void Game::HideBannerAd() {
    AdsProd::AdManager::TemporaryHideBanner();
}

BotDifficulty Game::GetBotDifficulty() const {
    return MatchRules::GetBotDifficulty();
}

// The wrapper's canvas is preferred; the game's own ancestors are searched when there is no
// wrapper or no canvas above it. The result can be null, and callers check for that.
Ui::Canvas* Game::GetCanvas() const {
    if (auto* wrapper = GameWrapper.Get())
        if (auto* canvas = wrapper->GetInParents<Ui::Canvas>())
            return canvas;
    return GetNode().GetInParents<Ui::Canvas>();
}

void Game::Quit() {
    SceneManager::Load(App::HomeSceneName);
}

// Only going to the background matters: coming back does not resume, so the player continues from
// the pause dialog.
void Game::OnAppPauseChanged(bool paused) {
    if (!paused || state_ != GameState::Started || countdownRunning_)
        return;
    // The remote switch counts only when a configuration source exists. With no sources the match
    // pauses; with one or more it pauses only if AUTO_PAUSE is true.
    if (ZintTools::RemoteConfig::GetSourceCount() > 0 && !RemoteConfigManager::GetBool(RemoteConfigManager::AUTO_PAUSE))
        return;
    PauseGame();
}

// --- Countdown -------------------------------------------------------------------------------------------------------

void GameCountdown::Show(std::function<void()> onCountdownOver) {
    onOver_ = std::move(onCountdownOver);
    StartRoutine(Run());
}

// Each text holds for 0.5 s: "3" at 0, "2" at 0.5, "1" at 1.0 and "GO" at 1.5 s, and the node is
// destroyed at 2.0 s, just when the fade begun at "GO" ends.
Routine GameCountdown::Run() {
    static const char* const texts[] = {"3", "2", "1", "GO"};
    for (const char* text : texts) {
        const bool go = std::string_view(text) == "GO";
        if (auto* label = Text.Get())
            label->SetText(text);
        if (auto* shadow = TextShadow.Get())
            shadow->SetText(text);
        if (Node* parent = TextsParent.Get()) {
            // The previous scale tween is killed before the reset to 1, since both last 0.5 s and
            // a late last step could overwrite the new start value.
            Tweens::Kill(*parent);
            parent->SetLocalScale(1.0f);
            Tweens::Scale(*parent, 1.3f, 0.5f).Ease(Ease::OutSine);
        }
        if (go) {
            // The callback is moved into a local before the call, so what runs does not depend on
            // the member. Touches are let through right after it, so the fading overlay does not
            // cover the started match.
            if (auto callback = std::move(onOver_))
                callback();
            if (auto* group = CanvasGroup.Get()) {
                group->BlocksTouches = false;
                Tweens::To(*group, group->Alpha, 0.0f, 0.5f).Ease(Ease::OutQuad);
            }
        } else {
            PlaySound(AppConfig::Instance().CountdownTickSound);
        }
        auto wait = Wait(0.5f);
        co_await wait;
    }
    GetNode().Destroy();
}

// --- Pause button ------------------------------------------------------------------------------------------------

void PauseButton::OnCreate() {
    // The game is looked up at each tap, so the button may be created before the Game component. A
    // tap in any state but Started is ignored by PauseGame.
    if (auto* button = Get<Ui::Button>())
        button->OnClick = [] {
            if (Game* game = Game::Instance())
                game->PauseGame();
        };
}

// --- Winner particles ----------------------------------------------------------------------------------------------

void WinnerParticlesController::Play(PlayerColor playerColor) {
    const AppConfig& config = AppConfig::Instance();
    for (Ui::Particles* particles : GetNode().GetAllInChildren<Ui::Particles>()) {
        auto& colors = particles->Settings().Colors;
        if (playerColor == PlayerColor::None) {
            colors = {config.BlueColor, config.RedColor, config.GreenColor, config.YellowColor};
        } else {
            // The face colour is mixed 45% of the way to white for a second tint: a channel of 0.2
            // becomes 0.2 + 0.8 × 0.45 = 0.56. The colours are set before Play so that the burst
            // uses them.
            const Color face = config.GetColor(playerColor);
            colors = {face, face.Lerp(Colors::White, 0.45f), config.YellowColor, Ui::Theme::Paper};
        }
        particles->Play();
    }
    // The confetti removes its own node after 4 s; the Ref covers a node that is already gone by
    // then.
    Tweens::DelayedCall(*this, 4.0f, [node = Ref<Node>(&GetNode())] {
        if (Node* n = node.Get())
            n->Destroy();
    });
}

} // namespace Zintworks::Duomino
