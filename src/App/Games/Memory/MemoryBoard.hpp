#pragma once
// The table as the players see it: rows x cols cards in a grid, each a violet back or a white face with its icon.
// A press lifts the card under the finger (it follows that finger until it lifts), a lift over it asks to turn it;
// a turned card squeezes shut, swaps its faces and springs open, and a found pair pops and takes a ring in its
// finder's colour.
//
//     MemoryBoard& board = MemoryBoard::Build(parent, 4, 5);
//     board.OnCardOpenRequested = [](MemoryCard& card) { ... };
//     board.SetBoardInputEnabled(true);
//     board.Card(3).SetIcon("MemoryFoods04");
//     board.Card(3).Flip();
//
// The board only shows and takes touches; the controller keeps the table's rules. Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Games/Parts/BoardCells.hpp"
#include "App/Games/Parts/PressTracker.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Ui/ImageView.hpp"

#include <functional>
#include <string>
#include <vector>

namespace Zintworks::Duomino::Memory {

class MemoryCard final : public BoardCell {
public:
    static constexpr float SelectedScale = 1.15f;
    static constexpr float FlipSeconds = 0.35f;

    Engine::Ref<Engine::Node> Container, CardBack, CardFront;
    Engine::Ref<Engine::Ui::ImageView> Icon, Glow;
    int CardIndex = -1;
    int IconIndex = -1;

    bool IsOpened() const { return opened_; }
    // Turns the card over: it rises, squeezes to its edge, swaps faces and springs back.
    void FlipCard();
    // Shows a face at once, with no motion (a slide's table).
    void SetOpened(bool opened);
    void SetIcon(const std::string& sprite);
    // Lifted under a finger, and put back.
    void SelectCard();
    void DeselectCard();
    // A found pair: a pop, after `delay`, and a ring in the finder's colour that stays.
    void Celebrate(PlayerColor finder, float delay);
    bool Celebrated() const { return celebrated_; }
    // The icon's turn, towards the player in turn: 0 or 180 degrees.
    void SetIconRotation(float degrees);
    float IconRotation() const { return iconRotation_; }

private:
    void ShowFaces(bool open);
    bool opened_ = false;
    bool celebrated_ = false;
    float iconRotation_ = 0;
};

class MemoryBoard final : public Engine::Component {
public:
    static constexpr float LayoutWidth = 920;
    static constexpr float LayoutHeight = 1040;
    static constexpr float Spacing = 14;
    // A card's height over its width.
    static constexpr float CardAspect = 1.1f;

    // rows x cols cards, centred under `parent`.
    static MemoryBoard& Build(Engine::Node& parent, int rows, int cols);
    // A card's width for the shape, fitted into the layout's width and height.
    static float CardWidth(int rows, int cols);

    std::function<void(MemoryCard&)> OnCardOpenRequested;
    // Whether the match takes a tap now (optional; a countdown or a pause answers false).
    std::function<bool()> Accepting;

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    int CardCount() const { return static_cast<int>(cards_.size()); }
    MemoryCard& Card(int index) const { return *cards_[static_cast<std::size_t>(index)]; }
    const std::vector<MemoryCard*>& Cards() const { return cards_; }

    // Taps lift and turn cards only while enabled.
    void SetBoardInputEnabled(bool enabled);
    bool BoardInputEnabled() const { return inputEnabled_; }
    // Turns every icon to face the player: half a turn for Red and Yellow (the far side), upright for Blue and Green.
    void SetCardsDirection(PlayerColor player);
    const PressTracker<BoardCellId>& Press() const { return press_; }

private:
    int rows_ = 0, cols_ = 0;
    std::vector<MemoryCard*> cards_;
    PressTracker<BoardCellId> press_;
    bool inputEnabled_ = false;
};

} // namespace Zintworks::Duomino::Memory
