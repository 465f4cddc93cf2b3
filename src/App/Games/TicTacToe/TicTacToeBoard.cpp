/*
 * Builds the board's nodes in code and connects its cells to one press tracker. Build adds the
 * slab, the cells and the winning line in that order, then the board component, whose Init
 * collects the cells from the hierarchy. After that a press previews a mark, while a lift is only
 * reported through OnButtonClicked. The owner decides on the move and answers with SetButtonIcon
 * and DisableButton, so the board itself holds no game position.
 */
#include "App/Games/TicTacToe/TicTacToeBoard.hpp"

#include "App/Core/AppConfig.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino::TicTacToe {

using namespace Engine;

namespace {

// The gap between cells as a share of the board's side, by size.
float GapShare(int rows) {
    // On a side of 900 this gives gaps of 23.4 for 3 rows, 14.4 for 5 and 9.9 for 7.
    return rows <= 3 ? 0.026f : rows <= 5 ? 0.016f : 0.011f;
}

// Positions are offsets from the parent's centre with y pointing up, which is why the first row of
// cells has a positive y.
Node& Element(Node& parent, std::string name, Vec2 position, Vec2 size) {
    Node& node = parent.AddChild(std::move(name));
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetAnchor(Ui::Anchor::Center);
    rect.SetSize(size);
    rect.SetPosition(position);
    return node;
}

Ui::ImageView& Picture(Node& node, const Assets::SpriteRecord& sprite) {
    Ui::ImageView& image = node.Add<Ui::ImageView>();
    image.SetSprite(sprite);
    return image;
}
} // namespace

// --- Cells -----------------------------------------------------------------------------------------------------------

void TicTacToeBoardButton::ShowIcon(PlayerColor playerColor) {
    MarkCell::ShowIcon(playerColor);
    // A ring of the player's colour spreads from the new mark and fades.
    if (Node* burst = GetNode().Find("Burst")) {
        auto* ring = burst->Get<Ui::ImageView>();
        // Any colour other than Red, None included, gets the blue tint.
        ring->Tint =
            AppConfig::Instance().GetColor(playerColor == PlayerColor::Red ? PlayerColor::Red : PlayerColor::Blue);
        burst->SetActive(true);
        burst->SetLocalScale(0.55f);
        // Ends tweens still running on the ring, so that an earlier burst does not fight the new
        // one over scale and alpha.
        Tweens::Kill(*burst);
        Tweens::Scale(*burst, 1.25f, 0.4f).Ease(Ease::OutCubic);
        // The tween callbacks hold a Ref and test it on each use, because the board can be
        // destroyed while the ring is still fading.
        Ref<Ui::ImageView> ringRef = ring;
        Tweens::FromTo(*burst, 0.8f, 0.0f, 0.4f, [ringRef](float alpha) {
            if (ringRef)
                ringRef->Tint.A = alpha;
        }).OnComplete([ringRef] {
            if (ringRef)
                ringRef->GetNode().SetActive(false);
        });
    }
}

// --- Board -----------------------------------------------------------------------------------------------------------

TicTacToeBoard& TicTacToeBoard::Build(Node& parent, int rows, const Theme& theme, float side) {
    Wiring wiring;
    Node& root = Element(parent, "TicTacToeBoard", {0, 0}, {side, side});
    auto& group = root.Add<Ui::Group>();

    // The slab: its face fills the board's square, its lip (where the art has one) hangs below.
    const float scale = side / 900.0f;
    Node& slab = root.AddChild("Slab");
    Ui::ImageView& slabImage = Picture(slab, Assets::Sprite(theme.Board));
    slabImage.HitTarget = false;
    const Vec2 native = slabImage.NativeSize();
    // Only art taller than it is wide has a lip. A 500 x 520 sprite on a side of 900 gives 20 *
    // 1.6 * 1 = 32.
    const float lip = native.x > 0 && native.y > native.x ? (native.y - native.x) * 1.6f * scale : 0;
    Ui::Rect& slabRect = Ui::RectOf(slab);
    slabRect.SetAnchor(Ui::Anchor::Center);
    slabRect.SetSize({side, side + lip});
    // Half the lip downwards keeps the slab's top edge at side / 2: with a lip of 32 the height is
    // 932, the centre is at -16 and the top stays at 450.
    slabRect.SetPosition({0, -lip / 2});

    const float padding = side * 0.07f;
    const float gap = side * GapShare(rows);
    // What is left after two paddings and the gaps between cells is shared equally. With side 900
    // and 3 rows: (900 - 126 - 46.8) / 3 = 242.4.
    const float cell = (side - 2 * padding - (rows - 1) * gap) / rows;
    Node& cells = Element(root, "Cells", {0, 0}, {side, side});
    // Cells must be added row by row, left to right, because Init derives each cell's row and
    // column from its place in the hierarchy.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < rows; ++c) {
            // The centre of the cell, counted from the top left. In the example above, cell (0, 0)
            // lies at (-265.8, 265.8), and one column further adds 242.4 + 23.4, which brings x to
            // 0.
            const Vec2 at{-side / 2 + padding + c * (cell + gap) + cell / 2,
                          side / 2 - padding - r * (cell + gap) - cell / 2};
            Node& node = Element(cells, "Cell", at, {cell, cell});
            Picture(node, Assets::Sprite(theme.Cell));
            Node& burst = Element(node, "Burst", {0, 0}, {cell * 1.05f, cell * 1.05f});
            // The burst and the icon lie over the cell and give up their hit target, so that
            // touches reach the cell's own picture.
            Picture(burst, Assets::Sprite("Ring")).HitTarget = false;
            burst.SetActive(false);
            Node& icon = Element(node, "Icon", {0, 0}, {cell * 0.8f, cell * 0.8f});
            Ui::ImageView& iconImage = Picture(icon, Assets::Sprite(theme.BlueMark));
            iconImage.HitTarget = false;
            auto& button = node.Add<TicTacToeBoardButton>();
            button.Icon = iconImage;
            button.BluePlayerSprite = theme.BlueMark;
            button.RedPlayerSprite = theme.RedMark;
        }

    Node& lineNode = Element(root, "WinningLine", {0, 0}, {side, side});
    auto& line = lineNode.Add<TicTacToeWinningLine>();
    // The floor keeps the line visible on small cells: on a side of 900, 3 rows give about 53,
    // while 7 rows would give about 22 and get 30.
    const float thickness = std::max(30.0f, cell * 0.22f);
    Node& bar = Element(lineNode, "Bar", {0, 0}, {0, thickness});
    // With HorizontalFill the bar clips its picture, so a growing bar uncovers the picture instead
    // of stretching it. The picture is therefore anchored to the middle of the bar's left edge; in
    // the other styles it fills the bar and follows its size.
    if (theme.LineAnim == Theme::LineAnimation::HorizontalFill)
        bar.Add<Ui::ClipArea>();
    Node& barImage = bar.AddChild("Border");
    Ui::Rect& barImageRect = Ui::RectOf(barImage);
    if (theme.LineAnim == Theme::LineAnimation::HorizontalFill) {
        barImageRect.SetAnchors({0, 0.5f}, {0, 0.5f});
        barImageRect.SetPivot({0.5f, 0.5f});
    } else {
        barImageRect.Fill();
    }
    Ui::ImageView& border = Picture(barImage, Assets::Sprite(theme.Line));
    border.HitTarget = false;
    line.Bar = bar;
    line.Border = border;
    line.Thickness = thickness;
    // The theme's share shrinks with the board's side and with more rows, to 3/7 of its value on 7
    // rows; a quarter of a cell is added on top.
    line.ExtraSize = theme.LineExtraSize * scale * (3.0f / rows) + cell * 0.25f;
    line.AnimType = theme.LineAnim;
    lineNode.SetActive(false);

    auto& board = root.Add<TicTacToeBoard>();
    board.InputGroup = group;
    board.WinningLine = line;
    // Comes last, as Init finds only the cells that already exist below the board.
    board.Init(rows, rows);
    return board;
}

