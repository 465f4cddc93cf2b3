/*
 * Runs a match by keeping the bit-board position and the drawn table in step. StartGame hooks up
 * the table and the turn event, then asks for a random first player; a turn start either opens the
 * columns to touch or launches the bot's routine. A lifted finger and the bot's answer both end in
 * PlayMove, which changes position and table together and then either reports the result or passes
 * the turn on.
 */
#include "App/Games/ConnectFour/ConnectFourGameController.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Games/Parts/BotTurn.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino::ConnectFour {

using namespace Engine;

bool Connect4GameController::IsPlaying() const {
    // A match without a State function counts as running.
    return started_ && !over_ && (!Match.State || Match.State() == GameState::Started);
}

PlayerColor Connect4GameController::CurrentPlayer() const {
    return Match.Current ? Match.Current() : PlayerColor::None;
}

bool Connect4GameController::IsBotTurn() const {
    return Match.IsBotMode && CurrentPlayer() == AppConfig::Instance().BotPlayerColor;
}

void Connect4GameController::StartGame() {
    // The match starts once per scene; a restart is a new scene.
    if (started_ || !Match.Valid() || !Table)
        return;
    started_ = true;
    state_ = C4State{};
    Ref<Connect4GameController> self = this;
    // The callbacks hold a Ref and test it, so a call that comes after the controller is gone does
    // nothing.
    Table->Init([self](int column) {
        if (self)
            self->OnColumnChosen(column);
    });
    if (!listening_) {
        Match.OnTurnStart->Add([self](PlayerColor color) {
            if (self)
                self->OnTurnStart(color);
        });
        listening_ = true;
    }
    if (Match.SetPlayerCount)
        Match.SetPlayerCount(2, Match.IsBotMode);
    // Comes last, so the table and the turn listener are in place before the first player is
    // chosen.
    Match.Randomize();
}

void Connect4GameController::OnTurnStart(PlayerColor playerColor) {
    if (!Table || over_)
        return;
    Table->SetCurrentTurnColor(playerColor);
    if (Match.IsBotMode && playerColor == AppConfig::Instance().BotPlayerColor) {
        Table->SetButtonsEnabled(false);
        // A turn start repeated while the bot thinks must not launch a second routine.
        if (!botThinking_) {
            botThinking_ = true;
            StartRoutine(BotTurn());
        }
    } else {
        Table->SetButtonsEnabled(true);
    }
}

void Connect4GameController::OnColumnChosen(int columnIndex) {
    if (IsBotTurn())
        return;
    PlayMove(columnIndex);
}

void Connect4GameController::PlayMove(int columnIndex) {
    if (!IsPlaying() || !Table || !state_.CanPlay(columnIndex))
        return;
    // Read before NextTurn, which changes the player to move.
    const PlayerColor mover = CurrentPlayer();
    if (mover == PlayerColor::None)
        return;
    state_.PlayMove(columnIndex);
    Table->PlayMove(columnIndex, mover);
    const AppConfig& config = AppConfig::Instance();
    if (state_.ConnectedFourLastMove() || state_.IsFull()) {
        // Set before the callbacks below, so that IsPlaying is already false for whatever they
        // trigger.
        over_ = true;
        Table->SetButtonsEnabled(false);
        if (Match.DisableTurnIndicators)
            Match.DisableTurnIndicators();
        const bool won = state_.ConnectedFourLastMove();
        if (won)
            Table->ConnectedFourAnimation();
        // A 42nd disk that also makes four is a win; None goes out when the board is full without
        // one.
        if (OnGameOver)
            OnGameOver(won ? mover : PlayerColor::None);
        if (won)
            ZintTools::Sounds::Play(Assets::Sound(config.PositiveFeedbackSound));
    } else {
        Match.NextTurn();
    }
    ZintTools::Sounds::Play(Assets::Sound(secondTap_ ? config.TapSound2 : config.TapSound1));
    secondTap_ = !secondTap_;
}

Routine Connect4GameController::BotTurn() {
    auto search = std::make_shared<C4Search>(state_, difficulty_.value_or(BotDifficulty::Hard));
    // Playing compares the board with this copy, so an answer fits only the position it was
    // searched for.
    const C4State position = state_;
    auto turn =
        PlayBotTurn(search, {.Timeout = BotTimeoutSeconds, .MinThinking = BotMinThinkingSeconds},
                    BotTurnSteps<int>{.Paused = [this] { return Match.State && Match.State() == GameState::Paused; },
                                      .Playing = [this, position] { return IsPlaying() && state_ == position; },
                                      .FirstLegal = [this]() -> std::optional<int> {
                                          const int column = state_.FirstLegalMove();
                                          return column >= 0 ? std::optional<int>(column) : std::nullopt;
                                      },
                                      .Play =
                                          [this](const int& column) {
                                              // Cleared before the move, since PlayMove can pass
                                              // the turn on and OnTurnStart starts no routine
                                              // while the flag is set.
                                              botThinking_ = false;
                                              PlayMove(column);
                                          }});
    co_await turn;
    // Covers a turn that ended without Play being called.
    botThinking_ = false;
}

void Connect4GameController::OnDestroy() {
    // The turn's routine ends with this and cancels its search, which finishes on its own and writes only into itself.
    listening_ = false;
}

BotDifficulty LeaguesBotDifficulty(int difficultyId) {
    switch (difficultyId) {
    case 0: return BotDifficulty::Easy;
    case 1: return BotDifficulty::Medium;
    default: return BotDifficulty::Hard;
    }
}

} // namespace Zintworks::Duomino::ConnectFour
