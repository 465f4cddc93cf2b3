/*
 * Runs a match from loading the map to naming the winner. LoadMap builds the map, then one fighter
 * per colour in play, then binds the joysticks; joysticks and the bot's steering both move a
 * fighter through SetMovementDirection, and contacts between fighters become punches. A death
 * takes the fighter out of Characters at once, plays its shrink and puff, and after a pause has
 * Decide look at who is left. Characters therefore stands for the living, and the camera, the bot
 * lookup and the outcome all rely on that. Hazard maps reach the match through DieLastBehaviour,
 * which finds the controller among its parents.
 */
#include "App/Games/DieLast/DieLastMatch.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Games/DieLast/DieLastCamera.hpp"
#include "App/Games/DieLast/DieLastConfig.hpp"
#include "App/Games/DieLast/DieLastMaps.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::DieLast {

using namespace Engine;

namespace {
// Node rotations are in degrees, while std::atan2 and std::acos return radians.
constexpr float Rad2Deg = 57.29577951f;

// `angle` wrapped into [0, 360], then brought into (-180, 180].
float ShortestTurn(float angle) {
    float wrapped = std::fmod(angle, 360.0f);
    // std::fmod keeps the sign of its input, so a negative angle has to be lifted by a full turn:
    // -270 becomes 90. A positive 270 passes through here and leaves the function as -90.
    if (wrapped < 0)
        wrapped += 360;
    return wrapped > 180 ? wrapped - 360 : wrapped;
}

float AngleBetween(Vec2 a, Vec2 b) {
    const float la = glm::length(a), lb = glm::length(b);
    // A vector without length has no angle and counts as 0, so OnContactBegin treats a hit right
    // on the fighter's centre as straight ahead.
    if (la <= 0 || lb <= 0)
        return 0;
    // Rounding can push the quotient just past 1, where std::acos returns NaN; a NaN would slip
    // through the 45 degree test in OnContactBegin, since each comparison with it is false.
    const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * Rad2Deg;
}
} // namespace

// --- DieLastBurst ---------------------------------------------------------------------------------------------

void DieLastBurst::Play() {
    // A fresh seed on each play makes one puff differ from the next.
    sim_.Play(Engine::Random::Shared().NextU32());
}

void DieLastBurst::OnFrame() {
    if (sim_.IsAlive())
        sim_.Step(UseRealTime ? Time::RealDelta() : Time::Delta());
}

void DieLastBurst::Draw(DrawList& list) {
    if (sim_.Live().empty())
        return;
    sim_.Collect(drawn_);
    ParticlesDraw draw;
    draw.Frame = Sprite;
    draw.Frame.Size = Vec2(1); // particle sizes are world units
    draw.Particles = drawn_;
    // Particles live in the node's space, so the node's scale and turn would change the burst too;
    // Die resets both before the puff plays.
    draw.World = GetNode().WorldMatrix();
    list.Particles(draw, Order());
}

// --- DieLastMap --------------------------------------------------------------------------------------------------

const std::vector<DieLastCharacterSpawnPoint*>& DieLastMap::GetSpawnPoints() {
    // The points are gathered once and the result is kept, even when it is empty. The map has to
    // be fully built before the first call, because spawn points added later are not picked up.
    if (!collected_) {
        spawnPoints_ = GetNode().GetAllInChildren<DieLastCharacterSpawnPoint>(true);
        collected_ = true;
    }
    return spawnPoints_;
}

DieLastCharacterSpawnPoint* DieLastMap::GetSpawnPoint(Duomino::PlayerColor playerColor) {
    for (DieLastCharacterSpawnPoint* point : GetSpawnPoints())
        if (point && point->PlayerColor == playerColor)
            return point;
    return nullptr;
}

// --- DieLastCharacter --------------------------------------------------------------------------------------------

DieLastCharacter* CharacterOf(const Collider2D* collider) {
    if (!collider)
        return nullptr;
    // Walls and hazards have no fighter above them in the tree, so they give null, and callers use
    // that to tell fighters from everything else.
    return collider->GetNode().GetInParents<DieLastCharacter>(true);
}

