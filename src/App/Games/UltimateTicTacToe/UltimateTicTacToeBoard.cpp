/*
 * Builds the nested board out of nodes and keeps its picture in step with the rules' state. A tap
 * travels up from a cell through its small board's press tracker to OnSquareClicked on the big
 * board; nothing is marked on the way, as marks appear when the owner calls UpdateState with the
 * new state. That call may be repeated with the whole state, because cells and small boards
 * remember what they have already shown. Init finds cells and boards by their order in the
 * hierarchy, so it has to run after Build has created them row by row. Animations hold checked
 * references, since a node can go away before its tween ends.
 */
#include "App/Games/UltimateTicTacToe/UltimateTicTacToeBoard.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Games/Parts/Blink.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Picture.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino::UltimateTicTacToe {

using namespace Engine;

namespace {
// The layout in canvas units: small boards 280 square, 316 apart (a 296 highlight covers one); cells 84 square, 92
// apart (a 92 highlight covers one).
constexpr float BoardPitch = 316;
// Three boards span 2 x 316 + 280 = 912, which leaves 24 at each side within the 960 of the whole
// board.
constexpr float SmallSide = 280;
constexpr float CellPitch = 92;
// Three cells span 2 x 92 + 84 = 268, which leaves 6 at each side of a small board.
constexpr float CellSide = 84;

// Anchored to the parent's centre, so positions here are offsets from that centre, and the place
// functions below can count from the middle row and column.
Node& Element(Node& parent, std::string name, Vec2 position, Vec2 size) {
    Node& node = parent.AddChild(std::move(name));
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetAnchor(Ui::Anchor::Center);
    rect.SetSize(size);
    rect.SetPosition(position);
    return node;
}

// Hits are off unless asked for. The cell's own picture asks for them, so the icon and the
// last-move frame lying over it do not take its touches.
Ui::ImageView& Picture(Node& node, const char* sprite, bool hits = false) {
    Ui::ImageView& image = node.Add<Ui::ImageView>();
    image.SetSprite(Assets::Sprite(sprite));
    image.HitTarget = hits;
    return image;
}

// A line's bar under `parent`, hidden until shown.
WinningLine& BuildLine(Node& parent, const char* sprite, float thickness, float extra, LineAnimation animation) {
    Node& lineNode = Element(parent, "WinningLine", {0, 0}, Ui::RectOf(parent).Size());
    auto& line = lineNode.Add<WinningLine>();
    // The bar starts with no length, just its thickness.
    Node& bar = Element(lineNode, "Bar", {0, 0}, {0, thickness});
    // With HorizontalFill the bar is a clipping window over the picture; with SizeDelta there is
    // no clipping and the picture stretches with the bar.
    if (animation == LineAnimation::HorizontalFill)
        bar.Add<Ui::ClipArea>();
    Node& picture = bar.AddChild("Border");
    Ui::Rect& pictureRect = Ui::RectOf(picture);
    if (animation == LineAnimation::HorizontalFill) {
        // Both anchors lie on the middle of the bar's left edge, so the picture's size does not
        // follow the bar's width.
        pictureRect.SetAnchors({0, 0.5f}, {0, 0.5f});
        pictureRect.SetPivot({0.5f, 0.5f});
    } else {
        pictureRect.Fill();
    }
    line.Bar = bar;
    line.Border = Picture(picture, sprite);
    line.Thickness = thickness;
    line.ExtraSize = extra;
    line.AnimType = animation;
    lineNode.SetActive(false);
    return line;
}

// Row 0 is at the top and y grows upwards, hence the flipped sign: board (0, 2) is at (316, 316)
// and board (2, 0) at (-316, -316).
Vec2 BoardPlace(int row, int col) {
    return {(static_cast<float>(col) - 1) * BoardPitch, (1 - static_cast<float>(row)) * BoardPitch};
}
Vec2 CellPlace(int row, int col) {
    return {(static_cast<float>(col) - 1) * CellPitch, (1 - static_cast<float>(row)) * CellPitch};
}
} // namespace

// --- Cells -----------------------------------------------------------------------------------------------------------

void UltimateTicTacToeBoardButton::ShowIconPreview(PlayerColor playerColor) {
    if (mark_ == PlayerColor::None)
        MarkCell::ShowIconPreview(playerColor);
}

// Also run by OnCreate, which hides the icon's initial sprite on a fresh cell.
void UltimateTicTacToeBoardButton::HideIconPreview() {
    if (mark_ == PlayerColor::None)
        HideIcon();
}

