/*
 * Runs a match as a loop of callbacks between the bars, the level and the balls. A turn's start
 * sends the camera to the ball, the end of that flight opens the aim input, and the input's shot
 * sets the ball rolling. Its stop, reset or hole-out comes back through the level to the game
 * controller, which picks the next turn or ends the match. The level tracks one current ball and
 * whether a shot is in progress, and drops reports that do not fit them. Load the course first,
 * then set up the balls, then give a turn.
 */
#include "App/Core/AppConfig.hpp"
#include "App/Games/Golf/Golf.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Render/MeshRenderer.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>
#include <string>

namespace Zintworks::Duomino::Golf {

using namespace Engine;

namespace {

constexpr Vec3 Up{0, 1, 0};
// A shot that has not ended by then (a ball trapped rocking somewhere) ends as if the ball had stopped.
constexpr float LongestShot = 30;

void SetLayerDeep(Node& node, int layer) {
    node.SetLayer(layer);
    for (int i = 0; i < node.ChildCount(); ++i)
        SetLayerDeep(node.Child(i), layer);
}

// Height is dropped: from (0, 5, 0) to (3, 0, 4) gives (0.6, 0, 0.8). Points above each other give
// a zero vector instead of a division by 0.
Vec3 FlatDirection(Vec3 from, Vec3 to) {
    const Vec3 d{to.x - from.x, 0, to.z - from.z};
    const float length = glm::length(d);
    return length > 0.00001f ? d / length : Vec3(0);
}

void PlaySound(const std::string& name) {
    if (auto clip = Assets::Sound(name))
        ZintTools::Sounds::Play(clip, 1, 1);
}

} // namespace

// --- Level
// -------------------------------------------------------------------------------------------------------------

void GolfLevelController::OnStart() {
    // The course's gravity, for as long as this controller lives; the settings give the old one back when it goes.
    // They record that one as they are enabled, before the course's is given to them to apply.
    const Vec3 gravity = Physics3D::Gravity() * Config.GravityScale();
    auto& settings = GetNode().AddChild("Gravity").Add<PhysicsSettings3D>();
    settings.Gravity = gravity;
    settings.Apply();
}

void GolfLevelController::LoadLevel(const GolfCourse& course) {
    Node* found = GetNode().Find("Course");
    Node& courses = found ? *found : GetNode().AddChild("Course");
    // Backwards, so the indices still to come hold even if a destroyed child leaves the list at
    // once.
    for (int i = courses.ChildCount() - 1; i >= 0; --i)
        courses.Child(i).Destroy();
    GolfLevel& level = course.Build(courses);
    SetLayerDeep(level.GetNode(), WorldLayer);
    level_ = level;
    state_ = State::None;
    balls_.clear();
    current_ = nullptr;
    // Makes the next SetTurn open on the flag again.
    turnCount_ = 0;
    if (GolfInput* input = Input.Get()) {
        input->Init(*this, [this](Vec3 direction, float strength) { OnShoot(direction, strength); });
        // Aiming stays off until the flight of a turn has ended; SetTurn's last callback switches
        // it on.
        input->SetEnabled(false);
    }
    if (Camera && Camera->View)
        Camera->View->Background = level.SkyColor;
    if (SkyCamera)
        SkyCamera->Background = level.SkyColor;
    if (DirectionalLight* sun = Sun.Get()) {
        // The sun's colour at the strength that, with the sky's light, shows a surface facing it at its own colour.
        constexpr float Strength = 0.72f;
        sun->Light = Color::Rgba(level.SunColor.R * Strength, level.SunColor.G * Strength, level.SunColor.B * Strength);
    }
}

GolfHole* GolfLevelController::Hole() const {
    return level_ ? level_->Hole() : nullptr;
}

GolfBall* GolfLevelController::FindBall(PlayerColor colour) const {
    for (const Ref<GolfBall>& ball : balls_)
        if (ball && ball->Color == colour)
            return ball.Get();
    return nullptr;
}

void GolfLevelController::InitBalls(const std::vector<PlayerColor>& colours) {
    balls_.clear();
    if (!level_)
        return;
    const GolfDamping damping{.Grounded = Config.BallDampingGrounded, .NotGrounded = Config.BallDampingNotGrounded};
    for (GolfBall* ball : level_->GetNode().GetAllInChildren<GolfBall>()) {
        if (std::find(colours.begin(), colours.end(), ball->Color) != colours.end()) {
            Ref<GolfBall> held = *ball;
            ball->OnBallStopped = [this, held] {
                if (held)
                    BallStopped(*held);
            };
            ball->OnResetBall = [this, held] {
                if (held)
                    ResetBall(*held);
            };
            ball->OnBallHoled = [this, held] {
                if (held)
                    BallInHole(*held);
            };
            ball->SetDamping(damping);
            balls_.emplace_back(*ball);
        }
        // Hidden and without physics until its colour's first turn; colours not in play stay so.
        ball->GetNode().SetActive(false);
    }
    if (Config.DisableCollisionsBetweenBalls)
        for (std::size_t i = 0; i < balls_.size(); ++i)
            for (std::size_t j = i + 1; j < balls_.size(); ++j)
                Physics3D::IgnoreCollision(*balls_[i]->Collider, *balls_[j]->Collider);
}

void GolfLevelController::SetTurn(PlayerColor colour) {
    current_ = FindBall(colour);
    GolfBall* ball = current_.Get();
    GolfCamera* camera = Camera.Get();
    if (!ball || !camera) {
        Log::Error("golf: no ball for {}", ToString(colour));
        return;
    }
    ball->GetNode().SetActive(true);
    // A flight cut short must not reach its closing callback, which could switch aiming on during
    // this turn's flight.
    if (Timeline* flight = turnFlight_.Get())
        flight->Kill();
    const Vec3 at = ball->GetNode().WorldPosition();
    const Vec3 hole = Hole() ? Hole()->GetNode().WorldPosition() : at + Vec3(0, 0, 1);
    const Vec3 dir = FlatDirection(at, hole);
    const bool upsideDown = colour == PlayerColor::Red || colour == PlayerColor::Yellow;
    Timeline& sequence = Tweens::Sequence(*this);
    if (turnCount_ == 0) {
        // The first turn opens on the flag, then flies back to the tee.
        camera->LookAt(hole, dir * 8.0f - Up * 5.0f, Vec3(0), upsideDown, 0);
        sequence.AppendInterval(0.5f);
    }
    // The first vector runs from camera to ball: the camera stands 12 behind it, away from the
    // hole, and 6 above. When LookAt returns no flight, the camera is put there at once and the
    // turn still gets its callback.
    if (Timeline* flight = camera->LookAt(at, dir * 12.0f - Up * 6.0f, Up * 2.0f, upsideDown,
                                          Config.SetTurnCameraMoveDuration, Ease::InOutSine))
        sequence.Append(*flight);
    else
        camera->LookAt(at, dir * 12.0f - Up * 6.0f, Up * 2.0f, upsideDown, 0);
    Ref<GolfLevelController> self = *this;
    Ref<GolfBall> held = *ball;
    sequence.AppendCallback([self, held] {
        if (!self || !held || self->current_.Get() != held.Get())
            return;
        // The spot ResetBall brings the ball back to; taken before aiming opens, so it is in place
        // for whatever shot follows.
        self->ballPositionBeforeShot_ = held->GetNode().WorldPosition();
        if (GolfInput* input = self->Input.Get())
            input->SetEnabled(true);
    });
    turnFlight_ = sequence;
    ++turnCount_;
}

void GolfLevelController::OnShoot(Vec3 direction, float strength) {
    GolfBall* ball = current_.Get();
    if (!ball || state_ != State::None || ball->CurrentState() != GolfBallState::Still)
        return;
    // A strength of 0.5 with the default 110 gives 55 along a unit direction; strengths above 1
    // count as 1.
    Vec3 impulse = direction * Config.ShotImpulse() * Clamp01(strength);
    // Set, not added, and not scaled by strength: at strength 0.1 the ball gets 11 along the
    // ground and still 100 upwards, so a weak shot is lifted too.
    if (ball->IsInSandtrap())
        impulse.y = 100;
    // Comes before the impulse because it unfreezes the body.
    ball->SetState(GolfBallState::InShot);
    if (ball->Body)
        ball->Body->AddForce(impulse, ForceMode3D::Impulse);
    if (GolfInput* input = Input.Get())
        input->SetEnabled(false);
    state_ = State::ShotInProgress;
    shotSeconds_ = 0;
    if (OnShotStarted)
        OnShotStarted();
}

// The gate for all three ball reports. The first one to end the shot sets the state to None, which
// shuts out any later one; during a reset the state stays as it is, so the ball cannot be played
// meanwhile.
bool GolfLevelController::IsCurrentInShot(const GolfBall& ball) const {
    return current_.Get() == &ball && state_ == State::ShotInProgress;
}

void GolfLevelController::BallStopped(GolfBall& ball) {
    if (!IsCurrentInShot(ball))
        return;
    state_ = State::None;
    if (OnShotCompleted)
        OnShotCompleted();
}

void GolfLevelController::BallInHole(GolfBall& ball) {
    if (!IsCurrentInShot(ball))
        return;
    // This also stops the follow in OnLateFrame, so the camera holds still while the ball settles.
    state_ = State::None;
    if (OnBallHoled)
        OnBallHoled();
    if (GolfHole* hole = Hole())
        hole->PlayBallInHoleParticles();
}

void GolfLevelController::ResetBall(GolfBall& ball) {
    if (!IsCurrentInShot(ball))
        return;
    ball.SetState(GolfBallState::InReset);
    // With the collider off and the body kinematic, the way back can pass straight through the
    // course.
    ball.SetPhysicsEnabled(false);
    const Vec3 start = ball.GetNode().WorldPosition();
    const Vec3 back = ballPositionBeforeShot_;
    Ref<GolfBall> held = ball;
    Ref<GolfLevelController> self = *this;
    Timeline& reset = Tweens::Sequence(*this);
    // Two seconds in all: half a second's wait, one second of travel, half a second's rest. On the
    // way from x = 8 back to x = 0, t = 0.25 puts the ball at 6.
    reset.AppendInterval(0.5f)
        .Append(Tweens::FromTo(*this, 0.0f, 1.0f, 1.0f,
                               [held, start, back](const float& t) {
                                   if (held)
                                       held->GetNode().SetWorldPosition(start + (back - start) * Clamp01(t));
                               }))
        .AppendInterval(0.5f)
        .AppendCallback([self, held] {
            if (!self || !held)
                return;
            // Dynamic first; Still then clears the velocities and freezes the body where it lies.
            held->SetPhysicsEnabled(true);
            held->SetState(GolfBallState::Still);
            // The ball is usable again in any case, but the shot is completed only if it is still
            // the one in progress.
            if (self->current_.Get() != held.Get() || self->state_ != State::ShotInProgress)
                return;
            self->state_ = State::None;
            if (self->OnShotCompleted)
                self->OnShotCompleted();
        });
}

void GolfLevelController::OnFrame() {
    if (state_ != State::ShotInProgress)
        return;
    shotSeconds_ += Time::Delta();
    GolfBall* ball = current_.Get();
    if (shotSeconds_ > LongestShot && ball && ball->CurrentState() == GolfBallState::InShot) {
        Log::Warning("golf: a shot of {} s ended where the ball lies", LongestShot);
        // SetState raises no callback, so the end of the shot is reported by hand.
        ball->SetState(GolfBallState::Still);
        BallStopped(*ball);
    }
}

void GolfLevelController::OnLateFrame() {
    if (!level_ || balls_.empty())
        return;
    GolfBall* ball = current_.Get();
    GolfCamera* camera = Camera.Get();
    if (state_ == State::ShotInProgress && ball && camera && ball->Body) {
        // Follow the ball from behind its roll.
        const Vec3 velocity = ball->Body->Velocity();
        const Vec3 h{velocity.x, 0, velocity.z};
        // A ball going straight up or down has no heading; the zero vector avoids normalising by 0
        // and draws the camera towards a place right above it.
        const Vec3 dir = glm::length(h) > 0.00001f ? glm::normalize(h) : Vec3(0);
        const Vec3 target = dir * 12.0f - Up * 6.0f;
        // cameraVelocity_ carries SmoothDamp's speed from frame to frame, so a bounce that turns
        // the ball swings the view round gently.
        const Vec3 distance = SmoothDamp(camera->Distance, target, cameraVelocity_, 0.75f, Time::Delta());
        camera->LookAt(ball->GetNode().WorldPosition(), distance, Up * 2.0f, camera->UpsideDown, 0);
    }
    // Balls near the one being played fade, so it stays in sight.
    for (const Ref<GolfBall>& other : balls_) {
        if (!other)
            continue;
        if (!ball || other.Get() == ball) {
            other->SetAlpha(1);
            continue;
        }
        const float d = glm::distance(other->GetNode().WorldPosition(), ball->GetNode().WorldPosition());
        // Invisible at 0.1 or nearer, full from 1: a distance of 0.55 gives 0.45 / 0.9 = 0.5.
        other->SetAlpha(d < 1 ? Clamp01((d - 0.1f) / 0.9f) : 1.0f);
    }
}

// --- Game
// --------------------------------------------------------------------------------------------------------------

void GolfGameController::OnCreate() {
    if (GolfLevelController* level = Level.Get()) {
        level->OnShotStarted = [this] { ShotStarted(); };
        level->OnShotCompleted = [this] { ShotCompleted(); };
        level->OnBallHoled = [this] { BallHoled(); };
    }
}

void GolfGameController::OnDestroy() {
    // The listener calls into this controller, so it must not stay in the bars when this one goes.
    if (PlayerBars* bars = Bars.Get(); bars && turnListener_)
        bars->Turns.OnTurnStart().Remove(*turnListener_);
}

void GolfGameController::ChooseCourse(const std::string& stored, int gameStarts) {
    GolfLevelController* level = Level.Get();
    const std::vector<GolfCourse>& courses = GolfCourses();
    if (!level || courses.empty())
        return;
    const std::vector<std::string> ids = GolfCourseIds();
    const GolfConfig& config = level->Config;
    if (!stored.empty() && stored != RANDOM_COURSE && std::find(ids.begin(), ids.end(), stored) == ids.end())
        Log::Warning("golf: the saved course {} is not built; a random one plays", stored);
    // The full name is needed because the member of the same name hides the free function.
    const int index =
        Duomino::Golf::ChooseCourse(stored, ids, config.RandomMapOrder, gameStarts, Random::Shared().Value());
    level->LoadLevel(courses[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(courses.size()) - 1))]);
}

