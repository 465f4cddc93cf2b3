/*
 * Builds the SOS board and its letter picker as nodes and turns touches into moves, without
 * applying any rule of the game itself. A lifted press reaches OnSquareClicked, which marks one
 * pending square and opens the picker; the pick comes back through OnValuePicked, which clears
 * that mark and reports row, column and letter through OnMovePlayed. No letter is written on the
 * way: the owner answers with SetLetter, then UpdateLinesFromState with its updated state. The
 * pending square, the input flag and the optional Accepting test together decide whether a tap
 * counts.
 */
#include "App/Games/Sos/SosGrid.hpp"
#include "App/Games/Parts/BoardElement.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Games/Sos/SosOptions.hpp"
#include "App/Match/MatchArt.hpp"
#include "App/UI/Dialogs/CommonDialogs.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Theme.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::Sos {

using namespace Engine;

namespace {

// The two players' colours; anything but Red writes as Blue.
PlayerColor Writer(PlayerColor player) {
    return player == PlayerColor::Red ? PlayerColor::Red : PlayerColor::Blue;
}

const char* LetterOf(SosValue value) {
    return value == SosValue::S ? "S" : value == SosValue::O ? "O" : "";
}

} // namespace

// --- Squares ---------------------------------------------------------------------------------------------------------

void SosGridSquare::OnCreate() {
    Repaint();
}

// A written square stops taking input, and None opens it again. The letter is activated before its
// animation starts, and clearing a square plays none.
void SosGridSquare::SetValue(SosValue value) {
    value_ = value;
    InputEnabled = value == SosValue::None;
    if (!Text)
        return;
    Text->SetText(LetterOf(value));
    Text->GetNode().SetActive(value != SosValue::None);
    if (value != SosValue::None)
        PlayAnimation();
}

void SosGridSquare::SetColor(PlayerColor color) {
    color_ = color;
    if (!Text)
        return;
    Text->Tint = AppConfig::Instance().GetColor(Writer(color));
    Text->ShadowColor = MatchArt::SwatchOf(Writer(color)).Lip;
}

void SosGridSquare::SetHighlightedAsLastMove(bool highlighted) {
    highlighted_ = highlighted;
    Repaint();
}

void SosGridSquare::SetSelected(bool selected) {
    selected_ = selected;
    Repaint();
}

// Selection outranks the last-move highlight. Both flags are kept apart, so a highlighted square
// that is pressed and let go returns to its highlight and not to the default colour.
void SosGridSquare::Repaint() {
    if (Background)
        Background->Tint = selected_ ? SelectedColor : highlighted_ ? HighlightedColor : DefaultColor;
}

void SosGridSquare::PlayAnimation() {
    if (!Text)
        return;
    Node& letter = Text->GetNode();
    // An earlier pop may still be running on this letter; left alive, it would fight the new one
    // over the scale.
    Tweens::Kill(letter);
    letter.SetLocalScale(0);
    Tweens::Scale(letter, 1.0f, 0.2f).Ease(Ease::OutBack);
}

// --- Lines -----------------------------------------------------------------------------------------------------------

Color SosLine::Color() const {
    return Image ? Image->Tint : Colors::White;
}

void SosLine::SetColor(Engine::Color color) {
    if (Image)
        Image->Tint = color;
}

// Takes both positions from the squares' layer and uses them unchanged in the lines' layer. This
// works because Build gives the two layers the same centre and size; moving or resizing one alone
// would shift the lines off their squares.
void SosLine::SetLine(SosGridSquare& squareFrom, SosGridSquare& squareTo) {
    const Vec2 from = Ui::RectOf(squareFrom.GetNode()).Position();
    const Vec2 to = Ui::RectOf(squareTo.GetNode()).Position();
    const Vec2 d = to - from;
    Node& node = GetNode();
    // Rows run downwards while y runs upwards, so a line from (0,0) to (2,2) has d = (2 pitches,
    // -2 pitches) and turns by -45 degrees. Two coinciding points have no direction and get 0.
    node.SetRotationZ(glm::length(d) > 0.00001f ? std::atan2(d.y, d.x) * 180.0f / 3.14159265f : 0.0f);
    // The bar reaches past both end centres by half of what is added here. With centres 200 apart
    // and a UnitSize of 10, the length is 200 + 10 + 90 = 300, which is 50 beyond each centre.
    length_ = glm::length(d) + UnitSize + 90;
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetAnchor(Ui::Anchor::Center);
    rect.SetPosition((from + to) * 0.5f);
    rect.SetSize({0, UnitSize});
    // The bar grows out from the middle square to both ends.
    Ref<Node> held = node;
    const float full = length_, thickness = UnitSize;
    // The line can be destroyed during the quarter second this runs, so each step checks the node
    // first.
    Tweens::FromTo(node, 0.0f, full, 0.25f, [held, thickness](float width) {
        if (held)
            Ui::RectOf(*held).SetSize({width, thickness});
    }).Ease(Ease::OutCubic);
}

