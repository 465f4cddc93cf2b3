/*
 * Passes pointer events from board cells to one shared press tracker, draws a player's mark on a
 * cell and decides whether a tap counts. BindCells must run first: until a cell has its tracker,
 * its events are dropped. InputEnabled holds back only the down and enter events.
 */
#include "App/Games/Parts/BoardCells.hpp"

#include "App/Core/AppConfig.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Picture.hpp"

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

const std::string& MarkCell::GetSprite(PlayerColor playerColor) const {
    // Every colour but Red gets the blue sprite.
    return playerColor == PlayerColor::Red ? RedPlayerSprite : BluePlayerSprite;
}

// True for a preview as well, since it activates the same node.
bool MarkCell::IconShown() const {
    return Icon && Icon->GetNode().ActiveSelf();
}

void MarkCell::ShowIconPreview(PlayerColor playerColor) {
    if (!Icon)
        return;
    Icon->SetSprite(Engine::Ui::Picture(std::string_view(GetSprite(playerColor))));
    Icon->Tint = {0.5f, 0.5f, 0.5f, 0.5f};
    // A pop still running from ShowIcon would go on changing the scale, so it is stopped before
    // the scale is set to 1.
    Engine::Tweens::Kill(Icon->GetNode());
    Icon->GetNode().SetLocalScale(1);
    Icon->GetNode().SetActive(true);
}

void MarkCell::HideIcon() {
    if (Icon)
        Icon->GetNode().SetActive(false);
}

void MarkCell::ShowIcon(PlayerColor playerColor) {
    if (!Icon)
        return;
    Engine::Node& icon = Icon->GetNode();
    Icon->SetSprite(Engine::Ui::Picture(std::string_view(GetSprite(playerColor))));
    Icon->Tint = Engine::Colors::White;
    icon.SetActive(true);
    Engine::Tweens::Kill(icon);
    // Starts from nothing on each call, even over a preview at full size; OutBack swells slightly
    // past 1 before settling.
    icon.SetLocalScale(0);
    Engine::Tweens::Scale(icon, 1.0f, 0.3f).Ease(Engine::Ease::OutBack);
}

// Cells are taken row by row: with 7 columns, index 9 becomes row 1, column 2. No entry may be
// null, cols must not be 0, and the tracker must outlive the cells' use of it.
void BindCells(const std::vector<BoardCell*>& cells, int cols, PressTracker<BoardCellId>& press) {
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        BoardCell& cell = *cells[static_cast<std::size_t>(i)];
        cell.Row = i / cols;
        cell.Col = i % cols;
        cell.Press = &press;
    }
}

bool TakesTaps(const TurnMatch& match, bool againstBot) {
    // A match without a State function counts as started.
    if (match.State && match.State() != GameState::Started)
        return false;
    return !againstBot || !match.Current || match.Current() != AppConfig::Instance().BotPlayerColor;
}

} // namespace Zintworks::Duomino