void GolfGameController::StartGame() {
    PlayerBars* bars = Bars.Get();
    GolfLevelController* level = Level.Get();
    // started_ keeps a second call from adding the listener twice, which would run each turn start
    // twice.
    if (!bars || !level || started_)
        return;
    started_ = true;
    turnListener_ = bars->Turns.OnTurnStart().Add([this](PlayerColor colour) { OnTurnStart(colour); });
    bars->SetPlayerCount(std::clamp(PlayerCount, 2, 4), false);
    std::vector<PlayerColor> colours;
    for (PlayerBar* bar : bars->Active())
        colours.push_back(bar->PlayerColor);
    level->InitBalls(colours);
    // Listener and balls are in place by now, so a turn started by this call finds its ball.
    bars->Turns.Randomize();
    bars->Scores.ShowScores();
}

// Seats follow the order of the active bars, and NextTurn passes the current turn index into that
// same order. A bar without a ball counts as not holed.
std::vector<GolfSeat> GolfGameController::Seats() const {
    std::vector<GolfSeat> seats;
    const PlayerBars* bars = Bars.Get();
    const GolfLevelController* level = Level.Get();
    if (!bars || !level)
        return seats;
    for (PlayerBar* bar : bars->Active()) {
        const GolfBall* ball = level->FindBall(bar->PlayerColor);
        seats.push_back({bar->PlayerColor, bars->Scores.GetScore(bar->PlayerColor),
                         ball && ball->CurrentState() == GolfBallState::InHole});
    }
    return seats;
}

