#pragma once
// Pool on the match shell: the description the catalog registers, the two scenes and their entry, and the pieces of
// a match: the rules controller, the aiming cue with its prediction, the aiming area and the power control, the
// camera's zoom, the hints, the balls' drawing and the sounds.
//
// The table lies in the world's x-y plane, long along y, with Blue's end at the bottom; the balls are bodies of the
// 3D physics (PoolTable), drawn as sprites that follow them. The aiming area covers the table: a finger turns the aim
// round the cue ball by as much as it turns round it. The power control stands beside the table: its cue is dragged
// back towards the player (down for Blue and Green, up for Red and Yellow, whose control is mirrored) and let go.

#include "App/Core/GameData.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Games/Parts/ColliderButton.hpp"
#include "App/Games/Pool/PoolBot.hpp"
#include "App/Games/Pool/PoolTable.hpp"
#include "App/Match/PlayerBars.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/LineRenderer.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Scene/Component.hpp"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace Zintworks::Duomino::Pool {

inline constexpr const char* GAME_ID = "POOL";

GameData Describe();
// The scene of a match; `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// The table's drawing around the physics' playing surface, in world units.
struct PoolLayout {
    static constexpr float Rim = 1.35f;        // the wooden rim beyond the cushions
    static constexpr float PowerX = 11.75f;    // the power control's axis, beside the right rim
    static constexpr float PowerTravel = 6.5f; // how far its cue moves back at full power
    static constexpr float CueLength = 17.0f;  // the cue pictures' length
    static constexpr float CueWidth = 0.85f;   // as the pictures' 960 by 48
    static constexpr float MaxZoomOut = 3.0f;  // the camera widens by this much at full power
    static constexpr float CueGap = 0.35f;     // between the cue ball and the aiming cue's tip at power 0
    static constexpr float CuePullBack = 3.5f; // how far the aiming cue draws back at full power
};

class PoolGameController;

// The drawing of one ball: its shadow, its tinted body, the two marks of its texture that roll with it, the shine,
// and the ring of its highlight pulse. It follows the ball's body, turns as a ball rolling on the bed, shrinks into
// a pocket, and goes when the ball goes.
class PoolBallView final : public Engine::Component {
public:
    Engine::Ref<PoolBall> Ball;
    Engine::Ref<Engine::Node> Body, Shine, Shadow, Ring;
    std::array<Engine::Ref<Engine::Node>, 2> Marks;
    // Raised once the fall into a pocket has ended.
    std::function<void(PoolBall&)> OnFallen;

    static constexpr float FallSeconds = 0.5f;
    bool Falling() const { return falling_; }
    // Starts the fall towards a pocket's centre.
    void Fall(Engine::Vec2 pocket);
    // Back on the table at full size.
    void Restore();
    // The pulse that shows whose balls these are: a ring in the player's colour that grows and fades.
    void ShowHighlight(PlayerColor player);

protected:
    void OnLateFrame() override;

private:
    void PlaceMarks(Engine::Vec2 at, float radius, float scale);
    Engine::Quat turn_{1, 0, 0, 0};
    bool falling_ = false;
    float fallTime_ = 0, ringTime_ = -1;
    Engine::Vec2 fallFrom_{0}, pocket_{0};
};

// The cue at the cue ball: its picture lies along its local -x from the ball, drawn back by the power.
class PoolCue final : public Engine::Component {
public:
    Engine::Ref<Engine::Node> CueSprite;
    float MinPowerAnchorX = 0, MaxPowerAnchorX = 0;

    float Power() const { return power_; }
    void SetPower(float power);
    void SetFocusOnBall(const PoolBall& ball);

private:
    float power_ = 0;
};

// The prediction's drawing: the cue ball's path to its first contact (a white line over a dark one), the ghost circle
// where it meets something, and the line a struck ball will take.
class PoolShotPredictor final : public Engine::Component {
public:
    Engine::Ref<Engine::LineRenderer> WhiteLine, BlackLine, BounceWhiteLine, BounceBlackLine;
    Engine::Ref<Engine::SpriteRenderer> Circle;
    Engine::Color MinPowerColor = Engine::Colors::White, MaxPowerColor = Engine::Colors::White;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void UpdatePoints(Engine::Vec2 from, Engine::Vec2 to, float power);
    void UpdateBouncePoints(Engine::Vec2 from, Engine::Vec2 to, bool visible);
    void SetDefaultCircle();
    void SetXCircle();

private:
    bool visible_ = true, bounceVisible_ = false;
};

