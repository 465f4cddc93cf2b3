// One pool match: the rack, the turns through the bars, the strike, the end of each shot and its judging, the bot's
// turns and the first match's hints.
#include "App/Games/Pool/Pool.hpp"
#include "App/Games/Pool/PoolCueSprite.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Node.hpp"

#include <algorithm>
#include <limits>
#include <string>

namespace Zintworks::Duomino::Pool {

using namespace Engine;

namespace {

// Time the drawn cue takes to run from its pulled-back power to zero; the ball is struck at the
// end of it.
constexpr float StrokeSeconds = 0.04f;
// How long all balls must stay still before the shot is judged, so a momentary stop does not end
// it.
constexpr float SettleSeconds = 0.3f;

// The texture of the ball racked at `index`: its number, 1 to 21, except that the middle of the third row, where the
// two- and four-player racks stand the black, wears the 8 a black ball wears, and the ball that would have worn it
// the 5.
std::string BallTextureName(int index) {
    const int number = index == 4 ? 8 : index == 7 ? 5 : index + 1;
    // Two digits, so 8 gives "PoolNumber08" and 21 gives "PoolNumber21".
    return std::string("PoolNumber") + static_cast<char>('0' + number / 10) + static_cast<char>('0' + number % 10);
}

void SetColliderEnabled(PoolBall& ball, bool enabled) {
    if (auto* sphere = ball.GetNode().Get<SphereCollider3D>())
        sphere->SetEnabled(enabled);
}

} // namespace

// Includes the cue ball and balls that are out of play but kept, so users of the list must check
// Active.
std::vector<PoolBall*> PoolGameController::Balls() const {
    std::vector<PoolBall*> balls;
    for (const Ref<PoolBall>& ball : balls_)
        if (ball)
            balls.push_back(ball.Get());
    return balls;
}

PoolBallView* PoolGameController::ViewOf(const PoolBall& ball) const {
    for (const Ref<PoolBallView>& view : views_)
        if (view && view->Ball.Get() == &ball)
            return view.Get();
    return nullptr;
}

// Counts by presence in balls_, not by Active: a potted ball still counts until its fall ends and
// OnBallFallen drops it. A player whose group comes out as White has no balls, so the cue ball is
// never counted.
int PoolGameController::GetBallCount(PlayerColor player) const {
    const BallColor group = PlayerToBallColor(player);
    int count = 0;
    for (const Ref<PoolBall>& ball : balls_)
        count += ball && ball->Color == group && group != BallColor::White;
    return count;
}

PlayerColor PoolGameController::Current() const {
    return Bars ? Bars->Turns.Current() : PlayerColor::None;
}

bool PoolGameController::IsBotTurn() const {
    return Match.AgainstBot && Current() == Match.Bot;
}

// --- The rack ------------------------------------------------------------------------------------------------------

void PoolGameController::Init() {
    // A set cue_ marks the rack as built, so a second call does nothing.
    if (!Table || !Views || cue_)
        return;
    const int players = std::clamp(static_cast<int>(Match.Seats.size()), 2, 4);
    const std::vector<BallColor> colors = RackColors(players, Random::Shared());
    std::vector<PoolBall*> racked = RackBalls(*Table, Spec, colors, Random::Shared());
    // Added after the racked balls, so that their indices below, from which BallTextureName takes
    // the numbers, start at 0 in rack order.
    PoolBall& cue = AddBall(*Table, Spec, BallColor::White, Spec.CueSpot);
    racked.push_back(&cue);
    cue_ = cue;
    cueSpot_ = Spec.CueSpot;

    // The callbacks below hold this reference and test it before use, so one that fires after the
    // controller is gone does nothing.
    Ref<PoolGameController> self = *this;
    for (std::size_t i = 0; i < racked.size(); ++i) {
        PoolBall& ball = *racked[i];
        balls_.push_back(ball);
        if (ball.Color == BallColor::Black)
            black_ = ball;
        ball.OnPocketed = [self](PoolBall& b) {
            if (self)
                self->OnPocketed(b);
        };
        ball.OnClick = [self](PoolBall& a, PoolBall& b, float speed) {
            // Both balls of a contact hear it: one click for the pair.
            if (self && self->Sounds && &a < &b)
                self->Sounds->PlayBallHit(speed);
        };
        // The drawing, beside the body so that it does not turn with it.
        Node& node = Views->AddChild(ball.Color == BallColor::White ? "CueBallView" : "BallView");
        auto& view = node.Add<PoolBallView>();
        view.Ball = ball;
        // The ball's diameter; the picture sizes below are multiples of it. Sorting orders stack
        // the parts: shadow 2, body 3, marks 4, shine 5, ring 6.
        const float d = 2 * ball.Radius();
        const auto sprite = [&node, d](const char* name, Assets::SpriteRecord picture, float size, int order,
                                       Color tint = Colors::White) -> Node& {
            Node& child = node.AddChild(name);
            auto& art = child.Add<SpriteRenderer>();
            art.SetSprite(picture);
            art.Size = {size * d, size * d};
            art.SortingOrder = order;
            art.Tint = tint;
            return child;
        };
        view.Shadow = sprite("Shadow", Assets::Sprite("PoolBallShadow"), 1.3f, 2);
        view.Body = sprite("Body", Assets::Sprite("PoolBall"), 1.0f, 3, BallTint(ball.Color));
        if (ball.Color == BallColor::White) {
            // The cue ball's two red spots show it turning.
            for (std::size_t k = 0; k < view.Marks.size(); ++k) {
                Node& mark = node.AddChild("Mark");
                Node& art = mark.AddChild("Art");
                auto& spot = art.Add<SpriteRenderer>();
                spot.SetSprite(Assets::Sprite("PoolCueBallSpot"));
                spot.Size = {0.3f * d, 0.3f * d};
                spot.SortingOrder = 4;
                view.Marks[k] = mark;
            }
        } else {
            for (std::size_t k = 0; k < view.Marks.size(); ++k) {
                Node& mark = node.AddChild("Mark");
                Node& art = mark.AddChild("Art");
                auto& number = art.Add<SpriteRenderer>();
                number.SetSprite(Assets::Sprite(BallTextureName(static_cast<int>(i))));
                number.Size = {0.56f * d, 0.56f * d};
                number.SortingOrder = 4;
                view.Marks[k] = mark;
            }
        }
        view.Shine = sprite("Shine", Assets::Sprite("PoolBallShine"), 1.0f, 5);
        view.Ring = sprite("Ring", Assets::Sprite("PoolHighlight"), 1.0f, 6);
        view.Ring->SetActive(false);
        // The match hears of a potted ball through this, at the end of the fall, not when the ball
        // enters the pocket.
        view.OnFallen = [self](PoolBall& b) {
            if (self)
                self->OnBallFallen(b);
        };
        views_.push_back(view);
    }
    if (black_)
        blackSpot_ = Vec2(black_->GetNode().WorldPosition());
    cue.OnBreakContact = [self] {
        if (!self)
            return;
        if (self->match_)
            self->match_->CueBallTouched(BallColor::White);
        if (self->Sounds)
            self->Sounds->PlayBreak();
    };
    // Contacts count only while a shot rolls; shotPlayed_ is set in Impact and cleared in EndShot.
    cue.OnBallHit = [self](PoolBall&, PoolBall& other) {
        if (self && self->match_ && self->shotPlayed_)
            self->match_->CueBallTouched(other.Color);
    };

    if (AimController) {
        AimController->WhiteBall = cue;
        // Clears the forced direction on all balls, since the controller does not remember which
        // ones the aim had set.
        AimController->OnResetForcedDirections = [self] {
            if (self)
                for (const Ref<PoolBall>& ball : self->balls_)
                    if (ball)
                        ball->ForcedDirection = Vec2(0);
        };
        AimController->OnSetForcedDirection = [](PoolBall& ball, Vec2 direction) { ball.ForcedDirection = direction; };
    }
    if (TouchArea) {
        TouchArea->WhiteBall = cue;
        TouchArea->Running = [self] { return self && self->Match.Started(); };
        TouchArea->Accepts = [self] { return self && !self->ShotRolling() && !self->IsBotTurn(); };
    }
    if (PowerController) {
        PowerController->Running = [self] { return self && self->Match.Started(); };
        PowerController->OnShootRequested = [self] {
            if (self)
                self->OnShootRequested();
        };
    }
}

// --- The match's start and the turns ---------------------------------------------------------------------------------

void PoolGameController::StartGame() {
    // Needs Init to have run, as the ball counts and the cue ball come from there; started_ keeps
    // the turn handler from being added twice.
    if (started_ || !Bars || !cue_)
        return;
    started_ = true;
    const int players = std::clamp(static_cast<int>(Match.Seats.size()), 2, 4);
    Bars->SetPlayerCount(players, Match.AgainstBot);
    // Parallel lists: each[i] is the number of balls of the player order[i].
    std::vector<PlayerColor> order;
    std::vector<int> each;
    for (const PlayerBar* bar : Bars->Active()) {
        order.push_back(bar->PlayerColor);
        each.push_back(GetBallCount(bar->PlayerColor));
    }
    match_.emplace(order, each);
    Ref<PoolGameController> self = *this;
    // Added before Randomize, and after match_ exists, so that a turn start raised by the draw is
    // heard and passed on to the match.
    Bars->Turns.OnTurnStart().Add([self](PlayerColor player) {
        if (self)
            self->OnTurnStart(player);
    });
    Bars->Turns.Randomize();
    const PlayerColor first = Current();
    // Red and Yellow sit on the opposite side, where the hints are turned by 180 degrees too, so
    // the whole rack is mirrored when one of them breaks.
    if (first == PlayerColor::Red || first == PlayerColor::Yellow) {
        FlipTable();
        PutBack(*cue_, cueSpot_);
    }
    // The flip may have moved the black, so the spot taken in Init is read again.
    if (black_)
        blackSpot_ = Vec2(black_->GetNode().WorldPosition());
    ResetCueToWhiteBall();
}

// Mirrors the balls across the table's middle line, y = 0: a ball at (1, -3) goes to (1, 3). The
// cue spot is mirrored with them, so later returns of the cue ball use the breaking player's side
// for the whole match.
void PoolGameController::FlipTable() {
    for (const Ref<PoolBall>& ball : balls_)
        if (ball) {
            const Vec3 at = ball->GetNode().WorldPosition();
            ball->GetNode().SetWorldPosition(Vec3(at.x, -at.y, at.z));
        }
    cueSpot_.y = -cueSpot_.y;
}

void PoolGameController::OnTurnStart(PlayerColor player) {
    if (match_)
        match_->SetTurn(player);
    // Flips the power control's cue picture left to right for the players on the far side.
    const bool mirrored = player == PlayerColor::Red || player == PlayerColor::Yellow;
    if (PowerController && PowerController->CueSprite)
        if (Node* mirror = PowerController->CueSprite->Parent())
            mirror->SetLocalScale(Vec3(mirrored ? -1.0f : 1.0f, 1, 1));
    const bool botTurn = IsBotTurn();
    if (Match.AgainstBot) {
        if (PowerController)
            PowerController->InputEnabled = !botTurn;
        if (TouchArea && TouchArea->Button) {
            TouchArea->Button->SetEnabled(!botTurn);
            if (botTurn)
                TouchArea->Release(); // a disabled area holds no aim
        }
        // Only marks the turn; BotFrame does the work and waits there until no shot is rolling.
        if (botTurn)
            StartAiTurn();
    }
    UpdateAimController();
    // The hints wait for the first turn of a human player; OnFrame counts this clock down and
    // starts them once.
    if (!hintsStarted_ && !(Match.AgainstBot && botTurn))
        hintsClock_ = 0.1f;
}

void PoolGameController::UpdateAimController() {
    const PlayerColor player = Current();
    if (AimController) {
        AimController->SetCurrentTurn(player);
        // With none of the player's own balls left, the aim has to treat the black as the target.
        AimController->IsOnlyBlackLeft = GetBallCount(player) == 0;
        if (AimController->Cue && AimController->Cue->CueSprite)
            if (auto* art = AimController->Cue->CueSprite->Get<SpriteRenderer>())
                art->SetSprite(PoolCueSprite(player));
    }
    if (PowerController && PowerController->CueSprite)
        if (auto* art = PowerController->CueSprite->Get<SpriteRenderer>())
            art->SetSprite(PoolCueSprite(player));
}

// Brings the cue back for the next shot. The cue ball must already be in its place and the turn
// already passed, since both the cue's position and the first aim are taken from them.
void PoolGameController::ResetCueToWhiteBall() {
    if (!cue_ || !AimController)
        return;
    if (PoolCue* cue = AimController->Cue.Get()) {
        cue->SetFocusOnBall(*cue_);
        cue->SetPower(0);
    }
    AimController->StartAim();
    // Undoes the lock that OnShootRequested put on the power control, except when the bot is to
    // play.
    if (PowerController && (!Match.AgainstBot || !IsBotTurn()))
        PowerController->InputEnabled = true;
    // Aim at the nearest ball the player may play.
    const PlayerColor player = Current();
    const BallColor target = GetBallCount(player) == 0 ? BallColor::Black : PlayerToBallColor(player);
    const Vec3 from = cue_->GetNode().WorldPosition();
    float nearest = std::numeric_limits<float>::infinity();
    Vec2 direction{0};
    for (const Ref<PoolBall>& ball : balls_) {
        if (!ball || ball->Color != target || !ball->Active)
            continue;
        const Vec3 to = ball->GetNode().WorldPosition();
        // A ball exactly on the cue ball is passed over, as it gives no direction to normalize.
        if (const float d = glm::distance(from, to); d < nearest && Vec2(to - from) != Vec2(0)) {
            nearest = d;
            direction = glm::normalize(Vec2(to - from));
        }
    }
    // With no ball to aim at, the aim stays as StartAim left it.
    if (direction != Vec2(0))
        AimController->UpdateAim(direction);
}

void PoolGameController::OnReadyToAim() {
    // Needed when the bot keeps the turn, as EndShot then sets no new one. If the turn start has
    // already begun its turn, StartAiTurn ignores this second call.
    if (Match.AgainstBot && IsBotTurn())
        StartAiTurn();
    UpdateAimController();
}

// --- The strike and the shot ---------------------------------------------------------------------------------------

void PoolGameController::OnShootRequested() {
    // Both the player's release and the bot come through here; a request during a stroke or a
    // rolling shot is dropped.
    if (strikeInProgress_ || shotPlayed_ || !cue_ || !AimController || !Match.Started())
        return;
    strikeInProgress_ = true;
    // Power and direction are kept now, because the stroke runs the cue's shown power down to zero
    // and the aim is stopped before Impact uses them. Without a cue the shot has full power.
    startPower_ = AimController->Cue ? AimController->Cue->Power() : 1.0f;
    shotDirection_ = AimController->Direction();
    // Must be read before breakCompleted_ is set below, so that just the first shot of the match
    // is a break.
    isBreak_ = !breakCompleted_;
    strikeClock_ = 0;
    AimController->StopAim();
    if (PowerController)
        PowerController->InputEnabled = false;
    if (TouchArea)
        TouchArea->Release();
    breakCompleted_ = true;
}

// The end of the stroke: the ball is struck with the values kept by OnShootRequested, the match
// starts a new shot, and from here on OnFrame watches the balls instead of the cue.
void PoolGameController::Impact() {
    strikeInProgress_ = false;
    if (AimController && AimController->Cue)
        AimController->Cue->SetPower(0);
    if (cue_)
        Strike(*cue_, shotDirection_, startPower_, isBreak_);
    // The shot rolls.
    if (match_)
        match_->BeginShot();
    shotPlayed_ = true;
    // Both clocks start again, or the stillness and the damping of the previous shot would carry
    // over.
    noMovingTime_ = 0;
    shotTime_ = 0;
    // The cue and the touch area stay hidden while the balls roll; EndShot shows them again if the
    // match goes on.
    if (AimController && AimController->Cue)
        AimController->Cue->GetNode().SetActive(false);
    if (TouchArea)
        TouchArea->GetNode().SetActive(false);
    if (Sounds)
        Sounds->PlayCueBallHit(startPower_);
}

void PoolGameController::OnPocketed(PoolBall& ball) {
    // Queued, not switched off here: OnFrame disables the colliders of these balls at the start of
    // the next frame.
    potted_.push_back(ball);
    // Into the nearest pocket's middle.
    const Vec2 at{ball.GetNode().WorldPosition()};
    // The six pockets are the four corners and the two side middles at y = 0, around a table
    // centred on the origin. With a half size of (2, 4), a ball at (1.9, 0.3) falls towards (2,
    // 0), moved out to (2.35, 0); one at (1.9, 3.8) falls towards (2.35, 4.35).
    const Vec2 h = Spec.HalfSize;
    Vec2 pocket = at;
    float nearest = std::numeric_limits<float>::infinity();
    for (const Vec2 p :
         {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, 0}, Vec2{h.x, 0}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}})
        if (const float d = glm::distance(at, p); d < nearest)
            nearest = d, pocket = p;
    // The pocket's middle lies a little outside the cushions' corner.
    pocket += Vec2{pocket.x > 0 ? 0.35f : -0.35f, pocket.y > 0.1f ? 0.35f : pocket.y < -0.1f ? -0.35f : 0.0f};
    if (PoolBallView* view = ViewOf(ball))
        view->Fall(pocket);
    if (Sounds)
        Sounds->PlayBallInPocket();
}