float DieLastCharacter::MaxMovementSpeed() const {
    return DieLastConfig::Instance().MaxMovementSpeed();
}

float DieLastCharacter::PunchForce() const {
    return DieLastConfig::Instance().PunchForce();
}

Vec2 DieLastCharacter::Position() const {
    return Vec2(GetNode().WorldPosition());
}

Vec2 DieLastCharacter::Facing() const {
    return Vec2(GetNode().Up());
}

void DieLastCharacter::SetMovementDirection(Vec2 direction) {
    const float length = glm::length(direction);
    // A direction with no length gives no force but still turns the fighter towards -90 degrees.
    // UpdateMovement and FollowAgent therefore skip the call when there is next to nothing to
    // steer by.
    const Vec2 d = length > 0.00001f ? direction / length : Vec2(0);
    Node& node = GetNode();
    // The fighter looks along its up axis, a quarter turn ahead of the angle std::atan2 measures
    // from: direction (1, 0) gives 0, so the target is -90.
    const float target = std::atan2(d.y, d.x) * Rad2Deg - 90;
    const float current = node.WorldRotationZ();
    // Each call closes three quarters of the remaining turn, the short way round: 90 degrees off
    // becomes 22.5, then about 5.6. The share is per call and does not depend on the frame's
    // length.
    node.SetWorldRotationZ(current + 0.75f * ShortestTurn(target - current));
    Rigidbody2D* body = Body.Get();
    // The limit holds back the push, not the velocity. A punch can throw a fighter past its
    // running speed, and until drag has slowed it again steering turns it but adds no force.
    if (body && glm::length(body->Velocity()) < MaxMovementSpeed())
        body->AddForce(d * (MovementForce * Time::Delta()));
}

void DieLastCharacter::TakePunch(Vec2 direction, Vec2 hitPosition) {
    // An impulse changes the velocity at once, whatever the frame's length. BuildFighter gives the
    // body mass 1, so the change in speed equals PunchForce, and its fixed rotation keeps an
    // off-centre hit from spinning it.
    if (Rigidbody2D* body = Body.Get())
        body->AddForceAtPosition(direction * PunchForce(), hitPosition, ForceMode2D::Impulse);
}

void DieLastCharacter::OnContactBegin(const Contact2D& contact) {
    if (isDead_)
        return;
    DieLastCharacter* other = CharacterOf(contact.Other);
    if (!other || other == this || other->IsDead())
        return;
    const Vec2 p = contact.Point;
    const Vec2 toHit = p - Position();
    // Only a hit in the quarter circle ahead is a punch. Facing (0, 1), a contact at offset (0.2,
    // 0.3) is about 34 degrees off and counts; one at (0.3, 0.2) is about 56 degrees off and does
    // not.
    if (AngleBetween(Facing(), toHit) >= 45)
        return;
    other->TakePunch(-contact.Normal, p);
    ++punches_;
    if (Animator* animator = Animation.Get()) {
        const Node* left = LeftArm.Get();
        const Node* right = RightArm.Get();
        // The arm nearer to the contact swings; on a tie, or with an arm missing, it is the left
        // one.
        const bool rightCloser =
            right && left &&
            glm::length(Vec2(right->WorldPosition()) - p) < glm::length(Vec2(left->WorldPosition()) - p);
        animator->Controller.SetTrigger(rightCloser ? "RightPunch" : "LeftPunch");
    }
    Engine::Random& random = Engine::Random::Shared();
    MapParts::PlaySound(AppConfig::Instance().EarthPunch, random.Range(0.75f, 1.0f), random.Range(0.9f, 1.1f));
}

