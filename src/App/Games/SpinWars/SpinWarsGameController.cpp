/*
 * Runs a spin wars match, from choosing the arena to naming the last top with lives. OnCreate sets
 * up the tops, meteor and spark pool with physics paused, and StartGame activates the tops and
 * lets the simulation run. OnFrame turns joystick or bot aim into a smoothed MoveDirection, which
 * OnPhysicsStep applies as force. Collisions are queued when reported and resolved in that same
 * physics step handler. A lost life updates the bars and, when one player remains, schedules the
 * end of the game.
 */
#include "App/Games/SpinWars/SpinWarsGameController.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Physics2D/Physics2D.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Tween/Tweens.hpp"

#include <algorithm>
#include <limits>

namespace Zintworks::Duomino::SpinWars {

using namespace Engine;

namespace {

// The part of `v` along `direction`; zero when the direction has no length.
Vec2 Project(Vec2 v, Vec2 direction) {
    // Dividing by the squared length means the direction need not be normalised: (3, 4) along (2,
    // 0) gives (2, 0) * 6 / 4 = (3, 0). The test below keeps a zero direction from dividing by
    // zero.
    const float length2 = glm::dot(direction, direction);
    if (length2 < std::numeric_limits<float>::min())
        return Vec2(0);
    return direction * (glm::dot(v, direction) / length2);
}

} // namespace

// BotDifficulty is the blend factor: 0 gives min, 1 gives max, and 0.5 between 4 and 10 gives 7.
// The clamp keeps the result between the two ends, and min may be the larger one.
float SpinWarsGameController::Lerp01(float min, float max) const {
    return min + (max - min) * std::clamp(BotDifficulty, 0.0f, 1.0f);
}

int SpinWarsRules::Remaining(const std::vector<SpinWarsStanding>& standings) {
    return static_cast<int>(std::count_if(standings.begin(), standings.end(),
                                          [](const SpinWarsStanding& standing) { return standing.Lives > 0; }));
}

// None covers both a match still running and one with nobody left: lives of 1 and 2, or of 0 and
// 0, have no winner, while 0, 2 and 0 give the second player.
PlayerColor SpinWarsRules::Winner(const std::vector<SpinWarsStanding>& standings) {
    if (Remaining(standings) != 1)
        return PlayerColor::None;
    for (const SpinWarsStanding& standing : standings)
        if (standing.Lives > 0)
            return standing.Player;
    return PlayerColor::None;
}

// A value other than Hard or Medium counts as the weakest level.
void SpinWarsGameController::SetBotDifficulty(Duomino::BotDifficulty difficulty) {
    BotDifficulty = difficulty == Duomino::BotDifficulty::Hard     ? 1.0f
                    : difficulty == Duomino::BotDifficulty::Medium ? 0.5f
                                                                   : 0.0f;
}

void SpinWarsGameController::SetBotDifficulty(int difficultyId) {
    // Ids 0 to 10 map onto 0 to 1, so 7 gives 0.7; ids outside that range are held at the nearest
    // end.
    BotDifficulty = std::clamp(static_cast<float>(difficultyId) / 10.0f, 0.0f, 1.0f);
    Log::Info("Bot diff: {}", difficultyId);
}

void SpinWarsGameController::OnCreate() {
    // 1. The arena of this match.
    if (!Arenas.empty()) {
        const int count = static_cast<int>(Arenas.size());
        // An override outside the list, such as -1, leaves the choice to the random draw.
        const int index = ArenaIndexOverride >= 0 && ArenaIndexOverride < count ? ArenaIndexOverride
                                                                                : Random::Shared().Range(0, count);
        for (int i = 0; i < count; ++i)
            if (SpinWarsArena* arena = Arenas[static_cast<std::size_t>(i)].Get())
                arena->GetNode().SetActive(i == index);
        arena_ = Arenas[static_cast<std::size_t>(index)];
    }

    // 2 and 3. The tops of the mode at their start positions; the others and their joysticks go.
    const GameMode mode = Mode;
    const int playerCount = GameModeMethods::GetPlayerCount(mode);
    const bool botMode = GameModeMethods::IsBot(mode);
    // The positions belong to the chosen arena, so this has to follow step 1. The pointer is null
    // without an arena or for an unsupported player count, and the tops then start at the origin.
    const std::vector<Vec3>* positions = arena_ ? arena_->GetStartPositions(playerCount) : nullptr;
    Ref<SpinWarsGameController> self = *this;
    for (std::size_t i = 0; i < AllPlayers.size(); ++i) {
        SpinWarsPlayer* player = AllPlayers[i].Get();
        // Joysticks are matched to tops by index, and a seat without one gets null.
        Joysticks::Joystick* joystick = i < AllJoysticks.size() ? AllJoysticks[i].Get() : nullptr;
        if (!player)
            continue;
        if (static_cast<int>(i) < playerCount) {
            const Vec3 start = positions && i < positions->size() ? (*positions)[i] : Vec3(0);
            // In bot mode the second seat is the bot. The collision callback only queues the pair,
            // leaving the forces to OnPhysicsStep.
            player->Init(
                joystick, start, i == 1 && botMode,
                [self](PlayerCollisionInfo info) {
                    if (self)
                        self->OnPlayerCollision(info);
                },
                [self](SpinWarsPlayer& lost) {
                    if (self)
                        self->OnPlayerLifeLost(lost);
                });
            // Only tops that take part enter players_, in seat order; OnFrame relies on the front
            // one being the player a bot chases.
            players_.push_back(AllPlayers[i]);
        } else {
            player->GetNode().SetActive(false);
            if (joystick)
                joystick->GetNode().SetActive(false);
        }
    }

    // 4. The meteor's shadow shows only over the arena.
    if (SpinWarsMeteor* meteor = Meteor.Get()) {
        if (arena_ && arena_->SpriteRenderer && meteor->ShadowSpriteMask) {
            const SpriteRenderer& picture = *arena_->SpriteRenderer;
            SpriteMask& mask = *meteor->ShadowSpriteMask;
            // The mask copies the picture's scale, position, frame and size so that its edge
            // coincides with the arena's.
            mask.GetNode().SetLocalScale(picture.GetNode().LocalScale());
            mask.GetNode().SetLocalPosition(picture.GetNode().LocalPosition());
            mask.Frame = picture.Frame;
            mask.Size = picture.Size;
        }
        if (meteor->ShadowSpriteRenderer)
            meteor->ShadowSpriteRenderer->GetNode().SetLocalPosition(Vec3(0));
        meteor->Despawn();
        // The listener's handle is kept so that OnDestroy can remove it from a meteor that is
        // still alive.
        meteorListener_ = meteor->OnHit.Add([self](Vec3 point) {
            if (self)
                self->OnMeteorHit(point);
        });
    }

    // 5. The spark pool.
    if (HitParticlesParent && HitParticlesPrefab)
        for (int i = 0; i < hitParticlePoolCount_; ++i) {
            SpinWarsBurst& effect = HitParticlesPrefab(*HitParticlesParent);
            // An inactive node marks a free effect, so the pool must start out inactive for
            // SpawnHitParticles to find any.
            effect.Stop();
            effect.GetNode().SetActive(false);
            hitParticlesPool_.push_back(effect);
        }

    // 6. Nothing moves until the match starts.
    PausePhysics();
}

// Sets the bars up for the mode and gives each top in play its opening lives as hearts.
void SpinWarsGameController::OnStart() {
    const GameMode mode = Mode;
    if (Duomino::PlayerBars* bars = PlayerBars.Get()) {
        bars->SetPlayerCount(GameModeMethods::GetPlayerCount(mode), GameModeMethods::IsBot(mode));
        bars->Scores.ShowScores();
        bars->Scores.ShowScoreIcons(bars->HeartScoreIcon);
        for (const auto& player : players_)
            if (player)
                bars->Scores.SetScore(player->PlayerColor, START_LIVES, true);
    }
}

// Ends the wait set up at the end of OnCreate. The tops must be Active for OnFrame to steer them
// and for OnPhysicsStep to apply their push.
void SpinWarsGameController::StartGame() {
    for (const auto& player : players_)
        if (player)
            player->SetState(SpinWarPlayerState::Active);
    ResumePhysics();
    Tweens::Kill(TweenId(SpinWarsUtils::TWEEN_ID_METEOR_ANIMATION_DELAY), true);
    Ref<SpinWarsGameController> self = *this;
    Tweens::DelayedCall(*this, METEOR_START_DELAY,
                        [self] {
                            // Meteor and arena are tested when the delay runs out, since either
                            // may have gone since it was set.
                            if (self && self->Meteor && self->arena_ && self->arena_->Collider)
                                self->Meteor->StartAnimation(*self->arena_->Collider);
                        })
        .Id(TweenId(SpinWarsUtils::TWEEN_ID_METEOR_ANIMATION_DELAY))
        .IgnoreTimeScale();
    if (AnalyticsEvent* event = Match.StartedEvent(); event && arena_)
        event->AddParam("MAP_ID", arena_->GetNode().Name());
}

// This switch belongs to the physics system as a whole, not to this match, which is why OnDestroy
// turns it back on.
void SpinWarsGameController::PausePhysics() {
    Physics2D::SetAutoSimulation(false);
}

void SpinWarsGameController::ResumePhysics() {
    Physics2D::SetAutoSimulation(true);
}

int SpinWarsGameController::GetRemainingPlayerCount() const {
    return SpinWarsRules::Remaining(Standings());
}

// A fresh snapshot on each call; tops whose Ref is empty are left out and so do not count as
// remaining.
std::vector<SpinWarsStanding> SpinWarsGameController::Standings() const {
    std::vector<SpinWarsStanding> standings;
    for (const auto& player : players_)
        if (player)
            standings.push_back({player->PlayerColor, player->Lives});
    return standings;
}

void SpinWarsGameController::OnFrame() {
    // The blend is the share of the gap closed this frame: a speed of 5 over 0.02 s closes a
    // tenth. The clamp at 1 makes a long frame land on the wanted push instead of overshooting it.
    const float blend = std::clamp(Time::Delta() * PlayerMoveLerpSpeed, 0.0f, 1.0f);
    const float botBlend = std::clamp(Time::Delta() * BotMoveLerpSpeed(), 0.0f, 1.0f);
    SpinWarsPlayer* human = players_.empty() ? nullptr : players_.front().Get();
    for (const auto& ref : players_) {
        SpinWarsPlayer* player = ref.Get();
        if (!player || player->State != SpinWarPlayerState::Active)
            continue;
        if (!player->IsBot) {
            // With no joystick, or one at rest, the wanted push is zero and the top's push eases
            // off instead of stopping at once.
            Vec2 wanted(0);
            if (Joysticks::Joystick* joystick = player->Joystick.Get())
                wanted = joystick->Direction() * PlayerMoveForceMultiplier;
            // The first real steer hides the hand hint.
            if (wanted != Vec2(0) && player->Joystick && player->Joystick->HandTutorial)
                if (Node* hint = player->Joystick->HandTutorial->Hand.Get())
                    hint->SetActive(false);
            player->MoveDirection += (Vec3(wanted, 0) - player->MoveDirection) * blend;
        } else {
            Vec2 direction(0);
            if (human && human != player && human->State == SpinWarPlayerState::Active) {
                // The aim point is drawn anew each frame around the human's position, so a larger
                // BotTargetOffset makes the bot's path more scattered.
                const Vec2 target = human->Position() + SpinWarsUtils::RandomInsideUnitCircle() * BotTargetOffset();
                const Vec2 toTarget = target - player->Position();
                // A target on top of the bot has no direction to normalise, so the direction stays
                // zero and the push fades, as it does when the human is not Active.
                if (glm::length(toTarget) > 1e-5f)
                    direction = glm::normalize(toTarget);
            }
            player->MoveDirection += (Vec3(direction * BotMoveForceMultiplier(), 0) - player->MoveDirection) * botBlend;
        }
    }
}

void SpinWarsGameController::OnPhysicsStep() {
    for (const auto& ref : players_) {
        SpinWarsPlayer* player = ref.Get();
        if (!player || !player->Body)
            continue;
        if (player->State == SpinWarPlayerState::Active)
            player->Body->AddForce(Vec2(player->MoveDirection));
        // The spin is set again each step, for inactive tops too, so contacts cannot wear it down.
        player->Body->SetAngularVelocity(PlayerRotateSpeed);
    }
    // The queue is taken before it is worked through, so pairs reported meanwhile wait for the
    // next step. A moved-from vector has no guaranteed content, hence the explicit clear.
    const std::vector<PlayerCollisionInfo> collisions = std::move(playerCollisions_);
    playerCollisions_.clear();
    for (const PlayerCollisionInfo& pair : collisions) {
        SpinWarsPlayer* p1 = pair.Player1;
        SpinWarsPlayer* p2 = pair.Player2;
        // A top that went in the meantime is dropped with its pair.
        const auto inPlay = [this](SpinWarsPlayer* player) {
            // The raw pointers are only compared with live Refs here, and this test must come
            // before p1 or p2 is dereferenced below.
            return std::any_of(players_.begin(), players_.end(),
                               [player](const auto& ref) { return ref.Get() == player; });
        };
        if (!p1 || !p2 || !inPlay(p1) || !inPlay(p2) || !p1->Body || !p2->Body)
            continue;
        const Vec2 position1 = p1->Position(), position2 = p2->Position();
        const Vec2 apart = position1 - position2;
        // The unit vector points from the second top to the first. Tops at exactly the same place
        // give zero, and then no force is applied to either.
        const Vec2 n = glm::length(apart) > 0 ? glm::normalize(apart) : Vec2(0);
        p1->Body->AddForce(n * PlayerCollisionBaseForceMagnitude);
        p2->Body->AddForce(-n * PlayerCollisionBaseForceMagnitude);
        // Beyond the equal push apart, each top receives the other's speed along the line between
        // them. With n = (1, 0), a multiplier of 2, p2 moving at (3, 1) and p1 at rest, e1 is (6,
        // 0) and e2 is zero.
        const Vec2 e1 = Project(p2->Velocity(), n) * PlayerCollisionAddForceMultiplier;
        const Vec2 e2 = Project(p1->Velocity(), -n) * PlayerCollisionAddForceMultiplier;
        p1->Body->AddForce(e1);
        p2->Body->AddForce(e2);
        SpawnHitParticles(Vec3((position1 + position2) * 0.5f, 0));
        // The strength passed to the sound grows with the impact: a base of 5 with the forces
        // above gives 5 + 6 + 0 = 11.
        if (SpinWars::SpinWarsSounds* sounds = SpinWarsSounds.Get())
            sounds->PlayPlayerHit(PlayerCollisionBaseForceMagnitude + glm::length(e1) + glm::length(e2));
    }
}

// A pair equal to one already queued is dropped, so one meeting reported twice pushes the tops
// only once per step.
void SpinWarsGameController::OnPlayerCollision(PlayerCollisionInfo info) {
    if (std::find(playerCollisions_.begin(), playerCollisions_.end(), info) == playerCollisions_.end())
        playerCollisions_.push_back(info);
}

void SpinWarsGameController::OnPlayerLifeLost(SpinWarsPlayer& player) {
    if (!MatchStarted())
        return;
    // The delayed call below captures the colour instead of the top, so it does not depend on the
    // top still existing.
    const PlayerColor color = player.PlayerColor;
    // The score is stored now, but its label is refreshed only by UpdateLabel in the delayed call,
    // three quarters into the fall, together with the pop. Lives must already be lowered when this
    // method is called, as the remaining count relies on it too.
    if (PlayerBarsScores* scores = Scores())
        scores->SetScore(color, player.Lives, false);
    Ref<SpinWarsGameController> self = *this;
    if (GetRemainingPlayerCount() == 1)
        Tweens::DelayedCall(*this, EndGameBufferDuration, [self] {
            if (self)
                self->OnEndGame();
        }).IgnoreTimeScale();
    Tweens::DelayedCall(*this, FALL_DURATION * 0.75f, [self, color] {
        if (!self)
            return;
        PlayerBarsScores* scores = self->Scores();
        if (!scores)
            return;
        scores->UpdateLabel(color);
        PlayerBar* bar = self->PlayerBars ? self->PlayerBars->Get(color) : nullptr;
        if (bar && bar->ScoreIcon && self->LifeLostAnimPrefab && self->LifeLostAnimParent) {
            SpinWarsLifeLostAnim& pop = self->LifeLostAnimPrefab(*self->LifeLostAnimParent);
            pop.Show(bar->ScoreIcon->GetNode().WorldPosition(), color);
        }
    }).IgnoreTimeScale();
}

// The meteor's tweens stop and its node is hidden before the result goes out. The winner is worked
// out now, at the end of the buffer, from the standings of this moment.
void SpinWarsGameController::OnEndGame() {
    Tweens::Kill(TweenId(SpinWarsUtils::TWEEN_ID_METEOR_ANIMATION_DELAY), false);
    Tweens::Kill(TweenId(SpinWarsUtils::TWEEN_ID_METEOR_ANIMATION_LOOP), false);
    if (Meteor)
        Meteor->GetNode().SetActive(false);
    if (OnGameOver)
        OnGameOver(SpinWarsRules::Winner(Standings()));
}

void SpinWarsGameController::OnMeteorHit(Vec3 point) {
    const Vec2 at(point);
    for (const auto& ref : players_) {
        SpinWarsPlayer* player = ref.Get();
        if (!player || !player->Body || player->State != SpinWarPlayerState::Active)
            continue;
        const Vec2 away = player->Position() - at;
        const float distance = glm::length(away);
        if (distance >= MeteorHitMaxDistance || distance <= 1e-5f)
            continue;
        // The push falls off linearly with distance: with a reach of 4 and a full force of 100, a
        // top 1 unit away gets 75. Tops at the very centre are skipped above because they have no
        // direction to be thrown in.
        player->Body->AddForce(away / distance * (MeteorHitMaxFocreMagnitude * (1 - distance / MeteorHitMaxDistance)));
    }
}

// Takes the first inactive effect and returns it to the pool through DespawnHitParticles after its
// duration plus a small margin. When all are busy the hit shows no sparks and only a warning is
// logged.
void SpinWarsGameController::SpawnHitParticles(Vec3 point) {
    for (const auto& ref : hitParticlesPool_) {
        SpinWarsBurst* effect = ref.Get();
        if (!effect || effect->GetNode().ActiveSelf())
            continue;
        effect->GetNode().SetWorldPosition(point);
        effect->GetNode().SetActive(true);
        effect->Play();
        Ref<SpinWarsGameController> self = *this;
        Ref<SpinWarsBurst> held = ref;
        Tweens::DelayedCall(*this, effect->MainDuration() + 0.1f, [self, held] {
            if (self && held)
                self->DespawnHitParticles(*held);
        }).IgnoreTimeScale();
        return;
    }
    Log::Warning("SpinWars: no available hit particles to spawn");
}

void SpinWarsGameController::DespawnHitParticles(SpinWarsBurst& effect) {
    effect.Stop();
    effect.GetNode().SetActive(false);
}

void SpinWarsGameController::OnDestroy() {
    // A match left before it started would otherwise leave the simulation off for whatever scene
    // comes next.
    Physics2D::SetAutoSimulation(true);
    Tweens::Kill(TweenId(SpinWarsUtils::TWEEN_ID_METEOR_ANIMATION_DELAY), false);
    Tweens::Kill(TweenId(SpinWarsUtils::TWEEN_ID_METEOR_ANIMATION_LOOP), false);
    Tweens::Kill(*this);
    if (SpinWarsMeteor* meteor = Meteor.Get())
        meteor->OnHit.Remove(meteorListener_);
}

} // namespace Zintworks::Duomino::SpinWars
