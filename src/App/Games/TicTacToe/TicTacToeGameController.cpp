/*
 * Runs a match by keeping the position in state_ and the view in Board, and changing both in one
 * place, OnBoardButtonClicked. Init must come before StartGame, which does nothing without a
 * board. OnTurnStart, handed to Match.Begin, either opens the board to touches or starts the bot's
 * routine. The bot's answer goes through OnBoardButtonClicked just like a tap, and each accepted
 * move ends in a win, a draw or the next turn.
 */
#include "App/Games/TicTacToe/TicTacToeGameController.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Games/Parts/BotTurn.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Systems/Sounds.hpp"
#include "Systems/Util.hpp"

#include <algorithm>

namespace Zintworks::Duomino::TicTacToe {

using namespace Engine;

void TicTacToeGameController::Init(int side) {
    const Theme& theme = TicTacToeOptions::CurrentTheme();
    // Only the three sizes make boards; anything else plays the smallest.
    if (side != 5 && side != 7)
        side = 3;
    // The smallest board needs three in a line, the 5 and 7 row boards four.
    K = side == 3 ? 3 : 4;
    Rows = Cols = side;
    // The old board's node goes before its successor is built, so a repeated Init does not leave
    // two boards under the parent.
    if (Board)
        Board->GetNode().Destroy();
    Node& parent = BoardParent ? *BoardParent : GetNode();
    Board = TicTacToeBoard::Build(parent, Rows, theme, BoardSide);
    Board->OnButtonClicked = [this](int row, int col) { OnBoardButtonClicked(row, col); };
    // Asks Match at each tap, so Match may be filled after Init.
    Board->TakesTaps = [this] { return Match.TakesTaps(); };
    state_.emplace(Rows, Cols, K);
}

void TicTacToeGameController::StartGame() {
    if (!Match.Valid() || !Board)
        return;
    Match.Begin(*this, [this](PlayerColor color) { OnTurnStart(color); });
    Board->CurrentTurn = Match.Turn();
}

void TicTacToeGameController::OnTurnStart(PlayerColor playerColor) {
    if (!Board)
        return;
    // Switching the input off stops touches only. The bot's move still gets through, because it
    // calls OnBoardButtonClicked directly and that method does not look at the board's input.
    if (playerColor == AppConfig::Instance().BotPlayerColor) {
        Board->SetBoardInputEnabled(false);
        StartBotThinking();
    } else {
        Board->SetBoardInputEnabled(true);
    }
}

void TicTacToeGameController::StartBotThinking() {
    // Lets one bot routine run at a time, and guarantees BotTurn a state to copy.
    if (botThinking_ || !state_)
        return;
    botThinking_ = true;
    StartRoutine(BotTurn());
}

void TicTacToeGameController::OnBoardButtonClicked(int row, int col) {
    // The bounds are tested before IsFree, so the state is never asked about a cell outside the
    // board. A refused move changes nothing, not even the turn.
    if (!Match.Playing() || !state_ || !Board || row < 0 || row >= Rows || col < 0 || col >= Cols ||
        !state_->IsFree(row, col))
        return;
    const PlayerColor colour = Match.Turn();
    if (colour == PlayerColor::None)
        return;
    state_->Set(row, col, colour);
    Board->SetButtonIcon(row, col, colour);
    Board->DisableButton(row, col);
    const AppConfig& config = AppConfig::Instance();
    ZintTools::Sounds::Play(Assets::Sound(secondTap_ ? config.TapSound2 : config.TapSound1));
    secondTap_ = !secondTap_;

    const std::vector<Cell> line = state_->CheckWin();
    const bool won = static_cast<int>(line.size()) == K;
    if ((won || state_->IsDraw()) && Match.DisableTurnIndicators)
        Match.DisableTurnIndicators();
    // The win is tested before the draw: a ninth mark that fills the 3 x 3 board and also
    // completes a line wins.
    if (won) {
        Board->SetBoardInputEnabled(false);
        Board->ShowWinningLine(line, colour);
        if (OnGameOver)
            OnGameOver(colour);
    } else if (state_->IsDraw()) {
        Board->SetBoardInputEnabled(false);
        ZintTools::Sounds::Play(Assets::Sound("TicTacToeDraw"));
        if (OnGameOver)
            OnGameOver(PlayerColor::None);
    } else {
        Match.NextTurn();
        // Read after NextTurn, so that the next preview shows the mark of the new player.
        Board->CurrentTurn = Match.Turn();
    }
}

void TicTacToeGameController::Search::Run() {
    Publish([this]() -> std::optional<std::vector<MNKMinimax::Result>> {
        std::vector<MNKMinimax::Result> results = MNKMinimax::CalculateNextMove(Position, Bot, Difficulty);
        // An empty list becomes no answer, because Play takes the front of the list and needs at
        // least one move.
        if (results.empty())
            return std::nullopt;
        return results;
    });
}

Routine TicTacToeGameController::BotTurn() {
    using Moves = std::vector<MNKMinimax::Result>;
    // Shared ownership keeps the search alive for its background task even if this routine ends
    // first.
    auto search = std::make_shared<Search>(*state_, difficulty_, AppConfig::Instance().BotPlayerColor);
    auto turn = PlayBotTurn(search, {.Timeout = BotTimeout, .MinThinking = BotMinThinking},
                            BotTurnSteps<Moves>{
                                .Paused = [this] { return Match.State && Match.State() == GameState::Paused; },
                                .Playing = [this] { return Match.Playing() && state_.has_value(); },
                                // No answer in time: the first free cell, so the match always goes on.
                                .FirstLegal = [this]() -> std::optional<Moves> {
                                    for (int row = 0; row < Rows; ++row)
                                        for (int col = 0; col < Cols; ++col)
                                            if (state_->IsFree(row, col))
                                                return Moves{{row, col, 0}};
                                    return std::nullopt;
                                },
                                .Play =
                                    [this](const Moves& answer) {
                                        Moves moves = answer;
                                        // The search may return several moves; shuffling a copy
                                        // and taking the front picks one of them at random.
                                        ZintTools::ShuffleUtil::ShuffleListFisherYates(moves, 0, -1);
                                        // Cleared before the move, since the move can start the
                                        // next turn and StartBotThinking refuses while the flag is
                                        // set.
                                        botThinking_ = false;
                                        OnBoardButtonClicked(moves.front().Row, moves.front().Col);
                                    },
                            });
    co_await turn;
    // Also covers a turn that ended without Play being called.
    botThinking_ = false;
}

MNKMinimax::Difficulty TicTacToeDifficulty::ForBot(BotDifficulty difficulty, float random) {
    switch (difficulty) {
    // The comparison is strict: for Hard, 0.2 still gives TryLose and 0.21 gives TryWin; for
    // Medium, 0.5 still gives TryLose.
    case BotDifficulty::Hard: return random > 0.2f ? MNKMinimax::Difficulty::TryWin : MNKMinimax::Difficulty::TryLose;
    case BotDifficulty::Medium:
        return random > 0.5f ? MNKMinimax::Difficulty::TryDraw : MNKMinimax::Difficulty::TryLose;
    default: return MNKMinimax::Difficulty::TryLose;
    }
}

MNKMinimax::Difficulty TicTacToeDifficulty::ForLeagues(int difficultyId) {
    switch (difficultyId) {
    case 1: return MNKMinimax::Difficulty::TryDraw;
    case 2: return MNKMinimax::Difficulty::TryWin;
    default: return MNKMinimax::Difficulty::TryLose;
    }
}

} // namespace Zintworks::Duomino::TicTacToe