void PoolGameController::OnBallFallen(PoolBall& ball) {
    // Comes before the shot is judged, because OnFrame counts a falling ball as moving and so
    // holds back EndShot.
    if (match_)
        match_->Pocketed(ball.Color);
    if (ball.Color == BallColor::White || ball.Color == BallColor::Black)
        return; // hidden and kept, until it is put back
    // Looked up before the lists are cleared, as ViewOf searches views_. Ball and view leave the
    // lists before their nodes are destroyed, and the passes also drop references that are already
    // empty.
    PoolBallView* view = ViewOf(ball);
    std::erase_if(balls_, [&ball](const Ref<PoolBall>& b) { return !b || b.Get() == &ball; });
    std::erase_if(views_, [view](const Ref<PoolBallView>& v) { return !v || v.Get() == view; });
    if (view)
        view->GetNode().Destroy();
    ball.GetNode().Destroy();
}

// Undoes all three effects of a pot: the body returns to play at `at`, its collider works again
// and its drawing is restored.
void PoolGameController::PutBack(PoolBall& ball, Vec2 at) {
    ball.PutBack(at);
    SetColliderEnabled(ball, true);
    if (PoolBallView* view = ViewOf(ball))
        view->Restore();
}

void PoolGameController::ShowHighlights(PlayerColor player) {
    const BallColor group = PlayerToBallColor(player);
    // Inactive balls are left out, so no ring appears on a ball that is out of play.
    for (const Ref<PoolBallView>& view : views_)
        if (view && view->Ball && view->Ball->Color == group && view->Ball->Active)
            view->ShowHighlight(player);
}