void DieLastCharacter::OnFrame() {
    if (Animator* animator = Animation.Get()) {
        const float cap = MaxMovementSpeed();
        const float speed = Body ? glm::length(Body->Velocity()) : 0;
        // The animator gets the speed as a share of the running speed, clamped because a punched
        // fighter can be faster than that. A limit of 0 gives 0 instead of a division by zero.
        animator->Controller.SetFloat("RunningSpeed", cap > 0 ? std::clamp(speed / cap, 0.0f, 1.0f) : 0);
    }
}

void DieLastCharacter::Die(float deathParticlesDelay) {
    // Several hazards can reach the same fighter, and a trigger may report it more than once; only
    // the first call has an effect, so the death callbacks run once.
    if (isDead_)
        return;
    isDead_ = true;
    if (Rigidbody2D* body = Body.Get()) {
        // The body and collider are switched off before the shrink starts, so that a dying fighter
        // no longer blocks others or sets off contacts.
        body->SetVelocity(Vec2(0));
        body->SetSimulated(false);
    }
    if (Collider2D* collider = Collider.Get())
        collider->SetEnabled(false);
    // The controller hears of the death before the animation, so the fighter is out of Characters
    // while it is still shrinking.
    if (OnDeathStarted)
        OnDeathStarted(*this);

    // The tween finishes after this method has returned, and by then the fighter may be gone; the
    // Ref turns that case into a plain return.
    Ref<DieLastCharacter> self = *this;
    Tweens::Scale(GetNode(), 0.0f, 0.3f).Ease(Ease::Linear).OnComplete([self] {
        if (!self)
            return;
        DieLastCharacter& fighter = *self;
        if (fighter.OnDeathEnded)
            fighter.OnDeathEnded(fighter);
        fighter.GetNode().SetActive(false);
        MapParts::PlaySound(AppConfig::Instance().DieLastCharacterDieSound);
    });

    // The puff stays where the fighter fell, outside its node, which goes inactive.
    if (DieLastBurst* burst = DeathParticles.Get()) {
        Node& puff = burst->GetNode();
        if (Node* parent = GetNode().Parent())
            puff.SetParent(*parent, true);
        // The burst's sizes are meant in world units, so the puff drops whatever scale and angle
        // it took over from the fighter.
        puff.SetLocalScale(1);
        puff.SetRotationZ(0);
        Ref<DieLastBurst> puffRef = *burst;
        // The delay runs in real time, like the puff itself, so slow motion does not hold it back.
        Tweens::DelayedCall(puffRef, deathParticlesDelay, [puffRef] {
            if (puffRef)
                puffRef->Play();
        }).IgnoreTimeScale(true);
    }
    MapParts::PlaySound(AppConfig::Instance().PoofSound);
}

void DieLastCharacter::SetPlayerColor(Duomino::PlayerColor playerColor) {
    PlayerColor = playerColor;
    const Color color = AppConfig::Instance().GetColor(playerColor);
    if (SpriteRenderer* body = BodySprite.Get())
        body->Tint = color;
    if (SpriteRenderer* head = HeadSprite.Get()) {
        switch (playerColor) {
        case Duomino::PlayerColor::Red: head->SetSprite(Assets::Sprite("DieLastHeadRed")); break;
        case Duomino::PlayerColor::Green: head->SetSprite(Assets::Sprite("DieLastHeadGreen")); break;
        case Duomino::PlayerColor::Yellow: head->SetSprite(Assets::Sprite("DieLastHeadYellow")); break;
        // Blue shares its head with each value not named above, None included.
        default: head->SetSprite(Assets::Sprite("DieLastHeadBlue")); break;
        }
    }
    if (DieLastBurst* burst = DeathParticles.Get()) {
        Color start = color;
        // The puff is more see-through than the fighter: an alpha of 1 becomes 0.6, and anything
        // below 0.4 ends at 0. The three colours share that alpha, so the settings' FadeOut alone
        // makes the puff vanish.
        start.A = std::max(0.0f, start.A - 0.4f);
        burst->Settings().Colors = {start, color.WithAlpha(start.A), Colors::White.WithAlpha(start.A)};
    }
}

