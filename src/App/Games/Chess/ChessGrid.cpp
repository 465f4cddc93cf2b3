/*
 * Builds the board's node tree, keeps one view per engine piece and turns finger events into
 * drops. A press runs from the piece view to the grid, which records the view as the moving piece,
 * switches the pieces' hit targets off and shows circles on its reachable squares. Enter and exit
 * events of that same finger then choose the highlighted square, and the release hands view and
 * square to OnGridPieceMoved, or slides the piece back when no square is chosen. Nothing can be
 * picked up until InputAllowed is true and Game is set. Highlights are repainted from stored
 * coordinates, and the match sounds are picked from flags once a frame.
 */
#include "App/Games/Chess/ChessGrid.hpp"

#include "ChessEngine/ChessTable.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::Chess {

using namespace Engine;
using ChessEngine::ChessColor;
using ChessEngine::ChessPieceType;
using ChessEngine::TileIndex;

namespace {
constexpr float SlideSeconds = 0.2f;
constexpr float GrowSeconds = 0.1f;
// A turn of the pieces first waits TurnDelay and then runs for TurnSeconds, so it ends 0.4 seconds
// after it is asked for.
constexpr float TurnSeconds = 0.2f;
constexpr float TurnDelay = 0.2f;
constexpr float BoardRim = 30;
// The edge labels stay readable once the board is scaled to the screen; the board keeps the page margin.
constexpr float LabelSize = 40;
constexpr float SideMargin = Ui::Theme::Margin;
// Kept free at the top and again at the bottom, so the fit takes it off the height twice.
constexpr float BarsReserve = 210;

// The centre anchor makes a child's position an offset from its parent's middle, which is what
// SquarePosition returns.
Node& Plain(Node& parent, const std::string& name, Vec2 size) {
    Node& node = parent.AddChild(name);
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetAnchor(Ui::Anchor::Center);
    rect.SetSize(size);
    return node;
}

// The turn of a view in the pieces' container for a turn in world terms, nearest to its current one.
float LocalTurnFor(const Node& container, float worldTurn, float current) {
    // Rotations add up down the tree, so the container's own world turn is taken off first.
    float local = worldTurn - container.WorldRotationZ();
    // The loops bring the result within 180 degrees of the current turn, so a tween takes the
    // short way round. With the container at 180, a world turn of 0 and a current turn of 180,
    // local starts at -180, the second loop makes it 180, and the view stays still.
    while (local - current > 180)
        local -= 360;
    while (local - current < -180)
        local += 360;
    return local;
}
} // namespace

// Label

void ChessSquareLabel::SetText(std::string_view text, Color color) {
    if (!Text)
        return;
    Text->SetText(text);
    Text->Tint = color;
}

// Square

void ChessGridSquare::SetHighlighted(bool highlighted, Color color) {
    if (!HighlightImage)
        return;
    HighlightImage->GetNode().SetActive(highlighted);
    HighlightImage->Tint = color;
}

// The finger id goes along so that the grid can ignore fingers other than the one dragging.
void ChessGridSquare::OnPointerEnter(Ui::PointerEvent& event) {
    if (OnSquarePointerEnter)
        OnSquarePointerEnter(*this, event.FingerId);
}

void ChessGridSquare::OnPointerExit(Ui::PointerEvent& event) {
    if (OnSquarePointerExit)
        OnSquarePointerExit(*this, event.FingerId);
}

// Piece

void ChessGridPiece::Init(ChessGrid& grid) {
    // Until this is set the view refuses every press and IsCurrentTurn is false.
    _grid = grid;
}

void ChessGridPiece::CompleteTweens() {
    Tweens::Complete(GetNode());
}

// The tweens end before the writes, because one still running could write its own scale or
// position over them.
void ChessGridPiece::MoveToPosition(Vec2 position) {
    CompleteTweens();
    GetNode().SetLocalScale(1.0f);
    GetNode().SetLocalPosition(position);
}

void ChessGridPiece::ReturnPieceToInitialPosition() {
    CompleteTweens();
    GetNode().SetLocalScale(1.0f);
    // Home is the square the piece stands on in the game, not where the finger caught it: a piece caught while it
    // still slid back from a refused drop would otherwise stop halfway there.
    Vec2 home = _pointerDownPiecePosition;
    // With no engine piece attached, the position saved at the press serves as home.
    if (StatePieceRef) {
        const ChessEngine::TileIndex at = StatePieceRef->GetTileIndex();
        home = ChessGrid::SquarePosition(at.x, at.y);
    }
    Tweens::LocalMove(GetNode(), home, SlideSeconds);
}