void TicTacToeBoard::Init(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    buttons_ = GetNode().GetAllInChildren<TicTacToeBoardButton>(true);
    // The tracker works on the base type, and a vector of derived pointers does not convert by
    // itself, so a new vector is made from the range.
    BindCells(std::vector<BoardCell*>(buttons_.begin(), buttons_.end()), cols, press_);
    // These callbacks read TakesTaps, CurrentTurn and OnButtonClicked at the time of the touch, so
    // the owner may set or change them after Build.
    press_.TakesTaps = [this] { return !TakesTaps || TakesTaps(); };
    press_.Preview = [this](const BoardCellId& cell) { Button(cell.first, cell.second).ShowIconPreview(CurrentTurn); };
    press_.Unpreview = [this](const BoardCellId& cell) { Button(cell.first, cell.second).HideIcon(); };
    // Places no mark: without a handler in OnButtonClicked, a lift changes nothing in the game.
    press_.Lift = [this](const BoardCellId& cell) {
        if (OnButtonClicked)
            OnButtonClicked(cell.first, cell.second);
    };
}

void TicTacToeBoard::SetBoardInputEnabled(bool enabled) {
    if (InputGroup)
        InputGroup->Interactable = enabled;
}

bool TicTacToeBoard::BoardInputEnabled() const {
    return InputGroup && InputGroup->Interactable;
}

// Neither this nor DisableButton checks the range, since Button indexes the vector directly. The
// caller must pass a cell of the board.
void TicTacToeBoard::SetButtonIcon(int row, int col, PlayerColor playerColor) {
    Button(row, col).ShowIcon(playerColor);
}

void TicTacToeBoard::DisableButton(int row, int col) {
    Button(row, col).InputEnabled = false;
}

// The line runs from the first cell of the sequence to the last, so the cells must come in order
// along the line. An empty sequence shows nothing and plays no sound.
void TicTacToeBoard::ShowWinningLine(const std::vector<Cell>& winningSequence, PlayerColor playerColor) {
    if (winningSequence.empty() || !WinningLine)
        return;
    const auto [firstRow, firstCol] = winningSequence.front();
    const auto [lastRow, lastCol] = winningSequence.back();
    WinningLine->Show(Button(firstRow, firstCol).GetNode().WorldPosition(),
                      Button(lastRow, lastCol).GetNode().WorldPosition(), playerColor);
    // The marks of the line hop one after the other as the line passes them.
    for (size_t i = 0; i < winningSequence.size(); ++i) {
        const auto [row, col] = winningSequence[i];
        TicTacToeBoardButton& button = Button(row, col);
        if (!button.Icon)
            continue;
        Node& icon = button.Icon->GetNode();
        // Ends the mark's running tween, such as its pop-in, before the hop takes over the scale.
        // The hop goes up and back in 2 * 0.14 s and each mark starts 0.12 s after the one before,
        // so neighbouring hops overlap; the fourth starts at 0.36 s.
        Tweens::Kill(icon, true);
        Tweens::Scale(icon, 1.22f, 0.14f)
            .Delay(0.12f * static_cast<float>(i))
            .Ease(Ease::OutQuad)
            .Loops(2, LoopKind::Yoyo);
    }
    ZintTools::Sounds::Play(Assets::Sound("TicTacToeLine"));
}

} // namespace Zintworks::Duomino::TicTacToe