void UltimateTicTacToeBoardButton::ShowIcon(PlayerColor playerColor) {
    // A second call for a marked cell ends here, which lets UpdateState pass every mark again
    // without replaying its animation.
    if (!Icon || mark_ != PlayerColor::None || playerColor == PlayerColor::None)
        return;
    // Once this is set both preview methods do nothing, so a preview ending late cannot hide the
    // real mark.
    mark_ = playerColor;
    MarkCell::ShowIcon(playerColor);
}

// --- Small board -----------------------------------------------------------------------------------------------------

void UltimateTicTacToeSmallBoard::Init(int rows, int cols) {
    (void)rows;
    buttons_ = GetNode().GetAllInChildren<UltimateTicTacToeBoardButton>(true);
    BindCells(std::vector<BoardCell*>(buttons_.begin(), buttons_.end()), cols, press_);
    // The member is read at the time of the tap, not now, so the big board can assign it after
    // Init. An unset function counts as yes.
    press_.TakesTaps = [this] { return !TakesTaps || TakesTaps(); };
    press_.Preview = [this](const BoardCellId& cell) { Button(cell.first, cell.second).ShowIconPreview(CurrentTurn); };
    press_.Unpreview = [this](const BoardCellId& cell) { Button(cell.first, cell.second).HideIconPreview(); };
    // The tracker knows the cell alone; the board's own Row and Col are added here to make a full
    // address.
    press_.Lift = [this](const BoardCellId& cell) {
        if (OnButtonClicked)
            OnButtonClicked(Row, Col, cell.first, cell.second);
    };
}

void UltimateTicTacToeSmallBoard::SetBoardInputEnabled(bool enabled) {
    if (Grid)
        Grid->Interactable = enabled;
    // A finger may already be down when the board closes, so the tracker is told to let go as
    // well.
    if (!enabled)
        press_.Release();
}

// The marks are drawn before the result is looked at, so the move that decides a board still
// appears in it. A result is shown for the first call that brings one; recorded_ stops the fade,
// sound and big mark from running again on later moves.
void UltimateTicTacToeSmallBoard::UpdateState(const UltimateTicTacToeSubState& state, GameOutcome outcome) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (state.Get(r, c) != PlayerColor::None)
                Button(r, c).ShowIcon(state.Get(r, c));
    if (outcome == GameOutcome::NothingYet || recorded_ != GameOutcome::NothingYet)
        return;
    recorded_ = outcome;
    SetBoardInputEnabled(false);
    Ref<Ui::Group> grid = Grid;
    // Fades the cells from their present alpha to a quarter. The line and the big mark hang under
    // the small board and not under the grid, so they keep full strength.
    if (grid)
        Tweens::FromTo(*grid, grid->Alpha, 0.25f, 0.3f, [grid](float alpha) {
            if (grid)
                grid->Alpha = alpha;
        });
    // A draw ends here: the board is faded and closed, with no line, sound or big mark.
    if (outcome != GameOutcome::BlueWon && outcome != GameOutcome::RedWon)
        return;
    std::vector<Cell> line;
    // Asked again just for the winning cells, which the outcome passed in does not carry.
    state.Outcome(&line);
    const PlayerColor winner = outcome == GameOutcome::BlueWon ? PlayerColor::Blue : PlayerColor::Red;
    ShowWinningLine(line, winner);
    ZintTools::Sounds::Play(Assets::Sound(AppConfig::Instance().PositiveFeedbackSound));
    if (!BigIcon)
        return;
    Node& icon = BigIcon->GetNode();
    BigIcon->SetSprite(Ui::Picture(std::string_view(winner == PlayerColor::Blue ? BluePlayerSprite : RedPlayerSprite)));
    BigIcon->Tint = Colors::White;
    // Shrunk to nothing before it is activated, or it would stand at full size during the 0.4
    // second delay.
    icon.SetLocalScale(0);
    icon.SetActive(true);
    Tweens::Scale(icon, 1.0f, 0.3f).Delay(0.4f).Ease(Ease::OutBack);
}

void UltimateTicTacToeSmallBoard::ShowWinningLine(const std::vector<Cell>& winningSequence, PlayerColor playerColor) {
    if (winningSequence.empty() || !Line)
        return;
    // The line needs just the two ends of the sequence. World positions are passed because the
    // cells and the line have different parents.
    const auto [firstRow, firstCol] = winningSequence.front();
    const auto [lastRow, lastCol] = winningSequence.back();
    Line->Show(Button(firstRow, firstCol).GetNode().WorldPosition(), Button(lastRow, lastCol).GetNode().WorldPosition(),
               playerColor);
}