// False as well when the engine piece, the grid or the game is not set, so such a view is not made
// a hit target.
bool ChessGridPiece::IsCurrentTurn() const {
    return StatePieceRef != nullptr && _grid && _grid->Game != nullptr && StatePieceRef->Color == _grid->Game->turn;
}

// Gives the zero vector when the finger is no longer down or no press has set the canvas yet.
Vec3 ChessGridPiece::GetPointerPosition() const {
    const Touch* touch = Input::Find(_finger);
    if (touch == nullptr || _canvas == nullptr)
        return Vec3(0);
    return _canvas->ScreenToWorld(touch->Position);
}

void ChessGridPiece::OnPointerDown(Ui::PointerEvent& event) {
    // One piece at a time: a second finger that lands on another piece in the same frame takes nothing.
    if (!_grid || !_grid->InputAllowed || _pointerDown || _grid->MovingPiece() != nullptr)
        return;
    // The finger and start positions are stored before the callback runs, since the grid matches
    // square events against Finger() from then on.
    _finger = event.FingerId;
    _canvas = event.Canvas;
    _pointerDownPointerPosition = event.WorldPosition;
    _pointerDownPiecePosition = Vec2(GetNode().LocalPosition());
    _pieceMoved = false;
    _pointerDown = true;
    // The last sibling draws over the others, so the held piece passes above the pieces it
    // crosses.
    GetNode().SetAsLastSibling();
    if (OnPiecePointerDown)
        OnPiecePointerDown(*this);
}

void ChessGridPiece::OnPointerUp(Ui::PointerEvent& event) {
    // Another finger lifting from this view must not end the drag.
    if (!_pointerDown || event.FingerId != _finger)
        return;
    // The press state is cleared before the callback, so whatever the drop triggers already sees
    // the view as released, with Finger() at -1.
    _pointerDown = false;
    _pieceMoved = false;
    _finger = -1;
    GetNode().SetLocalScale(1.0f);
    if (OnPiecePointerUp)
        OnPiecePointerUp(*this);
}

void ChessGridPiece::OnFrame() {
    if (!_pointerDown)
        return;
    const Touch* touch = Input::Find(_finger);
    if (touch == nullptr || _canvas == nullptr)
        return;
    const Vec3 pointer = _canvas->ScreenToWorld(touch->Position);
    // Until the finger has travelled past the threshold the piece stays put, so a plain tap does
    // not shift it. Once passed, _pieceMoved stays true until the release, so the growth starts
    // once and the piece keeps following even if the finger comes back to where it began.
    if (!_pieceMoved && glm::length(Vec2(pointer - _pointerDownPointerPosition)) > MOVE_THRESHOLD) {
        // A slide home may still be running from an earlier drop, and it would pull against the
        // finger.
        CompleteTweens();
        Tweens::Scale(GetNode(), GROW_SCALE, GrowSeconds);
        _pieceMoved = true;
    }
    if (!_pieceMoved || !_grid)
        return;
    // The offset is in board units; the board's scale takes it to the world.
    const float unitsToWorld = GetNode().Parent() != nullptr ? GetNode().Parent()->WorldScale().x : 1.0f;
    // The view's own up direction is used, so a piece turned to face the other player is offset
    // towards the opposite side of the finger.
    const Vec3 up = GetNode().Up();
    // The scale comes from the parent rather than the piece, otherwise the growth to 1.6 would
    // lengthen the offset too. An offset of 100 on a board scaled to 0.5 moves the piece 50 world
    // units from the finger.
    GetNode().SetWorldPosition(Vec2(pointer + up * (_grid->Config->DragPointerOffset * unitsToWorld)));
}

// Board

