/*
 * Draws the board as nodes and turns touches into column choices, without judging whether a move
 * is allowed. Build stacks the layers and creates the disks switched off; a move switches on the
 * next disk of its column, either dropped with an animation (PlayMove) or set straight in place
 * (PlaceDisk). Pointer events go from a column to the table and into press_, whose callbacks show
 * a preview, hide it or handle a lift; a lift over an enabled column calls the function given to
 * Init. A column's diskIndex_ counts its used disks and so names the next free row.
 */
#include "App/Games/ConnectFour/ConnectFourTable.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Games/Parts/Blink.hpp"
#include "App/Match/MatchArt.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Rect.hpp"

#include <algorithm>

namespace Zintworks::Duomino::ConnectFour {

using namespace Engine;

namespace {

// The table's layout, in its own units (y up, the origin at the middle of the six rows' span of disk centres).
constexpr float DiskSize = 150;
constexpr float FrameWidth = C4Table::Width;
constexpr float FrameHeight = 1110; // the face and its lip
constexpr float FrameLip = 24;
// Half a gap above row 2: -436.27 + 419.2 = -17.07.
constexpr float RowsMiddle = -436.27f + 167.68f * 2.5f; // between rows 2 and 3: the frame's face is centred here
// 402.13 is the centre of the top row (-436.27 + 5 * 167.68), so the previews float 190 above it,
// at 592.13.
constexpr float PreviewY = 402.13f + 190;               // the preview disks float above the frame
// Half the face below its centre, then the lip: -17.07 - 543 - 24 = -584.07.
constexpr float FrameBottom = RowsMiddle - (FrameHeight - FrameLip) / 2 - FrameLip;

Node& Element(Node& parent, std::string name, Vec2 position, Vec2 size) {
    Node& node = parent.AddChild(std::move(name));
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetAnchor(Ui::Anchor::Center);
    rect.SetSize(size);
    rect.SetPosition(position);
    return node;
}

Ui::ImageView& Picture(Node& node, const char* sprite) {
    Ui::ImageView& image = node.Add<Ui::ImageView>();
    image.SetSprite(Assets::Sprite(sprite));
    // Pictures take no touches, so they do not stand between a finger and the column's hit area.
    image.HitTarget = false;
    return image;
}

// A disk node: the white disk and its pips above it.
C4Disk& MakeDisk(Node& parent, std::string name, Vec2 position) {
    Node& node = Element(parent, std::move(name), position, {DiskSize, DiskSize});
    Picture(node, "ConnectFourDisk");
    Node& pips = Element(node, "Pips", {0, 4}, {DiskSize, DiskSize});
    auto& disk = node.Add<C4Disk>();
    disk.Pips = Picture(pips, "ConnectFourPips1");
    return disk;
}

} // namespace

// --- Disks -----------------------------------------------------------------------------------------------------------

Ui::ImageView* C4Disk::Image() {
    if (!image_)
        image_ = GetNode().Get<Ui::ImageView>();
    return image_.Get();
}

void C4Disk::SetColor(PlayerColor color) {
    color_ = color;
    if (Ui::ImageView* image = Image()) {
        // The player's colour brings its own alpha; the present one is put back so that a blink in
        // progress is not reset.
        const float alpha = image->Tint.A;
        image->Tint = AppConfig::Instance().GetColor(color);
        image->Tint.A = alpha;
    }
    if (Pips) {
        Pips->SetSprite(Assets::Sprite(color == PlayerColor::Red ? "ConnectFourPips2" : "ConnectFourPips1"));
        // A disk without a player shows no pips.
        Pips->GetNode().SetActive(color != PlayerColor::None);
    }
}

void C4Disk::SetAlpha(float alpha) {
    if (Ui::ImageView* image = Image())
        image->Tint.A = alpha;
    if (Pips)
        Pips->Tint.A = alpha;
}

void C4Disk::WinAnimation() {
    // The blink steps test this Ref, so one that comes after the disk is gone does nothing.
    Ref<C4Disk> self = this;
    Blink(
        *this,
        [self](float alpha) {
            if (self)
                self->SetAlpha(alpha);
        },
        BLINK_ANIMATION_DURATION, BLINK_ANIMATION_LOOPS);
}

// --- Columns ---------------------------------------------------------------------------------------------------------

void C4Column::FindDisks() {
    // A disk's place in this list is its row, so the disks must be created from the bottom up, as
    // Build does. They are already switched off by then, hence the search has to take in inactive
    // ones.
    disks_ = DisksParent ? DisksParent->GetAllInChildren<C4Disk>(true) : std::vector<C4Disk*>{};
}

C4Disk* C4Column::GetDisk(int diskIndex) const {
    // Null outside the column, which makes DropDisk and PlaceDisk do nothing once the column is
    // full.
    return diskIndex >= 0 && diskIndex < static_cast<int>(disks_.size()) ? disks_[diskIndex] : nullptr;
}

Vec2 C4Column::GetDiskPosition(int diskIndex) const {
    return {0, FirstDiskOffset + GapBetweenDisks * static_cast<float>(diskIndex)};
}

void C4Column::DropDisk(PlayerColor color) {
    C4Disk* disk = GetDisk(diskIndex_);
    if (!disk)
        return;
    const Vec2 target = GetDiskPosition(diskIndex_);
    // Counted at once and not when the fall ends, so the win search finds the disk while it is
    // still moving.
    ++diskIndex_;
    Node& node = disk->GetNode();
    node.SetActive(true);
    disk->SetColor(color);
    // From the preview disk's place (above the frame) down behind the frame to its row: a small lift, then the fall.
    Vec2 from{target.x, PreviewY};
    // The preview hangs in another branch of the tree, so its place is carried over through world
    // space.
    if (PreviewDisk && DisksParent)
        from = Vec2(DisksParent->InverseTransformPoint(PreviewDisk->GetNode().WorldPosition()));
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetPosition(from);
    // A fall still running on this node would fight the new one over its position.
    Tweens::Kill(node);
    Ref<Node> held = node;
    // InBack first pulls away from the target, which gives the small lift; x stays fixed while y
    // runs.
    Tweens::FromTo(node, from.y, target.y, 0.4f, [held, x = target.x](float y) {
        if (held)
            Ui::RectOf(*held).SetPosition({x, y});
    }).Ease(Ease::InBack);
}

void C4Column::PlaceDisk(PlayerColor color) {
    C4Disk* disk = GetDisk(diskIndex_);
    if (!disk)
        return;
    // The position is read before the count goes up, since the count is also the row of this disk.
    Ui::RectOf(disk->GetNode()).SetPosition(GetDiskPosition(diskIndex_));
    ++diskIndex_;
    disk->GetNode().SetActive(true);
    disk->SetColor(color);
}

void C4Column::SetCurrentTurnColor(PlayerColor color) {
    // The preview takes the colour even while hidden, so it is right when next shown.
    if (PreviewDisk)
        PreviewDisk->SetColor(color);
    if (ColumnHighlight)
        ColumnHighlight->Tint = color == PlayerColor::None ? Colors::White : AppConfig::Instance().GetColor(color);
}

void C4Column::ShowColumnHightlight() {
    if (PreviewDisk)
        PreviewDisk->GetNode().SetActive(true);
    if (ColumnHighlight)
        ColumnHighlight->GetNode().SetActive(true);
}

void C4Column::HideColumnHighlight() {
    if (PreviewDisk)
        PreviewDisk->GetNode().SetActive(false);
    if (ColumnHighlight)
        ColumnHighlight->GetNode().SetActive(false);
}

bool C4Column::HighlightShown() const {
    return ColumnHighlight && ColumnHighlight->GetNode().ActiveSelf();
}

void C4Column::OnPointerDown(Ui::PointerEvent& event) {
    // Press and lift get through while input is off, unlike enter and exit, so a press can still
    // end; whether a lift plays is decided in the table's Lift callback.
    if (OnColumnPointerDown)
        OnColumnPointerDown(*this, event.FingerId);
}

void C4Column::OnPointerEnter(Ui::PointerEvent& event) {
    if (isInputEnabled_ && OnColumnPointerEnter)
        OnColumnPointerEnter(*this, event.FingerId);
}

void C4Column::OnPointerExit(Ui::PointerEvent& event) {
    if (isInputEnabled_ && OnColumnPointerExit)
        OnColumnPointerExit(*this, event.FingerId);
}

void C4Column::OnPointerUp(Ui::PointerEvent& event) {
    if (OnColumnPointerUp)
        OnColumnPointerUp(*this, event.FingerId);
}

// --- Table -----------------------------------------------------------------------------------------------------------

C4Table& C4Table::Build(Node& parent, float width) {
    Wiring wiring;
    // Sizes below are in the table's own units; the requested width acts through this one scale.
    const float scale = width / Width;
    // The middle of the table's height, from the frame's foot to the top of the preview disks.
    const float top = PreviewY + DiskSize / 2 + 10;
    // With the numbers above, (677.13 - 584.07) / 2 = 46.53.
    const float middle = (top + FrameBottom) / 2;
    Node& root = Element(parent, "ConnectFourTable", {0, 0}, {Width, Height});
    root.SetLocalScale(scale);
    // Everything below is laid out around the disks' origin, which sits `middle` below the table's centre.
    Node& body = Element(root, "Body", {0, -middle}, {Width, Height});

    // Smaller than the frame's face by 60 each way, so it ends 30 inside the face on each side.
    Node& well = Element(body, "Well", {0, RowsMiddle}, {Width - 60, FrameHeight - FrameLip - 60});
    MatchArt::Image(well, "Image", Assets::Sprite("ConnectFourWell"), {Width - 60, FrameHeight - FrameLip - 60},
                    Colors::White, true);

    // The order of these children is their depth: the well, the falling disks, the frame that
    // hides their edges, then the overlays with highlights, previews and win rings.
    Node& columnsNode = Element(body, "Columns", {0, 0}, {Width, Height});
    // The lip hangs below the face, so the centre of the whole picture lies 12 lower than the
    // face's.
    Node& frame = Element(body, "Frame", {0, RowsMiddle - FrameLip / 2}, {FrameWidth, FrameHeight});
    Picture(frame, "ConnectFourFrame");
    Node& overlays = Element(body, "Overlays", {0, 0}, {Width, Height});

    // The touch area runs from 697.13 down to -594.07, a little past the previews at the top and
    // the frame at the foot, so a finger need not be exact.
    const float columnTop = top + 20, columnBottom = FrameBottom - 10;
    for (int c = 0; c < Columns; ++c) {
        // Column 3 stands at x = 0, and column 0 three steps to its left.
        const float x = (static_cast<float>(c) - 3) * ColumnStep;
        Node& columnNode = Element(columnsNode, "Column" + std::to_string(c), {x, (columnTop + columnBottom) / 2},
                                   {ColumnStep, columnTop - columnBottom});
        columnNode.Add<Ui::HitArea>();
        // Undoes the column's own offset of 51.53, so that the rows below are measured from the
        // body's origin.
        Node& disks = Element(columnNode, "Disks", {0, -(columnTop + columnBottom) / 2}, {ColumnStep, Height});
        for (int r = 0; r < Rows; ++r) {
            C4Disk& disk = MakeDisk(disks, "Disk" + std::to_string(r), {0, -436.27f + 167.68f * static_cast<float>(r)});
            disk.GetNode().SetActive(false);
        }

        Node& highlightNode = Element(overlays, "Highlight" + std::to_string(c), {x, (top + FrameBottom) / 2 - 6},
                                      {ColumnStep + 8, top - FrameBottom + 10});
        Ui::ImageView& highlight = MatchArt::Image(highlightNode, "Image", Assets::Sprite("ConnectFourHighlight"),
                                                   {ColumnStep + 8, top - FrameBottom + 10}, Colors::White, true);
        C4Disk& preview = MakeDisk(overlays, "Preview" + std::to_string(c), {x, PreviewY});

        auto& column = columnNode.Add<C4Column>();
        column.ColumnIndex = c;
        column.DisksParent = disks;
        column.PreviewDisk = preview;
        column.ColumnHighlight = highlight;
        column.FindDisks();
        column.HideColumnHighlight();
    }
    // Ready at once: a picture of the table (a slide) places disks before the wiring ends.
    C4Table& table = root.Add<C4Table>();
    table.overlays_ = overlays;
    // Must follow the loop, since it collects the columns built there.
    table.FindColumns();
    return table;
}

void C4Table::FindColumns() {
    // A place in this list serves as the column number elsewhere in the table, so the order must
    // agree with ColumnIndex.
    columns_ = GetNode().GetAllInChildren<C4Column>(true);
    for (C4Column* column : columns_) {
        column->OnColumnPointerDown = [this](C4Column& c, int id) { OnPointerDown(c, id); };
        column->OnColumnPointerEnter = [this](C4Column& c, int id) { OnPointerEnter(c, id); };
        column->OnColumnPointerExit = [this](C4Column& c, int id) { OnPointerExit(c, id); };
        column->OnColumnPointerUp = [this](C4Column& c, int id) { OnPointerUp(c, id); };
    }
    press_.Preview = [this](const int& column) { UpdateColumnHightlight(&Column(column)); };
    press_.Unpreview = [this](const int& column) { Column(column).HideColumnHighlight(); };
    press_.Lift = [this](const int& column) {
        // Tested at the lift and not at the press, since the turn can change while a finger is
        // down.
        if (Column(column).ButtonEnabled() && onPlayMove_)
            onPlayMove_(column);
    };
}

void C4Table::Init(std::function<void(int column)> onPlayMove) {
    onPlayMove_ = std::move(onPlayMove);
}

C4Disk* C4Table::GetDisk(int columnIndex, int diskIndex) const {
    if (columnIndex < 0 || columnIndex >= static_cast<int>(columns_.size()))
        return nullptr;
    return columns_[columnIndex]->GetDisk(diskIndex);
}

void C4Table::PlayMove(int columnIndex, PlayerColor color) {
    if (columnIndex < 0 || columnIndex >= static_cast<int>(columns_.size()))
        return;
    // A full column ignores the drop, yet the line below still records it as the last move, so the
    // caller checks the rules first.
    columns_[columnIndex]->DropDisk(color);
    lastMove_ = columnIndex;
}

void C4Table::PlaceDisk(int columnIndex, PlayerColor color) {
    if (columnIndex < 0 || columnIndex >= static_cast<int>(columns_.size()))
        return;
    columns_[columnIndex]->PlaceDisk(color);
    lastMove_ = columnIndex;
}

void C4Table::SetCurrentTurnColor(PlayerColor color) {
    for (C4Column* column : columns_)
        column->SetCurrentTurnColor(color);
}

void C4Table::SetButtonsEnabled(bool enabled) {
    for (C4Column* column : columns_)
        column->SetButtonEnabled(enabled);
}

void C4Table::ConnectedFourAnimation() {
    if (lastMove_ < 0)
        return;
    // The column's index already points past its last disk, so the row is one less: after a third
    // disk the index is 3 and the row 2.
    const std::vector<C4Disk*> four = FindConnectedFour(lastMove_, columns_[lastMove_]->DiskIndex() - 1);
    // A failed search can still hand back up to three disks from its last scan, so the size is
    // tested and not emptiness.
    if (four.size() < 4)
        return;
    for (size_t i = 0; i < four.size(); ++i) {
        C4Disk* disk = four[i];
        disk->WinAnimation();
        if (!overlays_)
            continue;
        // Where the disk comes to rest (it may still be falling), in the overlays' space.
        Vec2 at{0, 0};
        // The disk is looked up by its column and row because its node's own position is still
        // changing during the fall.
        for (int c = 0; c < Columns; ++c)
            for (int r = 0; r < columns_[c]->DiskIndex(); ++r)
                if (columns_[c]->GetDisk(r) == disk)
                    at = {(static_cast<float>(c) - 3) * ColumnStep, columns_[c]->GetDiskPosition(r).y};
        Node& ring = Element(*overlays_, "WinRing", at, {DiskSize + 26, DiskSize + 26});
        Picture(ring, "Ring");
        ring.SetLocalScale(0);
        // The first ring waits out the 0.4 s fall and the others follow 0.1 s apart, so the fourth
        // starts at 0.7 s and is full size at 1.05 s.
        Tweens::Scale(ring, 1.0f, 0.35f).Delay(0.4f + 0.1f * static_cast<float>(i)).Ease(Ease::OutBack);
    }
}

int C4Table::WinRings() const {
    int rings = 0;
    if (overlays_)
        for (int i = 0; i < overlays_->ChildCount(); ++i)
            rings += overlays_->Child(i).Name() == "WinRing" ? 1 : 0;
    return rings;
}

std::vector<C4Disk*> C4Table::FindConnectedFour(int columnIndex, int diskIndex) const {
    std::vector<C4Disk*> run;
    const C4Disk* from = GetDisk(columnIndex, diskIndex);
    if (!from || from->Color() == PlayerColor::None)
        return run;
    const PlayerColor color = from->Color();
    // One scan from (c, r) by (dc, dr) while on the board: a run of the colour, emptied by any other disk.
    const auto scan = [&](int c, int r, int dc, int dr) {
        run.clear();
        for (; c >= 0 && c < Columns && r >= 0 && r < Rows; c += dc, r += dr) {
            C4Disk* disk = GetDisk(c, r);
            // A disk not yet in play is switched off and breaks the run, whatever colour it holds.
            if (!disk || !disk->GetNode().ActiveSelf() || disk->Color() != color) {
                run.clear();
                continue;
            }
            run.push_back(disk);
            if (run.size() == 4)
                return true;
        }
        return false;
    };
    // Steps down to the lower end of each diagonal. From column 5, row 2, rising is 2 and falling
    // is 1, so the scans start at (3, 0) and (6, 1).
    const int rising = std::min(columnIndex, diskIndex);
    const int falling = std::min(Columns - 1 - columnIndex, diskIndex);
    // The first scan that succeeds stops the others, so run still holds its four disks.
    if (scan(0, diskIndex, 1, 0) || scan(columnIndex, 0, 0, 1) ||
        scan(columnIndex - rising, diskIndex - rising, 1, 1) || scan(columnIndex + falling, diskIndex - falling, -1, 1))
        return run;
    return run;
}

void C4Table::UpdateColumnHightlight(C4Column* selected) {
    // With a null selection no column matches, and all highlights go out.
    for (C4Column* column : columns_) {
        if (column == selected)
            column->ShowColumnHightlight();
        else
            column->HideColumnHighlight();
    }
}

void C4Table::OnPointerDown(C4Column& column, int pointerId) {
    press_.Down(column.ColumnIndex, pointerId);
}

void C4Table::OnPointerEnter(C4Column& column, int pointerId) {
    press_.Enter(column.ColumnIndex, pointerId);
}

void C4Table::OnPointerExit(C4Column& column, int pointerId) {
    press_.Exit(column.ColumnIndex, pointerId);
}

void C4Table::OnPointerUp(C4Column&, int pointerId) {
    // The column under the lift is not passed on; the finger's id alone tells press_ which press
    // has ended.
    press_.Up(pointerId);
}

} // namespace Zintworks::Duomino::ConnectFour
