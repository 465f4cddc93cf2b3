/*
 * Builds the dots and boxes board as a tree of picture nodes and turns one finger's press into a
 * chosen line. Pointer events go through LineUnder and LineAt to a line, then into press_, whose
 * callbacks tint the line or report it through OnLineClicked. Nothing here draws a line by itself:
 * the owner answers the click with SetLineColor, SetBoxOwner and MarkLastLine. Lines and boxes sit
 * in flat arrays sized once in Build, so indexes stay valid for the board's life.
 */
#include "App/Games/DotsAndBoxes/DotsAndBoxesBoard.hpp"
#include "App/Games/Parts/BoardElement.hpp"

#include "App/Core/AppConfig.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Theme.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::DotsAndBoxes {

using namespace Engine;

namespace {
// An undrawn line: a faint groove of the board's ink.
const Color Groove = Ui::Theme::Rgb(0x3B3478).WithAlpha(0.16f);
// Beyond this share of the spacing from every line (the middle of a box) a press names no line.
constexpr float DeadZone = 0.44f;

// A box's owner shows in a lighter shade of their colour, so that the drawn lines stay plain over it.
Color BoxShade(PlayerColor owner) {
    const Color full = AppConfig::Instance().GetColor(owner);
    // Each channel moves 35% of the way to white: 0.2 becomes 0.2 + 0.8 * 0.35 = 0.48, while 1
    // stays 1.
    return {full.R + (1 - full.R) * 0.35f, full.G + (1 - full.G) * 0.35f, full.B + (1 - full.B) * 0.35f, 1};
}
} // namespace

DotsAndBoxesBoard& DotsAndBoxesBoard::Build(Node& parent, int tableSize, float side) {
    Wiring wiring;
    // At least two dots a side, as LineAt clamps to 0..n - 2, a range that must not be empty.
    const int n = std::max(tableSize, 2);
    Node& root = BoardElement(parent, "DotsAndBoxesBoard", {0, 0}, {side, side});
    root.Add<Ui::HitArea>();
    auto& board = root.Add<DotsAndBoxesBoard>();
    board.n_ = n;
    board.side_ = side;
    // Dividing by n rather than n - 1 leaves half a spacing of margin around the outer dots. A
    // side of 1000 with 5 dots gives 200 between dots and a margin of 100.
    board.spacing_ = side / static_cast<float>(n);
    // A plain pointer is enough here: the callbacks that hold it are kept in press_, a member of
    // this same board.
    DotsAndBoxesBoard* self = &board;
    board.press_.TakesTaps = [self] { return !self->TakesTaps || self->TakesTaps(); };
    // The HasLine test in these callbacks matters because OnPointerDown may hand press_ a line at
    // (-1, -1), whose slot would be a negative index.
    board.press_.Preview = [self](const DotLine& line) {
        if (self->HasLine(line))
            self->SetHighlighted(line, self->CurrentTurn);
    };
    board.press_.Unpreview = [self](const DotLine& line) {
        if (self->HasLine(line))
            self->SetHighlighted(line, PlayerColor::None);
    };
    // A drawn line can still be under the finger, so it is turned away here at the lift rather
    // than at the press.
    board.press_.Lift = [self](const DotLine& line) {
        if (self->HasLine(line) && !self->IsDrawn(line) && self->OnLineClicked)
            self->OnLineClicked(line);
    };
    const float s = board.spacing_;
    const float thickness = s * 0.16f;

    // The slab; its lip hangs below the square.
    Node& slab = BoardElement(root, "Slab", {0, -side * 0.02f}, {side * 1.0f, side * 1.04f});
    BoardPicture(slab, "DotsAndBoxesBoard");

    Node& boxes = BoardElement(root, "Boxes", {0, 0}, {side, side});
    board.boxes_.reserve(static_cast<std::size_t>((n - 1) * (n - 1)));
    for (int row = 0; row < n - 1; ++row)
        for (int col = 0; col < n - 1; ++col) {
            const Vec2 at = (board.DotPosition(row, col) + board.DotPosition(row + 1, col + 1)) * 0.5f;
            // Slightly less than the gap between two lines. At a spacing of 200 the lines are 32
            // thick and the gap is 168; the box is 200 - 35.2 = 164.8, leaving 1.6 free on each
            // side.
            Node& box = BoardElement(boxes, "Box", at, {s - thickness * 1.1f, s - thickness * 1.1f});
            board.boxes_.push_back(BoardPicture(box, "DotsAndBoxesBox"));
            box.SetActive(false);
        }

    // One halo serves the whole board. It is longer and thicker than a line, so its rim shows
    // around it: at a spacing of 200 it measures 228.8 by 57.6 around a line of 200 by 32.
    Node& halo = BoardElement(root, "LastLine", {0, 0}, {s + thickness * 0.9f, thickness * 1.8f});
    BoardPicture(halo, "DotsAndBoxesLine", Colors::White.WithAlpha(0.9f));
    halo.SetActive(false);
    board.halo_ = halo;

    Node& lines = BoardElement(root, "Lines", {0, 0}, {side, side});
    // Two slots for each dot keep LineSlot simple, at the cost of some that stay empty: 5 x 5 dots
    // have 50 slots but 40 lines. An empty slot has no Image.
    board.lines_.resize(static_cast<std::size_t>(n * n * 2));
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col)
            for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
                const DotLine line{row, col, axis};
                if (!board.HasLine(line))
                    continue;
                Node& node = BoardElement(lines, axis == Axis::Horizontal ? "Right" : "Bottom", board.LineCentre(line),
                                          {s, thickness});
                // Both kinds are built lying flat and the vertical ones are turned, so a line's
                // length runs along its local x in either case. SetLineColor's animation relies on
                // that.
                if (axis == Axis::Vertical)
                    node.SetRotationZ(90);
                LineView& view = board.lines_[static_cast<std::size_t>(board.LineSlot(line))];
                view.Image = BoardPicture(node, "DotsAndBoxesLine", Groove);
                view.Rest = Groove;
            }

    Node& dots = BoardElement(root, "Dots", {0, 0}, {side, side});
    const float dot = std::max(s * 0.27f, 26.0f);
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col)
            BoardPicture(BoardElement(dots, "Dot", board.DotPosition(row, col), {dot, dot}), "DotsAndBoxesDot");
    return board;
}

