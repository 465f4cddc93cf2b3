#pragma once
// What flies and scrolls in one half of the split screen: the friends (birds), the pipe pairs and their pool, the
// ground pieces and theirs, the half that holds them (upside down in the top half: negative gravity), the tap buttons
// and the bot. The scene builds these (FlappyFriendsScene.cpp); the match controller runs them.
//
// Every half scrolls only while the match is started, which each part reads through its `State` (the controller
// hands its own to them). Pairs and ground pieces are pooled: a retired one stays where it is until it is placed
// again. Main thread.

#include "App/Core/GameModes.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Physics2D/Physics2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Events.hpp"

#include <functional>
#include <span>
#include <vector>

namespace Zintworks::Duomino::FlappyFriends {

using MatchState = std::function<GameState()>;

// One friend: a body (kinematic until its first jump) with a trigger circle. Touching a pass marker counts a pipe;
// touching anything else raises OnHit.
class FlappyFriend final : public Engine::Component, public Engine::ContactListener2D {
public:
    static constexpr float FlapSeconds = 1.0f / 12.0f;

    Duomino::PlayerColor PlayerColor = Duomino::PlayerColor::None;
    Engine::Ref<Engine::SpriteRenderer> Sprite;
    std::vector<Engine::Assets::SpriteRecord> FlapSprites;
    Engine::Assets::SpriteRecord DeadSprite;
    Engine::Ref<Engine::Node> Crown;
    float JumpDistance = 0.5f;
    std::function<void(FlappyFriend&)> OnHit;
    std::function<void(FlappyFriend&)> OnPipePassed;
    bool IsAlive = true;
    int PipesPassed = 0;

    Engine::Rigidbody2D& Body() const;
    // A jump that rises JumpDistance against the friend's own gravity, whatever its speed was; only while alive.
    void Jump();
    void Die();
    void SetDynamic();
    void ShowCrown();
    int FlapSpriteIndex() const { return flapSpriteIndex_; }
    // The frame of the ping-pong flap for a counter value: 0, 1, ..., last, last - 1, ..., 1, 0, 1, ...
    static int PingPong(int counter, int frames);

    void OnTriggerBegin(const Engine::Contact2D& contact) override;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    int flapSpriteIndex_ = 0;
    float flapClock_ = 0;
    bool flapping_ = true;
};

// Marks the trigger between the two pipes of a pair.
class FlappyFriendsPassPipeTrigger final : public Engine::Component {};

// One pipe pair: the anchor at the gap's offset, the two pipes at plus and minus half the gap. The pipe towards the
// middle line ends in the ceiling (CeilingReach above the pair's centre line), so it never reaches into the other
// half, whose friends fly on the far side of that line.
class FlappyFriendsPipeBlock final : public Engine::Component {
public:
    Engine::Ref<Engine::Node> Anchor, TopPipeAnchor, BottomPipeAnchor;
    Engine::Ref<Engine::BoxCollider2D> TopPipeCollider;
    float CeilingReach = 2;
    float PipeWidth = 0.72f;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> Sprites;

    void SetGap(float gap);
    void SetMiddleOffset(float offset);
    void SetSortingOrder(int add);
    float Gap() const;

private:
    void FitTopPipe();
};

// The pipe pairs of one half: spawned at SpawnThresholdX every SpaceBetweenBlocks, moved left by Speed, retired
// left of PoolThresholdX. The course (offsets and gaps) is shared by both halves.
class FlappyFriendsPipeBlockController final : public Engine::Component {
public:
    std::function<FlappyFriendsPipeBlock&(Engine::Node& parent)> PipeBlockPrefab;
    float SpawnThresholdX = 4.2f, PoolThresholdX = -4.6f;
    int SpritesOrderInLayer = 0;
    float BlocksMiddleY = 0;
    float SpaceBetweenBlocks = 2.6f;
    float PipesGap = 1.2f;
    float Speed = 1;
    MatchState State;