// --- Picker ----------------------------------------------------------------------------------------------------------

void SosValuePicker::OnCreate() {
    // The buttons must be set by the time this runs, since a null one gets no handler.
    // OnValuePicked may come later: the handlers look it up at the click, not here.
    Ref<SosValuePicker> self = this;
    const auto pick = [self](SosValue value) {
        return [self, value] {
            if (self && self->OnValuePicked)
                self->OnValuePicked(value);
        };
    };
    if (BlockerButton)
        BlockerButton->OnClick = [self] {
            if (self)
                self->OnBlockerButtonClicked();
        };
    if (SButton)
        SButton->OnClick = pick(SosValue::S);
    if (OButton)
        OButton->OnClick = pick(SosValue::O);
}

// Opens the picker at a world position in the colour of the player to move. Calling it again while
// open moves it and restarts the pop.
void SosValuePicker::Show(PlayerColor player, Vec3 anchorPosition) {
    Node& node = GetNode();
    node.SetActive(true);
    const Color colour =
        AppConfig::Instance().GetColor(player == PlayerColor::Red ? PlayerColor::Red : PlayerColor::Blue);
    for (Ui::TextView* text : {SText.Get(), OText.Get()})
        if (text) {
            text->Tint = colour;
            text->ShadowColor = MatchArt::SwatchOf(Writer(player)).Lip.WithAlpha(0.6f);
        }
    if (!ContainerAnchor)
        return;
    Node& anchor = *ContainerAnchor;
    const Ui::Rect& area = Ui::RectOf(node);
    // Beside the square, whole on the screen: the two buttons stand on the far side of the square from its player.
    Vec2 at = area.WorldToLocal(anchorPosition);
    const Vec2 half = area.Size() * 0.5f;
    // Keeps 230 x 330 free around the anchor: the container is 400 wide, so 200 to a side, and for
    // cells up to 120 it reaches 180 + 95 = 275 up or down. In an area of 1080 x 1920 the anchor
    // stays within 310 x 630 of the centre, so x = 400 becomes 310. An area smaller than the
    // reserve gives zero room, which centres the anchor instead of handing clamp reversed bounds.
    const Vec2 room = glm::max(half - Vec2{230, 330}, Vec2{0, 0});
    at = glm::clamp(at, -room, room);
    Ui::RectOf(anchor).SetPosition(at);
    // The container sits above the anchor, so a half turn puts it below and also turns the letters
    // to face the other way.
    anchor.SetRotationZ(player == PlayerColor::Blue ? 0.0f : 180.0f);
    Tweens::Kill(anchor);
    anchor.SetLocalScale(0.6f);
    Tweens::Scale(anchor, 1.0f, 0.16f).Ease(Ease::OutBack);
}

void SosValuePicker::Hide() {
    GetNode().SetActive(false);
}

bool SosValuePicker::Shown() const {
    return GetNode().ActiveSelf();
}

void SosValuePicker::OnBlockerButtonClicked() {
    // None tells the listener that the pick was cancelled. The grid already hides the picker in
    // its answer; the Hide below covers a picker with no listener.
    if (OnValuePicked)
        OnValuePicked(SosValue::None);
    Hide();
}

// --- Grid ------------------------------------------------------------------------------------------------------------

