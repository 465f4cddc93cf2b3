/*
 * Turns what the pieces report into a match: finger positions become paddle targets, and a goal
 * becomes a score, a banner, sounds and either a new serve or the end. OnCreate wires the
 * callbacks and reads the config, which OnStart needs for the score the bars show as the target.
 * PlayerScored is the lock shared by OnPuckGoalEntered, which sets it, and PutPuckBack, which
 * releases it once the puck is back on the table. The delayed steps hold Refs and test them, since
 * a scene can close before they run.
 */
#include "App/Games/AirHockey/AirHockeyGameController.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Games/AirHockey/AirHockeyBot.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Ui/Group.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>

namespace Zintworks::Duomino::AirHockey {

using namespace Engine;
using ZintTools::Sounds;

// The pieces must be assigned before this runs: a null one is skipped and is not wired later. With
// a PuckSize of 0.8 and a PaddleToPuckRatio of 1.25, the puck is scaled to 0.8 and each paddle to
// 1.
void AirHockeyGameController::OnCreate() {
    Ref<AirHockeyGameController> self = *this;
    if (BlueInputButton)
        BlueInputButton->OnUpdatePosition = [self](Vec3 position) {
            if (self)
                self->OnBlueUpdatePosition(position);
        };
    if (RedInputButton)
        RedInputButton->OnUpdatePosition = [self](Vec3 position) {
            if (self)
                self->OnRedUpdatePosition(position);
        };
    if (Puck)
        Puck->OnGoalEntered = [self](PlayerColor goalColor) {
            if (self)
                self->OnPuckGoalEntered(goalColor);
        };

    config_ = AirHockeyConfig::Read();
    ScoreToWin = config_.ScoreToWin;
    if (Puck) {
        Puck->GetNode().SetLocalScale(config_.PuckSize);
        Puck->MaxSpeed = config_.PuckMaxSpeed;
    }
    for (AirHockeyPaddle* paddle : {BluePaddle.Get(), RedPaddle.Get()})
        if (paddle)
            paddle->GetNode().SetLocalScale(config_.PuckSize * config_.PaddleToPuckRatio);
}

void AirHockeyGameController::OnStart() {
    if (PlayerBars) {
        PlayerBars->SetPlayerCount(2, IsBotMode);
        PlayerBars->Scores.ShowScores();
        PlayerBars->Scores.SetTargetScoresEnabled(true, ScoreToWin);
        PlayerBars->Turns.DisableTurnIndicators();
        // The bars let touches through, so a finger on a bar still reaches the half of the screen
        // under it.
        for (PlayerBar* bar : PlayerBars->Active())
            bar->GetNode().GetOrAdd<Ui::Group>().BlocksTouches = false;
    }
    // Against the bot, Red's half takes no touches, so no finger competes with the bot for the red
    // paddle.
    if (IsBotMode && RedInputButton) {
        RedInputButton->HideTutorial();
        RedInputButton->GetNode().SetActive(false);
    }
}

void AirHockeyGameController::StartGame() {
    if (IsBotMode && Bot && RedPaddle && Puck && RedGoal && BlueGoal)
        Bot->Init(*this, *RedPaddle, *Puck, *RedGoal, *BlueGoal, BotDifficulty);
}

bool AirHockeyGameController::IsPlaying() const {
    return Match.Started();
}

// A position that arrives before the match starts is dropped, not kept for later.
void AirHockeyGameController::OnBlueUpdatePosition(Vec3 position) {
    if (IsPlaying() && BluePaddle)
        BluePaddle->SetTargetPosition(Vec2(position));
}

void AirHockeyGameController::OnRedUpdatePosition(Vec3 position) {
    if (IsPlaying() && RedPaddle)
        RedPaddle->SetTargetPosition(Vec2(position));
}

// goalColor is the defender of the goal that was entered, so a puck in Red's goal counts for Blue.
void AirHockeyGameController::OnPuckGoalEntered(PlayerColor goalColor) {
    if (PlayerScored)
        return;
    score_.ScoreToWin = ScoreToWin;
    const PlayerColor scorer = score_.Goal(goalColor);
    if (scorer == PlayerColor::None)
        return;
    // Locked before anything else follows from the goal. After a winning goal PutPuckBack is not
    // started, so the lock stays on and the final score stands.
    PlayerScored = true;
    if (PlayerBarsScores* scores = Scores())
        scores->SetScore(scorer, score_.Of(scorer), true);

    if (CameraNode)
        Tweens::ShakePosition(*CameraNode, 0.25f, Vec3(0.2f, 0.2f, 0),
                              {.Vibrato = 30, .Randomness = 90, .FadeOut = true});
    Node* text = scorer == PlayerColor::Blue ? BlueGoalText.Get() : RedGoalText.Get();
    if (text)
        ShowGoalText(*text);

    Ref<AirHockeyGameController> self = *this;
    Ref<Node> textRef = text;
    // The points leave after 0.5 s, when the banner has finished popping in, and the swoosh below
    // is timed to match.
    Tweens::DelayedCall(*this, 0.5f, [self, textRef, scorer] {
        if (!self || !textRef || !self->PointParticles || !self->PlayerBars)
            return;
        if (PlayerBar* bar = self->PlayerBars->Get(scorer); bar && bar->ScoreCounter)
            self->PointParticles->Show(textRef->WorldPosition(), *bar->ScoreCounter);
    });

    // Only the scorer's count has just changed, so if there is a winner now, it is the scorer.
    if (score_.Winner() == PlayerColor::None) {
        StartRoutine(PutPuckBack(scorer));
    } else if (OnGameOver) {
        OnGameOver(scorer);
    }

    const AppConfig& app = AppConfig::Instance();
    Sounds::Play(Assets::Sound(app.FlappyPassPipeSound), 1, 1);
    Tweens::DelayedCall(*this, 0.5f, [name = app.SwooshSound1] { Sounds::Play(Assets::Sound(name), 1, 1); });
}

Routine AirHockeyGameController::PutPuckBack(PlayerColor scorer) {
    co_await Wait(PutBackSeconds);
    if (Puck) {
        // Speed and spin are cleared too, or the puck would slide away from its start point with
        // what it had in the goal.
        Puck->ResetPhysics();
        // The puck goes back on the side that conceded.
        Puck->GetNode().SetWorldPosition(scorer == PlayerColor::Red ? PuckBlueStartPoint : PuckRedStartPoint);
    }
    // Released only after the puck has left the goal, so the same goal cannot count twice.
    PlayerScored = false;
    Sounds::Play(Assets::Sound(AppConfig::Instance().GameStartSound), 1, 1);
}

void AirHockeyGameController::ShowGoalText(Node& text) {
    auto& group = text.GetOrAdd<Ui::Group>();
    group.BlocksTouches = false;
    // The banner lasts 0.5 + 1.0 + 0.2 = 1.7 s but the puck is back after 1.5 s, so a quick second
    // goal can find it still shrinking. The old tweens are stopped before the banner starts again
    // from scale 3.
    Tweens::Kill(text);
    text.SetActive(true);
    text.SetLocalScale(3);
    group.Alpha = 0;
    Ref<Node> node = text;
    Ref<Ui::Group> fade = group;
    Timeline& show = Tweens::Sequence(text);
    show.Append(Tweens::Scale(text, 1.0f, 0.5f).Ease(Ease::OutBack))
        .Join(Tweens::FromTo(group, 0.0f, 1.0f, 0.5f,
                             [fade](float alpha) {
                                 if (fade)
                                     fade->Alpha = alpha;
                             }))
        .AppendInterval(1.0f)
        .Append(Tweens::Scale(text, 0.0f, 0.2f).Ease(Ease::InBack))
        .AppendCallback([node] {
            if (node)
                node->SetActive(false);
        });
}

// At 1.25 units t is 0.5 and the opacity 0.25; at 5 units t² is 4, which is capped at 1.
float AirHockeyGameController::BarAlpha(float distance) {
    const float t = distance / BarFadeDistance;
    return std::min(1.0f, t * t);
}

void AirHockeyGameController::UpdatePlayerBarAlpha(PlayerBar& playerBar) {
    if (!Puck)
        return;
    const float d = glm::distance(Vec2(Puck->GetNode().WorldPosition()), Vec2(playerBar.GetNode().WorldPosition()));
    // Written every frame, so any other value given to this group's Alpha lasts only until the
    // next one.
    playerBar.GetNode().GetOrAdd<Ui::Group>().Alpha = BarAlpha(d);
}

void AirHockeyGameController::OnFrame() {
    if (!PlayerBars)
        return;
    for (PlayerColor color : {PlayerColor::Blue, PlayerColor::Red})
        if (PlayerBar* bar = PlayerBars->Get(color))
            UpdatePlayerBarAlpha(*bar);
}

} // namespace Zintworks::Duomino::AirHockey