// Applies the match's verdict in a fixed order: the end of the match, an elimination, the cue
// ball's return, the turn, and last the new aim, which depends on all of these.
void PoolGameController::EndShot() {
    shotPlayed_ = false;
    if (!match_)
        return;
    const PoolMatch::Verdict verdict = match_->EndShot();
    if (verdict.Over) {
        // Returns with the cue and the touch area still hidden, so no further shot can be aimed.
        if (OnGameOver)
            OnGameOver(verdict.Winner);
        return;
    }
    // The match goes on for the others, who still need the black, so it returns to its spot.
    if (verdict.Eliminated != PlayerColor::None && Bars) {
        Bars->KickPlayer(verdict.Eliminated);
        if (black_)
            PutBack(*black_, blackSpot_);
    }
    if (!Match.Started())
        return;
    noMovingTime_ = 0;
    if (AimController && AimController->Cue)
        AimController->Cue->GetNode().SetActive(true);
    if (TouchArea)
        TouchArea->GetNode().SetActive(true);
    // Goes to the spot as mirrored by FlipTable, not to the one in the table's specification.
    if (verdict.ResetCueBall && cue_)
        PutBack(*cue_, cueSpot_);
    if (verdict.TurnPassed && Bars) {
        const auto& active = Bars->Active();
        // The verdict names a colour but SetTurn takes a position, so the player is looked up
        // among the bars still active.
        for (std::size_t i = 0; i < active.size(); ++i)
            if (active[i]->PlayerColor == verdict.Next)
                Bars->Turns.SetTurn(static_cast<int>(i));
        if (GetBallCount(verdict.Next) > 0)
            ShowHighlights(verdict.Next);
        if (Sounds)
            Sounds->PlayTurnSwitch();
    }
    // Also covers a player who has just potted the last own ball and keeps the turn: the black is
    // then marked as the target.
    if (GetBallCount(Current()) == 0)
        if (PoolBallView* view = black_ ? ViewOf(*black_) : nullptr)
            view->ShowHighlight(Current());
    ResetCueToWhiteBall();
    OnReadyToAim();
}