SosGrid& SosGrid::Build(Node& boardParent, Node& pickerParent, int n) {
    // Sizes outside 3 to 12 are pulled in, so 2 builds a 3 x 3 grid and 20 a 12 x 12 one. A state
    // that goes with this grid must take its size from the grid, not from the number asked for.
    n = std::clamp(n, 3, 12);
    Wiring wiring;
    const float cell = CellSize(n), extent = GridExtent(n), pitch = cell + Spacing;
    const float side = extent + 2 * SlabPadding;
    Node& root = BoardElement(boardParent, "SosGrid", {0, 0}, {side, side});

    // The slab: a paper face over its sand lip.
    Node& slab = BoardElement(root, "Slab", {0, -9}, {side, side + 18});
    BoardPicture(slab, "SosBoard");

    // Three layers: the squares (which take the touches), the lines, and the letters over both.
    Node& squares = BoardElement(root, "Squares", {0, 0}, {extent, extent});
    Node& lines = BoardElement(root, "Lines", {0, 0}, {extent, extent});
    Node& letters = BoardElement(root, "Letters", {0, 0}, {extent, extent});
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            // Column 0 is at the left and row 0 at the top, around the layer's centre. With cells
            // of 90, a pitch of 100 and an extent of 490, column 0 lies at -245 + 45 = -200,
            // column 2 at 0, and row 4 at y = 245 - 45 - 400 = -200.
            const Vec2 at{-extent / 2 + cell / 2 + static_cast<float>(c) * pitch,
                          extent / 2 - cell / 2 - static_cast<float>(r) * pitch};
            // The square takes touches over its gap too, so a thumb between two squares still lands on one.
            Node& node = BoardElement(squares, "Square", at, {pitch, pitch});
            node.Add<Ui::HitArea>();
            Node& well = BoardElement(node, "Well", {0, 0}, {cell, cell});
            Ui::ImageView& background = BoardPicture(well, "SosSquare", SosLook::DefaultColor);
            Node& letterNode = BoardElement(letters, "Letter", at + Vec2{0, cell * 0.02f}, {cell, cell});
            auto& letter = letterNode.Add<Ui::TextView>();
            letter.SetFont(Ui::Theme::DisplayFont);
            letter.Settings.Size = cell * 0.74f;
            letter.Settings.Wrap = false;
            letter.Settings.Align = TextAlign::Center;
            letter.Settings.VerticalAlign = TextVerticalAlign::Middle;
            // The shadow grows with the cell but stays at least 3 deep, which applies to cells
            // under 75.
            letter.ShadowOffset = {0, -std::max(3.0f, cell * 0.04f)};
            letterNode.SetActive(false);
            auto& square = node.Add<SosGridSquare>();
            square.Text = letter;
            square.Background = background;
            square.DefaultColor = SosLook::DefaultColor;
            square.HighlightedColor = SosLook::HighlightedColor;
            square.SelectedColor = SosLook::SelectedColor;
        }

    // The picker over the whole play: a blocker that dims the rest and cancels, and the two letters.
    Node& pickerNode = pickerParent.AddChild("SosValuePicker");
    Ui::RectOf(pickerNode).Fill();
    Node& blocker = pickerNode.AddChild("Blocker");
    Ui::RectOf(blocker).Fill(Ui::Edges::All(-400));
    Ui::ImageView& scrim = blocker.Add<Ui::ImageView>();
    scrim.Tint = Ui::Theme::Ink.WithAlpha(0.22f);
    auto& blockerButton = blocker.Add<Ui::Button>();
    Node& anchor = BoardElement(pickerNode, "ContainerAnchor", {0, 0}, {0, 0});
    // Distance from the square's centre to the container's. A cell of 160 gives 80 + 120 = 200;
    // the container's near edge is then at 200 - 95 = 105, clear of the square's edge at 80. Cells
    // under 120 use the floor of 60.
    const float offset = std::max(cell * 0.5f, 60.0f) + 120;
    Node& container = BoardElement(anchor, "Container", {0, offset}, {400, 190});
    BoardPicture(container, "SosPicker");
    Node& row = BoardElement(container, "Letters", {0, 8}, {400, 190});
    auto letterButton = [&row](const char* text, float x) -> std::pair<Ui::Button*, Ui::TextView*> {
        Node& holder = BoardElement(row, std::string(text) + "Holder", {x, 0}, {170, 160});
        Ui::Button& button =
            Ui::TextButton(holder, text, Ui::Style::Paper, {.Width = 160, .Height = 140, .TextSize = 120});
        button.GetNode().SetName(std::string(text) + "Button");
        Ui::Place(button.GetNode(), Ui::Anchor::Center);
        return {&button, button.GetNode().GetInChildren<Ui::TextView>()};
    };
    const auto [sButton, sText] = letterButton("S", -95);
    const auto [oButton, oText] = letterButton("O", 95);
    auto& picker = pickerNode.Add<SosValuePicker>();
    picker.BlockerButton = blockerButton;
    picker.SButton = *sButton;
    picker.OButton = *oButton;
    picker.SText = sText;
    picker.OText = oText;
    picker.ContainerAnchor = anchor;
    pickerNode.SetActive(false);

    auto& grid = root.Add<SosGrid>();
    grid.SquaresParent = squares;
    grid.LinesParent = lines;
    grid.ValuePicker = picker;
    grid.size_ = n;
    grid.squares_ = squares.GetAllInChildren<SosGridSquare>(true);
    BindCells(std::vector<BoardCell*>(grid.squares_.begin(), grid.squares_.end()), n, grid.press_);
    // While a square waits for its letter no other tap is taken. An Accepting that was not set
    // counts as yes.
    grid.press_.TakesTaps = [&grid] {
        return grid.inputAllowed_ && !grid.selected_ && (!grid.Accepting || grid.Accepting());
    };
    grid.press_.Preview = [&grid](const BoardCellId& id) { grid.Square(id.first, id.second).SetSelected(true); };
    grid.press_.Unpreview = [&grid](const BoardCellId& id) {
        SosGridSquare& square = grid.Square(id.first, id.second);
        // The square whose picker is open keeps its selected look even if its press preview ends
        // after the lift; OnValuePicked or CancelPick clears it.
        if (grid.selected_ != &square)
            square.SetSelected(false);
    };
    grid.press_.Lift = [&grid](const BoardCellId& id) { grid.OnSquareClicked(grid.Square(id.first, id.second)); };
    // The handler holds the grid by plain reference, and the picker hangs under pickerParent, not
    // under the grid. It must therefore not deliver picks once the grid is gone.
    picker.OnValuePicked = [&grid](SosValue value) { grid.OnValuePicked(value); };
    return grid;
}

