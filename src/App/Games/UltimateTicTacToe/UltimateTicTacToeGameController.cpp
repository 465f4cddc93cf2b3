/*
 * Runs one match on the big board: taps and the bot's moves both come in through OnSquareClicked,
 * which checks them against state_, marks them, redraws the board and passes the turn on or ends
 * the match. Init must run before StartGame, since StartGame does nothing without a board. Each
 * turn start either opens the board to taps or closes it and starts the bot's routine, whose
 * answer returns through the same click path. The rules' state is the authority; the board is
 * redrawn from it after a move.
 */
#include "App/Games/UltimateTicTacToe/UltimateTicTacToeGameController.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Games/Parts/BotTurn.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino::UltimateTicTacToe {

using namespace Engine;

void UltimateTicTacToeGameController::Init() {
    // A rematch calls this again, so the earlier board's node goes first; otherwise two boards
    // would sit under the same parent.
    if (Board)
        Board->GetNode().Destroy();
    Node& parent = BoardParent ? *BoardParent : GetNode();
    Board = UltimateTicTacToeBigBoard::Build(parent);
    Board->OnSquareClicked = [this](int boardRow, int boardCol, int row, int col) {
        OnSquareClicked(boardRow, boardCol, row, col);
    };
    Board->TakesTaps = [this] { return Match.TakesTaps(); };
    state_ = UltimateTicTacToeSupState{};
}

void UltimateTicTacToeGameController::StartGame() {
    if (!Match.Valid() || !Board)
        return;
    Match.Begin(*this, [this](PlayerColor color) { OnTurnStart(color); });
    Board->SetCurrentTurn(Match.Turn());
}

void UltimateTicTacToeGameController::OnTurnStart(PlayerColor playerColor) {
    if (!Board)
        return;
    if (playerColor == AppConfig::Instance().BotPlayerColor) {
        Board->SetBoardInputEnabled(false);
        StartBotThinking();
    } else {
        Board->SetBoardInputEnabled(true);
    }
}

// The flag keeps a second search from starting while one runs; BotTurn clears it.
void UltimateTicTacToeGameController::StartBotThinking() {
    if (botThinking_)
        return;
    botThinking_ = true;
    StartRoutine(BotTurn());
}

void UltimateTicTacToeGameController::OnSquareClicked(int boardRow, int boardCol, int squareRow, int squareCol) {
    // The outcome is tested here because Check looks at boards and cells, not at whether the match
    // is already won.
    if (!Match.Playing() || !Board || state_.Outcome() != GameOutcome::NothingYet)
        return;
    const PlayerColor colour = Match.Turn();
    if (colour == PlayerColor::None)
        return;
    const AppConfig& config = AppConfig::Instance();
    switch (state_.Check(boardRow, boardCol, squareRow, squareCol)) {
    case MoveCheck::WrongBoard:
        Board->BlinkActiveBoard();
        ZintTools::Sounds::Play(Assets::Sound(config.NegativeFeedbackSound));
        return;
    case MoveCheck::CellTaken: ZintTools::Sounds::Play(Assets::Sound(config.NegativeFeedbackSound)); return;
    case MoveCheck::Legal: break;
    }

    // The colour was read before this point because NextTurn below changes whose turn it is. Set
    // also moves the active board, so both board updates must follow it.
    state_.Set(boardRow, boardCol, squareRow, squareCol, colour);
    Board->UpdateState(state_);
    Board->SetActiveBoard(boardRow, boardCol, squareRow, squareCol, state_.ActiveRow, state_.ActiveCol);
    const GameOutcome outcome = state_.Outcome();
    if (outcome != GameOutcome::NothingYet) {
        // A draw turns into None, which ShowWinningLine takes as nothing to draw.
        const PlayerColor winner = GameOutcomeMethods::ToPlayerColor(outcome);
        Board->SetBoardInputEnabled(false);
        Board->HideActiveBoard();
        if (Match.DisableTurnIndicators)
            Match.DisableTurnIndicators();
        if (OnGameOver)
            OnGameOver(winner);
        ShowWinningLine(winner);
    } else {
        Match.NextTurn();
    }
    Board->SetCurrentTurn(Match.Turn());
    // Refused moves have returned by now, so the two sounds alternate over accepted moves, the
    // bot's included: first TapSound1, then TapSound2.
    ZintTools::Sounds::Play(Assets::Sound(secondTap_ ? config.TapSound2 : config.TapSound1));
    secondTap_ = !secondTap_;
}

void UltimateTicTacToeGameController::ShowWinningLine(PlayerColor playerColor) {
    if (playerColor == PlayerColor::None)
        return;
    std::vector<Cell> line;
    state_.Outcome(&line);
    if (line.empty())
        return;
    // The delayed call holds its own reference and line, and tests the board again because half a
    // second later it may be gone.
    Ref<UltimateTicTacToeBigBoard> board = Board;
    Tweens::DelayedCall(*this, 0.5f, [board, line, playerColor] {
        if (board)
            board->ShowWinningLine(line, playerColor);
    });
}

Routine UltimateTicTacToeGameController::BotTurn() {
    const PlayerColor bot = AppConfig::Instance().BotPlayerColor;
    // The seed is drawn here and handed over as a number; the search builds its own generator from
    // it and leaves the shared one alone.
    const auto seed = static_cast<std::uint32_t>(Random::Shared().Range(0, 1 << 30));
    auto search = std::make_shared<UltimateTicTacToeSearch>(state_, bot, difficulty_, seed);
    auto turn = PlayBotTurn(search, {.Timeout = BotTimeout},
                            BotTurnSteps<UltimateTicTacToeMove>{
                                .Paused = [this] { return Match.State && Match.State() == GameState::Paused; },
                                .Playing = [this] { return Match.Playing(); },
                                .FirstLegal = [this] { return state_.FirstLegalMove(); },
                                .Play =
                                    [this](const UltimateTicTacToeMove& move) {
                                        // Cleared before the move is played, because that move can
                                        // start the next turn, and StartBotThinking returns early
                                        // while the flag is set.
                                        botThinking_ = false;
                                        OnSquareClicked(move.BoardRow, move.BoardCol, move.Row, move.Col);
                                    },
                            });
    co_await turn;
    // Covers a turn that ends without a move being played.
    botThinking_ = false;
}

BotDifficulty DifficultyForLeagues(int difficultyId) {
    switch (difficultyId) {
    case 0: return BotDifficulty::Easy;
    case 1: return BotDifficulty::Medium;
    default: return BotDifficulty::Hard;
    }
}

} // namespace Zintworks::Duomino::UltimateTicTacToe
