/*
 * Builds and animates what a Ludo match shows: the discs, the dice, the buttons that hold them and
 * the board under them. The static Build functions put together the nodes and sprites and hand the
 * parts to their component, whose OnCreate then hooks up touch. Nothing here decides a move: a tap
 * or a finished roll goes out through an event such as OnDiscClicked, OnRollRequested or
 * OnRollEnded, and whoever listens calls back in to change the picture. Positions come from
 * LudoBoardRules coordinates, which LudoBoard turns half a turn and scales to world units. Every
 * tween that can be restarted is killed first and its node put back at rest, so repeated calls do
 * not add up.
 */
#include "App/Games/Ludo/LudoViews.hpp"

#include "App/Core/AppConfig.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Physics2D/Colliders2D.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Systems/Sounds.hpp"

#include <cmath>

namespace Zintworks::Duomino::Ludo {

using namespace Engine;

namespace {

// The touch circle is wider than the disc's picture: radius 0.3 against half of 0.42, which is
// 0.21.
constexpr float DiscSize = 0.42f, MarkerSize = 0.5f, DiscTouchRadius = 0.3f;
constexpr float PadSize = 1.4f, DieSize = 1.0f;
// The base picture: six cells a side, its four places 132 of its 420 units apart.
constexpr float BaseSpacing = Cell * 6 * 132.0f / 420.0f;

// Adds a renderer to the node and returns it, so that callers can keep it for later changes, as
// the disc does with its marker and the die with its face.
SpriteRenderer& Art(Node& node, const Assets::SpriteRecord& sprite, Vec2 size, int order, Color tint = Colors::White) {
    auto& art = node.Add<SpriteRenderer>();
    art.SetSprite(sprite);
    art.Size = size;
    art.SortingOrder = order;
    art.Tint = tint;
    return art;
}

// Blue is also the fallback, so PlayerColor::None gets a blue disc rather than no picture; the pad
// and base lookups below do the same.
Assets::SpriteRecord DiscSprite(PlayerColor color) {
    switch (color) {
    case PlayerColor::Red: return Assets::Sprite("LudoDiscRed");
    case PlayerColor::Green: return Assets::Sprite("LudoDiscGreen");
    case PlayerColor::Yellow: return Assets::Sprite("LudoDiscYellow");
    default: return Assets::Sprite("LudoDiscBlue");
    }
}

Assets::SpriteRecord PadSprite(PlayerColor color) {
    switch (color) {
    case PlayerColor::Red: return Assets::Sprite("LudoPadRed");
    case PlayerColor::Green: return Assets::Sprite("LudoPadGreen");
    case PlayerColor::Yellow: return Assets::Sprite("LudoPadYellow");
    default: return Assets::Sprite("LudoPadBlue");
    }
}

Assets::SpriteRecord BaseSprite(PlayerColor color) {
    switch (color) {
    case PlayerColor::Red: return Assets::Sprite("LudoBaseRed");
    case PlayerColor::Green: return Assets::Sprite("LudoBaseGreen");
    case PlayerColor::Yellow: return Assets::Sprite("LudoBaseYellow");
    default: return Assets::Sprite("LudoBaseBlue");
    }
}

// Numbers outside 1 to 5 show the six.
Assets::SpriteRecord FaceSprite(int number) {
    switch (number) {
    case 1: return Assets::Sprite("LudoDie1");
    case 2: return Assets::Sprite("LudoDie2");
    case 3: return Assets::Sprite("LudoDie3");
    case 4: return Assets::Sprite("LudoDie4");
    case 5: return Assets::Sprite("LudoDie5");
    default: return Assets::Sprite("LudoDie6");
    }
}

// The remainder lets a running frame counter be passed in: frame 5 shows the same picture as frame
// 1.
Assets::SpriteRecord RollSprite(int frame) {
    switch (frame % 4) {
    case 0: return Assets::Sprite("LudoDieRoll1");
    case 1: return Assets::Sprite("LudoDieRoll2");
    case 2: return Assets::Sprite("LudoDieRoll3");
    default: return Assets::Sprite("LudoDieRoll4");
    }
}

// Angle counter-clockwise from the positive x axis, as SetRotationZ is given it: (0, 1) gives 90
// and (-1, 0) gives 180. It suits art drawn pointing right.
float DegreesOf(Vec2 direction) {
    return std::atan2(direction.y, direction.x) * 180.0f / 3.14159265f;
}

} // namespace

// Discs.

LudoDisc& LudoDisc::Build(Node& parent, PlayerColor color, int index) {
    // The index runs over all discs of the match while the name counts within the colour, so discs
    // 4 to 7 are named 0 to 3.
    Node& node = parent.AddChild(ToString(color) + "Disc" + std::to_string(index % DISCS_PER_PLAYER));
    node.Add<CircleCollider2D>().SetRadius(DiscTouchRadius);
    auto& disc = node.Add<LudoDisc>();
    disc.Index = index;
    disc.Color = color;
    // The pictures hang under an anchor of their own, so the neighbour offset and scale move only
    // what is seen; the node with its touch circle stays on the square.
    Node& anchor = node.AddChild("Anchor");
    disc.Anchor = anchor;
    Node& marker = anchor.AddChild("Marker");
    disc.Marker = Art(marker, Assets::Sprite("LudoMarker"), {MarkerSize, MarkerSize}, LudoOrder::Discs);
    marker.SetActive(false);
    disc.Disc = Art(anchor.AddChild("Art"), DiscSprite(color), {DiscSize, DiscSize}, LudoOrder::Discs + 1);
    return disc;
}

void LudoDisc::OnCreate() {
    auto& button = GetNode().Add<ColliderButton>();
    button.UseTouchInput = true;
    Button = button;
    Ref<LudoDisc> self = *this;
    // The callback holds a Ref and tests it on each tap, as the disc may be gone by then.
    button.OnPointerUp.Add([self] {
        if (self && self->Button)
            self->OnDiscClicked.Invoke(*self, self->Button->PointerPosition2D());
    });
}

void LudoDisc::OnFrame() {
    if (!Marker)
        return;
    Node& marker = Marker->GetNode();
    // IsMarkerActive is a plain flag that others set; the node follows it here, so a change shows
    // at the next frame.
    if (marker.ActiveSelf() != IsMarkerActive)
        marker.SetActive(IsMarkerActive);
    if (IsMarkerActive)
        marker.SetRotationZ(std::fmod(marker.LocalEuler().z + 180.0f * Time::Delta(), 360.0f));
}

// Needed when a disc is alone again, because SetNeighbourVisuals returns early below two
// neighbours and leaves the last offset in place.
void LudoDisc::ResetNeighbourVisuals() {
    if (!Anchor)
        return;
    Anchor->SetLocalPosition(Vec3(0));
    Anchor->SetLocalScale(1);
}

// Spreads discs that share a square around a circle of radius 0.15 and shrinks them by 0.85 for
// each disc there. With neighbours 4 and id 1 the angle is 90 degrees, the offset (-0.15, 0) and
// the scale 0.85^4, about 0.52. Each call sets absolute values, so it can be repeated; the ids
// must differ within 0 to neighbours - 1 or discs overlap.
void LudoDisc::SetNeighbourVisuals(int neighbours, int id) {
    if (!Anchor || neighbours < 2)
        return;
    const float radians = (360.0f / static_cast<float>(neighbours) * static_cast<float>(id)) * 3.14159265f / 180.0f;
    // "Up" turned counter-clockwise; the node itself never turns, so local is world.
    Anchor->SetLocalPosition(Vec3(-std::sin(radians) * 0.15f, std::cos(radians) * 0.15f, 0));
    Anchor->SetLocalScale(std::pow(0.85f, static_cast<float>(neighbours)));
}

// A disc takes two orders, the marker's and the one above it, so stacked discs need orders two
// apart to keep one's marker from sharing a level with another's art.
void LudoDisc::SetSortingOrder(int order) {
    if (Marker)
        Marker->SortingOrder = order;
    if (Disc)
        Disc->SortingOrder = order + 1;
}

// The die.

void LudoDie::ShowFace(int number) {
    if (!Face)
        return;
    Face->SetSprite(FaceSprite(number));
    // Rolling leaves the face wider and at a random angle, so size and rotation are set again with
    // the sprite.
    Face->Size = {DieSize, DieSize};
    Face->GetNode().SetRotationZ(0);
}

void LudoDie::Roll(bool increasedChanceForSix) {
    // A call during a roll is dropped, with no event; rolling_ stays set until Rolling has its
    // number.
    if (rolling_)
        return;
    rolling_ = true;
    StartRoutine(Rolling(increasedChanceForSix));
    if (Face) {
        Node& face = Face->GetNode();
        // The old tween is killed and the scale put back to 1 first, otherwise the new one would
        // start from a half-grown die. Growing and shrinking take 0.2 seconds each, 0.4 in all,
        // just within the roll's 0.42.
        Tweens::Kill(face);
        face.SetLocalScale(1);
        Tweens::Scale(face, 1.5f, 0.2f).Ease(Ease::InSine).Loops(2, LoopKind::Yoyo);
    }
    OnRollStarted.Invoke(*this);
    LudoSounds::DieRoll();
}

// Six waits of 0.07 seconds, one before the first picture and one after each of the five, make a
// roll last about 0.42 seconds. The number is drawn only after them.
Routine LudoDie::Rolling(bool weighted) {
    co_await Wait(0.07f);
    Random& random = Random::Shared();
    constexpr int RollFrames = 4;
    for (int i = 0; i < 5; ++i) {
        // The step may be 0, in which case the picture repeats and only the angle changes.
        animationFace_ = (animationFace_ + random.Range(0, RollFrames)) % RollFrames;
        if (Face) {
            Face->SetSprite(RollSprite(animationFace_));
            Face->Size = {DieSize * 1.14f, DieSize};
            Face->GetNode().SetRotationZ(random.Range(0.0f, 360.0f));
        }
        co_await Wait(0.07f);
    }
    // Five of the ten entries are sixes, so a weighted roll gives a 6 half of the time and each
    // other number one time in ten.
    static constexpr int Weighted[] = {1, 2, 3, 4, 5, 6, 6, 6, 6, 6};
    int number = weighted ? Weighted[random.Range(0, 10)] : random.Range(1, 7);
    // A queued number replaces the draw, first in, first out, and is held to 1 to 6, so a queued 9
    // rolls a 6.
    if (!NumbersToRoll.empty()) {
        number = std::clamp(NumbersToRoll.front(), 1, 6);
        NumbersToRoll.pop_front();
    }
    last_ = number;
    ShowFace(number);
    // Cleared before the event, so that a listener may start the next roll from inside
    // OnRollEnded; Roll would ignore it otherwise.
    rolling_ = false;
    OnRollEnded.Invoke(*this, number);
}

// Die buttons.

LudoDieButton& LudoDieButton::Build(Node& parent, PlayerColor color, Vec2 at, bool facesTop, float innerSide) {
    Node& node = parent.AddChild(ToString(color) + "DieButton");
    node.SetLocalPosition(Vec3(at, 0));
    if (facesTop)
        node.SetRotationZ(180); // the die, the switch and the arrow read from the player's side
    node.Add<BoxCollider2D>().SetSize({PadSize, PadSize});
    Node& pad = node.AddChild("Pad");
    Art(pad, PadSprite(color), {PadSize, PadSize}, LudoOrder::Pads);

    Node& dieNode = node.AddChild("Die");
    auto& die = dieNode.Add<LudoDie>();
    die.Color = color;
    Node& face = dieNode.AddChild("Face");
    die.Face = Art(face, FaceSprite(6), {DieSize, DieSize}, LudoOrder::Die);
    die.ShowFace(6);

    Node& toggle = node.AddChild("AutoRoll");
    Node& on = toggle.AddChild("AutoRollOn");
    Art(on, Assets::Sprite("LudoAutoOn"), {1.0f, 1.0f * 110 / 140}, LudoOrder::Die);
    Node& off = toggle.AddChild("AutoRollOff");
    Art(off, Assets::Sprite("LudoAutoOff"), {1.0f, 1.0f * 110 / 140}, LudoOrder::Die);
    on.SetActive(false);

    // The arrow beside the pad on the board's side, pointing at it.
    Node& arrow = node.AddChild("TurnArrow");
    // A button turned by 180 degrees has its local x mirrored, so the side is negated to stay on
    // the board's side. With facesTop and innerSide 1 the arrow sits at local x -(0.7 + 0.28) =
    // -0.98, which the turn brings to +0.98 in the parent.
    const float side = (facesTop ? -1.0f : 1.0f) * innerSide;
    arrow.SetLocalPosition(Vec3(side * (PadSize / 2 + 0.28f), 0, 0));
    // The arrow points back at the pad: turned round when it sits on the right, as drawn when on
    // the left.
    arrow.SetRotationZ(side > 0 ? 180 : 0);
    Art(arrow, Assets::Sprite("LudoTurnArrow"), {0.42f, 0.42f}, LudoOrder::Arrow,
        AppConfig::Instance().GetColor(color));
    arrow.SetActive(false);

    auto& button = node.Add<LudoDieButton>();
    button.Die = die;
    button.Pad = pad;
    button.TurnArrow = arrow;
    button.AutoRollToggle = toggle;
    button.AutoRollOn = on;
    button.AutoRollOff = off;
    return button;
}

void LudoDieButton::OnCreate() {
    auto& button = GetNode().Add<ColliderButton>();
    button.UseTouchInput = true;
    Button = button;
    SetInput(state_ != State::Hidden); // a seat set up before the button was made
    // The resting place that ShowTurnArrow and HideTurnArrow return to, so TurnArrow must be set
    // by the time this runs.
    if (TurnArrow)
        arrowRest_ = TurnArrow->LocalPosition();
    Ref<LudoDieButton> self = *this;
    button.OnPointerUp.Add([self] {
        if (self)
            self->Tapped();
    });
}

// One tap area serves two purposes: on the live die it asks for a roll, on a waiting seat it
// switches auto roll. Taps are dropped while Accepting is unset or returns false. The roll itself
// is left to the listener.
void LudoDieButton::Tapped() {
    if (!Accepting || !Accepting())
        return;
    if (state_ == State::Deactivated && !IsAi)
        ToggleAutoRoll();
    else if (state_ == State::Actived)
        OnRollRequested.Invoke(*this);
}

// A bot's seat stays untouchable whatever is asked. IsAi is read at the call, so a change to it
// takes effect with the next Activate, Deactivate or Hide.
void LudoDieButton::SetInput(bool on) {
    if (Button)
        Button->SetEnabled(on && !IsAi);
}

// Hiding leaves autoRoll_ as it is, as do Activate and Deactivate, so the player's choice lasts
// from turn to turn.
void LudoDieButton::Hide() {
    state_ = State::Hidden;
    GetNode().SetActive(false);
    SetInput(false);
}

void LudoDieButton::Activate() {
    state_ = State::Actived;
    // Undoes Hide, which switches the whole node off.
    GetNode().SetActive(true);
    if (Die)
        Die->GetNode().SetActive(true);
    if (AutoRollToggle)
        AutoRollToggle->SetActive(false);
    if (Pad)
        if (auto* art = Pad->Get<SpriteRenderer>())
            art->Alpha = 1;
    SetInput(true);
}

void LudoDieButton::Deactivate() {
    state_ = State::Deactivated;
    GetNode().SetActive(true);
    if (Die)
        Die->GetNode().SetActive(false);
    // The switch takes the die's place while the seat waits; a bot has no use for it.
    if (AutoRollToggle)
        AutoRollToggle->SetActive(!IsAi);
    if (Pad)
        if (auto* art = Pad->Get<SpriteRenderer>())
            art->Alpha = 0.55f;
    // Input stays on for a waiting seat because a tap there switches auto roll.
    SetInput(true);
}

void LudoDieButton::ToggleAutoRoll() {
    autoRoll_ = !autoRoll_;
    if (AutoRollOn)
        AutoRollOn->SetActive(autoRoll_);
    if (AutoRollOff)
        AutoRollOff->SetActive(!autoRoll_);
    if (AutoRollToggle) {
        Node& toggle = *AutoRollToggle;
        // Quick taps restart the pulse from scale 1 rather than from wherever the last one had got
        // to.
        Tweens::Kill(toggle);
        toggle.SetLocalScale(1);
        Tweens::Scale(toggle, 1.12f, 0.08f).Loops(2, LoopKind::Yoyo);
    }
    ZintTools::Sounds::Play(Assets::Sound(AppConfig::Instance().ClickSound), 1, 1);
}

void LudoDieButton::ShowTurnArrow() {
    if (!TurnArrow)
        return;
    Node& arrow = *TurnArrow;
    Tweens::Kill(arrow);
    arrow.SetActive(true);
    arrow.SetLocalPosition(arrowRest_);
    // The arrow swings 0.3 outward along the line from the button's centre, so it never comes
    // nearer the pad than at rest: from x 0.98 to 1.28 and back. The length test avoids dividing
    // by zero for an arrow resting at the centre.
    const float length = std::sqrt(arrowRest_.x * arrowRest_.x + arrowRest_.y * arrowRest_.y);
    const Vec3 out = length > 0 ? arrowRest_ / length * 0.3f : Vec3(0);
    Tweens::LocalMove(arrow, arrowRest_ + out, 0.15f).Ease(Ease::InOutSine).Loops(-1, LoopKind::Yoyo);
}

void LudoDieButton::HideTurnArrow() {
    if (!TurnArrow)
        return;
    // The swing loops without end, so it has to be killed before the arrow is put back, or it
    // would go on moving it.
    Tweens::Kill(*TurnArrow);
    TurnArrow->SetLocalPosition(arrowRest_);
    TurnArrow->SetActive(false);
}

// The board.

Vec3 LudoBoard::LocalOf(Coord c) const {
    // Row x from the model's top, column y from its left, turned half a turn about the centre.
    const float half = BoardWidth / 2;
    // Rows grow upwards and columns leftwards. With a board 15 cells wide, (0, 0) lands 7 cells
    // right of and 7 below the centre, (14, 14) at the opposite corner and (7, 7) on the centre.
    return {half - Cell / 2 - Cell * static_cast<float>(c.Y), Cell / 2 - half + Cell * static_cast<float>(c.X), 0};
}

Vec2 LudoBoard::BaseCentre(int baseId) const {
    const Coord s0 = LudoBoardRules::GetBaseSquare(baseId, 0);
    // The base's six cells from its corner: the base squares sit in the corner cell pair.
    const float x = s0.X == 0 ? 2.5f : 11.5f, y = s0.Y == 0 ? 2.5f : 11.5f;
    // The same formula as LocalOf with fractional cells: 2.5 is the middle of cells 0 to 5 and
    // 11.5 of cells 9 to 14. The choice relies on base square 0 touching row 0 or column 0 for a
    // base on that side.
    const float half = BoardWidth / 2;
    return {half - Cell / 2 - Cell * y, Cell / 2 - half + Cell * x};
}

// A disc at home sits on one of the places drawn in the base picture, not on its grid cell.
Vec3 LudoBoard::GetSquarePosition(Coord coord) const {
    Vec3 local = LocalOf(coord);
    if (const int base = LudoBoardRules::BaseOfSquare(coord); base >= 0) {
        const Coord s0 = LudoBoardRules::GetBaseSquare(base, 0);
        // A base's squares form a two by two block from square 0, so each difference is 0 or 1 and
        // becomes -0.5 or 0.5, half a spacing either side of the centre. The column part is
        // subtracted because columns run leftwards.
        const float dRow = static_cast<float>(coord.X - s0.X) - 0.5f, dCol = static_cast<float>(coord.Y - s0.Y) - 0.5f;
        const Vec2 centre = BaseCentre(base);
        local = Vec3(centre.x - dCol * BaseSpacing, centre.y + dRow * BaseSpacing, 0);
    }
    // Only the board's position is added, so the result holds while its node is neither turned nor
    // scaled.
    return GetNode().WorldPosition() + local;
}

// Adds nodes without removing earlier ones, so it is meant to run once for a board.
void LudoBoard::GenerateBoard() {
    const LudoBoardRules& rules = LudoBoardRules::Standard();
    const AppConfig& config = AppConfig::Instance();
    Node& node = GetNode();
    Art(node.AddChild("Background"), Assets::Sprite("LudoBoard"), Vec2(BoardWidth * 1110.0f / 1050.0f),
        LudoOrder::Board);
    Node& squares = node.AddChild("Squares");
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y) {
            const Coord c{x, y};
            // Bases and goals show as their bases' places and the home triangles.
            if (!rules.IsSquare(c) || LudoBoardRules::IsBaseSquare(c) || LudoBoardRules::IsGoalSquare(c))
                continue;
            Node& square = squares.AddChild("Square");
            square.SetLocalPosition(LocalOf(c));
            const PlayerColor color = rules.GetSquareColor(c);
            Art(square, Assets::Sprite("LudoSquare"), Vec2(Cell), LudoOrder::Squares,
                color == PlayerColor::None ? Colors::White : config.GetColor(color));
            if (rules.IsStar(c))
                Art(square.AddChild("Star"), Assets::Sprite("LudoStar"), Vec2(Cell), LudoOrder::Marks);
            if (const int base = rules.GetArrowBaseId(c); base != NO_ARROW) {
                Node& arrow = square.AddChild("Arrow");
                // The direction is taken from the two drawn positions, so the half turn is already
                // in it: a next square one column further on gives 180 degrees, pointing left.
                const Vec3 into = LocalOf(rules.GetNextSquare(c, base)) - LocalOf(c);
                arrow.SetRotationZ(DegreesOf({into.x, into.y}));
                Art(arrow, Assets::Sprite("LudoArrow"), Vec2(Cell), LudoOrder::Marks,
                    config.GetColor(rules.GetColorByBase(base)));
            }
        }
    for (int base = 0; base < BASE_COUNT; ++base) {
        const PlayerColor color = rules.GetColorByBase(base);
        Node& baseNode = node.AddChild(ToString(color) + "Base");
        baseNode.SetLocalPosition(Vec3(BaseCentre(base), 0));
        Art(baseNode, BaseSprite(color), Vec2(Cell * 6), LudoOrder::Bases);
        // The home triangle: its base on the board's centre square's edge, pointing at the middle.
        const Vec3 goal = LocalOf(LudoBoardRules::GetGoal(base));
        Node& triangle = node.AddChild(ToString(color) + "GoalTriangle");
        // For a goal one cell from the centre this puts the middle of the triangle, 1.5 cells
        // deep, at 0.75 cells, so that it reaches from the centre out to 1.5.
        triangle.SetLocalPosition(goal * 0.75f);
        triangle.SetRotationZ(DegreesOf({-goal.x, -goal.y}));
        Art(triangle, Assets::Sprite("LudoGoalTriangle"), {Cell * 1.5f, Cell * 3}, LudoOrder::Squares,
            config.GetColor(color));
    }
}

