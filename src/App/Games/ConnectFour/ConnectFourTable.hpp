#pragma once
// The board view: a frame of 7 columns of 6 holes, the disks behind it, and above each column a highlight and a
// preview disk. A player presses a column, may slide the finger to another, and drops a disk by lifting it; lifting
// outside every column drops nothing. The table follows one press at a time, by the finger that made it: another
// finger's moves and lifts change nothing.
//
//     C4Table& table = C4Table::Build(parent, 1000);            // 1000 canvas units wide, centred
//     table.Init([](int column) { ... });                      // the column chosen by a lift
//     table.SetCurrentTurnColor(PlayerColor::Blue);            // the preview disks' colour
//     table.PlayMove(3, PlayerColor::Blue);                    // a disk falls into column 3
//     table.ConnectedFourAnimation();                          // the last disk's four blink
//
// The view knows disks by colour only; the rules are the controller's. Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Games/Parts/PressTracker.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Events.hpp"
#include "Engine/Ui/ImageView.hpp"

#include <array>
#include <functional>
#include <vector>

namespace Zintworks::Duomino::ConnectFour {

// One disk: a white picture tinted in its player's colour, with the seat's pips on it.
class C4Disk final : public Engine::Component {
public:
    static constexpr float BLINK_ANIMATION_DURATION = 0.3f;
    static constexpr int BLINK_ANIMATION_LOOPS = 6;

    Engine::Ref<Engine::Ui::ImageView> Pips; // optional

    PlayerColor Color() const { return color_; }
    void SetColor(PlayerColor color);
    Engine::Ui::ImageView* Image();
    // Fades out and in three times, ending fully shown.
    void WinAnimation();

private:
    void SetAlpha(float alpha);
    PlayerColor color_ = PlayerColor::None;
    Engine::Ref<Engine::Ui::ImageView> image_;
};

class C4Column final : public Engine::Component,
                       public Engine::Ui::PointerDownHandler,
                       public Engine::Ui::PointerEnterHandler,
                       public Engine::Ui::PointerExitHandler,
                       public Engine::Ui::PointerUpHandler {
public:
    using PointerCallback = std::function<void(C4Column&, int pointerId)>;

    int ColumnIndex = 0;
    Engine::Ref<C4Disk> PreviewDisk;
    Engine::Ref<Engine::Ui::ImageView> ColumnHighlight;
    Engine::Ref<Engine::Node> DisksParent;
    float FirstDiskOffset = -436.27f;
    float GapBetweenDisks = 167.68f;
    PointerCallback OnColumnPointerDown, OnColumnPointerEnter, OnColumnPointerExit;
    PointerCallback OnColumnPointerUp;

    // The next disk of the column, in that colour, falls from the preview disk to its row.
    void DropDisk(PlayerColor color);
    // The next disk of the column, in that colour, at its row at once (a still picture of the table).
    void PlaceDisk(PlayerColor color);
    void SetCurrentTurnColor(PlayerColor color);
    // Where the disk of row i rests, in the disks' parent.
    Engine::Vec2 GetDiskPosition(int diskIndex) const;
    void SetButtonEnabled(bool enabled) { isInputEnabled_ = enabled; }
    bool ButtonEnabled() const { return isInputEnabled_; }
    C4Disk* GetDisk(int diskIndex) const;
    int DiskIndex() const { return diskIndex_; }
    void ShowColumnHightlight();
    void HideColumnHighlight();
    bool HighlightShown() const;

    // A press and a lift always reach the table; entering and leaving only while input is on. A lift plays only while
    // input is on, and a press made while it was off ends with its lift, so it cannot hold the table for good.
    void OnPointerDown(Engine::Ui::PointerEvent& event) override;
    void OnPointerEnter(Engine::Ui::PointerEvent& event) override;
    void OnPointerExit(Engine::Ui::PointerEvent& event) override;
    void OnPointerUp(Engine::Ui::PointerEvent& event) override;

    // Takes the disks under DisksParent, inactive ones included, in hierarchy order (also when it is created).
    void FindDisks();

protected:
    void OnCreate() override { FindDisks(); }

private:
    std::vector<C4Disk*> disks_;
    int diskIndex_ = 0;
    bool isInputEnabled_ = true;
};

class C4Table final : public Engine::Component {
public:
    static constexpr int Columns = 7;
    static constexpr int Rows = 6;
    // The table's own units: a column is one disk step wide.
    static constexpr float ColumnStep = 167.68f;
    static constexpr float Width = 1254;
    static constexpr float Height = 1330;

    // A table `width` canvas units wide under `parent`, centred; its height is width * Height / Width.
    static C4Table& Build(Engine::Node& parent, float width);

    void Init(std::function<void(int column)> onPlayMove);
    void PlayMove(int columnIndex, PlayerColor color);
    // A disk at its place without the fall, for pictures of the table.
    void PlaceDisk(int columnIndex, PlayerColor color);
    void SetCurrentTurnColor(PlayerColor color);
    void SetButtonsEnabled(bool enabled);
    // The last dropped disk's four blink, and a ring stays around each, over the frame, so the line reads at a glance.
    void ConnectedFourAnimation();
    // The rings around the winning four (none before a win).
    int WinRings() const;
    // Four disks of one colour in a line through that disk, by the view's colours alone: the row from column 0, the
    // column from row 0, the rising and the falling diagonal from their lower ends; of a longer line the first four
    // met. Fewer than four when there is no line.
    std::vector<C4Disk*> FindConnectedFour(int columnIndex, int diskIndex) const;
    C4Disk* GetDisk(int columnIndex, int diskIndex) const;
    C4Column& Column(int columnIndex) const { return *columns_[columnIndex]; }
    int LastMove() const { return lastMove_; }
    // The finger being followed, -1 for none.
    int TrackedPointer() const { return press_.Tracked(); }

    void OnPointerDown(C4Column& column, int pointerId);
    void OnPointerEnter(C4Column& column, int pointerId);
    void OnPointerExit(C4Column& column, int pointerId);
    void OnPointerUp(C4Column& column, int pointerId);
    void UpdateColumnHightlight(C4Column* column);

    // Takes the columns below the table in hierarchy order and binds their pointer calls (also when it is created).
    void FindColumns();

protected:
    void OnCreate() override { FindColumns(); }

private:
    std::vector<C4Column*> columns_;
    Engine::Ref<Engine::Node> overlays_; // above the frame: highlights, previews, the winning rings
    int lastMove_ = -1;
    std::function<void(int)> onPlayMove_;
    // Takes every press (one on the bot's turn opens a selection too); a lift plays only over an open column.
    PressTracker<int> press_;
};

} // namespace Zintworks::Duomino::ConnectFour
