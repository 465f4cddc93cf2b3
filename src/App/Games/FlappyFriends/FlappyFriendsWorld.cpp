/*
 * Steps one half of the match frame by frame: the pipe and ground controllers move pieces along
 * their own local x axis, while the physics body carries each friend up and down. Each scroller
 * keeps an active list, newest piece at the back, and a pool that Spawn draws on before building
 * anything new. Triggers feed pipe counts and hits to callbacks, and the bot looks up the next
 * pair and taps through the same Jump as a player. Ground must be laid before the half starts,
 * because the pipes take their middle height from it.
 */
#include "App/Games/FlappyFriends/FlappyFriendsWorld.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Games/FlappyFriends/FlappyFriendsConfig.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zintworks::Duomino::FlappyFriends {

using namespace Engine;

namespace {
// An empty State counts as not started; calling an empty std::function would throw.
bool Started(const MatchState& state) {
    return state && state() == GameState::Started;
}
void PlaySound(const std::string& name, float pitch) {
    if (!name.empty())
        ZintTools::Sounds::Play(Assets::Sound(name), 1, pitch);
}
} // namespace

// --- Friend ----------------------------------------------------------------------------------------------------------

Rigidbody2D& FlappyFriend::Body() const {
    // Adds the body on first use, so callers get a reference and need no null check.
    return GetNode().GetOrAdd<Rigidbody2D>();
}

// Without a remote source the field defaults stay. The half's OnStart negates the gravity scale
// set here, so this has to run first.
void FlappyFriend::OnCreate() {
    if (FlappyFriendsRemote::HasSource()) {
        JumpDistance = FlappyFriendsRemote::JumpDistance();
        Body().SetGravityScale(FlappyFriendsRemote::GravityScale());
    }
}

int FlappyFriend::PingPong(int counter, int frames) {
    if (frames <= 1)
        return 0;
    // The two end frames appear once per cycle: with 3 frames the period is 4, and counters 0 to 4
    // give 0, 1, 2, 1, 0.
    const int period = 2 * (frames - 1);
    // The second modulo keeps a negative counter in range: with a period of 4, -1 becomes 3.
    const int at = ((counter % period) + period) % period;
    return at < frames ? at : period - at;
}

void FlappyFriend::OnFrame() {
    if (flapping_ && !FlapSprites.empty() && Sprite) {
        flapClock_ += Time::Delta();
        // A long frame may owe several flap steps; the remainder stays on the clock, so the flap
        // rate does not depend on the frame rate.
        while (flapClock_ >= FlapSeconds) {
            flapClock_ -= FlapSeconds;
            ++flapSpriteIndex_;
            Sprite->SetSprite(FlapSprites[static_cast<std::size_t>(
                PingPong(flapSpriteIndex_, static_cast<int>(FlapSprites.size())))]);
        }
    }
    // The picture leans with the climb and the fall; the body itself never turns.
    if (Sprite) {
        Rigidbody2D& body = Body();
        // Under reversed gravity climbing means negative y velocity, so the sign is flipped to
        // lean the same way in both halves.
        const float up = body.GravityScale() < 0 ? -1.0f : 1.0f;
        const float lean = IsAlive ? std::clamp(body.Velocity().y * up * 9.0f, -50.0f, 25.0f) : -70.0f;
        Node& picture = Sprite->GetNode();
        // Covers a share of the remaining angle: a fifth at 1/60 s. The cap at 1 stops frames
        // longer than 1/12 s from overshooting.
        picture.SetRotationZ(picture.RotationZ() + (lean - picture.RotationZ()) * std::min(1.0f, Time::Delta() * 12));
    }
}

void FlappyFriend::SetDynamic() {
    Rigidbody2D& body = Body();
    if (!body.IsDynamic())
        body.SetType(BodyType2D::Dynamic);
}

void FlappyFriend::Jump() {
    if (!IsAlive)
        return;
    SetDynamic();
    Rigidbody2D& body = Body();
    const float scale = body.GravityScale();
    const float s = scale >= 0 ? 1.0f : -1.0f;
    // Launch speed from v = sqrt(2gh): a distance of 0.5 under a pull of 10 gives about 3.16. It
    // replaces the old velocity, so quick taps do not add up.
    body.SetVelocity({0, s * std::sqrt(2 * JumpDistance * std::abs(scale * Physics2D::Gravity().y))});
    PlaySound(AppConfig::Instance().FlappyJumpSound, Random::Shared().Range(0.8f, 1.2f));
}