// Shutting input also drops a half-made choice, so a picker left open cannot write into the bot's
// turn or a finished match. Allowing input leaves a pending choice alone.
void SosGrid::SetInputAllowed(bool allowed) {
    inputAllowed_ = allowed;
    if (!allowed)
        CancelPick();
}

// Ends both a press under way and an open pick, and reports no move. It does no harm when nothing
// is pending.
void SosGrid::CancelPick() {
    press_.Release();
    if (SosGridSquare* square = selected_.Get())
        square->SetSelected(false);
    selected_ = nullptr;
    if (ValuePicker)
        ValuePicker->Hide();
}

// Shows a letter without checking whose turn it is or whether the square is empty; the caller does
// that. Coord.x is the row. Coordinates off the grid are ignored. The colour goes first so that
// the letter pops up already tinted.
void SosGrid::SetLetter(Coord coord, SosValue value, PlayerColor player) {
    if (coord.x < 0 || coord.y < 0 || coord.x >= size_ || coord.y >= size_)
        return;
    SosGridSquare& square = Square(coord);
    square.SetColor(player);
    square.SetValue(value);
}

// Adds the lines the state has and the grid lacks, and returns just those, so the caller can
// celebrate each once; a second call with the same state returns an empty list. Lines missing from
// the state are not removed.
std::vector<SosLine*> SosGrid::UpdateLinesFromState(const SosState& state) {
    std::vector<SosLine*> drawn;
    for (const Connection& connection : state.Connections) {
        // The two ends identify a line in either direction: (0,0) to (0,2) is the same as (0,2) to
        // (0,0).
        const bool known = std::any_of(lines_.begin(), lines_.end(), [&connection](const Ref<SosLine>& line) {
            return line && ((line->FromCoord == connection.FromCoord && line->ToCoord == connection.ToCoord) ||
                            (line->FromCoord == connection.ToCoord && line->ToCoord == connection.FromCoord));
        });
        // The state may be larger than this grid, so its own range test is not enough before
        // Square is called.
        if (known || !state.InRange(connection.FromCoord) || !state.InRange(connection.ToCoord) || !LinesParent ||
            connection.FromCoord.x >= size_ || connection.FromCoord.y >= size_ || connection.ToCoord.x >= size_ ||
            connection.ToCoord.y >= size_)
            continue;
        Wiring wiring;
        Node& node = LinesParent->AddChild("SosLine");
        Ui::RectOf(node);
        // A white casing around the bar keeps it plain on letters and squares of any colour.
        Node& casing = node.AddChild("Casing");
        Ui::RectOf(casing).Fill(Ui::Edges::All(-6));
        BoardPicture(casing, "SosLine", Colors::White.WithAlpha(0.9f));
        Node& stroke = node.AddChild("Stroke");
        Ui::RectOf(stroke).Fill();
        Ui::ImageView& image = BoardPicture(stroke, "SosLine");
        auto& line = node.Add<SosLine>();
        // The image has to be in place before SetColor, which does nothing without one.
        line.Image = image;
        line.SetLine(Square(connection.FromCoord), Square(connection.ToCoord));
        line.SetColor(AppConfig::Instance().GetColor(connection.Player));
        line.Player = connection.Player;
        line.FromCoord = connection.FromCoord;
        line.ToCoord = connection.ToCoord;
        lines_.push_back(line);
        drawn.push_back(&line);
    }
    if (state.LastMove.x >= 0 && state.LastMove.y >= 0 && state.LastMove.x < size_ && state.LastMove.y < size_)
        HighlightLastMoveSquare(Square(state.LastMove));
    return drawn;
}

