#include "App/Games/Parts/BoardCells.hpp"

#include "App/Core/AppConfig.hpp"

namespace Zintworks::Duomino {

void BoardCell::OnPointerDown(Engine::Ui::PointerEvent& event) {
    if (InputEnabled && Press)
        Press->Down(Id(), event.FingerId);
}

void BoardCell::OnPointerEnter(Engine::Ui::PointerEvent& event) {
    if (InputEnabled && Press)
        Press->Enter(Id(), event.FingerId);
}

// The closing events reach the tracker even from a cell taken meanwhile, so a press is never left held.
void BoardCell::OnPointerExit(Engine::Ui::PointerEvent& event) {
    if (Press)
        Press->Exit(Id(), event.FingerId);
}

void BoardCell::OnPointerUp(Engine::Ui::PointerEvent& event) {
    if (Press)
        Press->Up(event.FingerId);
}

void BindCells(const std::vector<BoardCell*>& cells, int cols, PressTracker<BoardCellId>& press) {
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        BoardCell& cell = *cells[static_cast<std::size_t>(i)];
        cell.Row = i / cols;
        cell.Col = i % cols;
        cell.Press = &press;
    }
}

bool TakesTaps(const TurnMatch& match, bool againstBot) {
    if (match.State && match.State() != GameState::Started)
        return false;
    return !againstBot || !match.Current || match.Current() != AppConfig::Instance().BotPlayerColor;
}

} // namespace Zintworks::Duomino