void GolfGameController::OnTurnStart(PlayerColor colour) {
    if (over_)
        return;
    if (GolfLevelController* level = Level.Get())
        level->SetTurn(colour);
    const std::vector<GolfSeat> seats = Seats();
    // A turn after a hole-out goes to a player with fewer strokes: with a ball holed in 4, one on
    // 3 can still make 4.
    if (std::any_of(seats.begin(), seats.end(), [](const GolfSeat& seat) { return seat.Holed; }))
        if (GolfMessage* message = Message.Get())
            message->ShowMessage("LAST CHANCE\nFOR A TIE!", 3);
    PlaySound(AppConfig::Instance().TurnSwitch);
}

void GolfGameController::ShotStarted() {
    PlayerBars* bars = Bars.Get();
    if (!bars)
        return;
    // Counted as the shot leaves, so one that ends in a reset costs a stroke as well, and
    // BallHoled reads a score that already holds the last stroke.
    bars->Scores.AddScore(bars->Turns.Current(), 1, true);
    PlaySound(AppConfig::Instance().GolfBallHitSound);
}

void GolfGameController::ShotCompleted() {
    NextTurn();
}

void GolfGameController::BallHoled() {
    PlayerBars* bars = Bars.Get();
    if (!bars)
        return;
    if (GolfMessage* message = Message.Get())
        message->ShowMessage("HOLE IN " + std::to_string(bars->Scores.GetScore(bars->Turns.Current())) + "!", 3);
    // Nobody can shoot in these 2 s: the input went off at the shot and comes back with the next
    // turn.
    Tweens::DelayedCall(*this, 2.0f, [this] { NextTurn(); });
}

