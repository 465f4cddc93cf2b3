#pragma once
// A press that picks one target of a board (a cell, a column, a line) and plays it where the finger lifts. It follows
// the finger that pressed first, by its pointer id, and takes no other until that one lifts: dragging previews the
// target under the finger, lifting over a target plays it, lifting elsewhere plays nothing. While `TakesTaps` says
// no (the bot's turn, a match that is not Started) a press is not taken and a lift plays nothing; the bot's own move
// goes straight to the game's move, past this gate, and meets the same rules as a tap there.
//
//     PressTracker<Cell> press;
//     press.TakesTaps = [this] { return HumanTurn(); };
//     press.Preview = [this](const Cell& cell) { ShowPreview(cell); };
//     press.Unpreview = [this](const Cell& cell) { HidePreview(cell); };
//     press.Lift = [this](const Cell& cell) { OnCellClicked(cell); };
//     ... the target's pointer handlers call press.Down(cell, id), Enter, Exit and Up(id)
//
// Plain code, main thread; the targets are values (compared with ==).

#include <functional>
#include <optional>
#include <utility>

namespace Zintworks::Duomino {

template <class Target>
class PressTracker {
public:
    // Whether a tap may be taken now; none takes every tap.
    std::function<bool()> TakesTaps;
    // The finger is over this target (pressed or dragged in): show where the move would go.
    std::function<void(const Target&)> Preview;
    // The finger left the target, or lifted over it: hide that preview.
    std::function<void(const Target&)> Unpreview;
    // The finger lifted over this target while taps are taken: the move.
    std::function<void(const Target&)> Lift;

    void Down(const Target& target, int pointerId) {
        if (tracked_ != NoPointer || !Takes())
            return;
        tracked_ = pointerId;
        Select(target);
    }
    void Enter(const Target& target, int pointerId) {
        if (pointerId == tracked_ && tracked_ != NoPointer)
            Select(target);
    }
    void Exit(const Target& target, int pointerId) {
        if (pointerId != tracked_ || tracked_ == NoPointer)
            return;
        if (Unpreview)
            Unpreview(target);
        if (selected_ && *selected_ == target)
            selected_.reset();
    }
    void Up(int pointerId) {
        if (pointerId != tracked_ || tracked_ == NoPointer)
            return;
        tracked_ = NoPointer;
        std::optional<Target> chosen = std::exchange(selected_, std::nullopt);
        if (!chosen)
            return;
        if (Unpreview)
            Unpreview(*chosen);
        if (Takes() && Lift)
            Lift(*chosen);
    }
    // Drops the press in hand, hiding its preview (a board that closes under a finger).
    void Release() {
        tracked_ = NoPointer;
        if (std::optional<Target> chosen = std::exchange(selected_, std::nullopt); chosen && Unpreview)
            Unpreview(*chosen);
    }

    // The finger followed, -1 for none; the target it is over.
    int Tracked() const { return tracked_; }
    const std::optional<Target>& Selected() const { return selected_; }

private:
    static constexpr int NoPointer = -1;
    bool Takes() const { return !TakesTaps || TakesTaps(); }
    void Select(const Target& target) {
        selected_ = target;
        if (Preview)
            Preview(target);
    }

    int tracked_ = NoPointer;
    std::optional<Target> selected_;
};

} // namespace Zintworks::Duomino