// Local y grows upwards while rows count downwards, hence the minus sign. With a side of 1000 and
// 5 dots, dot (0, 0) is at (-400, 400) and dot (4, 4) at (400, -400).
Vec2 DotsAndBoxesBoard::DotPosition(int row, int col) const {
    const float half = side_ / 2, pad = spacing_ / 2;
    return {-half + pad + static_cast<float>(col) * spacing_, half - pad - static_cast<float>(row) * spacing_};
}

Vec2 DotsAndBoxesBoard::LineCentre(DotLine line) const {
    const Vec2 from = DotPosition(line.Row, line.Col);
    return line.LineAxis == Axis::Horizontal ? from + Vec2{spacing_ / 2, 0} : from - Vec2{0, spacing_ / 2};
}

// With 5 dots a side, (0, 4) has no Horizontal line but does have a Vertical one. The other
// methods call this before LineSlot, which checks nothing.
bool DotsAndBoxesBoard::HasLine(DotLine line) const {
    if (line.Row < 0 || line.Row >= n_ || line.Col < 0 || line.Col >= n_)
        return false;
    return line.LineAxis == Axis::Horizontal ? line.Col < n_ - 1 : line.Row < n_ - 1;
}

std::optional<DotLine> DotsAndBoxesBoard::LineAt(Vec2 local) const {
    if (n_ < 2 || std::abs(local.x) > side_ / 2 || std::abs(local.y) > side_ / 2)
        return std::nullopt;
    const Vec2 origin = DotPosition(0, 0);
    // The point in units of the spacing, counted from the top left dot. With a side of 1000 and 5
    // dots, (-290, 390) gives gx = 0.55 and gy = 0.05: box (0, 0), 0.05 from its top side, so the
    // answer is the Horizontal line of dot (0, 0).
    const float gx = (local.x - origin.x) / spacing_, gy = (origin.y - local.y) / spacing_;
    // The box the point lies in (the border's margin counts to the nearest box), then its nearest side.
    const int col = std::clamp(static_cast<int>(std::floor(gx)), 0, n_ - 2);
    const int row = std::clamp(static_cast<int>(std::floor(gy)), 0, n_ - 2);
    // In the margin these leave the range 0 to 1 (fx is -0.5 at the left edge), which is why the
    // distances below are absolute.
    const float fx = gx - static_cast<float>(col), fy = gy - static_cast<float>(row);
    const struct {
        float Distance;
        DotLine Line;
    } sides[] = {{std::abs(fy), {row, col, Axis::Horizontal}},
                 {std::abs(1 - fy), {row + 1, col, Axis::Horizontal}},
                 {std::abs(fx), {row, col, Axis::Vertical}},
                 {std::abs(1 - fx), {row, col + 1, Axis::Vertical}}};
    // On a tie the earlier entry wins, so a Horizontal line is preferred to a Vertical one at the
    // same distance.
    const auto* nearest = std::min_element(std::begin(sides), std::end(sides),
                                           [](const auto& a, const auto& b) { return a.Distance < b.Distance; });
    // The middle of a box is 0.5 from all four sides. At a spacing of 200 the limit is 88 units,
    // which leaves a blank square of 24 units there.
    if (nearest->Distance > DeadZone)
        return std::nullopt;
    return nearest->Line;
}