// --- DieLastJoystick ---------------------------------------------------------------------------------------------

void DieLastJoystick::Init(Joysticks::Joystick& joystick, DieLastCharacter& character) {
    Joystick = joystick;
    Character = character;
}

void DieLastJoystick::UpdateMovement() {
    Joysticks::Joystick* joystick = Joystick.Get();
    DieLastCharacter* character = Character.Get();
    // A stick pushed a tenth of the way or less counts as at rest, and the fighter keeps its
    // heading and coasts.
    if (!joystick || !character || joystick->Power() <= 0.1f)
        return;
    character->SetMovementDirection(joystick->Direction());
    // The first real push hides the hand of the tutorial; later pushes find it inactive and leave
    // it alone.
    if (Joysticks::JoystickTutorial* tutorial = joystick->HandTutorial.Get())
        if (Node* hand = tutorial->Hand.Get(); hand && hand->ActiveSelf())
            hand->SetActive(false);
}

void DieLastJoystick::OnFrame() {
    if (MatchStarted(*this))
        UpdateMovement();
}

// --- DieLastGameController ---------------------------------------------------------------------------------------

std::optional<Duomino::PlayerColor> DieLastOutcome::Decide(const std::vector<Duomino::PlayerColor>& living) {
    // No value means the match goes on, while None means it ended with nobody left: {Red, Blue}
    // gives no value, {Blue} gives Blue and an empty list gives None.
    if (living.size() > 1)
        return std::nullopt;
    return living.empty() ? Duomino::PlayerColor::None : living.front();
}

bool MatchStarted(const Component& part) {
    // The part has to sit at or below the controller's node; elsewhere the match counts as not
    // started.
    const DieLastGameController* controller = part.GetInParents<DieLastGameController>(true);
    return controller && controller->IsStarted();
}

std::vector<Duomino::PlayerColor> DieLastGameController::ColorsInPlay(GameMode mode) {
    // A mode that counts fewer than two players still gets Red and Blue. Three adds Green, and
    // four or more give all four colours.
    const int players = std::max(2, GameModeMethods::GetPlayerCount(mode));
    std::vector<Duomino::PlayerColor> colors = {Duomino::PlayerColor::Red, Duomino::PlayerColor::Blue};
    if (players > 2)
        colors.push_back(Duomino::PlayerColor::Green);
    if (players > 3)
        colors.push_back(Duomino::PlayerColor::Yellow);
    return colors;
}