void FlappyFriend::Die() {
    // Stops the flap so that OnFrame cannot replace the dead sprite with the next flap frame.
    flapping_ = false;
    IsAlive = false;
    if (Sprite && DeadSprite.Found)
        Sprite->SetSprite(DeadSprite);
}

void FlappyFriend::ShowCrown() {
    if (!Crown)
        return;
    Node& crown = *Crown;
    // Read before the scale is zeroed, since it is the size the tween grows back to.
    const Vec3 size = crown.LocalScale();
    crown.SetActive(true);
    crown.SetLocalScale(0);
    Tweens::Scale(crown, size, 0.2f).Ease(Ease::OutBack);
}

void FlappyFriend::OnTriggerBegin(const Contact2D& contact) {
    if (!IsAlive || !contact.Other)
        return;
    if (contact.Other->Get<FlappyFriendsPassPipeTrigger>()) {
        ++PipesPassed;
        PlaySound(AppConfig::Instance().FlappyPassPipeSound, 1);
        if (OnPipePassed)
            OnPipePassed(*this);
        // Returns here so that a pass marker never counts as a hit.
        return;
    }
    // The friend does not die by itself on contact; the handler decides what a hit means.
    if (OnHit)
        OnHit(*this);
}

// --- Pipes -----------------------------------------------------------------------------------------------------------

void FlappyFriendsPipeBlock::SetGap(float gap) {
    if (TopPipeAnchor)
        TopPipeAnchor->SetLocalPosition(Vec2(0, gap / 2));
    if (BottomPipeAnchor)
        BottomPipeAnchor->SetLocalPosition(Vec2(0, -gap / 2));
    FitTopPipe();
}

// Has to run after either anchor moves, since both set where the top pipe begins.
void FlappyFriendsPipeBlock::FitTopPipe() {
    if (!TopPipeCollider || !TopPipeAnchor || !Anchor)
        return;
    const float from = Anchor->LocalPosition().y + TopPipeAnchor->LocalPosition().y;
    // With a reach of 2, an offset of 0.3 and a gap of 1.2, the pipe starts at 0.9 and is 1.1
    // long. The floor of 0.1 keeps the box size positive when the gap nears the ceiling.
    const float length = std::max(0.1f, CeilingReach - from);
    TopPipeCollider->SetSize({PipeWidth, length});
    // Half the length up, so the box starts at its own origin and grows towards the ceiling.
    TopPipeCollider->SetOffset({0, length / 2});
}

float FlappyFriendsPipeBlock::Gap() const {
    return TopPipeAnchor && BottomPipeAnchor ? TopPipeAnchor->LocalPosition().y - BottomPipeAnchor->LocalPosition().y
                                             : 0;
}

void FlappyFriendsPipeBlock::SetMiddleOffset(float offset) {
    if (Anchor)
        Anchor->SetLocalPosition(Vec2(0, offset));
    FitTopPipe();
}

// Adds to the present order, so a second call shifts it again; Spawn calls it only for newly built
// blocks, not for reused ones.
void FlappyFriendsPipeBlock::SetSortingOrder(int add) {
    for (auto& sprite : Sprites)
        if (sprite)
            sprite->SortingOrder += add;
}

void FlappyFriendsPipeBlockController::OnFrame() {
    if (Started(State))
        Step(Time::Delta());
}

void FlappyFriendsPipeBlockController::Spawn() {
    FlappyFriendsPipeBlock* block = nullptr;
    if (!pooledBlocks_.empty()) {
        block = pooledBlocks_.back();
        pooledBlocks_.pop_back();
    } else if (PipeBlockPrefab) {
        block = &PipeBlockPrefab(GetNode());
        block->SetSortingOrder(SpritesOrderInLayer);
    }
    if (!block)
        return;
    Node& node = block->GetNode();
    node.SetLocalPosition(Vec3(SpawnThresholdX, 0, 0));
    const Vec3 world = node.WorldPosition();
    // The local position gives x at the spawn edge; height is then set in world space, so it
    // matches the ground's midpoint however the half is turned.
    node.SetWorldPosition(Vec3(world.x, BlocksMiddleY, 0));
    if (!middleOffsets_.empty())
        block->SetMiddleOffset(
            middleOffsets_[static_cast<std::size_t>(middleOffsetListIndex_) % middleOffsets_.size()]);
    if (!gaps_.empty())
        block->SetGap(gaps_[static_cast<std::size_t>(middleOffsetListIndex_) % gaps_.size()]);
    // One index serves both lists and wraps on the offsets' length: with 4 offsets and 3 gaps, the
    // gaps run 0, 1, 2, 0 and then start over with the offsets.
    middleOffsetListIndex_ = (middleOffsetListIndex_ + 1) % std::max<std::size_t>(1, middleOffsets_.size());
    activeBlocks_.push_back(block);
}

