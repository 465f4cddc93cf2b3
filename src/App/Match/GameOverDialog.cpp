/*
 * Turns a match outcome into one timeline that the dialog keeps in sequence_. ShowSingleWinner
 * dresses the seats and head at once, then lays the fade, badges, medal, reward and buttons on
 * that timeline, with the segments supplying nested sequences of their own. Timing is mostly
 * derived from the timeline's current length, so the order of the Insert and Append calls decides
 * when things happen. OnFrame changes the speed of the running timeline, and left_ lets only one
 * of the two exits go through.
 */
#include "App/Match/GameOverDialog.hpp"

#include "App/Core/App.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/InterstitialAds.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Theme.hpp"
#include "Systems/Registries.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino {

using namespace Engine;
using GameScoreCounter::GameScoreCounterBadge;

// --- Segment ---------------------------------------------------------------------------------------------------------

void GameOverDialogSegment::OnCreate() {
    // Medal and badge start hidden; a seat that doesn't win never calls ShowMedal, so its medal
    // stays that way.
    if (Node* medal = Medal.Get())
        medal->SetActive(false);
    if (auto* badge = ScoreBadge.Get())
        badge->GetNode().SetActive(false);
}

// The scale runs from 0 up to 1.6, back to 0.8 and settles at 1.0, for 0.4 + 0.4 + 0.2 = 1.0 s.
// Without a medal the sequence returned is empty and adds no time to the caller's.
Timeline& GameOverDialogSegment::ShowMedal() {
    Timeline& sequence = Tweens::Sequence(*this);
    Node* medal = Medal.Get();
    if (!medal)
        return sequence;
    // Activation and the zero scale happen while the timeline is being built, so the medal is
    // active but has no size until its first tween plays.
    medal->SetActive(true);
    medal->SetLocalScale(0.0f);
    sequence.Append(Tweens::Scale(*medal, 1.6f, 0.4f).Ease(Ease::OutQuad))
        .Append(Tweens::Scale(*medal, 0.8f, 0.4f).Ease(Ease::InOutQuad))
        .Append(Tweens::Scale(*medal, 1.0f, 0.2f).Ease(Ease::OutQuad));
    return sequence;
}

// The work sits in a callback, so the score is read from the history when the sequence plays, not
// when it is built. The segment and its badge are looked up again at that moment because either
// may be gone by then.
Timeline& GameOverDialogSegment::ShowScoreBadge(PlayerColor playerColor, GameMode gameMode, bool isWinner) {
    Timeline& sequence = Tweens::Sequence(*this);
    sequence.AppendCallback([self = Ref<GameOverDialogSegment>(this), playerColor, gameMode, isWinner] {
        if (GameOverDialogSegment* segment = self.Get())
            if (GameScoreCounterBadge* badge = segment->ScoreBadge.Get()) {
                badge->GetNode().SetActive(true);
                badge->SetPlayerColor(playerColor, gameMode, isWinner);
            }
    });
    return sequence;
}

// --- Dialog ----------------------------------------------------------------------------------------------------------

void GameOverDialog::OnCreate() {
    if (auto* b = RematchButton.Get())
        b->OnClick = [this] {
            // Both buttons share left_, and nothing here sets it back: after the first click a
            // second one on either button is ignored, so a restart and a scene load can't both be
            // started.
            if (left_)
                return;
            left_ = true;
            FlowController::RestartGame();
        };
    if (auto* b = MenuButton.Get())
        b->OnClick = [this] {
            if (left_)
                return;
            left_ = true;
            SceneManager::Load(App::HomeSceneName);
        };
}

// The cast holds because sequence_ is only ever assigned the Timeline made in ShowSingleWinner;
// before that call the result is null.
Timeline* GameOverDialog::Sequence() const {
    return static_cast<Timeline*>(sequence_.Get());
}

// Gives null for a colour without a seat, such as None, as well as for a segment that isn't wired.
// ShowSingleWinner relies on this to choose the draw branch.
GameOverDialogSegment* GameOverDialog::SegmentOf(PlayerColor color) const {
    switch (color) {
    case PlayerColor::Blue: return BlueSegment.Get();
    case PlayerColor::Red: return RedSegment.Get();
    case PlayerColor::Green: return GreenSegment.Get();
    case PlayerColor::Yellow: return YellowSegment.Get();
    default: return nullptr;
    }
}

