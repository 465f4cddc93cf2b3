/*
 * Runs one match from its first frame to its winner. OnStart picks the friends and buttons in
 * play, connects their callbacks and hands both halves the same course; StartGame then adds the
 * bot. Taps become jumps, and each counted hit goes through FlappyRules::Hit, whose answer removes
 * a friend, crowns one or ends the match. The list of living friends is filled in OnStart and
 * shrinks with the hits, so StartGame has to come after it. State must be set before OnStart,
 * which copies it to the halves.
 */
#include "App/Games/FlappyFriends/FlappyFriendsGameController.hpp"

#include "App/Core/AppConfig.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>

namespace Zintworks::Duomino::FlappyFriends {

using namespace Engine;

namespace {
bool InPlay(PlayerColor color, int playerCount) {
    switch (color) {
    case PlayerColor::Blue:
    case PlayerColor::Red: return true;
    case PlayerColor::Green: return playerCount >= 3;
    case PlayerColor::Yellow: return playerCount >= 4;
    default: return false;
    }
}
} // namespace

void FlappyFriendsGameController::SetPhysicsEnabled(bool enabled) {
    // The switch belongs to Physics2D as a whole, not to this match, so whoever turns it off must
    // see that it comes back on.
    Physics2D::SetAutoSimulation(enabled);
}

void FlappyFriendsGameController::SetPlatformSpeed(float speed) {
    for (auto* half : {TopGameController.Get(), BottomGameController.Get()}) {
        if (!half)
            continue;
        if (half->PlatformController)
            half->PlatformController->Speed = speed;
        if (half->BlockController)
            half->BlockController->Speed = speed;
    }
}

// Goes by the active node and not by the list of the living, so the score of a friend that is out
// can still be read while its node stays active.
FlappyFriend* FlappyFriendsGameController::FriendOf(PlayerColor color) const {
    for (const auto& friendOf : FlappyFriends)
        if (friendOf && friendOf->PlayerColor == color && friendOf->GetNode().ActiveSelf())
            return friendOf.Get();
    return nullptr;
}

int FlappyFriendsGameController::GetPlayerScore(PlayerColor color) const {
    const FlappyFriend* friendOf = FriendOf(color);
    return friendOf ? friendOf->PipesPassed : 0;
}

void FlappyFriendsGameController::OnStart() {
    SetPlatformSpeed(GetPlatformSpeedFromConfig());
    FreezeFrameOnHit = Config().FreezeFrameOnHit;
    for (auto* half : {TopGameController.Get(), BottomGameController.Get()}) {
        if (!half)
            continue;
        if (half->PlatformController)
            half->PlatformController->State = State;
        if (half->BlockController)
            half->BlockController->State = State;
    }

    const PlayerColor bot = AppConfig::Instance().BotPlayerColor;
    for (const auto& friendOf : FlappyFriends) {
        if (!friendOf)
            continue;
        const bool inPlay = InPlay(friendOf->PlayerColor, PlayerCount);
        friendOf->GetNode().SetActive(inPlay);
        if (!inPlay)
            continue;
        Ref<FlappyFriendsGameController> self = *this;
        friendOf->OnHit = [self](FlappyFriend& hit) {
            if (self)
                self->OnFriendHit(hit);
        };
        // The controller's own OnPipePassed is looked up at each pass, so it may be set or
        // replaced after the start.
        friendOf->OnPipePassed = [self](FlappyFriend& passed) {
            if (self && self->OnPipePassed)
                self->OnPipePassed(passed);
        };
        aliveFriends_.push_back(friendOf.Get());
    }
    // Friends of one half fly through each other.
    for (std::size_t a = 0; a < aliveFriends_.size(); ++a)
        for (std::size_t b = a + 1; b < aliveFriends_.size(); ++b) {
            // The second index starts past the first, so each pair comes up once: four friends
            // give six pairs, those across the halves included.
            auto* first = aliveFriends_[a]->Get<Collider2D>();
            auto* second = aliveFriends_[b]->Get<Collider2D>();
            if (first && second)
                Physics2D::IgnoreCollision(*first, *second);
        }
    for (const auto& button : InputButtons) {
        if (!button)
            continue;
        // In a bot match with the bot on Red, Red is in play but has no button, which leaves
        // Blue's alone.
        const bool mine = InPlay(button->PlayerColor, PlayerCount) && !(IsBotMode && button->PlayerColor == bot);
        button->GetNode().SetActive(mine);
        Ref<FlappyFriendsGameController> self = *this;
        button->OnClick = [self](FlappyFriendsInputButton& clicked) {
            if (self)
                self->OnInputButtonClicked(clicked);
        };
    }

    course_ = FlappyCourse::Build(CourseRandom ? *CourseRandom : Random::Shared());
    for (auto* half : {TopGameController.Get(), BottomGameController.Get()})
        if (half && half->BlockController) {
            half->BlockController->SetMiddleOffsetsList(course_->MiddleOffsets);
            half->BlockController->SetGapsList(course_->Gaps);
        }
}

void FlappyFriendsGameController::StartGame() {
    if (OnStarted)
        OnStarted();
    if (!IsBotMode)
        return;
    const PlayerColor bot = AppConfig::Instance().BotPlayerColor;
    // The bot's strength is read here, so SetBotDifficulty must be called earlier. A friend that
    // already has a FlappyBot is passed over, so a second call adds no second one.
    for (FlappyFriend* friendOf : aliveFriends_)
        if (friendOf->PlayerColor == bot && !friendOf->Get<FlappyBot>()) {
            auto& flappyBot = friendOf->GetNode().Add<FlappyBot>();
            flappyBot.State = State;
            flappyBot.Init(botDifficulty_);
        }
}

void FlappyFriendsGameController::OnInputButtonClicked(FlappyFriendsInputButton& button) {
    // A tap before the start would drop the friend while hits are not yet counted: it could fall through the
    // ground and never be hit. Taps count from the start on.
    if (!IsStarted())
        return;
    button.HideTutorial();
    for (FlappyFriend* friendOf : aliveFriends_)
        if (friendOf->PlayerColor == button.PlayerColor)
            friendOf->Jump();
}

void FlappyFriendsGameController::OnFriendHit(FlappyFriend& friendOf) {
    if (!IsStarted() || over_)
        return;
    auto alive = std::find(aliveFriends_.begin(), aliveFriends_.end(), &friendOf);
    // Several contacts can report the same fall; a friend that is out or no longer alive is not
    // counted again.
    if (alive == aliveFriends_.end() || !friendOf.IsAlive)
        return;

    friendOf.SetDynamic();
    friendOf.Die();
    Rigidbody2D& body = friendOf.Body();
    // The sign is kept so that the friend drops towards its own ground: -1.05 in the turned half
    // becomes -2, 1.05 becomes 2.
    body.SetGravityScale(body.GravityScale() < 0 ? -2.0f : 2.0f);

    if (FreezeFrameOnHit) {
        SetPlatformSpeed(0);
        SetPhysicsEnabled(false);
        Ref<FlappyFriendsGameController> self = *this;
        Tweens::DelayedCall(*this, 0.25f, [self] {
            // Physics comes back before the controller is tested, since the switch outlives it;
            // the speed needs the controller. The delay ignores the time scale, so a slowed or
            // stopped game clock does not prolong the freeze.
            SetPhysicsEnabled(true);
            if (self)
                self->SetPlatformSpeed(GetPlatformSpeedFromConfig());
        }).IgnoreTimeScale();
    }

    ZintTools::Sounds::Play(Assets::Sound(AppConfig::Instance().EarthPunch), 1, 1);
    for (const auto& button : InputButtons)
        if (button && button->PlayerColor == friendOf.PlayerColor)
            button->GetNode().SetActive(false);

    // Collected before the removal below, because the rule expects the friend just hit among the
    // living.
    std::vector<PlayerColor> colors;
    for (const FlappyFriend* living : aliveFriends_)
        colors.push_back(living->PlayerColor);
    const FlappyRules::AfterHit after =
        FlappyRules::Hit(colors, friendOf.PlayerColor, FlappyFriendsRemote::StopGameWhenOnePlayerLeft(),
                         IsBotMode ? AppConfig::Instance().BotPlayerColor : PlayerColor::None);
    // The iterator from the search above is still good, as this method has not changed the list
    // since. The removal must precede the crown: only then is the front the one friend left.
    if (after.Out)
        aliveFriends_.erase(alive);
    if (after.Crowned)
        aliveFriends_.front()->ShowCrown();
    if (after.Winner != PlayerColor::None) {
        // Set before the callback, so a hit that arrives during or after it cannot name a second
        // winner.
        over_ = true;
        if (OnGameOver)
            OnGameOver(after.Winner);
    }
}

void FlappyFriendsGameController::OnDestroy() {
    // A match torn down during the quarter second of a freeze would otherwise leave physics off
    // for whatever runs next.
    SetPhysicsEnabled(true);
}

} // namespace Zintworks::Duomino::FlappyFriends
