/*
 * Connects a player's button, tower and labels, and holds the AI that drops slabs by itself. A tap
 * that passes the state checks goes to the tower, whose callbacks return as Placed or Died; these
 * update score, streak, speed, labels and sounds. StacksAi calls the tower directly, past the tap
 * checks, but its drops come back through the same callbacks. It does nothing until one of its
 * start methods has given it a controller.
 */
#include "App/Games/Stacks/StackController.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/UI/Dialogs/CommonDialogs.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace Zintworks::Duomino::Stacks {

using namespace Engine;

void StacksInputButton::OnPointerDown(Ui::PointerEvent&) {
    if (OnClick)
        OnClick();
}

void StackController::OnCreate() {
    // The callbacks are stored in other components, so they hold a Ref and do nothing once this
    // controller is gone.
    Ref<StackController> self = *this;
    if (InputButton)
        InputButton->OnClick = [self] {
            if (self)
                self->OnButtonClicked();
        };
    if (PlayerEnvironment)
        if (Stack* stack = PlayerEnvironment->GetInChildren<Stack>(true))
            stack_ = *stack;
    if (Stack* stack = stack_.Get()) {
        stack->Speed = BASE_SPEED;
        stack->OnCubePlaced = [self](Stack&) {
            if (self)
                self->Placed(false);
        };
        stack->OnCubePlacedPerfectly = [self](Stack&) {
            if (self)
                self->Placed(true);
        };
        stack->OnCubePlacedOutsideBounds = [self](Stack&) {
            if (self)
                self->Died();
        };
    } else {
        Log::Error("Stacks: no tower under {}'s environment", ToString(Player));
    }
    if (PerfectGroup)
        PerfectGroup->Alpha = 0;
    if (OutGroup)
        OutGroup->Alpha = 0;
}

// Stops the group's running tweens and starts from its present alpha, so an interrupted fade
// continues without a jump.
void StackController::Fade(Ui::Group& group, float to, float seconds) {
    Ref<Ui::Group> ref = group;
    Tweens::Kill(group);
    Tweens::FromTo(group, group.Alpha, to, seconds, [ref](const float& alpha) {
        if (ref)
            ref->Alpha = alpha;
    });
}

void StackController::OnButtonClicked() {
    if (!State || State() != GameState::Started || !InputAllowed)
        return;
    if (Stack* stack = stack_.Get())
        stack->PlaceMovingCube();
}

void StackController::Placed(bool perfect) {
    ++Score;
    if (HintGroup && Score == 1)
        Fade(*HintGroup, 0, 0.3f);
    PerfectStreak = perfect ? PerfectStreak + 1 : 0;
    if (ScoreText) {
        ScoreText->SetText(std::to_string(Score));
        Node& node = ScoreText->GetNode();
        // A pulse after any running one has finished, so the label always settles at its size.
        Tweens::Complete(node);
        Tweens::Sequence(node).Append(Tweens::Scale(node, 1.1f, 0.1f)).Append(Tweens::Scale(node, 1.0f, 0.1f));
    }
    // Integer division makes steps: scores 0 to 19 add nothing, 20 to 39 add one increase. The
    // tower calls back before it spawns, so the next slab already slides at this speed.
    if (Stack* stack = stack_.Get())
        stack->Speed = BASE_SPEED + SPEED_INCREASE_PER_20_CUBES * static_cast<float>(Score / 20);
    if (perfect)
        ShowPerfect();
    if (OnScore)
        OnScore(*this);
    TapSound::Play();
    // A perfect one rings, a little higher with every perfect in a row; a cut one chips.
    if (perfect)
        ZintTools::Sounds::Play(Assets::Sound("StacksPerfect"), 0.8f,
                                std::min(1.0f + 0.06f * static_cast<float>(PerfectStreak - 1), 1.5f));
    else
        ZintTools::Sounds::Play(Assets::Sound("StacksCut"), 0.7f, Random::Shared().Range(0.92f, 1.08f));
}