void FlappyFriendsPipeBlockController::Step(float seconds) {
    // With the defaults, a new pair comes once the newest is left of 4.2 - 2.6 = 1.6. One is
    // spawned per step at most, and spacing exceeds SpaceBetweenBlocks by up to one step's travel.
    if (activeBlocks_.empty() ||
        activeBlocks_.back()->GetNode().LocalPosition().x < SpawnThresholdX - SpaceBetweenBlocks)
        Spawn();
    for (FlappyFriendsPipeBlock* block : activeBlocks_) {
        Node& node = block->GetNode();
        Vec3 at = node.LocalPosition();
        at.x -= Speed * seconds;
        node.SetLocalPosition(at);
    }
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (int i = static_cast<int>(activeBlocks_.size()) - 1; i >= 0; --i) {
        FlappyFriendsPipeBlock* block = activeBlocks_[static_cast<std::size_t>(i)];
        if (block->GetNode().LocalPosition().x < PoolThresholdX) {
            activeBlocks_.erase(activeBlocks_.begin() + i);
            pooledBlocks_.push_back(block);
        }
    }
}

FlappyFriendsPipeBlock* FlappyFriendsPipeBlockController::NextBlock(Vec3 worldPosition, float reach) const {
    const float x = GetNode().InverseTransformPoint(worldPosition).x;
    FlappyFriendsPipeBlock* next = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (FlappyFriendsPipeBlock* block : activeBlocks_) {
        // With a reach of 1 and the friend at -1, a pair at -1.5 scores 0.5 and is still next; at
        // -2 it scores 0 and drops out.
        const float ahead = block->GetNode().LocalPosition().x + reach - x;
        if (ahead > 0 && ahead < nearest) {
            nearest = ahead;
            next = block;
        }
    }
    return next;
}

// --- Ground ----------------------------------------------------------------------------------------------------------

Vec3 FlappyFriendsPlatform::GetMidpoint() const {
    if (!TopGround || !BottomGround)
        return GetNode().WorldPosition();
    return (TopGround->GetNode().WorldPosition() + BottomGround->GetNode().WorldPosition()) * 0.5f;
}

float FlappyFriendsPlatform::GetWidth() const {
    if (!TopGround)
        return 0;
    // The absolute value keeps the width positive when the half is mirrored.
    return TopGround->DrawnSize().x * std::abs(TopGround->GetNode().WorldScale().x);
}

Vec3 FlappyFriendsPlatformController::GetMidpoint() const {
    return activePlatforms_.empty() ? GetNode().WorldPosition() : activePlatforms_.front()->GetMidpoint();
}

// Ten is an upper limit: Spawn does nothing once the newest piece has reached SpawnThresholdX.
void FlappyFriendsPlatformController::OnCreate() {
    for (int i = 0; i < 10; ++i)
        Spawn();
}

void FlappyFriendsPlatformController::OnFrame() {
    if (Started(State))
        Step(Time::Delta());
}

void FlappyFriendsPlatformController::Spawn() {
    FlappyFriendsPlatform* newest = activePlatforms_.empty() ? nullptr : activePlatforms_.back();
    if (newest && newest->GetNode().LocalPosition().x >= SpawnThresholdX)
        return;
    FlappyFriendsPlatform* piece = nullptr;
    if (!pooledPlatforms_.empty()) {
        piece = pooledPlatforms_.back();
        pooledPlatforms_.pop_back();
    } else if (PlatformPrefab) {
        piece = &PlatformPrefab(GetNode());
    }
    if (!piece)
        return;
    Node& node = piece->GetNode();
    if (newest) {
        // A slight overlap hides the seam.
        const Vec3 right = newest->GetNode().Right();
        // Placed relative to the newest piece rather than at a fixed x, so frame time leaves no
        // gaps; following its own right axis also works in a turned half.
        node.SetWorldPosition(newest->GetNode().WorldPosition() + right * (0.99f * newest->GetWidth()));
    } else {
        node.SetLocalPosition(Vec3(PoolThresholdX, 0, 0));
    }
    activePlatforms_.push_back(piece);
}