ChessGrid& ChessGrid::Build(Ui::Parent parent, const ChessConfig& config) {
    Wiring wiring;
    const ChessTheme& theme = config.GetCurrentTheme();
    const float side = SQUARE_SIZE * 8;
    Node& board = Plain(*parent, "ChessBoard", {side, side});
    auto& grid = board.Add<ChessGrid>();
    // The grid keeps the addresses of the config and the theme, so both must outlive it. The theme
    // is read once here, and a later change of the current theme does not reach a board already
    // built.
    grid.Config = &config;
    grid._theme = &theme;

    // The rim: a soft shadow, a lip and the face the squares lie in.
    Node& shadow = Plain(board, "Shadow", {side + 2 * BoardRim + 24, side + 2 * BoardRim + 24});
    Ui::RectOf(shadow).SetPosition({0, -22});
    auto& shadowImage = shadow.Add<Ui::ImageView>();
    shadowImage.SetSprite("SoftShadow");
    shadowImage.Tint = Color::Hex("#25224A60");
    shadowImage.HitTarget = false;
    Node& lip = Plain(board, "Lip", {side + 2 * BoardRim, side + 2 * BoardRim});
    Ui::RectOf(lip).SetPosition({0, -14});
    auto& lipImage = lip.Add<Ui::ImageView>();
    lipImage.SetSprite("CardFace");
    lipImage.Tint = theme.FrameColor.Lerp(Color::Hex("#25224A"), 0.35f);
    lipImage.HitTarget = false;
    Node& rim = Plain(board, "Rim", {side + 2 * BoardRim, side + 2 * BoardRim});
    auto& rimImage = rim.Add<Ui::ImageView>();
    rimImage.SetSprite("CardFace");
    rimImage.Tint = theme.FrameColor;
    rimImage.HitTarget = false;

    Node& squares = Plain(board, "Squares", {side, side});
    for (int i = 0; i < 64; ++i) {
        const int row = i / 8, col = i % 8;
        Node& node = Plain(squares, TileIndex{row, col}.GetTileID(), {SQUARE_SIZE, SQUARE_SIZE});
        Ui::RectOf(node).SetPosition(SquarePosition(row, col));
        auto& image = node.Add<Ui::ImageView>();
        // Light when row + column is odd, so a1 is dark.
        const bool light = ((i ^ (i / 8)) & 1) != 0;
        image.Tint = light ? theme.WhiteSquareColor : theme.BlackSquareColor;
        auto& square = node.Add<ChessGridSquare>();
        square.Image = image;
        square.Index = i;
        square.OnSquarePointerEnter = [&grid](ChessGridSquare& s, int finger) { grid.OnSquarePointerEnter(s, finger); };
        square.OnSquarePointerExit = [&grid](ChessGridSquare& s, int finger) { grid.OnSquarePointerExit(s, finger); };
        Node& highlight = node.AddChild("Highlight");
        Ui::RectOf(highlight).Fill();
        auto& highlightImage = highlight.Add<Ui::ImageView>();
        // The highlight covers the whole square. If it took hits, showing it under the finger
        // would take the pointer away from the square itself.
        highlightImage.HitTarget = false;
        square.HighlightImage = highlightImage;
        highlight.SetActive(false);

        // Squares are added in index order, so Squares[i] is the view with Index i.
        grid.Squares.push_back(square);
    }

    // The edge labels, in a layer of their own above the squares (so they draw in one batch), each in a cell over
    // its square, in the other square colour; the far edges' labels are turned for the player across.
    Node& labels = Plain(board, "Labels", {side, side});
    for (const auto& squareRef : grid.Squares) {
        ChessGridSquare& square = *squareRef;
        const int i = square.Index, row = square.Row(), col = square.Col();
        // Only the lowest bit counts, and the lowest bit of i is that of the column because i = 8
        // * row + col. Index 1 (row 0, column 1) gives 1 ^ 0 = 1, light; index 9 (row 1, column 1)
        // gives 9 ^ 1 = 8, whose lowest bit is 0, dark.
        const bool light = ((i ^ (i / 8)) & 1) != 0;
        const Color ink = light ? theme.BlackSquareColor : theme.WhiteSquareColor;
        struct Spec {
            bool When;
            std::string Text;
            Ui::Anchor At;
            Vec2 Offset;
            float Scale;
        };
        // The rank comes from the column and the file from the row: row 4, column 3 gives "4" and
        // "e", the square e4.
        const std::string rank(1, static_cast<char>('1' + col));
        const std::string file(1, static_cast<char>('a' + row));
        Node* cell = nullptr;
        // Each edge has its own corner, so the two labels of a corner square never overlap: index
        // 0 gets "1" at its top left and "a" at its bottom left, index 63 gets "8" at its bottom
        // right and "h" at its top right.
        for (const Spec& spec : {Spec{row == 0, rank, Ui::Anchor::TopLeft, {22, -24}, 1},
                                 Spec{col == 0, file, Ui::Anchor::BottomLeft, {22, 24}, 1},
                                 Spec{row == 7, rank, Ui::Anchor::BottomRight, {-22, 24}, -1},
                                 Spec{col == 7, file, Ui::Anchor::TopRight, {-22, -24}, -1}}) {
            if (!spec.When)
                continue;
            // The cell is made with the first label that needs it, so inner squares add no empty
            // nodes.
            if (cell == nullptr) {
                cell = &Plain(labels, square.GetNode().Name() + "Labels", {SQUARE_SIZE, SQUARE_SIZE});
                Ui::RectOf(*cell).SetPosition(SquarePosition(row, col));
            }
            Node& labelNode = cell->AddChild("Label");
            Ui::Rect& rect = Ui::RectOf(labelNode);
            rect.SetAnchor(spec.At);
            // With the pivot in the middle, the offset places the label's centre and a negative
            // scale turns it on the spot.
            rect.SetPivot({0.5f, 0.5f});
            rect.SetSize({LabelSize, LabelSize});
            rect.SetPosition(spec.Offset);
            // A scale of -1 on both axes equals a half turn, which makes the far labels upright
            // for the player across.
            labelNode.SetLocalScale(Vec3(spec.Scale, spec.Scale, 1));
            auto& text = labelNode.Add<Ui::TextView>();
            text.SetFont(Ui::Theme::DisplayFont);
            text.Settings.Size = LabelSize;
            text.Settings.Align = TextAlign::Center;
            text.Settings.VerticalAlign = TextVerticalAlign::Middle;
            auto& label = labelNode.Add<ChessSquareLabel>();
            label.Text = text;
            label.SetText(spec.Text, ink);
            square.Labels.push_back(label);
        }
    }

    Node& circles = Plain(board, "TargetCircles", {side, side});
    grid.TargetCirclesParent = circles;
    // ShowTargetCircle copies the size and sprite of this first circle when it needs more, so the
    // list must never be empty.
    Node& first = Plain(circles, "TargetCircle", {SQUARE_SIZE * 0.36f, SQUARE_SIZE * 0.36f});
    auto& circle = first.Add<Ui::ImageView>();
    circle.SetSprite("Dot");
    circle.HitTarget = false;
    first.SetActive(false);
    grid._targetCircles.push_back(circle);

    // Must stay the last child of the board, because ShowTargetCircle finds its layer by counting
    // back from the end.
    Node& pieces = Plain(board, "Pieces", {side, side});
    grid.PiecesParent = pieces;
    return grid;
}