// --- Big board -------------------------------------------------------------------------------------------------------

UltimateTicTacToeBigBoard& UltimateTicTacToeBigBoard::Build(Node& parent, float side) {
    Wiring wiring;
    Node& root = Element(parent, "UltimateTicTacToeBigBoard", {0, 0}, {WholeHighlight, WholeHighlight});
    // Everything below is laid out for 960 units and scaled as one: a side of 520 gives about
    // 0.54, so an 84 unit cell is drawn about 45.5 wide.
    root.SetLocalScale(side / WholeHighlight);
    auto& group = root.Add<Ui::Group>();

    // The slab is 992 high and sits 12 low, so it reaches from 484 down to -508. Twice 508 is the
    // 1016 in DrawnBoard, which has to follow a change here.
    Node& slab = Element(root, "Slab", {0, -12}, {WholeHighlight + 8, WholeHighlight + 32});
    Picture(slab, "UtttBoard");

    // Both pairs of loops run row by row, and Board and Button index their lists with row * 3 +
    // col. Another creation order would send taps and marks to the wrong cells.
    for (int br = 0; br < 3; ++br)
        for (int bc = 0; bc < 3; ++bc) {
            Node& small = Element(root, "SmallBoard", BoardPlace(br, bc), {SmallSide, SmallSide});
            Picture(small, "UtttSmallBoard");
            Node& gridNode = Element(small, "Grid", {0, 0}, {SmallSide, SmallSide});
            auto& grid = gridNode.Add<Ui::Group>();
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    Node& cell = Element(gridNode, "Cell", CellPlace(r, c), {CellSide, CellSide});
                    Picture(cell, "UtttCell", true);
                    Node& last = Element(cell, "LastMove", {0, 0}, {CellSide, CellSide});
                    Picture(last, "UtttLastMove");
                    last.SetActive(false);
                    Node& iconNode = Element(cell, "Icon", {0, 0}, {CellSide * 0.82f, CellSide * 0.82f});
                    Ui::ImageView& icon = Picture(iconNode, "UtttX");
                    auto& button = cell.Add<UltimateTicTacToeBoardButton>();
                    button.Icon = icon;
                    button.LastMove = last;
                }
            auto& board = small.Add<UltimateTicTacToeSmallBoard>();
            board.Grid = grid;
            board.Line = BuildLine(small, "UtttLine", 22, 40, LineAnimation::SizeDelta);
            Node& bigIcon = Element(small, "BigIcon", {0, 0}, {SmallSide * 0.9f, SmallSide * 0.9f});
            board.BigIcon = Picture(bigIcon, "UtttBigX");
            bigIcon.SetActive(false);
        }

    // The highlight is a frame over the boards, which taps pass through.
    Node& active = Element(root, "ActiveBackground", {0, 0}, {WholeHighlight, WholeHighlight});
    Picture(active, "UtttHighlight");
    auto& activeGroup = active.Add<Ui::Group>();
    activeGroup.BlocksTouches = false;

    auto& board = root.Add<UltimateTicTacToeBigBoard>();
    board.InputGroup = group;
    board.ActiveBackground = active;
    board.ActiveGroup = activeGroup;
    board.Line = BuildLine(root, "UtttBigLine", 48, 120, LineAnimation::HorizontalFill);
    // Runs last because it collects the small boards and cells made above.
    board.Init();
    return board;
}

void UltimateTicTacToeBigBoard::Init() {
    boards_ = GetNode().GetAllInChildren<UltimateTicTacToeSmallBoard>(true);
    for (int i = 0; i < static_cast<int>(boards_.size()); ++i) {
        UltimateTicTacToeSmallBoard& board = *boards_[static_cast<std::size_t>(i)];
        // The position in the list gives the address: entry 5 becomes row 1, column 2.
        board.Row = i / 3;
        board.Col = i % 3;
        board.Init(3, 3);
        board.TakesTaps = [this] { return !TakesTaps || TakesTaps(); };
        board.OnButtonClicked = [this](int boardRow, int boardCol, int row, int col) {
            if (OnSquareClicked)
                OnSquareClicked(boardRow, boardCol, row, col);
        };
    }
}

void UltimateTicTacToeBigBoard::SetBoardInputEnabled(bool enabled) {
    if (InputGroup)
        InputGroup->Interactable = enabled;
}

bool UltimateTicTacToeBigBoard::BoardInputEnabled() const {
    return InputGroup && InputGroup->Interactable;
}