namespace {
// The fighter: a body with its arms (tinted, animated), a head of its colour, a shadow, and its puff.
DieLastCharacter& BuildFighter(Node& parent) {
    Wiring wiring;
    Node& node = parent.AddChild("DieLastCharacter");
    node.SetLayer(MapParts::FighterLayer);
    auto& body = node.Add<Rigidbody2D>();
    body.SetGravityScale(0);
    // Collisions must not turn the fighter, because SetMovementDirection sets its angle by hand
    // and the punch test reads it.
    body.SetFixedRotation(true);
    body.SetMass(1);
    // Drag is what stops a fighter that is no longer steered and what wears off the speed of a
    // punch.
    body.SetDrag(2.6f);
    auto& collider = node.Add<CircleCollider2D>();
    collider.SetRadius(DieLastCharacter::Radius);
    collider.SetMaterial({.Friction = 0.1f, .Bounce = 0.2f});
    auto& fighter = node.Add<DieLastCharacter>();
    fighter.Body = body;
    fighter.Collider = collider;

    // Shadow 40, body 41, head 42 and puff 60 fix the drawing order within a fighter.
    MapParts::Sprite(node, "Shadow", Assets::Sprite("DieLastShadow"), {0.8f, 0.8f}, {0.04f, -0.06f}, 40);
    Node& bodyNode = node.AddChild("Body");
    auto& bodySprite = bodyNode.Add<SpriteRenderer>();
    bodySprite.SetSprite(Assets::Sprite("DieLastBodyIdle"));
    bodySprite.Size = {0.9f, 0.9f};
    bodySprite.SortingOrder = 41;
    auto& animator = bodyNode.Add<Animator>();
    const auto frame = [](const Assets::SpriteRecord& sprite) {
        SpriteRenderer probe;
        probe.SetSprite(sprite);
        return probe.Frame;
    };
    AnimationClip idle{.Frames = {frame(Assets::Sprite("DieLastBodyIdle"))}, .FramesPerSecond = 1, .Loop = true};
    AnimationClip run{.Frames = {frame(Assets::Sprite("DieLastBodyRun1")), frame(Assets::Sprite("DieLastBodyIdle")),
                                 frame(Assets::Sprite("DieLastBodyRun2")), frame(Assets::Sprite("DieLastBodyIdle"))},
                      .FramesPerSecond = 10,
                      .Loop = true};
    AnimationClip right{.Frames = {frame(Assets::Sprite("DieLastBodyPunchRight1")),
                                   frame(Assets::Sprite("DieLastBodyPunchRight2")),
                                   frame(Assets::Sprite("DieLastBodyPunchRight1"))},
                        .FramesPerSecond = 14,
                        .Loop = false};
    AnimationClip left{.Frames = {frame(Assets::Sprite("DieLastBodyPunchLeft1")),
                                  frame(Assets::Sprite("DieLastBodyPunchLeft2")),
                                  frame(Assets::Sprite("DieLastBodyPunchLeft1"))},
                       .FramesPerSecond = 14,
                       .Loop = false};
    AnimationController& controller = animator.Controller;
    controller.AddState("Idle", idle);
    controller.AddState("Run", run);
    controller.AddState("RightPunch", right);
    controller.AddState("LeftPunch", left);
    controller.AddTransition(
        {.From = "", .To = "RightPunch", .Conditions = {{"RightPunch", AnimationTest::Triggered}}});
    controller.AddTransition({.From = "", .To = "LeftPunch", .Conditions = {{"LeftPunch", AnimationTest::Triggered}}});
    // Running starts above 0.15 and stops below 0.1. The gap keeps a speed that wavers around one
    // limit from flipping the picture: at 0.12 the fighter stays in whichever state it is in.
    controller.AddTransition(
        {.From = "Idle", .To = "Run", .Conditions = {{"RunningSpeed", AnimationTest::Greater, 0.15f}}});
    controller.AddTransition(
        {.From = "Run", .To = "Idle", .Conditions = {{"RunningSpeed", AnimationTest::Less, 0.1f}}});
    // A punch plays once and goes back through Idle, from where a fighter that is still moving
    // passes on to Run.
    controller.AddTransition({.From = "RightPunch", .To = "Idle", .AtEnd = true});
    controller.AddTransition({.From = "LeftPunch", .To = "Idle", .AtEnd = true});
    fighter.Animation = animator;
    fighter.BodySprite = bodySprite;

    Node& head = node.AddChild("Head");
    auto& headSprite = head.Add<SpriteRenderer>();
    // Stands in until SetPlayerColor picks the head, which LoadMap calls right after the build.
    headSprite.SetSprite(Assets::Sprite("DieLastHeadBlue"));
    headSprite.Size = {0.46f, 0.46f};
    headSprite.SortingOrder = 42;
    fighter.HeadSprite = headSprite;
    Node& leftArm = node.AddChild("LeftArm");
    // The arm nodes draw nothing; they mark where the hands are, so that OnContactBegin can choose
    // the nearer one.
    leftArm.SetLocalPosition(Vec3(-0.26f, 0.16f, 0));
    Node& rightArm = node.AddChild("RightArm");
    rightArm.SetLocalPosition(Vec3(0.26f, 0.16f, 0));
    fighter.LeftArm = leftArm;
    fighter.RightArm = rightArm;

    Node& puff = node.AddChild("DeathParticles");
    auto& burst = puff.Add<DieLastBurst>();
    SpriteRenderer probe;
    probe.SetSprite(Assets::Sprite("DieLastPuff"));
    burst.Sprite = probe.Frame;
    burst.SortingOrder = 60;
    burst.UseRealTime = true;
    Ui::ParticleSettings& settings = burst.Settings();
    settings.Duration = 0.1f;
    settings.Bursts = {{0, 22}};
    settings.Lifetime = {0.35f, 0.7f};
    settings.Speed = {1.2f, 3.2f};
    settings.StartSize = {0.12f, 0.3f};
    settings.EndSizeFactor = 0.2f;
    settings.Drag = 3.5f;
    settings.Spin = {-180, 180};
    settings.FadeOut = 0.5f;
    fighter.DeathParticles = burst;
    return fighter;
}
} // namespace

