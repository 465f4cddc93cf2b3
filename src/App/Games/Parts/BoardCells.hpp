#pragma once
// A board of cells that takes a press and a lift: each cell is a BoardCell (or a component derived from one, which
// adds its own look), and the board binds its cells, row by row, to one PressTracker over (row, column).
//
//     std::vector<BoardCell*> cells = GetNode().GetAllInChildren<BoardCell>(true);   // row by row
//     BindCells(cells, 3, press_);       // cell i becomes (i / 3, i % 3) and forwards its finger to press_
//     press_.TakesTaps = [this] { return TakesTaps(match_, againstBot_); };
//
// A cell opens a press (down, drag in) only while InputEnabled is true, so a taken cell takes none; the closing events
// (drag out, lift) always reach the tracker, so a press is never left held. Main thread.

#include "App/Games/Contract/TurnMatch.hpp"
#include "App/Games/Parts/PressTracker.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Events.hpp"
#include "Engine/Ui/ImageView.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Zintworks::Duomino {

// A cell as (row, column).
using BoardCellId = std::pair<int, int>;

class BoardCell : public Engine::Component,
                  public Engine::Ui::PointerDownHandler,
                  public Engine::Ui::PointerEnterHandler,
                  public Engine::Ui::PointerExitHandler,
                  public Engine::Ui::PointerUpHandler {
public:
    int Row = 0;
    int Col = 0;
    bool InputEnabled = true; // false: no press opens on this cell
    // The tracker this cell's finger goes to (BindCells sets it); none ignores the finger.
    PressTracker<BoardCellId>* Press = nullptr;

    BoardCellId Id() const { return {Row, Col}; }

    void OnPointerDown(Engine::Ui::PointerEvent& event) override;
    void OnPointerEnter(Engine::Ui::PointerEvent& event) override;
    void OnPointerExit(Engine::Ui::PointerEvent& event) override;
    void OnPointerUp(Engine::Ui::PointerEvent& event) override;
};

// A cell that shows a player's mark: Blue's sprite for every colour but Red. A game's cell derives from it and adds
// its own touches (a burst as the mark lands, a lit last move).
class MarkCell : public BoardCell {
public:
    Engine::Ref<Engine::Ui::ImageView> Icon;
    std::string BluePlayerSprite;
    std::string RedPlayerSprite;

    // The mark of that colour, dimmed, at full size: where the move would go.
    void ShowIconPreview(PlayerColor playerColor);
    void HideIcon();
    // The mark of that colour, popping in from nothing.
    void ShowIcon(PlayerColor playerColor);
    const std::string& GetSprite(PlayerColor playerColor) const;
    bool IconShown() const;
};

// Numbers the cells row by row over `cols` columns and sends their fingers to `press`, which must outlive them (the
// board component that holds it is their ancestor).
void BindCells(const std::vector<BoardCell*>& cells, int cols, PressTracker<BoardCellId>& press);

// Whether taps are taken now: the match is Started (or has no state, as in a bare test) and, against the bot, it is
// not the bot's turn.
bool TakesTaps(const TurnMatch& match, bool againstBot);

} // namespace Zintworks::Duomino