    void SetMiddleOffsetsList(std::span<const float> offsets) { middleOffsets_.assign(offsets.begin(), offsets.end()); }
    void SetGapsList(std::span<const float> gaps) { gaps_.assign(gaps.begin(), gaps.end()); }
    const std::vector<FlappyFriendsPipeBlock*>& ActiveBlocks() const { return activeBlocks_; }
    const std::vector<FlappyFriendsPipeBlock*>& PooledBlocks() const { return pooledBlocks_; }
    int MiddleOffsetListIndex() const { return middleOffsetListIndex_; }
    // The pair a friend at that world position meets next: the one with the least positive local x + `reach` − the
    // friend's local x (with a reach of 1, a pair stays next until the friend is a unit past it). None before the
    // first pair.
    FlappyFriendsPipeBlock* NextBlock(Engine::Vec3 worldPosition, float reach = 1) const;
    // One frame of the rules: spawn, move by `seconds`, retire.
    void Step(float seconds);

protected:
    void OnFrame() override;

private:
    void Spawn();
    std::vector<FlappyFriendsPipeBlock*> pooledBlocks_, activeBlocks_;
    std::vector<float> middleOffsets_, gaps_;
    int middleOffsetListIndex_ = 0;
};

// One ground piece: the floor and the ceiling of its half, with their fills.
class FlappyFriendsPlatform final : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> TopGround, BottomGround, TopGroundFill, BottomGroundFill;

    Engine::Vec3 GetMidpoint() const;
    float GetWidth() const;
};

// The ground of one half, scrolling and pooled like the pipes; ten pieces are laid on creation.
class FlappyFriendsPlatformController final : public Engine::Component {
public:
    std::function<FlappyFriendsPlatform&(Engine::Node& parent)> PlatformPrefab;
    float SpawnThresholdX = 4.5f, PoolThresholdX = -5.2f;
    float Speed = 1;
    MatchState State;

    Engine::Vec3 GetMidpoint() const;
    const std::vector<FlappyFriendsPlatform*>& ActivePlatforms() const { return activePlatforms_; }
    void Step(float seconds);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Spawn();
    std::vector<FlappyFriendsPlatform*> pooledPlatforms_, activePlatforms_;
};

// One half: its ground and pipes, and its friends' gravity (a negative GravityScale turns it upside down).
class FlappyFriendsSingleGameController final : public Engine::Component {
public:
    Engine::Ref<FlappyFriendsPlatformController> PlatformController;
    Engine::Ref<FlappyFriendsPipeBlockController> BlockController;
    int GravityScale = 1;

protected:
    void OnStart() override;
};

// One player's tap area, with the first-tap hint whose hand pulses until it is hidden.
class FlappyFriendsInputButton final : public Engine::Component, public Engine::Ui::PointerDownHandler {
public:
    Duomino::PlayerColor PlayerColor = Duomino::PlayerColor::None;
    Engine::Ref<Engine::Node> Tutorial, TutorialHand;
    std::function<void(FlappyFriendsInputButton&)> OnClick;

    void HideTutorial();
    void OnPointerDown(Engine::Ui::PointerEvent& event) override;

protected:
    void OnCreate() override;
};

// The bot: it flies its friend at the next pair's anchor, tightly for its first pipes and loosely after them.
class FlappyBot final : public Engine::Component {
public:
    MatchState State;

    void Init(int blocksToPass);
    int BlocksPassed() const { return blocksPassed_; }
    int BlocksToPass() const { return blocksToPass_; }
    bool FirstJumpDone() const { return firstJumpDone_; }
    // The tolerance around the anchor: a quarter of the nominal gap while it still has pipes to pass, else three
    // quarters.
    float Tolerance() const;

protected:
    void OnFrame() override;

private:
    Engine::Ref<FlappyFriendsSingleGameController> singleGameController_;
    Engine::Ref<FlappyFriendsPipeBlockController> pipeBlockController_;
    Engine::Ref<FlappyFriend> flappyFriend_;
    Engine::Ref<FlappyFriendsPipeBlock> nextBlock_;
    int blocksPassed_ = 0;
    int blocksToPass_ = 0;
    bool firstJumpDone_ = false;
};

} // namespace Zintworks::Duomino::FlappyFriends