// False for a line the board does not have, so callers may ask about any DotLine.
bool DotsAndBoxesBoard::IsDrawn(DotLine line) const {
    return HasLine(line) && lines_[static_cast<std::size_t>(LineSlot(line))].Drawn;
}

void DotsAndBoxesBoard::SetLineButtonsEnabled(bool enabled) {
    // While off, OnPointerUp ignores the finger, so a followed press has to be released here or it
    // would go on blocking new ones.
    enabled_ = enabled;
    if (!enabled)
        press_.Release();
}

// The line must exist; callers check HasLine first. A drawn line keeps its full colour, and None
// puts a free one back to its resting tint.
void DotsAndBoxesBoard::SetHighlighted(DotLine line, PlayerColor playerColor) {
    LineView& view = lines_[static_cast<std::size_t>(LineSlot(line))];
    if (view.Drawn || !view.Image)
        return;
    view.Image->Tint =
        playerColor == PlayerColor::None ? view.Rest : AppConfig::Instance().GetColor(playerColor).WithAlpha(0.5f);
}

// Hides a drawn line from outside callers. MoveTo and OnPointerUp read press_ directly, since they
// need the line under the finger whether it is drawn or not.
std::optional<DotLine> DotsAndBoxesBoard::Selected() const {
    const std::optional<DotLine>& selected = press_.Selected();
    return selected && !IsDrawn(*selected) ? selected : std::nullopt;
}

void DotsAndBoxesBoard::SetLineColor(DotLine line, PlayerColor playerColor) {
    if (!HasLine(line) || playerColor == PlayerColor::None)
        return;
    LineView& view = lines_[static_cast<std::size_t>(LineSlot(line))];
    // Read before the flag is set: a second call for the same line changes its colour without
    // playing the animation again.
    const bool fresh = !view.Drawn;
    view.Drawn = true;
    if (!view.Image)
        return;
    view.Image->Tint = AppConfig::Instance().GetColor(playerColor);
    if (fresh) {
        // The line is drawn out from its middle.
        Node& node = view.Image->GetNode();
        Tweens::Kill(node);
        node.SetLocalScale(Vec3{0.2f, 1, 1});
        Tweens::Scale(node, 1.0f, 0.22f).Ease(Ease::OutBack);
    }
}