// --- The hints -------------------------------------------------------------------------------------------------------

void PoolGameController::InitHintsFlow() {
    // Set at once, so that neither a later turn start nor the clock can start the hints again.
    hintsStarted_ = true;
    Ref<PoolGameController> self = *this;
    // The first touch on the aim ends its hint and leads to the next one, about shooting.
    if (TouchArea)
        TouchArea->OnFirstInput = [self] {
            if (!self)
                return;
            self->HideAimHint();
            self->ShowShootHint();
        };
    // A player who uses the power control needs neither hint: the pending delay is cancelled and
    // the reference dropped, so a later first touch on the aim cannot bring the shoot hint back.
    if (PowerController)
        PowerController->OnFirstInput = [self] {
            if (!self)
                return;
            self->HideAimHint();
            self->shootHintDelay_ = -1;
            if (self->ShootHint)
                self->ShootHint->Hide();
            self->ShootHint = {};
        };
    ShowAimHint();
}

void PoolGameController::ShowAimHint() {
    if (!AimHint || !cue_)
        return;
    Node& hint = AimHint->GetNode();
    // The hint is placed on the cue ball and turned to face the player whose turn it is.
    hint.SetWorldPosition(Vec2(cue_->GetNode().WorldPosition()));
    const PlayerColor player = Current();
    hint.SetRotationZ(player == PlayerColor::Red || player == PlayerColor::Yellow ? 180.0f : 0.0f);
    AimHint->Play();
}