bool DieLastGameController::LoadMap(const std::string& mapId) {
    // An unknown id is turned down before anything is built, so the controller keeps the state it
    // had.
    const DieLastMapTemplate* map = FindMapById(mapId);
    if (!map) {
        Log::Error("DieLast: no map named {}", mapId);
        return false;
    }
    Node& node = GetNode();
    {
        Wiring wiring;
        // The map comes before the fighters because they take their place and heading from its
        // spawn points.
        Map = map->Build(node);
    }

    Characters.clear();
    for (Duomino::PlayerColor color : ColorsInPlay(Mode)) {
        DieLastCharacter& fighter = BuildFighter(node);
        fighter.SetPlayerColor(color);
        if (DieLastCharacterSpawnPoint* spawn = Map ? Map->GetSpawnPoint(color) : nullptr) {
            fighter.GetNode().SetWorldPosition(Vec2(spawn->GetNode().WorldPosition()));
            fighter.GetNode().SetWorldRotationZ(spawn->GetNode().WorldRotationZ());
        }
        // The callbacks hold a Ref rather than a bare pointer, so a death that finishes after the
        // controller is gone does nothing.
        Ref<DieLastGameController> self = *this;
        fighter.OnDeathStarted = [self](DieLastCharacter& dead) {
            if (self)
                self->OnCharacterDeathStarted(dead);
        };
        fighter.OnDeathEnded = [self](DieLastCharacter& dead) {
            if (self)
                self->OnCharacterDeathEnded(dead);
        };
        Characters.push_back(fighter);
    }
    if (DieLastCamera* camera = Camera.Get())
        camera->SetCharacters(Living());

    const bool bot = GameModeMethods::IsBot(Mode);
    const Duomino::PlayerColor botColor = AppConfig::Instance().BotPlayerColor;
    if (Node* parent = JoysticksParent.Get()) {
        for (Joysticks::Joystick* joystick : parent->GetAllInChildren<Joysticks::Joystick>(false)) {
            const auto color = static_cast<Duomino::PlayerColor>(joystick->PlayerColor);
            const auto colors = ColorsInPlay(Mode);
            const bool inPlay = std::find(colors.begin(), colors.end(), color) != colors.end();
            // Joysticks of colours that do not play are hidden, and so is the bot's, whose fighter
            // is steered by the map.
            if (!inPlay || (bot && color == botColor)) {
                joystick->GetNode().SetActive(false);
                continue;
            }
            if (DieLastCharacter* fighter = FindCharacter(color)) {
                // The binding sits on the controller's own node, where its MatchStarted check can
                // find the controller.
                auto& binding = node.Add<DieLastJoystick>();
                binding.Init(*joystick, *fighter);
                Bindings.push_back(binding);
            }
        }
    }
    return true;
}

std::vector<DieLastCharacter*> DieLastGameController::Living() const {
    std::vector<DieLastCharacter*> living;
    // There is no test for death here: OnCharacterDeathStarted has already removed the dead, and
    // only empty references are left to skip.
    for (const Ref<DieLastCharacter>& fighter : Characters)
        if (fighter)
            living.push_back(fighter.Get());
    return living;
}