// Discs are appended, and DiscAt looks them up by position, so firstIndex must equal the number of
// discs already there: 0, 4, 8 and so on in the match's player order. The colour must have a base,
// or the discs get no square.
void LudoBoard::AddPlayer(PlayerColor color, int firstIndex) {
    const int base = LudoBoardRules::Standard().GetBaseByColor(color);
    Node& parent = GetNode();
    for (int i = 0; i < DISCS_PER_PLAYER; ++i) {
        LudoDisc& disc = LudoDisc::Build(parent, color, firstIndex + i);
        disc.CurrentCoord = LudoBoardRules::GetBaseSquare(base, i);
        disc.GetNode().SetWorldPosition(GetSquarePosition(disc.CurrentCoord));
        Ref<LudoBoard> self = *this;
        // Passes each disc's tap on as the board's own event, so a listener needs to subscribe
        // only once.
        disc.OnDiscClicked.Add([self](LudoDisc& tapped, Vec2 at) {
            if (self)
                self->OnDiscClicked.Invoke(tapped, at);
        });
        discs_.emplace_back(disc);
    }
}

// Null for an index out of range, including the -1 that stands for no disc, so callers must test
// the result.
LudoDisc* LudoBoard::DiscAt(int index) const {
    return index >= 0 && index < static_cast<int>(discs_.size()) ? discs_[static_cast<std::size_t>(index)].Get()
                                                                 : nullptr;
}

// Sounds.

void LudoSounds::DieRoll() {
    ZintTools::Sounds::Play(Assets::Sound("LudoDieRoll"), 1, 1);
}
void LudoSounds::Jump() {
    ZintTools::Sounds::Play(Assets::Sound("LudoJump"), 1, 1);
}
void LudoSounds::Capture() {
    ZintTools::Sounds::Play(Assets::Sound("LudoCapture"), 1, 1);
}
void LudoSounds::SafeSquare() {
    ZintTools::Sounds::Play(Assets::Sound("LudoSafeSquare"), 1, 1);
}
void LudoSounds::DiscInGoal() {
    ZintTools::Sounds::Play(Assets::Sound("LudoDiscInGoal"), 1, 1);
}

} // namespace Zintworks::Duomino::Ludo