Vec2 ChessGrid::SquarePosition(int row, int col) {
    // The board's centre lies between indices 3 and 4, hence 3.5. Row 0, column 0 is at (-437.5,
    // -437.5) and row 7, column 0 at (437.5, -437.5): rows run along x, columns along y.
    return {(static_cast<float>(row) - 3.5f) * SQUARE_SIZE, (static_cast<float>(col) - 3.5f) * SQUARE_SIZE};
}

ChessGridPiece& ChessGrid::AddPiece(const ChessEngine::ChessTable::PiecePtr& piece) {
    Wiring wiring;
    const TileIndex at = piece->GetTileIndex();
    Node& node = Plain(*PiecesParent, "Piece", {SQUARE_SIZE, SQUARE_SIZE});
    node.SetLocalPosition(SquarePosition(at.x, at.y));
    auto& image = node.Add<Ui::ImageView>();
    image.SetSprite(Ui::Picture(std::string_view(Config->PieceSprite(piece->Kind(), piece->Color))));
    image.PreserveAspect = true;
    auto& view = node.Add<ChessGridPiece>();
    view.Image = image;
    view.Init(*this);
    // Set before the hit target is worked out below, since IsCurrentTurn reads it.
    view.StatePieceRef = piece;
    view.OnPiecePointerDown = [this](ChessGridPiece& v) { OnPiecePointerDown(v); };
    view.OnPiecePointerUp = [this](ChessGridPiece& v) { OnPiecePointerUp(v); };
    // A view made during a match (a promotion) takes the turn the others have.
    node.SetRotationZ(LocalTurnFor(*PiecesParent, _pieceWorldTurn, 0));
    // A view added while another piece is dragged starts without hits, as the others do then, so
    // it cannot cover a square from the dragging finger.
    image.HitTarget = InputAllowed && view.IsCurrentTurn() && !_currentMovingPiece;
    _gridPieces.push_back(view);
    return view;
}