void SosGrid::HighlightLastMoveSquare(SosGridSquare& square) {
    for (SosGridSquare* each : squares_)
        if (each->IsHighlightedAsLastMove())
            each->SetHighlightedAsLastMove(false);
    square.SetHighlightedAsLastMove(true);
}

// Reads the state back from what is shown: letters from the squares, lines from those drawn. Who
// wrote a letter and which move was last are not carried over.
SosState SosGrid::GenerateState() const {
    SosState state(size_);
    for (const SosGridSquare* square : squares_)
        state.SetValue({square->Row, square->Col}, square->Value());
    for (const Ref<SosLine>& line : lines_)
        if (line)
            state.Connections.push_back({line->FromCoord, line->ToCoord, line->Player});
    return state;
}

// Repeats the tests of the press handler because it is also called directly, as the how-to-play
// slide does. CurrentTurnPlayer must be set beforehand, as it decides the picker's colour and
// side.
void SosGrid::OnSquareClicked(SosGridSquare& square) {
    // One square at a time, on a human's turn, and only an empty one.
    if (!inputAllowed_ || selected_ || square.Value() != SosValue::None || (Accepting && !Accepting()))
        return;
    selected_ = square;
    square.SetSelected(true);
    if (ValuePicker)
        ValuePicker->Show(CurrentTurnPlayer, square.GetNode().WorldPosition());
    TapSound::Play();
}

// The choice is closed before the move is reported, because the callback can change the turn and
// input, and a scoring player must be able to tap again at once. A pick with no pending square is
// dropped; None, or input shut meanwhile, ends the choice without a move.
void SosGrid::OnValuePicked(SosValue value) {
    SosGridSquare* square = selected_.Get();
    if (!square)
        return;
    square->SetSelected(false);
    selected_ = nullptr;
    if (ValuePicker)
        ValuePicker->Hide();
    if (value == SosValue::None || !inputAllowed_)
        return;
    TapSound::Play();
    if (OnMovePlayed)
        OnMovePlayed(square->Row, square->Col, value);
}

} // namespace Zintworks::Duomino::Sos