// True just when the fill goes from hidden to shown. The controller counts on this to celebrate a
// box once, though it passes the owners again after each move.
bool DotsAndBoxesBoard::SetBoxOwner(int row, int col, PlayerColor owner) {
    if (row < 0 || row >= n_ - 1 || col < 0 || col >= n_ - 1)
        return false;
    // Boxes have one column fewer than dots: with 5 dots a side, box (2, 3) is at 2 * 4 + 3 = 11.
    Ui::ImageView* box = boxes_[static_cast<std::size_t>(row * (n_ - 1) + col)].Get();
    if (!box)
        return false;
    Node& node = box->GetNode();
    const bool wasShown = node.ActiveSelf();
    if (owner != PlayerColor::Red && owner != PlayerColor::Blue) {
        node.SetActive(false);
        return false;
    }
    box->Tint = BoxShade(owner);
    if (!wasShown) {
        node.SetActive(true);
        Tweens::Kill(node);
        node.SetLocalScale(0);
        Tweens::Scale(node, 1.0f, 0.35f).Ease(Ease::OutBack);
    }
    return !wasShown;
}

void DotsAndBoxesBoard::MarkLastLine(DotLine line) {
    if (!HasLine(line) || !halo_)
        return;
    last_ = line;
    Node& halo = *halo_;
    Ui::RectOf(halo).SetPosition(LineCentre(line));
    // The node is reused, so a Horizontal line must set the angle back to 0 after a Vertical one.
    halo.SetRotationZ(line.LineAxis == Axis::Vertical ? 90.0f : 0.0f);
    halo.SetActive(true);
}

Vec3 DotsAndBoxesBoard::BoxWorldPosition(int row, int col) const {
    const Vec2 at = (DotPosition(row, col) + DotPosition(row + 1, col + 1)) * 0.5f;
    return GetNode().TransformPoint(Vec3(at, 0));
}

Vec3 DotsAndBoxesBoard::LineWorldPosition(DotLine line) const {
    return GetNode().TransformPoint(Vec3(LineCentre(line), 0));
}

std::optional<DotLine> DotsAndBoxesBoard::LineUnder(const Ui::PointerEvent& event) const {
    const Vec3 local = GetNode().InverseTransformPoint(event.WorldPosition);
    return LineAt({local.x, local.y});
}

void DotsAndBoxesBoard::OnPointerDown(Ui::PointerEvent& event) {
    // Tracked() is -1 while no finger is followed; a second finger is ignored until the first is
    // done.
    if (!enabled_ || press_.Tracked() != -1)
        return;
    if (const std::optional<DotLine> line = LineUnder(event)) {
        press_.Down(*line, event.FingerId);
    } else if (!TakesTaps || TakesTaps()) {
        // A press between the lines is followed too, so that sliding onto one previews it: it holds the finger
        // over no line.
        constexpr DotLine Nowhere{-1, -1, Axis::Horizontal};
        press_.Down(Nowhere, event.FingerId);
        press_.Exit(Nowhere, event.FingerId);
    }
}

void DotsAndBoxesBoard::MoveTo(std::optional<DotLine> line, int pointerId) {
    const std::optional<DotLine> before = press_.Selected();
    if (before == line)
        return;
    // The old line is left before the new one is entered, so two lines are not highlighted
    // together.
    if (before)
        press_.Exit(*before, pointerId);
    if (line) {
        press_.Enter(*line, pointerId);
        if (!IsDrawn(*line) && OnLineEntered)
            OnLineEntered();
    }
}

void DotsAndBoxesBoard::OnDrag(Ui::PointerEvent& event) {
    if (enabled_ && event.FingerId == press_.Tracked())
        MoveTo(LineUnder(event), event.FingerId);
}

void DotsAndBoxesBoard::OnPointerUp(Ui::PointerEvent& event) {
    if (!enabled_ || event.FingerId != press_.Tracked())
        return;
    // Where the finger lifts decides, even when it moved too little for a drag since.
    const std::optional<DotLine> line = LineUnder(event);
    // The press is brought to the line under the finger before Up, which reports the selected one.
    // OnLineEntered is not called here, so a late change of line does not sound as a slide as
    // well.
    if (line != press_.Selected()) {
        if (press_.Selected())
            press_.Exit(*press_.Selected(), event.FingerId);
        if (line)
            press_.Enter(*line, event.FingerId);
    }
    press_.Up(event.FingerId);
}

} // namespace Zintworks::Duomino::DotsAndBoxes
