#pragma once
// The result of a standard match: who won (or a draw), a segment per colour in play with its running score, the
// winner's medal and a score that counts up, the reward's reveal, an interstitial show point, and Rematch and Menu.
// The reward shows as the dialog arrives: coins are revealed beside the intro, and an avatar or a value, which plays
// out in the item machine over the dialog, after it. Everything is one sequence built at once; while
// "TAP_TO_SPEED_UP_ANIM_ENABLED" is on, a touch plays it five times faster (until the intro ends). The dialog stays
// until the scene changes. Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Match/GameScoreCounter.hpp"
#include "App/Meta/RewardDrops/RewardDropManager.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Tween/Timeline.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/TextView.hpp"

#include <array>

namespace Zintworks::Duomino {

class GameOverDialogSegment final : public Engine::Component {
public:
    Engine::Ref<Engine::Node> Medal;
    Engine::Ref<GameScoreCounter::GameScoreCounterBadge> ScoreBadge;
    // The seat's sign: its pips, or the robot's face for the bot's seat.
    Engine::Ref<Engine::Ui::ImageView> Sign;

    Engine::Timeline& ShowMedal();
    Engine::Timeline& ShowScoreBadge(PlayerColor playerColor, GameMode gameMode, bool isWinner);

protected:
    void OnCreate() override;
};

class GameOverDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<GameOverDialogSegment> BlueSegment, RedSegment, GreenSegment, YellowSegment;
    Engine::Ref<Engine::Node> DrawSegmentContainer;
    Engine::Ref<Engine::Ui::Group> DrawSegmentBackground;
    // Where the reward's reveal is built; it shows from the dialog's first frame.
    Engine::Ref<Engine::Node> RewardRoller;
    Engine::Ref<Engine::Ui::Button> RematchButton, MenuButton;
    // The head that names the winner, tinted after them.
    Engine::Ref<Engine::Ui::TextView> Title;
    Engine::Ref<Engine::Ui::ImageView> Header;
    Engine::Ref<Engine::Ui::ImageView> Fellow;

    static constexpr std::array<PlayerColor, 4> SeatColors{PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green,
                                                           PlayerColor::Yellow};

    // `gameOutcome` is BlueWon to YellowWon or Draw; `reward` was already applied.
    void ShowSingleWinner(GameMode gameMode, GameOutcome gameOutcome, const Item& reward);
    // The segments of the colours in play, and the head's title, tint and fellow for `winner` (None: a draw).
    void Dress(GameMode gameMode, PlayerColor winner);
    // The dialog stays until the scene changes.
    void Hide() {}
    Engine::Timeline* Sequence() const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    GameOverDialogSegment* SegmentOf(PlayerColor color) const;
    void OnRewardFlowCompleted(const Item& reward);
    void ShowPlainReward(Engine::Node& parent, const Item& reward);
    Engine::Ref<Engine::Tween> sequence_;
    bool left_ = false;
};

} // namespace Zintworks::Duomino