void GolfGameController::NextTurn() {
    PlayerBars* bars = Bars.Get();
    if (!bars || over_)
        return;
    const std::vector<GolfSeat> seats = Seats();
    if (const std::optional<int> next = Duomino::Golf::NextTurn(seats, bars->Turns.CurrentTurnIndex())) {
        bars->Turns.SetTurn(*next);
        return;
    }
    // Set before the callback, so nothing it sets off can end the match again or start another
    // turn.
    over_ = true;
    if (OnGameOver)
        OnGameOver(Winner(seats));
}

// --- Working on a course ----------------------------------------------------------------------------------------

void GolfTestController::OnStart() {
    Load();
}

void GolfTestController::Load() {
    GolfLevelController* level = Level.Get();
    const std::vector<GolfCourse>& courses = GolfCourses();
    if (!level || courses.empty())
        return;
    const GolfCourse* chosen = &courses.front();
    for (const GolfCourse& course : courses)
        if (course.Id == Course)
            chosen = &course;
    level->LoadLevel(*chosen);
    level->InitBalls({PlayerColor::Blue});
    level->OnShotStarted = [this] { ++shots_; };
    level->OnShotCompleted = [this] {
        if (Level)
            Level->SetTurn(PlayerColor::Blue);
    };
    // The reload waits instead of running in the callback: BallInHole still uses the hole
    // afterwards, and loading destroys the course.
    level->OnBallHoled = [this] { Tweens::DelayedCall(*this, 2.0f, [this] { Load(); }); };
    level->SetTurn(PlayerColor::Blue);
}

// --- Entry
// -------------------------------------------------------------------------------------------------------------

void Golf::OnMatch(const MatchSetup& match) {
    GolfGameController* controller = GameController.Get();
    if (!controller)
        return;
    StartWithTheMatch(*controller);
    // The callbacks capture the match by value, because they run after this call's reference has
    // gone.
    controller->Running = [match] { return match.Started(); };
    controller->OnGameOver = [match](PlayerColor winner) { match.End(winner, 1.5f); };
    controller->PlayerCount = std::max(2, GameModeMethods::GetPlayerCount(match.Mode));
    if (GolfLevelController* level = controller->Level.Get()) {
        if (GolfInput* input = level->Input.Get())
            input->Running = [match] { return match.Started(); };
        // The course must be chosen before this point for the event to carry its id.
        if (AnalyticsEvent* event = match.StartedEvent(); event && level->CurrentLevel())
            event->AddParam("GOLF_LEVEL", level->CurrentLevel()->Id);
    }
}

} // namespace Zintworks::Duomino::Golf