void PoolGameController::HideAimHint() {
    if (AimHint)
        AimHint->Hide();
    AimHint = {};
}

void PoolGameController::ShowShootHint() {
    if (!ShootHint)
        return;
    const PlayerColor player = Current();
    ShootHint->GetNode().SetRotationZ(player == PlayerColor::Red || player == PlayerColor::Yellow ? 180.0f : 0.0f);
    // One second, counted down in OnFrame, which then plays the hint; a negative value means none
    // is pending.
    shootHintDelay_ = 1;
}

// --- The bot ---------------------------------------------------------------------------------------------------------

void PoolGameController::StartAiTurn() {
    // Repeated calls in the same turn are ignored, so a running phase is never restarted.
    if (!Match.AgainstBot || botPhase_ != BotPhase::Idle)
        return;
    botPhase_ = BotPhase::Begin;
}

// The bot's turn as a state machine, one step a frame: Begin leads to Break on the first shot and
// to Sweep otherwise, Sweep to Pot or Fallback, and Break, Pot and Fallback end in a strike and
// Idle.
void PoolGameController::BotFrame() {
    if (botPhase_ == BotPhase::Idle || !cue_ || !AimController || !match_)
        return;
    // If the turn has gone to another player, the bot gives up whatever it was doing.
    if (!IsBotTurn()) {
        botPhase_ = BotPhase::Idle;
        return;
    }
    const float dt = Time::Delta();
    PoolCue* cue = AimController->Cue.Get();
    // The power goes onto the cue first, because OnShootRequested reads it from there. The phase
    // is idle before the request, so the bot can begin anew after the shot.
    const auto strike = [this](float power) {
        botPhase_ = BotPhase::Idle;
        if (PoolCue* c = AimController->Cue.Get())
            c->SetPower(power);
        OnShootRequested();
    };
    switch (botPhase_) {
    case BotPhase::Idle: break;
    case BotPhase::Begin:
        // The phase stays at Begin, so this is asked again each frame until the balls have come to
        // rest.
        if (ShotRolling())
            return;
        if (!breakCompleted_) {
            if (const Vec2 direction = BreakDirection(*cue_, Balls()); direction != Vec2(0))
                AimController->UpdateAim(direction);
            botClock_ = 1;
            botPhase_ = BotPhase::Break;
        } else {
            sweep_.emplace(*cue_, Balls(), PlayerToBallColor(Match.Bot), match_->BallsLeft(Match.Bot) == 0,
                           BotFanFor(botLevel_));
            botPhase_ = BotPhase::Sweep;
        }
        break;
    case BotPhase::Break:
        botClock_ -= dt;
        // The bot waits half a second, then draws the cue back over the next half: the clock at
        // 0.75 gives power 0, at 0.25 gives 0.5 and at 0 gives 1.
        if (cue)
            cue->SetPower(std::clamp((0.5f - botClock_) / 0.5f, 0.0f, 1.0f));
        if (botClock_ <= 0)
            strike(1);
        break;
    case BotPhase::Sweep:
        if (!sweep_->Done()) {
            sweep_->Next();
            // Shows the direction just tried on the cue; it is zero if the sweep has tried
            // nothing.
            if (sweep_->LastTried() != Vec2(0))
                AimController->UpdateAim(sweep_->LastTried());
        }
        // Asked again after Next(), so the sweep is evaluated in the same frame that ends it.
        if (sweep_->Done()) {
            botDirection_ = sweep_->Direction();
            if (sweep_->FoundPot()) {
                AimController->UpdateAim(botDirection_);
                botPower_ = Random::Shared().Range(0.4f, 0.8f);
                botClock_ = Random::Shared().Range(0.75f, 1.25f);
                botPhase_ = BotPhase::Pot;
            } else {
                // No pot was found: the power is fixed and the wait is counted in frames, not in
                // seconds.
                botPower_ = 0.8f;
                botFrames_ = 3;
                botPhase_ = BotPhase::Fallback;
            }
            // Dropped only after the direction and the result have been read from it.
            sweep_.reset();
        }
        break;
    case BotPhase::Pot:
        botClock_ -= dt;
        // The cue is drawn back during the last 0.4 seconds: at power 0.6 with 0.2 seconds left it
        // shows 0.3.
        if (cue)
            cue->SetPower(botPower_ * std::clamp((0.4f - botClock_) / 0.4f, 0.0f, 1.0f));
        if (botClock_ <= 0)
            strike(botPower_);
        break;
    case BotPhase::Fallback:
        // From 3, two frames pass and the third strikes.
        if (--botFrames_ > 0)
            break;
        // The aim still shows the last direction tried, which need not be the chosen one. A zero
        // direction leaves it as it is.
        if (botDirection_ != Vec2(0))
            AimController->UpdateAim(botDirection_);
        strike(botPower_);
        break;
    }
}