void GameOverDialog::Dress(GameMode gameMode, PlayerColor winner) {
    const AppConfig& config = AppConfig::Instance();
    const int players = GameModeMethods::GetPlayerCount(gameMode);
    // Runs parallel to SeatColors, so the two orders must match. Three players give true, true,
    // true, false: yellow is hidden.
    const std::array<bool, 4> shown{true, true, players > 2, players > 3};
    for (std::size_t i = 0; i < SeatColors.size(); ++i)
        if (GameOverDialogSegment* segment = SegmentOf(SeatColors[i])) {
            segment->GetNode().SetActive(shown[i]);
            if (auto* sign = segment->Sign.Get();
                sign && GameModeMethods::IsBot(gameMode) && SeatColors[i] == config.BotPlayerColor)
                sign->SetSprite("RobotHappy");
        }
    if (auto* title = Title.Get()) {
        std::string name = winner == PlayerColor::None ? std::string("DRAW!") : ToString(winner) + " WINS!";
        // The bot and user colours only replace the colour's name in a bot mode; elsewhere the
        // same colours are ordinary seats.
        if (GameModeMethods::IsBot(gameMode) && winner == config.BotPlayerColor)
            name = "BOT WINS!";
        else if (GameModeMethods::IsBot(gameMode) && winner == config.UserPlayerColor)
            name = "YOU WIN!";
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values.
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        title->SetText(name);
    }
    const Color face = winner == PlayerColor::None ? Ui::Theme::SecondaryAction.Face : config.GetColor(winner);
    if (auto* header = Header.Get())
        header->Tint = face;
    // The picture's name is built from ToString(winner) as it stands, not from the upper-cased
    // title, so changing that spelling also changes which picture is asked for.
    if (auto* fellow = Fellow.Get())
        fellow->SetSprite(winner == PlayerColor::None ? Ui::Picture("Fellow")
                                                      : Ui::Picture("FellowCrowned" + ToString(winner)));
}

void GameOverDialog::ShowSingleWinner(GameMode gameMode, GameOutcome gameOutcome, const Item& reward) {
    const AppConfig& config = AppConfig::Instance();
    const PlayerColor winner = GameOutcomeMethods::ToPlayerColor(gameOutcome);

    // 1. Hidden, then the segments of the colours in play, and the head named and tinted after the winner.
    if (auto* group = CanvasGroup.Get())
        group->Alpha = 0;
    if (Node* draw = DrawSegmentContainer.Get())
        draw->SetActive(false);
    Dress(gameMode, winner);

    Timeline& sequence = Tweens::Sequence(*this);
    // Kept so that OnFrame and the callback at the intro's end can reach the running timeline.
    sequence_ = &sequence;
    // 2. The fade, and every badge at its running score (the winner's one less: it counts up below).
    if (auto* group = CanvasGroup.Get())
        sequence.Insert(0, Tweens::To(*group, group->Alpha, 1.0f, 0.3f));
    for (const PlayerColor color : SeatColors)
        if (GameOverDialogSegment* segment = SegmentOf(color))
            sequence.Insert(0, segment->ShowScoreBadge(color, gameMode, color == winner));
    if (Node* fellow = Fellow ? &Fellow->GetNode() : nullptr) {
        // Set now rather than by the tween, which only starts at 0.1 s, so the fellow doesn't
        // appear at full size first.
        fellow->SetLocalScale(0.4f);
        sequence.Insert(0.1f, Tweens::Scale(*fellow, 1.0f, 0.45f).Ease(Ease::OutBack));
    }
    // 3. The fanfare; the first part ends at 0.5 s.
    sequence.InsertCallback(
        0.3f, [sound = config.StandardGameOverDialogSound] { ZintTools::Sounds::Play(Assets::Sound(sound), 1, 1); });
    // Pads only a shorter timeline. With the fellow's tween the length is already 0.1 + 0.45 =
    // 0.55 s, so the interval is 0; with the fade alone it is 0.2 s.
    sequence.AppendInterval(0.5f - sequence.Length() > 0 ? 0.5f - sequence.Length() : 0);

    // 4. The winner's medal and count-up, or the draw overlay.
    if (GameOverDialogSegment* segment = SegmentOf(winner)) {
        // Taken before the medal goes in, since that insert lengthens the timeline; the medal and
        // the badge's sideways slide must share this start.
        const float at = sequence.Length();
        sequence.Insert(at, segment->ShowMedal());
        if (GameScoreCounterBadge* badge = segment->ScoreBadge.Get()) {
            sequence.Insert(at, Tweens::LocalMoveX(badge->GetNode(), 80, 0.5f).Relative());
            // Appended, so the count-up waits for the longer of medal and slide. From 0.55 s the
            // medal ends at 1.55 s and the count-up at 2.05 s.
            sequence.Append(badge->AnimateWinnerScore());
        }
    } else {
        sequence.AppendCallback([draw = DrawSegmentContainer] {
            if (Node* node = draw.Get())
                node->SetActive(true);
        });
        // The overlay holds for 0.5 s before its background fades for another 0.5 s, so a draw's
        // intro that starts this part at 0.55 s ends at 1.55 s.
        sequence.AppendInterval(0.5f);
        if (auto* background = DrawSegmentBackground.Get())
            sequence.Append(Tweens::To(*background, background->Alpha, 0.0f, 0.5f).Ease(Ease::Linear));
    }

    // 5. The intro is over: the sequence goes back to normal speed.
    const float introEnd = sequence.Length();
    // Undoes the speed-up a touch may have set in OnFrame; without a touch it changes nothing.
    sequence.InsertCallback(introEnd, [self = Ref<GameOverDialog>(this)] {
        if (GameOverDialog* dialog = self.Get())
            if (Tween* running = dialog->sequence_.Get())
                running->TimeScale(1);
    });

    // 6. The reveal. The reward was granted before the dialog opened, so it shows as the dialog arrives: coins land
    // in their well and pop up as "+N" while the winner's medal grows. An avatar or a value plays out in the item
    // machine, a dialog over this one, so it waits for the intro instead of covering the medal; its well shows from
    // the start all the same.
    auto completed = [self = Ref<GameOverDialog>(this), reward] {
        if (GameOverDialog* me = self.Get())
            me->OnRewardFlowCompleted(reward);
    };
    // With an intro of 2.05 s, a reward other than coins starts at 2.25 s.
    const float revealAt = TypeOf(reward) == ItemType::Coins ? 0.0f : introEnd + 0.2f;
    Node* roller = RewardRoller.Get();
    // ShowReward is a replaceable hook and may be empty. A missing roller takes the fallback too,
    // where no pill is shown but the completion step still runs.
    if (roller && Screens::ShowReward) {
        // It plays as part of this sequence, so the buttons follow its end.
        sequence.Insert(revealAt, Screens::ShowReward(*roller, reward, completed));
    } else {
        Screens::LogMissing("ShowReward");
        sequence.InsertCallback(revealAt, [self = Ref<GameOverDialog>(this), reward, completed] {
            if (GameOverDialog* dialog = self.Get())
                if (Node* at = dialog->RewardRoller.Get())
                    dialog->ShowPlainReward(*at, reward);
            completed();
        });
    }
    // 7. The buttons, once both the intro and the reveal are over.
    sequence.AppendInterval(0.1f);
    sequence.AppendCallback([self = Ref<GameOverDialog>(this)] {
        GameOverDialog* dialog = self.Get();
        if (!dialog)
            return;
        // These tweens are started on their own instead of being added to the timeline, so its
        // time scale doesn't affect them.
        for (Ui::Button* button : {dialog->MenuButton.Get(), dialog->RematchButton.Get()})
            if (button) {
                Node& node = button->GetNode();
                node.SetActive(true);
                node.SetLocalScale(0.6f);
                Tweens::Scale(node, 1.0f, 0.3f).Ease(Ease::OutBack);
            }
    });
}

