#pragma once
// The board view: n x n dots, the lines between neighbouring dots and the boxes they close. It follows one press at
// a time by its pointer id: pressing shows the line nearest the finger in the colour of the player to move, sliding
// moves that highlight from line to line, and lifting the finger draws the highlighted line (OnLineClicked); a drawn
// line, or a lift far from every line, draws nothing. Another finger's press, slide or lift changes nothing.
//
//     DotsAndBoxesBoard& board = DotsAndBoxesBoard::Build(parent, 7, 1040);
//     board.OnLineClicked = [](DotLine line) { ... };
//     board.CurrentTurn = PlayerColor::Blue;
//     board.SetLineColor(line, PlayerColor::Blue);   // drawn: it takes no more presses
//     board.SetBoxOwner(2, 3, PlayerColor::Blue);     // true when the fill was not shown yet
//
// Every point of the board belongs to its nearest line, so even 9 x 9 dots leave each line a thumb-sized area.
// A line is named by its dot (row 0 at the top) and its axis: Horizontal to the dot on its right, Vertical to the dot
// below. Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Games/DotsAndBoxes/DotsAndBoxesRules.hpp"
#include "App/Games/Parts/PressTracker.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Events.hpp"
#include "Engine/Ui/ImageView.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace Zintworks::Duomino::DotsAndBoxes {

struct DotLine {
    int Row = 0, Col = 0;
    Axis LineAxis = Axis::Horizontal;
    bool operator==(const DotLine&) const = default;
};

class DotsAndBoxesBoard final : public Engine::Component,
                                public Engine::Ui::PointerDownHandler,
                                public Engine::Ui::InitializeDragHandler,
                                public Engine::Ui::DragHandler,
                                public Engine::Ui::PointerUpHandler {
public:
    // A board of n x n dots, `side` canvas units square, centred under `parent`.
    static DotsAndBoxesBoard& Build(Engine::Node& parent, int tableSize, float side);

    std::function<void(DotLine line)> OnLineClicked;
    // The followed finger slid onto another free line.
    std::function<void()> OnLineEntered;
    // Whether a press is taken now (a player's turn of a running match); none takes every press.
    std::function<bool()> TakesTaps;
    PlayerColor CurrentTurn = PlayerColor::None;

    int TableSize() const { return n_; }
    float Spacing() const { return spacing_; }
    // Whether the dot has that line (the last column has no Horizontal one, the last row no Vertical one).
    bool HasLine(DotLine line) const;
    // Off: no press is taken, and a followed one is dropped with its highlight.
    void SetLineButtonsEnabled(bool enabled);
    bool LineButtonsEnabled() const { return enabled_; }
    // Shows the line drawn in the player's colour; it takes no more presses.
    void SetLineColor(DotLine line, PlayerColor playerColor);
    bool IsDrawn(DotLine line) const;
    // Fills the box below and right of dot (row, col) in its owner's colour (None hides it); true when it was hidden.
    bool SetBoxOwner(int row, int col, PlayerColor owner);
    // The latest line gets a halo, so that the last move is plain from both ends of the table.
    void MarkLastLine(DotLine line);
    std::optional<DotLine> LastLine() const { return last_; }

    // Where things are, in world units (a box's centre, a line's middle).
    Engine::Vec3 BoxWorldPosition(int row, int col) const;
    Engine::Vec3 LineWorldPosition(DotLine line) const;
    // The line whose area holds a point of the board (local canvas units, centre origin), or none.
    std::optional<DotLine> LineAt(Engine::Vec2 local) const;

    int FollowedPointer() const { return press_.Tracked(); }
    std::optional<DotLine> Selected() const;

    void OnPointerDown(Engine::Ui::PointerEvent& event) override;
    void OnInitializeDrag(Engine::Ui::PointerEvent& event) override { event.UseDragThreshold = false; }
    void OnDrag(Engine::Ui::PointerEvent& event) override;
    void OnPointerUp(Engine::Ui::PointerEvent& event) override;

private:
    struct LineView {
        Engine::Ref<Engine::Ui::ImageView> Image;
        Engine::Color Rest;
        bool Drawn = false;
    };
    int LineSlot(DotLine line) const { return (line.Row * n_ + line.Col) * 2 + static_cast<int>(line.LineAxis); }
    Engine::Vec2 DotPosition(int row, int col) const;
    Engine::Vec2 LineCentre(DotLine line) const;
    std::optional<DotLine> LineUnder(const Engine::Ui::PointerEvent& event) const;
    // The followed finger is over `line` now (none: over no line).
    void MoveTo(std::optional<DotLine> line, int pointerId);
    void SetHighlighted(DotLine line, PlayerColor playerColor);

    int n_ = 0;
    float side_ = 0, spacing_ = 0;
    std::vector<LineView> lines_;                           // two slots per dot, by LineSlot
    std::vector<Engine::Ref<Engine::Ui::ImageView>> boxes_; // (n - 1)^2, row by row
    Engine::Ref<Engine::Node> halo_;
    std::optional<DotLine> last_;
    bool enabled_ = true;
    PressTracker<DotLine> press_;
};

} // namespace Zintworks::Duomino::DotsAndBoxes