void ChessGrid::RemovePiece(ChessGridPiece* view) {
    if (view == nullptr)
        return;
    // The drag is dropped before the node goes, so no circles stay behind for a piece that has
    // left the board.
    if (_currentMovingPiece == view) {
        _currentMovingPiece.Reset();
        HideValidMoveTargets();
    }
    // Also sweeps out references whose view is already gone. The erase shifts the list, so do not
    // call this while looping over Pieces().
    std::erase_if(_gridPieces, [view](const Ref<ChessGridPiece>& p) { return !p || p.Get() == view; });
    view->GetNode().Destroy();
}

ChessGridPiece* ChessGrid::FindGridPieceByStatePiece(const ChessEngine::ChessPiece* piece) const {
    for (const auto& view : _gridPieces)
        if (view.IsLive() && view->StatePieceRef.get() == piece)
            return view.Get();
    return nullptr;
}

// Gives null for coordinates off the board, such as -1.
ChessGridSquare* ChessGrid::FindGridSquareByCoord(int row, int col) const {
    for (const auto& square : Squares)
        if (square && square->Row() == row && square->Col() == col)
            return square.Get();
    return nullptr;
}

// The hit targets hold the answer from the moment they were set, so this has to run again after
// the game's turn changes. It does not look at InputAllowed; the press handler tests that itself.
void ChessGrid::UpdateTurn() {
    for (const auto& view : _gridPieces)
        if (view && view->Image)
            view->Image->HitTarget = view->IsCurrentTurn();
}

void ChessGrid::SetPiecesRaycastEnabled(bool enabled) {
    for (const auto& view : _gridPieces)
        if (view && view->Image)
            view->Image->HitTarget = enabled && view->IsCurrentTurn();
}

// Coordinates of -1 match no square, so passing them clears the highlight.
void ChessGrid::SetLastMoveHighlights(int fromRow, int fromCol, int toRow, int toCol) {
    _lastMoveFromCoord = {fromRow, fromCol};
    _lastMoveToCoord = {toRow, toCol};
    UpdateHighlightedSquares();
}

void ChessGrid::SetCheckHighlight(int row, int col) {
    _checkHighlightCoord = {row, col};
    UpdateHighlightedSquares();
}

// Null clears the target, and the repaint gives the square back its check or last move colour.
void ChessGrid::SetMoveTargetHighlightedSquare(ChessGridSquare* square) {
    _currentHighlightedSquare = square;
    UpdateHighlightedSquares();
}

void ChessGrid::UpdateHighlightedSquares() {
    for (const auto& square : Squares) {
        if (!square)
            continue;
        const int row = square->Row(), col = square->Col();
        // Check wins over the last move when both fall on one square. The last move has two
        // colours: row 4, column 3 sums to 7, odd and so a light square, and takes
        // LastMoveHighlightColor, while even sums take the dark one.
        if (_checkHighlightCoord.Is(row, col))
            square->SetHighlighted(true, Theme().CheckHighlightColor);
        else if (_lastMoveFromCoord.Is(row, col) || _lastMoveToCoord.Is(row, col))
            square->SetHighlighted(true, ((row + col) & 1) != 0 ? Theme().LastMoveHighlightColor
                                                                : Theme().LastMoveHighlightDarkColor);
        else
            square->SetHighlighted(false, Theme().LastMoveHighlightColor);
    }
    // Painted last, so the square under the finger shows the target colour whatever else it
    // carries.
    if (_currentHighlightedSquare)
        _currentHighlightedSquare->SetHighlighted(true, Theme().MoveTargetHighlightColor);
}

