#pragma once
// Ludo's pieces in the world: the board that lays out the model's squares with its bases and home triangles, the
// discs (tapped through a collider button, spread when they share a square), the dice with their roll, each seat's
// die button with its turn arrow and auto-roll switch, and the five clips. They draw and take touches; the rules
// and the turn flow are the controller's (LudoGameController.hpp).
//
// World units: the board is BoardWidth across; the view turns the model's grid half a turn about its centre, so that
// Blue's base sits at the screen's bottom left and Red's, across from it, at the top right. Main thread.

#include "App/Games/Ludo/LudoRules.hpp"
#include "App/Games/Parts/ColliderButton.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Scene/Component.hpp"
#include "Systems/SafeEvent.hpp"

#include <array>
#include <deque>
#include <vector>

namespace Zintworks::Duomino::Ludo {

inline constexpr float BoardWidth = 5.2f;
inline constexpr float Cell = BoardWidth / BOARD_SIZE;

// Drawing order of the world's pieces.
struct LudoOrder {
    static constexpr int Board = 0, Bases = 2, Squares = 4, Marks = 6, Discs = 80, Pads = 300, Die = 302, Arrow = 304;
};

class LudoDisc final : public Engine::Component {
public:
    int Index = -1; // in the board's disc order
    PlayerColor Color = PlayerColor::None;
    Coord CurrentCoord = SQUARE_NONE;
    bool IsMarkerActive = false;
    Engine::Ref<Engine::Node> Anchor;
    Engine::Ref<Engine::SpriteRenderer> Disc, Marker;
    Engine::Ref<ColliderButton> Button;
    // A release on the disc, with the pointer's world point.
    ZintTools::SafeEvent<LudoDisc&, Engine::Vec2> OnDiscClicked;

    static LudoDisc& Build(Engine::Node& parent, PlayerColor color, int index);
    void ResetNeighbourVisuals();
    void SetNeighbourVisuals(int neighbours, int id);
    // Marker, disc: order, order + 1.
    void SetSortingOrder(int order);

protected:
    void OnCreate() override;
    void OnFrame() override;
};

class LudoDie final : public Engine::Component {
public:
    PlayerColor Color = PlayerColor::None;
    Engine::Ref<Engine::SpriteRenderer> Face;
    ZintTools::SafeEvent<LudoDie&> OnRollStarted;
    ZintTools::SafeEvent<LudoDie&, int> OnRollEnded;
    // Numbers the next rolls show instead of drawing one (a rehearsed match); the game leaves it empty.
    std::deque<int> NumbersToRoll;

    bool IsRolling() const { return rolling_; }
    int LastNumber() const { return last_; }
    // Ignored while rolling. 0.42 s of tumbling faces, then the number: six-weighted (1 to 5 once, 6 five times) or
    // uniform.
    void Roll(bool increasedChanceForSix);
    // Shows a face at rest (1 to 6).
    void ShowFace(int number);

private:
    Engine::Routine Rolling(bool weighted);
    bool rolling_ = false;
    int last_ = -1;
    int animationFace_ = 0;
};

class LudoDieButton final : public Engine::Component {
public:
    enum class State { Hidden = 0, Actived = 1, Deactivated = 2 };

    Engine::Ref<LudoDie> Die;
    Engine::Ref<ColliderButton> Button;
    Engine::Ref<Engine::Node> Pad, TurnArrow, AutoRollOn, AutoRollOff, AutoRollToggle;
    // The match takes taps only while this says so.
    std::function<bool()> Accepting;
    // A tap that asks for a roll (the controller checks the turn's phase).
    ZintTools::SafeEvent<LudoDieButton&> OnRollRequested;
    bool IsAi = false;

    static LudoDieButton& Build(Engine::Node& parent, PlayerColor color, Engine::Vec2 at, bool facesTop,
                                float innerSide);
    PlayerColor Color() const { return Die ? Die->Color : PlayerColor::None; }
    State CurrentState() const { return state_; }
    bool AutoRollActivated() const { return autoRoll_; }
    void Hide();
    void Activate();
    void Deactivate();
    void ShowTurnArrow();
    void HideTurnArrow();
    void ToggleAutoRoll();

protected:
    void OnCreate() override;

private:
    void Tapped();
    void SetInput(bool on);
    State state_ = State::Hidden;
    bool autoRoll_ = false;
    Engine::Vec3 arrowRest_{0};
};

// The board view: squares, stars, arrows, bases, home triangles and the discs on them.
class LudoBoard final : public Engine::Component {
public:
    ZintTools::SafeEvent<LudoDisc&, Engine::Vec2> OnDiscClicked;

    // Lays out the board for the standard colour order (bases 0 to 3 Yellow, Blue, Green, Red).
    void GenerateBoard();
    // Four discs of `color`, placed in its base; `firstIndex` is the first one's index in the board's disc order.
    void AddPlayer(PlayerColor color, int firstIndex);
    const std::vector<Engine::Ref<LudoDisc>>& Discs() const { return discs_; }
    LudoDisc* DiscAt(int index) const;
    // The world point where a disc stands on a square (a base square: its place in the base).
    Engine::Vec3 GetSquarePosition(Coord coord) const;
    // A base's centre on the screen: which side and which half it sits in.
    Engine::Vec2 BaseCentre(int baseId) const;

private:
    Engine::Vec3 LocalOf(Coord coord) const;
    std::vector<Engine::Ref<LudoDisc>> discs_;
};

struct LudoSounds {
    static void DieRoll();
    static void Jump();
    static void Capture();
    static void SafeSquare();
    static void DiscInGoal();
};

} // namespace Zintworks::Duomino::Ludo
