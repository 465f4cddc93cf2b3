#pragma once
// The SOS board as the players see it: N x N squares on a paper slab, the letters in their writers' colours, the
// lines of every S-O-S in the scorer's colour, the square played last lit, and the S/O picker that a tap on an empty
// square opens, turned towards the player whose turn it is, over a blocker that closes it when the rest of the
// screen is tapped.
//
//     SosGrid& grid = SosGrid::Build(boardParent, pickerParent, 7);
//     grid.OnMovePlayed = [](int row, int col, SosValue value) { ... };   // a letter picked for a square
//     grid.CurrentTurnPlayer = PlayerColor::Red;
//     grid.SetInputAllowed(true);
//
// The grid only shows; the controller keeps the match's state and tells the grid what to draw (SetLetter,
// UpdateLinesFromState). Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Games/Parts/BoardCells.hpp"
#include "App/Games/Parts/PressTracker.hpp"
#include "App/Games/Sos/SosRules.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/TextView.hpp"

#include <functional>
#include <vector>

namespace Zintworks::Duomino::Sos {

// A square: a board cell (a press on it and a lift over it make a tap) with its well and its letter.
class SosGridSquare final : public BoardCell {
public:
    Engine::Ref<Engine::Ui::TextView> Text;
    Engine::Ref<Engine::Ui::ImageView> Background;
    Engine::Color DefaultColor = Engine::Colors::White;
    Engine::Color HighlightedColor = Engine::Colors::White;
    Engine::Color SelectedColor = Engine::Colors::White;

    SosValue Value() const { return value_; }
    // None hides the letter; S or O shows it, popping in.
    void SetValue(SosValue value);
    PlayerColor Color() const { return color_; }
    // Tints the letter in the player's colour.
    void SetColor(PlayerColor color);
    bool IsHighlightedAsLastMove() const { return highlighted_; }
    void SetHighlightedAsLastMove(bool highlighted);
    // Lit under a finger and while its letter is being chosen.
    void SetSelected(bool selected);
    bool Selected() const { return selected_; }
    void PlayAnimation();

protected:
    void OnCreate() override;

private:
    void Repaint();
    SosValue value_ = SosValue::None;
    PlayerColor color_ = PlayerColor::None;
    bool highlighted_ = false;
    bool selected_ = false;
};

// One drawn S-O-S: a bar from beyond the centre of one end square to beyond the other.
class SosLine final : public Engine::Component {
public:
    float UnitSize = 12;
    Coord FromCoord, ToCoord;
    PlayerColor Player = PlayerColor::None;
    Engine::Ref<Engine::Ui::ImageView> Image;

    Engine::Color Color() const;
    void SetColor(Engine::Color color);
    // Lays the bar over the two squares (siblings under one parent) and grows it in.
    void SetLine(SosGridSquare& squareFrom, SosGridSquare& squareTo);
    // The bar's full length, once laid.
    float Length() const { return length_; }

private:
    float length_ = 0;
};

// The S/O picker: two letter buttons in the player's colour beside the chosen square, and a blocker over the rest of
// the screen that cancels.
class SosValuePicker final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Button> BlockerButton, SButton, OButton;
    Engine::Ref<Engine::Ui::TextView> SText, OText;
    Engine::Ref<Engine::Node> ContainerAnchor;
    // S, O, or None for a cancel.
    std::function<void(SosValue)> OnValuePicked;

    // Opens at a world position, facing Blue (upright) or any other colour (turned half a turn).
    void Show(PlayerColor player, Engine::Vec3 anchorPosition);
    void Hide();
    bool Shown() const;
    void OnBlockerButtonClicked();

protected:
    void OnCreate() override;
};

class SosGrid final : public Engine::Component {
public:
    // Squares and spacing, in canvas units: the layout's width, and a small gap between squares (the squares'
    // side divides the gap by N - 1, so the grid runs past the width by about the gap times N - 1).
    static constexpr float LayoutWidth = 920;
    static constexpr float Spacing = 6;
    static constexpr float SlabPadding = 26;

    // The board of n x n squares, centred under `boardParent`, with its picker filling `pickerParent`.
    static SosGrid& Build(Engine::Node& boardParent, Engine::Node& pickerParent, int n);
    // The side of a square and the grid's whole width for n.
    static float CellSize(int n) { return (LayoutWidth - Spacing / static_cast<float>(n - 1)) / static_cast<float>(n); }
    static float GridExtent(int n) { return static_cast<float>(n) * CellSize(n) + static_cast<float>(n - 1) * Spacing; }

    Engine::Ref<Engine::Node> SquaresParent, LinesParent;
    Engine::Ref<SosValuePicker> ValuePicker;
    std::function<void(int row, int col, SosValue value)> OnMovePlayed;
    PlayerColor CurrentTurnPlayer = PlayerColor::None;
    // Whether the match takes a move now (optional; a countdown or a pause answers false).
    std::function<bool()> Accepting;

    int Size() const { return size_; }
    SosGridSquare& Square(int row, int col) const { return *squares_[static_cast<std::size_t>(row * size_ + col)]; }
    SosGridSquare& Square(Coord coord) const { return Square(coord.x, coord.y); }
    const std::vector<Engine::Ref<SosLine>>& Lines() const { return lines_; }

    bool InputAllowed() const { return inputAllowed_; }
    // Taps open the picker only while allowed (a human's turn of a running match).
    void SetInputAllowed(bool allowed);
    // Closes the picker without a move.
    void CancelPick();
    bool Picking() const { return selected_.Get() != nullptr; }

    // A square's letter and writer, as the controller played it.
    void SetLetter(Coord coord, SosValue value, PlayerColor player);
    // Draws the state's lines that are not drawn yet and lights its last move; returns the lines it drew.
    std::vector<SosLine*> UpdateLinesFromState(const SosState& state);
    void HighlightLastMoveSquare(SosGridSquare& square);
    // The view as a state: every letter, and a connection per drawn line.
    SosState GenerateState() const;

    void OnSquareClicked(SosGridSquare& square);
    const PressTracker<BoardCellId>& Press() const { return press_; }
    void OnValuePicked(SosValue value);

private:
    int size_ = 0;
    std::vector<SosGridSquare*> squares_;
    std::vector<Engine::Ref<SosLine>> lines_;
    Engine::Ref<SosGridSquare> selected_;
    // The finger that pressed a square, followed until it lifts: over the same square it opens the picker.
    PressTracker<BoardCellId> press_;
    bool inputAllowed_ = false;
};

} // namespace Zintworks::Duomino::Sos