void ChessGrid::RotatePiecesTowards(PlayerColor player, bool animate) {
    _pieceWorldTurn = player == PlayerColor::Red ? 180.0f : 0.0f;
    for (const auto& view : _gridPieces) {
        if (!view)
            continue;
        Node& node = view->GetNode();
        // Any turn still running is ended first, so that the nearest angle is worked out from a
        // settled rotation.
        Tweens::Complete(node);
        const float target = LocalTurnFor(*PiecesParent, _pieceWorldTurn, node.RotationZ());
        if (animate)
            Tweens::Rotate(node, target, TurnSeconds).Delay(TurnDelay);
        else
            node.SetRotationZ(target);
    }
}

void ChessGrid::OnLateFrame() {
    // The board, rim included, keeps clear of the screen's sides and of the seats' bars above and below it.
    const Ui::Rect* parent = Ui::RectOf(GetNode()).ParentRect();
    if (parent == nullptr)
        return;
    const float side = SQUARE_SIZE * 8 + 2 * BoardRim;
    // The cap of 1 means the board only ever shrinks. With enough width, a parent 1268 high gives
    // (1268 - 420) / 1060 = 0.8.
    const float fit =
        std::min({1.0f, (parent->Width() - 2 * SideMargin) / side, (parent->Height() - 2 * BarsReserve) / side});
    // A parent smaller than the reserved margins gives a fit of zero or less, and the old scale is
    // kept. The tolerance avoids writing the same scale again each frame.
    if (fit > 0 && std::abs(GetNode().LocalScale().x - fit) > 1e-4f)
        GetNode().SetLocalScale(Vec3(fit, fit, 1));
}

void ChessGrid::TurnBoard(float degrees) {
    const float before = GetNode().RotationZ();
    GetNode().SetRotationZ(degrees);
    // The pieces turn along as children of the board, so their world turn changes by the same
    // difference. fmod keeps the sign of its argument, and the 720 keeps it positive: from 180
    // back to 0 with a stored turn of 0, 0 - 180 + 720 = 540 gives 180.
    _pieceWorldTurn = std::fmod(_pieceWorldTurn + (degrees - before) + 720.0f, 360.0f);
}

void ChessGrid::RotatePieces() {
    _pieceWorldTurn = std::fmod(_pieceWorldTurn + 180.0f, 360.0f);
    for (const auto& view : _gridPieces) {
        if (!view)
            continue;
        Node& node = view->GetNode();
        // The turn below is relative, so starting it from a half finished one would leave the
        // piece askew.
        Tweens::Complete(node);
        Tweens::Rotate(node, 180.0f, TurnSeconds).Relative().Delay(TurnDelay);
    }
}

void ChessGrid::ShowValidMoveTargets(ChessGridPiece& view) {
    const auto& piece = view.StatePieceRef;
    if (piece == nullptr || !piece->IsListed())
        return;
    for (const ChessEngine::ChessTableTile* tile : piece->GetValidMoves())
        ShowTargetCircle(tile->GetTileIndex().x, tile->GetTileIndex().y, Theme().TargetCircleMoveColor);
    // The circle goes on the square the attacker lands on, taken from moveToTile.
    for (const ChessEngine::AttackInfo& attack : piece->GetValidAttacks())
        ShowTargetCircle(attack.moveToTile->GetTileIndex().x, attack.moveToTile->GetTileIndex().y,
                         Theme().TargetCircleAttackColor);
}

void ChessGrid::ShowTargetCircle(int row, int col, Color color) {
    Ui::ImageView* circle = nullptr;
    // Hidden circles are used again before a new one is made, so the pool grows only to the
    // largest number shown at once.
    for (auto it = _targetCircles.rbegin(); it != _targetCircles.rend(); ++it)
        if (*it && !(*it)->GetNode().ActiveSelf()) {
            circle = it->Get();
            break;
        }
    if (circle == nullptr) {
        Wiring wiring;
        Node& node = Plain(*TargetCirclesParent, "TargetCircle", Ui::RectOf(_targetCircles.front()->GetNode()).Size());
        auto& image = node.Add<Ui::ImageView>();
        image.Sprite = _targetCircles.front()->Sprite;
        image.HitTarget = false;
        _targetCircles.push_back(image);
        circle = &image;
    }
    // A capture is marked by a ring around the piece it takes, a plain move by a dot on the empty square.
    const bool capture = color == Theme().TargetCircleAttackColor;
    // The colour passed in decides the shape, so a theme needs different move and attack colours
    // to tell the two apart. The size is set on each call, 115 for a ring and 45 for a dot,
    // because a reused circle may have been the other kind.
    circle->SetSprite(capture ? Ui::Picture("ChessTargetRing") : Ui::Picture("Dot"));
    const float size = SQUARE_SIZE * (capture ? 0.92f : 0.36f);
    Ui::RectOf(circle->GetNode()).SetSize({size, size});
    circle->GetNode().SetActive(true);
    circle->GetNode().SetLocalPosition(SquarePosition(row, col));
    circle->Tint = color;
    // Just under the pieces.
    Node& container = *TargetCirclesParent;
    if (container.Parent() != nullptr)
        container.SetSiblingIndex(container.Parent()->ChildCount() - 2);
}