DieLastCharacter* DieLastGameController::FindCharacter(Duomino::PlayerColor color) const {
    for (const Ref<DieLastCharacter>& fighter : Characters)
        if (fighter && fighter->PlayerColor == color)
            return fighter.Get();
    return nullptr;
}

void DieLastGameController::OnCharacterDeathStarted(DieLastCharacter& dead) {
    std::erase_if(Characters,
                  [&dead](const Ref<DieLastCharacter>& fighter) { return !fighter || fighter.Get() == &dead; });
    for (const Ref<DieLastJoystick>& binding : Bindings)
        if (binding && binding->Joystick && binding->Character && binding->Character->PlayerColor == dead.PlayerColor)
            binding->Joystick->SetVisible(false);
}

void DieLastGameController::OnCharacterDeathEnded(DieLastCharacter&) {
    Ref<DieLastGameController> self = *this;
    // The pause lets near-simultaneous deaths count together. With two fighters at normal speed,
    // Red dying at 0 s is judged at about 0.8 s, after 0.3 s of shrinking; if Blue died at 0.4 s
    // the list is empty and the result is None.
    Tweens::DelayedCall(self, 0.5f, [self] {
        if (self)
            self->Decide();
    }).IgnoreTimeScale(true);
}

void DieLastGameController::Decide() {
    if (DieLastCamera* camera = Camera.Get())
        camera->SetCharacters(Living());
    // Each death leads to its own call, so one that arrives after the match is over must not
    // announce a second result.
    if (Match.State() == GameState::Over || !OnGameOver)
        return;
    std::vector<Duomino::PlayerColor> living;
    for (const DieLastCharacter* fighter : Living())
        living.push_back(fighter->PlayerColor);
    if (const auto winner = DieLastOutcome::Decide(living))
        OnGameOver(*winner);
}

// --- DieLastBehaviour --------------------------------------------------------------------------------------------

DieLastGameController* DieLastBehaviour::GameController() {
    // A failed search is not remembered, so an early call does no harm and the next one looks
    // again.
    if (!controller_)
        if (DieLastGameController* found = GetInParents<DieLastGameController>(true))
            controller_ = *found;
    return controller_.Get();
}

bool DieLastBehaviour::IsBotMode() {
    DieLastGameController* controller = GameController();
    return controller && GameModeMethods::IsBot(controller->Mode);
}

bool DieLastBehaviour::IsStarted() {
    DieLastGameController* controller = GameController();
    return controller && controller->IsStarted();
}

DieLastCharacter* DieLastBehaviour::BotCharacter() {
    // FindCharacter knows only the living, but the reference kept here still yields the bot's
    // fighter after its death, for as long as it exists. Callers therefore have to test IsDead, as
    // FollowAgent does.
    if (!bot_)
        if (DieLastGameController* controller = GameController())
            if (DieLastCharacter* found = controller->FindCharacter(AppConfig::Instance().BotPlayerColor))
                bot_ = *found;
    return bot_.Get();
}

void DieLastBehaviour::OnMatchStarted(std::function<void()> start) {
    DieLastGameController* controller = GameController();
    ZintTools::SafeEvent<>* started = controller ? controller->Match.OnStarted() : nullptr;
    if (!started)
        return;
    Ref<DieLastBehaviour> self = *this;
    // The guard drops the call when the behaviour is gone by the time the match starts, so start
    // may use the behaviour's own members.
    started->Add([self, start = std::move(start)] {
        if (self)
            start();
    });
}

// --- Small parts -------------------------------------------------------------------------------------------------

void DieLastDeathTrigger::OnTriggerBegin(const Contact2D& contact) {
    if (DieLastCharacter* fighter = CharacterOf(contact.Other))
        fighter->Die(0);
}

void DieLastRotor::OnFrame() {
    Node& node = GetNode();
    // Speed is in degrees per second of game time: 90 over a frame of 1/60 s turns the node by 1.5
    // degrees.
    node.SetRotationZ(node.RotationZ() + Speed * Time::Delta());
}

} // namespace Zintworks::Duomino::DieLast