void GameOverDialog::ShowPlainReward(Node& parent, const Item& reward) {
    // Without the reveal's feature the granted coins still show, as a counter that pops in.
    const auto* coins = std::get_if<ItemCoins>(&reward);
    // Other reward types, and coin amounts of zero or less, show nothing here.
    if (!coins || coins->Amount <= 0)
        return;
    Wiring wiring;
    auto& pill = Ui::Pill(parent, "+" + std::to_string(coins->Amount),
                          {.Icon = "Coin", .Face = Ui::Theme::Sand, .Text = Ui::Theme::Ink, .TextSize = 84});
    // The parent of the node that Ui::Pill returns is what gets placed and scaled.
    Node& node = *pill.GetNode().Parent();
    Ui::Place(node, Ui::Anchor::Center);
    node.SetLocalScale(0.3f);
    Tweens::Scale(node, 1.0f, 0.35f).Ease(Ease::OutBack);
}

// Runs once the reveal reports its end. Coins always reach the ad show point; other rewards do so
// only when the reward configuration allows it.
void GameOverDialog::OnRewardFlowCompleted(const Item& reward) {
    if (TypeOf(reward) == ItemType::Coins || RewardDropManager::Config().AdsAfterNonCoinRewards)
        InterstitialAds::InterstitialAdsManager::ShowPoint();
}

void GameOverDialog::OnFrame() {
    Tween* sequence = sequence_.Get();
    if (!sequence || !sequence->IsActive() || sequence->IsComplete())
        return;
    // Only a touch that begins in this frame counts, so a finger already held down doesn't trigger
    // the speed-up.
    bool began = false;
    for (const Touch& touch : Input::Touches())
        began = began || touch.Phase == TouchPhase::Began;
    if (!began)
        return;
    // With no remote configuration source the speed-up is on, and the flag isn't read at all.
    const bool enabled = ZintTools::RemoteConfig::GetSourceCount() == 0 ||
                         RemoteConfigManager::GetBool(RemoteConfigManager::TAP_TO_SPEED_UP_ANIM_ENABLED);
    // The scale is set, not multiplied, so repeated touches stay at five.
    if (enabled)
        sequence->TimeScale(5);
}

} // namespace Zintworks::Duomino