void FlappyFriendsPlatformController::Step(float seconds) {
    Spawn();
    for (FlappyFriendsPlatform* piece : activePlatforms_) {
        Node& node = piece->GetNode();
        Vec3 at = node.LocalPosition();
        at.x -= Speed * seconds;
        node.SetLocalPosition(at);
    }
    for (int i = static_cast<int>(activePlatforms_.size()) - 1; i >= 0; --i) {
        FlappyFriendsPlatform* piece = activePlatforms_[static_cast<std::size_t>(i)];
        if (piece->GetNode().LocalPosition().x < PoolThresholdX) {
            activePlatforms_.erase(activePlatforms_.begin() + i);
            pooledPlatforms_.push_back(piece);
        }
    }
}

// --- Half ------------------------------------------------------------------------------------------------------------

void FlappyFriendsSingleGameController::OnStart() {
    if (BlockController && PlatformController)
        BlockController->BlocksMiddleY = PlatformController->GetMidpoint().y;
    // Only the sign of the half's GravityScale matters; each friend keeps its own strength.
    if (GravityScale < 0)
        for (FlappyFriend* friendOf : GetNode().GetAllInChildren<FlappyFriend>(true)) {
            Rigidbody2D& body = friendOf->Body();
            body.SetGravityScale(-body.GravityScale());
        }
}

// --- Tap button ------------------------------------------------------------------------------------------------------

void FlappyFriendsInputButton::OnCreate() {
    if (TutorialHand)
        Tweens::Scale(*TutorialHand, 1.1f, 0.2f).Loops(-1, LoopKind::Yoyo).Ease(Ease::InOutSine);
}

void FlappyFriendsInputButton::HideTutorial() {
    if (!Tutorial || !Tutorial->ActiveSelf())
        return;
    // The pulse loops forever, so it has to be killed rather than left to finish.
    if (TutorialHand)
        Tweens::Kill(*TutorialHand);
    Tutorial->SetActive(false);
}

void FlappyFriendsInputButton::OnPointerDown(Ui::PointerEvent&) {
    if (OnClick)
        OnClick(*this);
}

// --- Bot -------------------------------------------------------------------------------------------------------------

void FlappyBot::Init(int blocksToPass) {
    // The bot's node must already sit under its half, with BlockController set; otherwise OnFrame
    // does nothing.
    singleGameController_ = GetNode().GetInParents<FlappyFriendsSingleGameController>();
    pipeBlockController_ = singleGameController_ ? singleGameController_->BlockController.Get() : nullptr;
    flappyFriend_ = Get<FlappyFriend>();
    blocksToPass_ = blocksToPass;
}

float FlappyBot::Tolerance() const {
    const float gap = pipeBlockController_ ? pipeBlockController_->PipesGap : 1.2f;
    // With a gap of 1.2 the band is 0.3, then 0.9.
    return (blocksPassed_ < blocksToPass_ ? 0.25f : 0.75f) * gap;
}

void FlappyBot::OnFrame() {
    if (!Started(State) || !flappyFriend_ || !pipeBlockController_)
        return;
    FlappyFriend& friendOf = *flappyFriend_;
    // The opening jump needs no target; it also turns the body dynamic, so gravity starts to act.
    if (!firstJumpDone_) {
        friendOf.Jump();
        firstJumpDone_ = true;
    }
    if (!friendOf.IsAlive)
        return;
    FlappyFriendsPipeBlock* next = pipeBlockController_->NextBlock(GetNode().WorldPosition());
    // At the very first frames there may be no pair yet: nothing to aim at.
    if (!next || !next->Anchor)
        return;
    if (next != nextBlock_.Get()) {
        nextBlock_ = next;
        // Counts a pair as soon as it becomes the target, so with 3 to pass the third is already
        // flown loosely.
        ++blocksPassed_;
    }
    const float tolerance = Tolerance();
    const float d = GetNode().WorldPosition().y - next->Anchor->WorldPosition().y;
    // Jumps once the friend has sunk past the band, where sinking means upwards under negative
    // gravity. At a tolerance of 0.3, being 0.4 below the anchor triggers it.
    if (friendOf.Body().GravityScale() > 0 ? d < -tolerance : d > tolerance)
        friendOf.Jump();
}

} // namespace Zintworks::Duomino::FlappyFriends
