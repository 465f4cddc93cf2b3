#pragma once
// A player's side of stacks: the tap zone that drops their slab, the score and the perfect label over their tower,
// and the bot that plays the bot's tower.
//
// StackController counts a point for every slab that lands (perfect or cut), speeds the slabs up by 0.5 every 20
// points, and reports each point (OnScore) and the miss that puts the player out (OnDeath). Taps count only while
// the match runs (State() is Started) and only on a tower a person plays. Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Games/Stacks/Stack.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Events.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/TextView.hpp"

#include <functional>

namespace Zintworks::Duomino::Stacks {

// A player's screen zone: every pointer-down on it is a tap.
class StacksInputButton final : public Engine::Component, public Engine::Ui::PointerDownHandler {
public:
    std::function<void()> OnClick;
    void OnPointerDown(Engine::Ui::PointerEvent& event) override;
};

class StackController final : public Engine::Component {
public:
    static constexpr float BASE_SPEED = 5;
    static constexpr float SPEED_INCREASE_PER_20_CUBES = 0.5f;

    Engine::Ref<StacksInputButton> InputButton;
    Engine::Ref<Engine::Ui::TextView> ScoreText;
    // The label shown on a perfect drop, and the group that fades it.
    Engine::Ref<Engine::Ui::TextView> PerfectText;
    Engine::Ref<Engine::Ui::Group> PerfectGroup;
    // The "tap to drop" hint, gone with the first drop, and the label that shows once the player is out.
    Engine::Ref<Engine::Ui::Group> HintGroup;
    Engine::Ref<Engine::Ui::Group> OutGroup;
    PlayerColor Player = PlayerColor::None;
    // Holds this player's Stack.
    Engine::Ref<Engine::Node> PlayerEnvironment;
    // The match's state; taps count only while it is Started (none: never).
    std::function<GameState()> State;
    bool InputAllowed = true;

    int Score = 0;
    bool IsAlive = true;
    // Perfect drops in a row.
    int PerfectStreak = 0;
    std::function<void(StackController&)> OnScore, OnDeath;

    Stack* GetStack() const { return stack_.Get(); }
    // Drops the slab when the match runs and a person plays this tower.
    void OnButtonClicked();

protected:
    void OnCreate() override;

private:
    void Placed(bool perfect);
    void Died();
    void ShowPerfect();
    static void Fade(Engine::Ui::Group& group, float to, float seconds);

    Engine::Ref<Stack> stack_;
};

// The bot of the bot's tower: it drops when the slab comes within its threshold of the centre, drawing a new
// threshold after each drop, and grows the threshold by 0.03 a second while it waits. The difficulty index picks the
// threshold's bounds; a target score sets them from the score it should reach, and loosens them once it has.
class StacksAi final : public Engine::Component {
public:
    static constexpr int DIFFICULTY_VERY_EASY = 0;
    static constexpr int DIFFICULTY_EASY = 1;
    static constexpr int DIFFICULTY_MEDIUM = 2;
    static constexpr int DIFFICULTY_HARD = 3;
    static constexpr int DIFFICULTY_VERY_HARD = 4;
    static constexpr int DIFFICULTY_EXTREME = 5;
    // The slab's size its formula assumes.
    static constexpr float SLAB_SIZE = 3.2f;

    std::function<GameState()> State;

    void StartAi(StackController& controller, int difficulty);
    void StartAiWithTargetScore(StackController& controller, int targetScore);
    void UpdatePlaceMovingCubeDistance();

    float RandomDistanceMin() const { return randomDistanceMin_; }
    float RandomDistanceMax() const { return randomDistanceMax_; }
    float PlaceMovingCubeDistance() const { return placeMovingCubeDistance_; }
    int TargetScore() const { return targetScore_; }
    int DroppedCount() const { return score_; }

protected:
    void OnFrame() override;

private:
    Engine::Ref<StackController> stackController_;
    int targetScore_ = -1;
    float randomDistanceMin_ = 0, randomDistanceMax_ = 0;
    float placeMovingCubeDistance_ = 0;
    int score_ = 0;
};

// The bot's type, for where a field of the same name hides it.
using StacksBot = StacksAi;

} // namespace Zintworks::Duomino::Stacks
