#pragma once
// The board view: a square of cells that follows one finger at a time. Pressing a free cell previews the mark of
// the player to move there; dragging moves the preview from cell to cell; lifting the finger over a free cell makes
// the move there (OnButtonClicked), lifting it elsewhere makes none. A taken cell takes no more pointer events.
//
//     TicTacToeBoard& board = TicTacToeBoard::Build(parent, 5, TicTacToeOptions::FindTheme("WOOD"), 900);
//     board.OnButtonClicked = [](int row, int col) { ... };
//     board.CurrentTurn = PlayerColor::Blue;
//
// Build makes the board of any size and theme (the twelve boards of the game are its 3 sizes times 4 themes); the
// cells are its TicTacToeBoardButtons, row by row in the hierarchy. Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Games/Parts/BoardCells.hpp"
#include "App/Games/Parts/WinningLine.hpp"
#include "App/Games/TicTacToe/MNK.hpp"
#include "App/Games/TicTacToe/TicTacToeOptions.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"

#include <functional>
#include <vector>

namespace Zintworks::Duomino::TicTacToe {

// A cell: the shared mark cell, whose mark lands with a burst of the player's colour.
class TicTacToeBoardButton final : public MarkCell {
public:
    // The mark of that colour, popping in.
    void ShowIcon(PlayerColor playerColor);

protected:
    void OnCreate() override { HideIcon(); }
};

// The winning line of the board is the shared one.
using TicTacToeWinningLine = WinningLine;

class TicTacToeBoard final : public Engine::Component {
public:
    // A board of rows x rows cells in a theme, `side` canvas units square, under `parent` (centred).
    static TicTacToeBoard& Build(Engine::Node& parent, int rows, const Theme& theme, float side);

    Engine::Ref<Engine::Ui::Group> InputGroup; // off: no cell can be touched
    Engine::Ref<TicTacToeWinningLine> WinningLine;
    std::function<void(int row, int col)> OnButtonClicked;
    PlayerColor CurrentTurn = PlayerColor::None;
    // Whether a tap is taken now (the controller's: the match Started, not the bot's turn); none takes every tap.
    std::function<bool()> TakesTaps;

    // Takes the cells below the board in hierarchy order: button r * cols + c becomes the cell (r, c), and follows
    // one finger over them.
    void Init(int rows, int cols);
    void SetBoardInputEnabled(bool enabled);
    bool BoardInputEnabled() const;
    void SetButtonIcon(int row, int col, PlayerColor playerColor);
    void DisableButton(int row, int col);
    void ShowWinningLine(const std::vector<Cell>& winningSequence, PlayerColor playerColor);

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    TicTacToeBoardButton& Button(int row, int col) const { return *buttons_[row * cols_ + col]; }
    int TrackedPointer() const { return press_.Tracked(); }

private:
    int rows_ = 0, cols_ = 0;
    std::vector<TicTacToeBoardButton*> buttons_;
    PressTracker<BoardCellId> press_;
};

} // namespace Zintworks::Duomino::TicTacToe