// The world camera's zoom: the fitted half-height plus MaxZoomOut times the factor, eased back to 0 after a strike.
class PoolCameraController final : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> Camera;
    float BaseHalfHeight = 22;

    float ZoomOutFactor() const { return factor_; }
    void SetZoomOutFactor(float factor);
    // Back to no zoom over `seconds` of match time.
    void ZoomBack(float seconds);

protected:
    void OnLateFrame() override;

private:
    float factor_ = 0, backFrom_ = 0, backTime_ = -1, backSeconds_ = 0.5f;
};

// Aiming: the aiming cue, the direction and the prediction, refreshed every frame while aiming is on.
class PoolAimController final : public Engine::Component {
public:
    Engine::Ref<PoolCue> Cue;
    Engine::Ref<PoolBall> WhiteBall;
    Engine::Ref<PoolShotPredictor> ShotPredictor;
    Engine::Ref<PoolCameraController> CameraZoom;
    std::function<void()> OnResetForcedDirections;
    std::function<void(PoolBall&, Engine::Vec2)> OnSetForcedDirection;

    Engine::Vec2 Direction() const { return direction_; }
    PlayerColor CurrentTurn() const { return currentTurn_; }
    bool IsOnlyBlackLeft = false;
    bool Aiming() const { return aiming_; }

    void StartAim();
    void StopAim();
    void UpdateAim(Engine::Vec2 direction);
    void SetCurrentTurn(PlayerColor player);

protected:
    void OnFrame() override;

private:
    void UpdateAimPrediction(Engine::Vec2 direction);
    Engine::Vec2 direction_{0, 1};
    PlayerColor currentTurn_ = PlayerColor::Blue;
    bool aiming_ = false;
};

// The aiming area over the table: a finger anywhere on it turns the aim round the cue ball by the angle through
// which the finger turns round it, the aim closing half the remaining difference each frame.
class PoolBallTouchArea final : public Engine::Component {
public:
    Engine::Ref<ColliderButton> Button;
    Engine::Ref<PoolBall> WhiteBall;
    Engine::Ref<PoolAimController> AimController;
    // Whether a press may aim now (the match runs and no strike or shot is under way).
    std::function<bool()> Accepts;
    std::function<bool()> Running;
    std::function<void()> OnFirstInput;

    bool TouchDown() const { return touchDown_; }
    // Drops a held aim: a strike was requested.
    void Release() { touchDown_ = false; }

    void OnPointerDown();
    void OnPointerMoveOrHold();
    void OnPointerUp() { touchDown_ = false; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { touchDown_ = false; }

private:
    bool touchDown_ = false, firstInputInvoked_ = false;
    Engine::Vec2 initialAim_{0}, initialPointer_{0}, current_{0}, target_{0};
};

// The power control: its own cue, dragged back along its local x; a release above the threshold strikes.
class PoolPowerController final : public Engine::Component {
public:
    static constexpr float SHOT_POWER_THRESHOLD = 0.2f;

    Engine::Ref<ColliderButton> Button;
    Engine::Ref<Engine::Node> CueSprite;
    Engine::Ref<PoolCue> Cue;
    float CueLocalPosXWhenFullPower = PoolLayout::PowerTravel;
    std::function<void()> OnShootRequested;
    std::function<void()> OnFirstInput;
    std::function<bool()> Running;
    bool InputEnabled = false;

    bool Dragging() const { return dragging_; }
    void OnPointerDown();
    void OnPointerMove();
    void OnPointerUp();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { dragging_ = false; }

private:
    Engine::Vec2 PointerLocalPos() const;
    bool dragging_ = false, firstInputInvoked_ = false;
    Engine::Vec2 startLocal_{0};
};

// The first match's hints: a hand circling round the cue ball, then a hand dragging the power control back. They
// loop on match time until dropped.
class PoolAimHint final : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> Hand;
    void Play();
    void Hide();

protected:
    void OnFrame() override;

private:
    float time_ = -1, hideTime_ = -1, hideFrom_ = 0;
};

class PoolShootHint final : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> Hand;
    Engine::Vec2 TopAnchor{0}, BottomAnchor{0};
    void Play();
    void Hide();

protected:
    void OnFrame() override;

private:
    float time_ = -1;
};