void StackController::ShowPerfect() {
    if (!PerfectGroup || !PerfectText)
        return;
    Node& node = PerfectText->GetNode();
    Ui::Group& group = *PerfectGroup;
    // A perfect that comes while the last one is still showing restarts the display: both tweens
    // stop and the text returns to scale 1.
    Tweens::Kill(node);
    Tweens::Kill(group);
    node.SetLocalScale(1);
    Ref<Ui::Group> ref = group;
    auto fade = [ref](const float& alpha) {
        if (ref)
            ref->Alpha = alpha;
    };
    Tweens::Sequence(group)
        .Append(Tweens::FromTo(group, group.Alpha, 1.0f, 0.2f, fade))
        .AppendInterval(0.25f)
        .Append(Tweens::FromTo(group, 1.0f, 0.0f, 0.25f, fade));
    // The growth takes 0.7 s, as long as the fade in, the hold and the fade out together.
    Tweens::Scale(node, 1.5f, 0.7f).Ease(Ease::Linear);
}

void StackController::Died() {
    // StacksAi::OnFrame checks this flag and stops dropping.
    IsAlive = false;
    PerfectStreak = 0;
    if (HintGroup)
        Fade(*HintGroup, 0, 0.2f);
    if (OutGroup)
        Fade(*OutGroup, 1, 0.35f);
    if (OnDeath)
        OnDeath(*this);
    ZintTools::Sounds::Play(Assets::Sound(AppConfig::Instance().NegativeFeedbackSound), 1, 1);
}

void StacksAi::StartAi(StackController& controller, int difficulty) {
    stackController_ = controller;
    // A negative target switches off the score check in OnFrame.
    targetScore_ = -1;
    static constexpr std::array<std::pair<float, float>, 6> Bounds{
        {{0.1f, 0.8f}, {0.1f, 0.7f}, {0.05f, 0.7f}, {0, 0.5f}, {0, 0.45f}, {0, 0.4f}}};
    // Later entries have tighter upper bounds, from 0.8 down to 0.4. A difficulty outside 0 to 5
    // leaves the present bounds unchanged.
    if (difficulty >= 0 && difficulty < static_cast<int>(Bounds.size())) {
        randomDistanceMin_ = Bounds[static_cast<std::size_t>(difficulty)].first;
        randomDistanceMax_ = Bounds[static_cast<std::size_t>(difficulty)].second;
    }
    Log::Info("{} --- {}", randomDistanceMin_, randomDistanceMax_);
    UpdatePlaceMovingCubeDistance();
}

void StacksAi::StartAiWithTargetScore(StackController& controller, int targetScore) {
    stackController_ = controller;
    targetScore_ = targetScore;
    const float v = 2 * SLAB_SIZE / static_cast<float>(targetScore);
    // A higher target gives a smaller v and so closer drops. When v exceeds 0.15 both bounds equal
    // it, and there is no spread.
    randomDistanceMin_ = std::max(v, 0.0f);
    randomDistanceMax_ = std::max(v, 0.15f);
    UpdatePlaceMovingCubeDistance();
}

void StacksAi::UpdatePlaceMovingCubeDistance() {
    placeMovingCubeDistance_ = Random::Shared().Range(randomDistanceMin_, randomDistanceMax_);
}

void StacksAi::OnFrame() {
    StackController* controller = stackController_.Get();
    if (!controller || !State || State() != GameState::Started || !controller->IsAlive)
        return;
    Stack* stack = controller->GetStack();
    if (!stack || !stack->MovingCube())
        return;
    if (stack->GetDistanceToPerfectPosition() < placeMovingCubeDistance_) {
        stack->PlaceMovingCube();
        UpdatePlaceMovingCubeDistance();
        ++score_;
        // The next distance was drawn just above, so the looser bounds take effect one drop later.
        if (targetScore_ >= 0 && score_ > targetScore_) {
            randomDistanceMin_ = 0.15f;
            randomDistanceMax_ = 0.7f;
        }
    } else {
        // The distance is never below 0, so a drawn limit of 0 could not be met as it stands.
        // Widening it by 0.03 a second lets a slab qualify on a later pass.
        placeMovingCubeDistance_ += 0.03f * Time::Delta();
    }
}

} // namespace Zintworks::Duomino::Stacks