void UltimateTicTacToeBigBoard::UpdateState(const UltimateTicTacToeSupState& state) {
    // Passes all nine boards every time; the ones without news change nothing.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Board(i, j).UpdateState(state.SubStates[i][j], state.GetSubOutcome(i, j));
}

Vec2 UltimateTicTacToeBigBoard::PlaceOf(Node& node) const {
    // Going through world space removes the nesting and the scale, giving a place in the big
    // board's own units: cell (0, 2) of the centre board is at (92, 92) at any drawn size.
    return Vec2(GetNode().InverseTransformPoint(node.WorldPosition()));
}

void UltimateTicTacToeBigBoard::SetActiveBoard(int originBoardRow, int originBoardCol, int originSquareRow,
                                               int originSquareCol, int activeRow, int activeCol) {
    if (!ActiveBackground)
        return;
    // The old cell is switched off before the new one is lit, so naming the same cell twice leaves
    // it lit.
    if (UltimateTicTacToeBoardButton* previous = lastMove_.Get(); previous && previous->LastMove)
        previous->LastMove->SetActive(false);
    lastMove_ = Button(originBoardRow, originBoardCol, originSquareRow, originSquareCol);
    if (lastMove_->LastMove)
        lastMove_->LastMove->SetActive(true);
    Node& active = *ActiveBackground;
    Ui::Rect& rect = Ui::RectOf(active);
    rect.SetSize({CellHighlight, CellHighlight});
    rect.SetPosition(PlaceOf(Button(originBoardRow, originBoardCol, originSquareRow, originSquareCol).GetNode()));
    // A tween left from the previous move would keep writing size and position against the new
    // ones.
    Tweens::Kill(active);
    const bool any = activeRow < 0 || activeCol < 0;
    // A negative row or column means any board may be played, so the highlight grows to 960 around
    // the centre. For active board (0, 2) it grows to 296 at (316, 316).
    const Vec2 size = any ? Vec2{WholeHighlight, WholeHighlight} : Vec2{BoardHighlight, BoardHighlight};
    const Vec2 to = any ? Vec2{0, 0} : PlaceOf(Board(activeRow, activeCol).GetNode());
    // Read after the jump to the played cell, so the movement starts there and not where the
    // highlight was before.
    const Vec2 from = rect.Position();
    Ref<Node> node = active;
    // Size and position run as two tweens with the same delay, length and easing, so the frame
    // grows and travels as one.
    Tweens::FromTo(active, Vec2{CellHighlight, CellHighlight}, size, 0.25f,
                   [node](const Vec2& value) {
                       if (node)
                           Ui::RectOf(*node).SetSize(value);
                   })
        .Delay(0.3f)
        .Ease(Ease::OutCubic);
    Tweens::FromTo(active, from, to, 0.25f,
                   [node](const Vec2& value) {
                       if (node)
                           Ui::RectOf(*node).SetPosition(value);
                   })
        .Delay(0.3f)
        .Ease(Ease::OutCubic);
}

void UltimateTicTacToeBigBoard::SetCurrentTurn(PlayerColor playerColor) {
    for (UltimateTicTacToeSmallBoard* board : boards_)
        board->CurrentTurn = playerColor;
}

void UltimateTicTacToeBigBoard::ShowWinningLine(const std::vector<Cell>& winningSequence, PlayerColor playerColor) {
    if (winningSequence.empty() || !Line)
        return;
    // The cells of this sequence are addresses of small boards, so the line joins the centres of
    // the first and last board.
    const auto [firstRow, firstCol] = winningSequence.front();
    const auto [lastRow, lastCol] = winningSequence.back();
    Line->Show(Board(firstRow, firstCol).GetNode().WorldPosition(), Board(lastRow, lastCol).GetNode().WorldPosition(),
               playerColor);
}

void UltimateTicTacToeBigBoard::BlinkActiveBoard() {
    if (!ActiveGroup)
        return;
    Ref<Ui::Group> group = ActiveGroup;
    Blink(
        *ActiveGroup,
        [group](float alpha) {
            if (group)
                group->Alpha = alpha;
        },
        0.1f, 4);
}

void UltimateTicTacToeBigBoard::HideActiveBoard() {
    if (!ActiveGroup)
        return;
    Ref<Ui::Group> group = ActiveGroup;
    // Tweens on the group are stopped first, so that none writes the alpha while it fades from its
    // present value.
    Tweens::Kill(*group);
    Tweens::FromTo(*group, group->Alpha, 0.0f, 0.3f, [group](float alpha) {
        if (group)
            group->Alpha = alpha;
    }).Delay(0.3f);
}

} // namespace Zintworks::Duomino::UltimateTicTacToe
