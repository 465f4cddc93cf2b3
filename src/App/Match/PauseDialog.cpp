/*
 * Turns the pause dialog's buttons into calls on the match flow. OnCreate links them to the
 * handlers, and Show fits the optional buttons to the current mode and game before the popup
 * appears. Quit and Restart act through FlowController and then log an event, while Resume goes
 * through Game, which closes the dialog in turn. Buttons and popup may be missing; their steps are
 * then skipped.
 */
#include "App/Match/PauseDialog.hpp"

#include "App/Core/AnalyticsEvent.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Match/Game.hpp"
#include "App/Meta/ArcadeTournament/ArcadeTournamentManager.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Core/Log.hpp"

namespace Zintworks::Duomino {

using namespace Engine;

namespace {
void SendLeaveEvent(const char* name, const std::string& gameId, int seconds) {
    LogAnalyticsEvent(name, {{"GAME_ID", gameId}, {"GAME_DURATION", std::to_string(seconds)}});
}
// Empty when no game is current, so the event can still be sent.
std::string CurrentGameId() {
    return FlowController::CurrentGameData ? FlowController::CurrentGameData->Id : std::string();
}
} // namespace

void PauseDialog::OnCreate() {
    if (auto* b = QuitButton.Get())
        b->OnClick = [this] { OnQuit(); };
    if (auto* b = RestartButton.Get())
        b->OnClick = [this] { OnRestart(); };
    if (auto* b = ResumeButton.Get())
        b->OnClick = [this] { OnResume(); };
    if (auto* b = HowToPlayButton.Get())
        b->OnClick = [this] { OnHowToPlay(); };
}

void PauseDialog::Show() {
    const GameMode mode = FlowController::CurrentGameMode;
    if (auto* b = RestartButton.Get())
        b->GetNode().SetActive(GameModeMethods::IsStandard(mode));
    if (auto* b = HowToPlayButton.Get()) {
        const GameData* game = FlowController::CurrentGameData;
        // Needs a current game, slides for it and a registered slides screen; without one of these
        // a tap would have nothing to open.
        b->GetNode().SetActive(game && game->HasHowToPlaySlides() && Screens::ShowHowToPlay);
    }
    if (auto* popup = Popup.Get())
        popup->Show();
}

void PauseDialog::Hide() {
    // A popup closes with its own fade; without one the node is destroyed directly.
    if (auto* popup = Popup.Get())
        popup->Hide();
    else
        GetNode().Destroy();
}

void PauseDialog::OnQuit() {
    // Taps during the fade-out are ignored, so the match can't be left a second time.
    if (Popup && Popup->IsHiding())
        return;
    const GameMode mode = FlowController::CurrentGameMode;
    // A tournament isn't left from here: its own dialog takes over, and no "PAUSE_QUIT" is sent.
    if (GameModeMethods::IsArcadeTournament(mode)) {
        Game* game = Game::Instance();
        Ui::Canvas* canvas = game ? game->GetCanvas() : nullptr;
        Node& parent = canvas ? canvas->GetNode() : GetNode();
        Screens::Call("ShowArcadeTournamentQuit", Screens::ShowArcadeTournamentQuit, parent,
                      ArcadeTournament::ArcadeTournamentManager::QUIT_SOURCE_PAUSE_DIALOG);
        return;
    }
    if (mode == GameMode::None)
        return;
    // Id and seconds are read before QuitGame, since leaving may change the current game and its
    // clock. OnRestart keeps the same order.
    const std::string gameId = CurrentGameId();
    const int seconds = FlowController::GetGameDurationSeconds();
    FlowController::QuitGame();
    SendLeaveEvent("PAUSE_QUIT", gameId, seconds);
}

void PauseDialog::OnRestart() {
    if (Popup && Popup->IsHiding())
        return;
    const std::string gameId = CurrentGameId();
    const int seconds = FlowController::GetGameDurationSeconds();
    FlowController::RestartGame();
    SendLeaveEvent("PAUSE_RESTART", gameId, seconds);
}

void PauseDialog::OnResume() {
    // Without a match nothing else would close the dialog, so it hides itself.
    if (Game* game = Game::Instance())
        game->ResumeGame();
    else
        Hide();
}

void PauseDialog::OnHowToPlay() {
    const GameData* game = FlowController::CurrentGameData;
    if (!game)
        return;
    // The slides open over this dialog, on the canvas that holds it; tweens made while paused ignore the time scale,
    // so they animate.
    Screens::Call("ShowHowToPlay", Screens::ShowHowToPlay, *game, std::function<void()>{});
}

} // namespace Zintworks::Duomino
