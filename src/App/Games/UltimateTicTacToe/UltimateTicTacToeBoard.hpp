#pragma once
// The big board of ultimate tic-tac-toe: nine small boards of nine cells, centred on its parent, 960 canvas units
// square. A highlight shows where the next move goes (it shrinks to the cell just played, then grows over the next
// active board, or over the whole board when any board may be played) and blinks when a move is refused. A decided
// small board fades, shows the line of its win and its winner's big mark; the match's line runs across the boards.
//
//     UltimateTicTacToeBigBoard& board = UltimateTicTacToeBigBoard::Build(parent);
//     board.OnSquareClicked = [](int boardRow, int boardCol, int row, int col) { ... };
//     board.TakesTaps = [] { return yourTurn; };
//     board.UpdateState(state);
//
// Each small board follows one finger over its cells (Games/Parts/BoardCells.hpp). Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Games/Parts/BoardCells.hpp"
#include "App/Games/Parts/WinningLine.hpp"
#include "App/Games/UltimateTicTacToe/UltimateTicTacToeRules.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Zintworks::Duomino::UltimateTicTacToe {

// The sizes the highlight takes: a cell, a small board, the whole board.
inline constexpr float CellHighlight = 92;
inline constexpr float BoardHighlight = 296;
inline constexpr float WholeHighlight = 960;
// The board as drawn at scale 1, centred on its origin: its slab, with room for the lip below it mirrored above.
inline constexpr Engine::Vec2 DrawnBoard{968, 1016};

// A cell: the shared mark cell, marked once, lit while it holds the last move.
class UltimateTicTacToeBoardButton final : public MarkCell {
public:
    Engine::Ref<Engine::Node> LastMove; // lit while this cell holds the last move

    UltimateTicTacToeBoardButton() {
        BluePlayerSprite = "UtttX";
        RedPlayerSprite = "UtttO";
    }
    // The dimmed mark of the player to move, only on a free cell.
    void ShowIconPreview(PlayerColor playerColor);
    void HideIconPreview();
    // The mark, popping in; once only.
    void ShowIcon(PlayerColor playerColor);
    PlayerColor Mark() const { return mark_; }

protected:
    void OnCreate() override { HideIconPreview(); }

private:
    PlayerColor mark_ = PlayerColor::None;
};

class UltimateTicTacToeSmallBoard final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> Grid; // the cells: their input and their alpha
    Engine::Ref<Engine::Ui::ImageView> BigIcon;
    std::string BluePlayerSprite = "UtttBigX";
    std::string RedPlayerSprite = "UtttBigO";
    Engine::Ref<WinningLine> Line;
    int Row = 0, Col = 0;
    PlayerColor CurrentTurn = PlayerColor::None;
    std::function<void(int boardRow, int boardCol, int row, int col)> OnButtonClicked;
    std::function<bool()> TakesTaps;

    // Takes its nine cells (row by row in the hierarchy) and follows one finger over them.
    void Init(int rows, int cols);
    // Shows the marks of the board and, once, its result: the fade, and for a win its line, sound and big mark.
    void UpdateState(const UltimateTicTacToeSubState& state, GameOutcome outcome);
    void SetBoardInputEnabled(bool enabled);
    void ShowWinningLine(const std::vector<Cell>& winningSequence, PlayerColor playerColor);

    UltimateTicTacToeBoardButton& Button(int row, int col) const { return *buttons_[row * 3 + col]; }
    GameOutcome Recorded() const { return recorded_; }
    int TrackedPointer() const { return press_.Tracked(); }

private:
    std::vector<UltimateTicTacToeBoardButton*> buttons_;
    PressTracker<BoardCellId> press_;
    GameOutcome recorded_ = GameOutcome::NothingYet;
};

class UltimateTicTacToeBigBoard final : public Engine::Component {
public:
    // The board under `parent`, centred, 960 units square and drawn `side` units square.
    static UltimateTicTacToeBigBoard& Build(Engine::Node& parent, float side = WholeHighlight);

    Engine::Ref<Engine::Ui::Group> InputGroup;
    Engine::Ref<Engine::Node> ActiveBackground; // the highlight's rectangle
    Engine::Ref<Engine::Ui::Group> ActiveGroup; // its alpha
    Engine::Ref<WinningLine> Line;              // the match's line
    std::function<void(int boardRow, int boardCol, int row, int col)> OnSquareClicked;
    // Whether a tap is taken now; none takes every tap.
    std::function<bool()> TakesTaps;

    // Binds the nine small boards (row by row in the hierarchy) and their cells.
    void Init();
    void SetBoardInputEnabled(bool enabled);
    bool BoardInputEnabled() const;
    void UpdateState(const UltimateTicTacToeSupState& state);
    // The played cell is lit as the last move; the highlight shrinks to it, then grows over the active board
    // (activeRow -1: the whole board).
    void SetActiveBoard(int originBoardRow, int originBoardCol, int originSquareRow, int originSquareCol, int activeRow,
                        int activeCol);
    void SetCurrentTurn(PlayerColor playerColor);
    // The line across the boards of `winningSequence`.
    void ShowWinningLine(const std::vector<Cell>& winningSequence, PlayerColor playerColor);
    void BlinkActiveBoard();
    // The highlight fades out: no move goes anywhere once the match is decided.
    void HideActiveBoard();

    UltimateTicTacToeSmallBoard& Board(int row, int col) const { return *boards_[row * 3 + col]; }
    UltimateTicTacToeBoardButton& Button(int boardRow, int boardCol, int row, int col) const {
        return Board(boardRow, boardCol).Button(row, col);
    }

    // The cell lit as the last move, none before the first.
    UltimateTicTacToeBoardButton* LastMove() const { return lastMove_.Get(); }

private:
    Engine::Vec2 PlaceOf(Engine::Node& node) const;
    std::vector<UltimateTicTacToeSmallBoard*> boards_;
    Engine::Ref<UltimateTicTacToeBoardButton> lastMove_;
};

} // namespace Zintworks::Duomino::UltimateTicTacToe