void ChessGrid::HideValidMoveTargets() {
    for (const auto& circle : _targetCircles)
        if (circle)
            circle->GetNode().SetActive(false);
}

int ChessGrid::ActiveTargetCircleCount() const {
    int count = 0;
    for (const auto& circle : _targetCircles)
        if (circle && circle->GetNode().ActiveSelf())
            ++count;
    return count;
}

void ChessGrid::OnPiecePointerDown(ChessGridPiece& view) {
    if (!InputAllowed || _currentMovingPiece)
        return;
    _currentMovingPiece = view;
    // With the pieces out of the way, the finger reaches the squares beneath them, including the
    // one under the dragged piece.
    SetPiecesRaycastEnabled(false);
    ShowValidMoveTargets(view);
}

void ChessGrid::OnPiecePointerUp(ChessGridPiece& view) {
    // A release from a view whose press the grid did not take up changes nothing.
    if (_currentMovingPiece != &view)
        return;
    _currentMovingPiece.Reset();
    // This still uses the turn from before the drop; if the drop passes the turn on, UpdateTurn
    // has to follow.
    SetPiecesRaycastEnabled(true);
    HideValidMoveTargets();
    ChessGridSquare* square = _currentHighlightedSquare.Get();
    if (square == nullptr) {
        view.ReturnPieceToInitialPosition();
        return;
    }
    // Cleared before the callback, so a repaint made while the drop is handled does not paint the
    // target colour again. The local pointer keeps the square for the call.
    _currentHighlightedSquare.Reset();
    if (OnGridPieceMoved)
        OnGridPieceMoved(view, *square);
    // Removes the target colour even when the handler repaints nothing.
    UpdateHighlightedSquares();
}

void ChessGrid::OnSquarePointerEnter(ChessGridSquare& square, int finger) {
    if (_currentMovingPiece && _currentMovingPiece->Finger() == finger)
        SetMoveTargetHighlightedSquare(&square);
}

void ChessGrid::OnSquarePointerExit(ChessGridSquare& square, int finger) {
    // If the next square's enter arrives before this exit, the highlight has already moved on and
    // must not be cleared.
    if (_currentHighlightedSquare == &square && _currentMovingPiece && _currentMovingPiece->Finger() == finger)
        SetMoveTargetHighlightedSquare(nullptr);
}

// Sounds

void ChessSounds::ResetFlags() {
    WhitePieceMoved = BlackPieceMoved = Captured = Checked = Castled = false;
}

// The first raised flag in this order wins, so a capture that gives check plays only the check
// sound. The pointer leads into Config, and null means that no flag is raised.
const std::string* ChessSounds::Chosen() const {
    if (Checked)
        return &Config->CheckSound;
    if (Castled)
        return &Config->CastledSound;
    if (Captured)
        return &Config->CapturedSound;
    if (WhitePieceMoved)
        return &Config->WhitePieceMovedSound;
    if (BlackPieceMoved)
        return &Config->BlackPieceMovedSound;
    return nullptr;
}

void ChessSounds::OnLateFrame() {
    if (const std::string* clip = Chosen())
        ZintTools::Sounds::Play(Assets::Sound(*clip), 1, 1);
    // Cleared each frame whether or not a clip played, so one move cannot sound twice; a flag
    // raised after this point is heard in the next frame.
    ResetFlags();
}

} // namespace Zintworks::Duomino::Chess