// The table's sounds, each a random clip of its array.
class PoolSounds final : public Engine::Component {
public:
    void PlayCueBallHit(float power);
    void PlayBreak();
    void PlayBallHit(float speed);
    void PlayBallInPocket();
    void PlayTurnSwitch();

protected:
    void OnFrame() override;

private:
    float blockedFor_ = 0;
};

// One match: the rack, the turns, the strike, the shot's end and its judging, the bot's turns and the hints.
class PoolGameController final : public Engine::Component {
public:
    Engine::Ref<PlayerBars> Bars;
    MatchSetup Match;
    PoolTableSpec Spec;
    Engine::Ref<Engine::Node> Table, Views;
    Engine::Ref<PoolAimController> AimController;
    Engine::Ref<PoolPowerController> PowerController;
    Engine::Ref<PoolBallTouchArea> TouchArea;
    Engine::Ref<PoolSounds> Sounds;
    Engine::Ref<PoolAimHint> AimHint;
    Engine::Ref<PoolShootHint> ShootHint;
    std::function<void(PlayerColor)> OnGameOver;
    Engine::Assets::SetHandle Art;

    // The rack and the cue ball, for the seats of the match (called by the scene once built).
    void Init();
    // At the match's start: the first player drawn, the table turned to face them, the cue at the cue ball.
    void StartGame();
    void SetBotDifficulty(BotDifficulty level) { botLevel_ = level; }
    BotDifficulty BotLevel() const { return botLevel_; }

    void OnShootRequested();
    bool BreakCompleted() const { return breakCompleted_; }
    bool ShotRolling() const { return shotPlayed_ || strikeInProgress_; }
    int GetBallCount(PlayerColor player) const;
    PoolBall* WhiteBall() const { return cue_.Get(); }
    PoolBall* BlackBall() const { return black_.Get(); }
    std::vector<PoolBall*> Balls() const;
    const PoolMatch* Rules() const { return match_ ? &*match_ : nullptr; }
    PlayerColor Current() const;
    bool IsBotTurn() const;

protected:
    void OnFrame() override;

private:
    void OnTurnStart(PlayerColor player);
    void OnReadyToAim();
    void ResetCueToWhiteBall();
    void UpdateAimController();
    void FlipTable();
    void Impact();
    void EndShot();
    void OnPocketed(PoolBall& ball);
    void OnBallFallen(PoolBall& ball);
    void PutBack(PoolBall& ball, Engine::Vec2 at);
    PoolBallView* ViewOf(const PoolBall& ball) const;
    void ShowHighlights(PlayerColor player);
    void InitHintsFlow();
    void ShowAimHint();
    void HideAimHint();
    void ShowShootHint();
    void BotFrame();
    void StartAiTurn();

    std::optional<PoolMatch> match_;
    std::vector<Engine::Ref<PoolBall>> balls_;
    std::vector<Engine::Ref<PoolBallView>> views_;
    Engine::Ref<PoolBall> cue_, black_;
    Engine::Vec2 cueSpot_{0}, blackSpot_{0};
    BotDifficulty botLevel_ = BotDifficulty::Easy;
    bool started_ = false, breakCompleted_ = false, shotPlayed_ = false, strikeInProgress_ = false;
    bool hintsStarted_ = false;
    float strikeClock_ = 0, startPower_ = 0, noMovingTime_ = 0, shotTime_ = 0, hintsClock_ = -1, shootHintDelay_ = -1;
    std::vector<Engine::Ref<PoolBall>> potted_; // their colliders go at the next frame, outside the physics' events
    Engine::Vec2 shotDirection_{0};
    bool isBreak_ = false;

    // The bot's turn, advanced once a frame while the match runs.
    enum class BotPhase { Idle, Begin, Break, Sweep, Pot, Fallback };
    BotPhase botPhase_ = BotPhase::Idle;
    std::optional<PoolBotSweep> sweep_;
    float botClock_ = 0, botPower_ = 0;
    int botFrames_ = 0;
    Engine::Vec2 botDirection_{0};
};

// The entry of both scenes: the controller's start with the match, its end, and the bot's level (in the leagues, from
// the difficulty id: 0 Easy, 1 Medium, any other Hard).
class Pool final : public GameEntry {
public:
    Engine::Ref<PoolGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

// The tint of a ball's group.
Engine::Color BallTint(BallColor color);

} // namespace Zintworks::Duomino::Pool