// --- Each frame ------------------------------------------------------------------------------------------------------

void PoolGameController::OnFrame() {
    // Done before all else: EndShot, further down, may put one of these balls back, and its
    // collider must not be switched off after that. It also runs while the match is not running.
    for (const Ref<PoolBall>& ball : potted_)
        if (ball)
            SetColliderEnabled(*ball, false);
    potted_.clear();
    // Everything below stands still while the match is not running, including the clocks, the
    // stroke and the bot's sweep.
    if (!Match.Started())
        return;
    const float dt = Time::Delta();

    // The clock is lowered only from zero or above, so it passes below zero once and then rests.
    if (hintsClock_ >= 0 && (hintsClock_ -= dt) < 0 && !hintsStarted_)
        InitHintsFlow();
    if (shootHintDelay_ >= 0 && (shootHintDelay_ -= dt) < 0 && ShootHint)
        ShootHint->Play();

    if (strikeInProgress_) {
        strikeClock_ += dt;
        // The power falls evenly to zero: from 0.8 it shows 0.4 after 0.02 seconds.
        if (AimController && AimController->Cue)
            AimController->Cue->SetPower(startPower_ * std::max(0.0f, 1 - strikeClock_ / StrokeSeconds));
        if (strikeClock_ >= StrokeSeconds)
            Impact();
    }

    if (shotPlayed_) {
        shotTime_ += dt;
        bool moving = false;
        const float damping = ShotDamping(shotTime_);
        for (const Ref<PoolBall>& ball : balls_) {
            if (!ball)
                continue;
            // Set anew each frame, as the damping depends on how long the shot has been rolling.
            ball->Body().SetDrag(damping);
            const PoolBallView* view = ViewOf(*ball);
            // A ball that has stopped but is still falling into its pocket keeps the shot open,
            // since the match has not yet been told of it.
            moving = moving || !ball->HasStopped() || (view && view->Falling());
        }
        // Any movement starts the wait again, so 0.2 seconds of rest followed by a nudge count for
        // nothing.
        noMovingTime_ = moving ? 0 : noMovingTime_ + dt;
        if (noMovingTime_ > SettleSeconds)
            EndShot();
    }

    // Comes last, so a bot turn that EndShot has just set up can begin in this same frame.
    BotFrame();
}

} // namespace Zintworks::Duomino::Pool
