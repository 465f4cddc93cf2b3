// The maps where danger comes in: spiked discs that bounce round the arena, and bombs that fall on a ship's deck.
#include "App/Core/AppConfig.hpp"
#include "App/Games/DieLast/DieLastConfig.hpp"
#include "App/Games/DieLast/DieLastMapBehaviours.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Navigation/NavObstacle.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Zintworks::Duomino::DieLast {

using namespace Engine;

namespace {
// The ring wall and the bot's walkable disc in BuildSpikesMap both take this radius, so they
// agree. PickDestination has its own limit of 2.75, which must be kept below this value by hand.
constexpr float SpikesArenaRadius = 3.0f;

// A shuffled copy of the living fighters, first taken; none when nobody lives.
DieLastCharacter* RandomFighter(DieLastGameController* controller) {
    if (!controller)
        return nullptr;
    std::vector<DieLastCharacter*> living = controller->Living();
    if (living.empty())
        return nullptr;
    Engine::Random& random = Engine::Random::Shared();
    // A Fisher-Yates pass: place i swaps with a random place from i upwards. Range has to leave
    // out its upper end here, because size() itself is not a valid index; at the last i it can
    // only give i back.
    for (int i = 0; i < static_cast<int>(living.size()); ++i)
        std::swap(living[static_cast<std::size_t>(i)],
                  living[static_cast<std::size_t>(random.Range(i, static_cast<int>(living.size())))]);
    return living.front();
}

} // namespace

// --- Spikes ------------------------------------------------------------------------------------------------------

void DieLastSpikesCircle::OnCreate() {
    Engine::Random& random = Engine::Random::Shared();
    // A heading anywhere round the full turn, kept as a unit vector. OnFrame multiplies it by
    // Speed, so any code that sets Direction must keep its length at 1.
    const float a = random.Range(0.0f, 6.2831853f);
    Direction = {std::cos(a), std::sin(a)};
    // Read before WarmUp sets the scale to 0, so the scale-in tween knows which size to come back
    // to.
    templateScale_ = GetNode().LocalScale().x;
}

void DieLastSpikesCircle::OnStart() {
    StartRoutine(WarmUp());
}

// For 2.5 seconds the disc can't kill, and OnFrame eases its Speed towards a MaxSpeed of 0. After
// the wait the same fields are switched over, and OnFrame picks up the motion from them without
// any further call.
Routine DieLastSpikesCircle::WarmUp() {
    MaxSpeed = 0;
    RotationSpeed = 0;
    CanKill = false;
    if (SpriteRenderer* art = Art.Get())
        art->Alpha = WarmUpAlpha;
    // The growth takes half a second of the 2.5, so the disc has its full size well before it can
    // kill.
    if (ScaleInAnim) {
        GetNode().SetLocalScale(0);
        Tweens::Scale(GetNode(), templateScale_, 0.5f).Ease(Ease::OutBack);
    }
    co_await Wait(2.5f);
    MaxSpeed = DieLastConfig::Instance().SpikesCircleSpeed();
    RotationSpeed = 360;
    CanKill = true;
    if (SpriteRenderer* art = Art.Get()) {
        Ref<SpriteRenderer> artRef = *art;
        Tweens::To(artRef, art->Alpha, 1.0f, 0.15f);
    }
    // This only lets OnFrame start setting the volume. PlayBuzzSound is true for the first disc
    // alone, so the loops of several discs do not pile up.
    buzzing_ = PlayBuzzSound;
}

void DieLastSpikesCircle::OnFrame() {
    if (!IsStarted())
        return;
    const float dt = Time::Delta();
    Node& node = GetNode();
    // The step uses the Speed left by the frame before. PlaceLane is called after both the move
    // and the speed change, so the lane matches the disc's new state.
    node.SetWorldPosition(Vec2(node.WorldPosition()) + Direction * (Speed * dt));
    if (Node* spin = Spin.Get())
        spin->SetRotationZ(spin->RotationZ() + RotationSpeed * dt);
    // Closes a share dt of the gap to MaxSpeed. From 0 towards 4 with a dt of 0.02, Speed becomes
    // 0.08 and then 0.1584. The cap at 1 keeps a frame longer than a second from overshooting.
    Speed += (MaxSpeed - Speed) * std::min(1.0f, dt);
    PlaceLane();
    // The volume is set again on each frame, so switching sounds off or on during a match is heard
    // at once.
    if (MapParts::LoopSound* buzz = BuzzSound.Get(); buzz && buzzing_)
        buzz->SetVolume(ZintTools::Sounds::Enabled() ? 0.25f : 0.0f);
}

void DieLastSpikesCircle::PlaceLane() {
    NavObstacle* lane = Lane.Get();
    if (!lane)
        return;
    // A box from the disc's centre along its way, as wide as the disc; the disc's own node turns as it spins, so
    // the lane is placed in world terms.
    const float length = std::max(0.01f, Speed * LaneSeconds);
    Node& node = lane->GetNode();
    // The box is centred on its node, so moving the node half a length ahead puts the near end at
    // the disc's centre.
    node.SetWorldPosition(Vec2(GetNode().WorldPosition()) + Direction * (length * 0.5f));
    // The box is long along its own y axis, hence the 90 taken off. For a disc heading right, (1,
    // 0), atan2 gives 0 and the node turns to -90, which lays that axis along the heading.
    node.SetWorldRotationZ(std::atan2(Direction.y, Direction.x) * 180 / std::numbers::pi_v<float> - 90);
    lane->SetBox({2 * Radius, length});
}

// Contact with a fighter ends the method whether or not the fighter dies, so only a wall can
// change the heading. A wall does not reflect the disc: it picks a random living fighter, aims at
// where that fighter is now, and then flies straight until the next wall.
void DieLastSpikesCircle::OnTriggerBegin(const Contact2D& contact) {
    if (DieLastCharacter* fighter = CharacterOf(contact.Other)) {
        if (CanKill && !fighter->IsDead()) {
            fighter->Die(0);
            MapParts::PlaySound(AppConfig::Instance().SpikesHitPlayer);
        }
        return;
    }
    if (!contact.Other || contact.Other->GetNode().Layer() != MapParts::WallLayer)
        return;
    DieLastCharacter* target = RandomFighter(GameController());
    if (!target)
        return;
    const Vec2 to = target->Position() - Vec2(GetNode().WorldPosition());
    // A fighter exactly at the disc's centre gives a zero vector, which can't be normalised, so
    // the old heading is kept.
    if (glm::length(to) > 0)
        Direction = glm::normalize(to);
    if (DieLastBurst* sparks = HitParticles.Get()) {
        sparks->GetNode().SetWorldPosition(contact.Point);
        sparks->Play();
    }
    Engine::Random& random = Engine::Random::Shared();
    MapParts::PlaySound(AppConfig::Instance().SpikesHit1, random.Range(0.65f, 0.75f), random.Range(0.9f, 1.1f));
}

// A fighter who was already touching the disc when WarmUp switched CanKill on had its begin
// contact while the disc was harmless, so the kill is tested here too. The IsDead check keeps Die
// from being called again while the contact lasts.
void DieLastSpikesCircle::OnTriggerStay(const Contact2D& contact) {
    if (!CanKill)
        return;
    if (DieLastCharacter* fighter = CharacterOf(contact.Other); fighter && !fighter->IsDead())
        fighter->Die(0);
}

void DieLastSpikesMap::OnCreate() {
    OnMatchStarted([this] {
        // The destination loop runs only when StartNavigatingBot returns true; otherwise nothing
        // updates BotDestination.
        if (MapParts::StartNavigatingBot(*this, Surface.Get(), Agent.Get(), BotDestination))
            StartRoutine(DestinationSequence());
    });
}

void DieLastSpikesMap::OnStart() {
    // The first disc stands there at full size instead of growing in, and it is the one that
    // carries the buzz.
    SpawnCircle(false);
}

// Builds a disc at the map's centre, connects its parts and adds it to Circles. The new disc is
// not in the list until push_back, and both tests for an empty list rely on that to recognise the
// first disc, so push_back must stay after them.
void DieLastSpikesMap::SpawnCircle(bool scaleInAnim) {
    DieLastSpikesCircle* made = nullptr;
    {
        Wiring wiring;
        Node& node = GetNode().AddChild("DieLastSpikesCircle");
        node.SetLayer(MapParts::HazardLayer);
        node.SetLocalPosition(Vec3(0, 0, 0));
        auto& body = node.Add<Rigidbody2D>();
        // Kinematic with a trigger collider: physics reports the contacts, while the disc's own
        // OnFrame moves it and OnTriggerBegin turns it at the walls.
        body.SetType(BodyType2D::Kinematic);
        auto& collider = node.Add<CircleCollider2D>();
        collider.SetRadius(DieLastSpikesCircle::Radius);
        collider.SetTrigger(true);
        MapParts::Sprite(node, "Shadow", Assets::Sprite("DieLastShadow"), {1.1f, 1.1f}, {0.05f, -0.08f}, 38);
        Node& spin = node.AddChild("Spin");
        SpriteRenderer& art =
            MapParts::Sprite(spin, "Art", Assets::Sprite("DieLastSpikesDisc"), {1.0f, 1.0f}, {0, 0}, 50);
        auto& disc = node.Add<DieLastSpikesCircle>();
        disc.Spin = spin;
        disc.Art = art;
        // The disc and its way ahead are cut out of the bot's walkable area, so its paths go round them.
        node.Add<NavObstacle>().SetCircle(DieLastSpikesCircle::Radius + 0.05f);
        // The lane and the sparks hang from the map's node and not from the disc's, so the disc's
        // growth from scale 0 does not scale them.
        Node& lane = GetNode().AddChild("DiscLane");
        auto& laneObstacle = lane.Add<NavObstacle>();
        laneObstacle.SetBox({2 * DieLastSpikesCircle::Radius, 0.01f});
        disc.Lane = laneObstacle;
        Node& sparks = GetNode().AddChild("HitParticles");
        auto& burst = sparks.Add<DieLastBurst>();
        // Used only to turn the named sprite into the Frame that the burst takes; it is gone at
        // the end of the block.
        SpriteRenderer probe;
        probe.SetSprite(Assets::Sprite("DieLastSpark"));
        burst.Sprite = probe.Frame;
        burst.SortingOrder = 55;
        Ui::ParticleSettings& settings = burst.Settings();
        settings.Duration = 0.1f;
        settings.Bursts = {{0, 14}};
        settings.Lifetime = {0.2f, 0.4f};
        settings.Speed = {1.0f, 2.6f};
        settings.StartSize = {0.06f, 0.14f};
        settings.EndSizeFactor = 0.2f;
        settings.Colors = {Color::Hex("#FFE08A"), Colors::White};
        disc.HitParticles = burst;
        if (Circles.empty()) {
            auto& buzz = node.Add<MapParts::LoopSound>();
            buzz.Clip = "DieLastDiscBuzz";
            disc.BuzzSound = buzz;
        }
        made = &disc;
    }
    made->ScaleInAnim = scaleInAnim;
    made->PlayBuzzSound = Circles.empty();
    Circles.push_back(*made);
    // Discs pass through one another. Each new disc is paired with those already in the list, so
    // every pair is covered without going over the older ones again.
    if (auto* own = made->GetNode().Get<Collider2D>())
        for (const Ref<DieLastSpikesCircle>& other : Circles)
            if (other && other.Get() != made)
                if (auto* theirs = other->GetNode().Get<Collider2D>())
                    Physics2D::IgnoreCollision(*own, *theirs);
    if (Circles.size() > 1)
        MapParts::PlaySound(AppConfig::Instance().SpikesSpawnSound);
}

Vec2 DieLastSpikesMap::PickDestination(const std::vector<Vec2>& discs, Engine::Random& random) {
    // With no discs the inner loop never runs and the arena's centre is returned. Starting from
    // lowest() lets the first distance measured win.
    Vec2 destination{0};
    float best = std::numeric_limits<float>::lowest();
    for (int i = 0; i < 30; ++i) {
        const Vec2 p = MapParts::InsideUnitCircle(random) * 2.75f;
        for (const Vec2& disc : discs) {
            const float d = glm::length(p - disc);
            if (d > best) {
                destination = p;
                best = d;
            }
        }
    }
    return destination;
}

Routine DieLastSpikesMap::DestinationSequence() {
    for (;;) {
        co_await Wait(0.1f);
        std::vector<Vec2> discs;
        // Positions are read afresh ten times a second because the discs keep moving, and an empty
        // Ref is passed over.
        for (const Ref<DieLastSpikesCircle>& disc : Circles)
            if (disc)
                discs.push_back(Vec2(disc->GetNode().WorldPosition()));
        BotDestination = PickDestination(discs, Engine::Random::Shared());
    }
}

void DieLastSpikesMap::OnFrame() {
    if (!IsStarted())
        return;
    TimeElapsed += Time::Delta();
    // SpawnTimes is indexed by the present count, so its entries should be rising seconds since
    // the start: at a count of 2 the next disc is due at SpawnTimes[2]. The size test comes first
    // because it guards the index once the list is used up. At most one disc is added per frame.
    if (CirclesCount() < static_cast<int>(SpawnTimes.size()) &&
        TimeElapsed >= SpawnTimes[static_cast<std::size_t>(CirclesCount())])
        SpawnCircle(true);
    if (IsBotMode())
        if (NavAgent* agent = Agent.Get())
            MapParts::FollowAgent(*agent, BotCharacter(), BotDestination);
}

DieLastMap& BuildSpikesMap(Node& parent) {
    DieLastMap& map =
        MapParts::Root(parent, MapIds::Spikes, "Spikes", "DieLastExplainSpikes",
                       "Spiked discs bounce off the walls towards you, and more keep coming. Dodge them!");
    map.Ground = Color::Hex("#1E2A22");
    Node& node = map.GetNode();
    MapParts::Sprite(node, "Floor", Assets::Sprite("DieLastSpikesFloor"), {6.8f, 6.8f}, {0, 0}, 0);
    MapParts::RingWall(node, SpikesArenaRadius, 48);
    NavSurface& surface = MapParts::DiscSurface(node, SpikesArenaRadius);
    auto& behaviour = node.Add<DieLastSpikesMap>();
    behaviour.Surface = surface;
    behaviour.Agent = MapParts::Agent(node, surface);
    // Each fighter starts 1.75 from the centre, where the discs appear, and well inside the wall.
    MapParts::SpawnPoints(node, {{0, 1.75f}, {0, -1.75f}, {1.75f, 0}, {-1.75f, 0}});
    return map;
}

// --- Bombardment -------------------------------------------------------------------------------------------------

const std::vector<Vec2>& DieLastBombardmentMap::ShipOutline() {
    // Built once, on the first call, and then shared by reference. The list runs clockwise from
    // the bow down the right side, adds the stern point, and climbs back up the left side as a
    // mirror image.
    static const std::vector<Vec2> outline = [] {
        const std::vector<Vec2> half = {{0, 3.9f},     {0.9f, 3.5f},  {1.7f, 2.6f},  {2.25f, 1.3f},
                                        {2.45f, 0.0f}, {2.4f, -1.6f}, {2.1f, -2.9f}, {1.4f, -3.55f}};
        std::vector<Vec2> points = half;
        points.push_back({0, -3.7f});
        // Walks the right side backwards with x negated. Stopping one short of rend() leaves out
        // the bow, whose mirror image would be the same point again; the result is 8 + 1 + 7 = 16
        // points.
        for (auto it = half.rbegin(); it != half.rend() - 1; ++it)
            points.push_back({-it->x, it->y});
        return points;
    }();
    return outline;
}

// The pause before a bomb shortens in steps as BombId grows: 0.9 seconds at 5, 0.85 at 6, 0.8 at
// 9, and 0.7 from 26 on, where it stays.
float DieLastBombardmentMap::WaitFor(int bombId) {
    if (bombId <= 5)
        return 0.9f;
    if (bombId <= 8)
        return 0.85f;
    if (bombId <= 15)
        return 0.8f;
    if (bombId <= 25)
        return 0.75f;
    return 0.7f;
}

// How far in front of the target the bomb is aimed. The lead grows to 0.5 for bombs 7 to 10 and
// 0.75 for 11 to 14, then drops back to 0.25 from 15 on.
float DieLastBombardmentMap::AheadFor(int bombId) {
    if (bombId >= 7 && bombId <= 10)
        return 0.5f;
    if (bombId >= 11 && bombId <= 14)
        return 0.75f;
    return 0.25f;
}

void DieLastBombardmentMap::OnCreate() {
    OnMatchStarted([this] {
        // Bombs fall in every match on this map; the destination loop is only for a bot that
        // navigates.
        StartRoutine(BombSequence());
        if (MapParts::StartNavigatingBot(*this, Surface.Get(), Agent.Get(), BotDestination))
            StartRoutine(DestinationSequence());
    });
}

void DieLastBombardmentMap::DropBomb(Vec2 position) {
    BuildBomb(GetNode(), position);
    // The id moves on only here, and both WaitFor and AheadFor read it, so a bomb built by calling
    // BuildBomb directly does not advance the pace.
    ++BombId;
}

Routine DieLastBombardmentMap::BombSequence() {
    Engine::Random& random = Engine::Random::Shared();
    for (;;) {
        // Pause and aim use the same id. With BombId at 8 the loop waits 0.85 seconds and then
        // drops the bomb 0.5 ahead of a random fighter. If nobody is alive, nothing falls and the
        // id stays, so the next round waits just as long.
        co_await Wait(WaitFor(BombId));
        if (BombId <= 1) {
            const Vec2 first = FirstBombPosition ? Vec2(FirstBombPosition->WorldPosition()) : Vec2(0);
            DropBomb(first + MapParts::InsideUnitCircle(random) * 0.75f);
        } else if (DieLastCharacter* target = RandomFighter(GameController())) {
            DropBomb(target->Position() + target->Facing() * AheadFor(BombId));
        }
    }
}

Routine DieLastBombardmentMap::DestinationSequence() {
    Engine::Random& random = Engine::Random::Shared();
    for (;;) {
        co_await Wait(0.5f);
        // Set first, so the bot heads for the centre if the surface or the edge is absent, or if
        // all 30 tries fail.
        BotDestination = Vec2(0);
        NavSurface* surface = Surface.Get();
        if (!surface || !ShipEdgeCollider)
            continue;
        const Bounds2D bounds = ShipEdgeCollider->Bounds();
        for (int i = 0; i < 30; ++i) {
            // The bounds are a rectangle round a pointed hull, so a sample can lie off the deck.
            // Nearest moves it on to the walkable surface, and a sample for which it finds nothing
            // is thrown away.
            const Vec2 p{random.Range(bounds.Min.x, bounds.Max.x), random.Range(bounds.Min.y, bounds.Max.y)};
            if (std::optional<Vec2> on = surface->Nearest(p, 1.0f)) {
                BotDestination = *on;
                break;
            }
        }
    }
}

void DieLastBombardmentMap::OnFrame() {
    if (!IsStarted() || !IsBotMode())
        return;
    if (NavAgent* agent = Agent.Get())
        MapParts::FollowAgent(*agent, BotCharacter(), BotDestination);
}

DieLastBombardmentBomb& BuildBomb(Node& parent, Vec2 position) {
    Wiring wiring;
    Node& node = parent.AddChild("DieLastBombardmentBomb");
    node.SetWorldPosition(Vec3(position, 0));
    auto& bomb = node.Add<DieLastBombardmentBomb>();
    // The warned circle, and a little more, is cut out of the bot's walkable area until the blast.
    node.Add<NavObstacle>().SetCircle(bomb.BlastRadius + 0.15f);
    Node& cracks = node.AddChild("Cracks");
    auto& cracksSprite = cracks.Add<SpriteRenderer>();
    cracksSprite.SetSprite(Assets::Sprite("DieLastCracks"));
    cracksSprite.Size = {1.7f, 1.7f};
    cracksSprite.SortingOrder = 8;
    cracks.SetActive(false);
    bomb.Cracks = cracksSprite;
    Node& crosshair = node.AddChild("Crosshair");
    auto& crosshairSprite = crosshair.Add<SpriteRenderer>();
    crosshairSprite.SetSprite(Assets::Sprite("DieLastCrosshair"));
    // Drawn as wide as the circle that Blast tests, so what the players see is what kills.
    crosshairSprite.Size = Vec2(bomb.BlastRadius * 2);
    crosshairSprite.SortingOrder = 35;
    bomb.Crosshair = crosshairSprite;
    Node& falling = node.AddChild("Bomb");
    // The bomb starts up and to one side; its tween ends at local zero, the middle of the
    // crosshair. OnStart mirrors this offset for bombs on the left half.
    falling.SetLocalPosition(Vec3(1.4f, 3.2f, 0));
    MapParts::Sprite(falling, "Art", Assets::Sprite("DieLastBomb"), {0.5f, 0.5f}, {0, 0}, 70);
    bomb.Bomb = falling;
    Node& blast = node.AddChild("Particles");
    auto& burst = blast.Add<DieLastBurst>();
    SpriteRenderer probe;
    probe.SetSprite(Assets::Sprite("DieLastPuff"));
    burst.Sprite = probe.Frame;
    burst.SortingOrder = 72;
    Ui::ParticleSettings& settings = burst.Settings();
    settings.Duration = 0.1f;
    settings.Bursts = {{0, 30}};
    settings.Lifetime = {0.3f, 0.6f};
    settings.Speed = {1.5f, 3.6f};
    settings.StartSize = {0.2f, 0.45f};
    settings.EndSizeFactor = 0.3f;
    settings.Drag = 4;
    settings.FadeOut = 0.6f;
    settings.Colors = {Color::Hex("#FFD23F"), Color::Hex("#FF7B2E"), Color::Hex("#FF4D3A"), Color::Hex("#5A4A6B")};
    // Kept inactive until Blast switches the node on, just before playing the burst.
    blast.SetActive(false);
    bomb.Particles = burst;
    return bomb;
}

void DieLastBombardmentBomb::OnStart() {
    const float t = DieLastConfig::Instance().BombardmentTimeTilExplosion();
    Engine::Random& random = Engine::Random::Shared();
    SpriteRenderer* crosshair = Crosshair.Get();
    Node* falling = Bomb.Get();
    // Without a crosshair or a falling bomb no sequence is set up, so Blast is not scheduled
    // either.
    if (!crosshair || !falling)
        return;
    crosshair->Alpha = 0;
    if (GetNode().WorldPosition().x < 0) {
        Vec3 offset = falling->LocalPosition();
        offset.x = -offset.x; // it comes in from the other side, over the deck
        falling->SetLocalPosition(offset);
    }
    falling->SetLocalScale(2);
    falling->SetRotationZ(random.Range(0.0f, 360.0f));

    Ref<SpriteRenderer> cross = *crosshair;
    Ref<DieLastBombardmentBomb> self = *this;
    Timeline& sequence = Tweens::Sequence(self);
    // The crosshair takes 0.7 of t to appear and the fall takes the other 0.3. With t at 2
    // seconds, the bomb starts to drop at 1.4 and lands at 2.0, and Blast follows 0.05 later.
    sequence.Append(Tweens::To(cross, cross->Alpha, 1.0f, 0.7f * t));
    // Four passes of 0.1 seconds, back and forth, so the tint ends where it began.
    sequence.Append(Tweens::To(cross, cross->Tint, Color::Rgba(1, 0, 0, 1), 0.1f).Loops(4, LoopKind::Yoyo));
    sequence.Join(Tweens::LocalMove(*falling, Vec3(0), 0.3f * t).Ease(Ease::OutSine));
    sequence.Join(Tweens::Rotate(*falling, 180.0f, 0.3f * t).Relative().Ease(Ease::OutSine));
    sequence.Join(Tweens::Scale(*falling, 1.0f, 0.3f * t).Ease(Ease::OutSine));
    sequence.AppendInterval(0.05f);
    // The callback runs long after this method has returned, so it holds a Ref and checks that the
    // bomb still exists.
    sequence.AppendCallback([self] {
        if (self)
            self->Blast();
    });
    sequence.AppendInterval(0.5f);
    if (SpriteRenderer* cracks = Cracks.Get()) {
        Ref<SpriteRenderer> cracksRef = *cracks;
        sequence.Append(Tweens::To(cracksRef, cracks->Alpha, 0.0f, 2.0f).Ease(Ease::OutQuart));
    }
    const std::string tick = AppConfig::Instance().BombardmentTickSound;
    // Both ticks come at fixed times after the start and do not scale with t. The sound's name is
    // copied into the callbacks, so they need nothing from this method's locals.
    Tweens::DelayedCall(self, 1.0f, [tick] { MapParts::PlaySound(tick, 1, 0.5f); }).IgnoreTimeScale(false);
    Tweens::DelayedCall(self, 1.2f, [tick] { MapParts::PlaySound(tick, 1, 0.75f); }).IgnoreTimeScale(false);
}

void DieLastBombardmentBomb::OnFrame() {
    if (SpriteRenderer* crosshair = Crosshair.Get())
        crosshair->GetNode().SetRotationZ(crosshair->GetNode().RotationZ() + 45 * Time::Delta());
}

void DieLastBombardmentBomb::Blast() {
    // A bomb goes off once; a second call changes nothing.
    if (Exploded)
        return;
    Exploded = true;
    if (Node* falling = Bomb.Get())
        falling->SetActive(false);
    // The danger is over from here on, so the bot may plan paths across this spot again.
    if (auto* obstacle = GetNode().Get<NavObstacle>())
        obstacle->SetEnabled(false);
    if (DieLastBurst* burst = Particles.Get()) {
        burst->GetNode().SetActive(true);
        burst->Play();
    }
    if (Camera* camera = Camera::Main())
        Tweens::ShakePosition(camera->GetNode(), 0.15f, Vec3(0.075f, 0.075f, 0), {.Vibrato = 10, .Randomness = 90})
            .Delay(0.1f);
    const Vec2 at(GetNode().WorldPosition());
    // All the victims are gathered before anyone dies, so no death can disturb the query's
    // results. The search drops repeats, because a fighter with several colliders in the circle
    // would turn up once for each.
    std::vector<DieLastCharacter*> victims;
    for (Collider2D* collider : Physics2D::OverlapCircleAll(at, BlastRadius))
        if (DieLastCharacter* fighter = CharacterOf(collider))
            if (std::find(victims.begin(), victims.end(), fighter) == victims.end())
                victims.push_back(fighter);
    for (DieLastCharacter* fighter : victims)
        fighter->Die(0);
    if (SpriteRenderer* crosshair = Crosshair.Get())
        crosshair->GetNode().SetActive(false);
    if (SpriteRenderer* cracks = Cracks.Get()) {
        cracks->GetNode().SetRotationZ(Engine::Random::Shared().Range(0.0f, 360.0f));
        cracks->GetNode().SetActive(true);
    }
    Engine::Random& random = Engine::Random::Shared();
    MapParts::PlaySound(AppConfig::Instance().BombardmentExplosionSound, random.Range(0.5f, 1.0f),
                        random.Range(0.8f, 1.1f));
}

void DieLastBombardmentSpawner::OnStart() {
    StartRoutine(Run());
}

void DieLastBombardmentSpawner::DropBomb(Vec2 position) {
    BuildBomb(GetNode(), position);
}

// A simpler loop than the map's own BombSequence: the pause and the lead both stay at 0.75, and no
// id is counted. A round with nobody alive drops nothing.
Routine DieLastBombardmentSpawner::Run() {
    for (;;) {
        co_await Wait(0.75f);
        if (DieLastCharacter* target = RandomFighter(GameController()))
            DropBomb(target->Position() + target->Facing() * 0.75f);
    }
}

DieLastMap& BuildBombardmentMap(Node& parent) {
    DieLastMap& map = MapParts::Root(parent, MapIds::Bombardment, "Bombardment", "DieLastExplainBombardment",
                                     "Bombs rain on the deck! Run from the red crosshairs before they blow.");
    map.Ground = Color::Hex("#1C5A8A");
    map.PlayHalfSize = {2.9f, 4.3f};
    Node& node = map.GetNode();
    MapParts::Sprite(node, "Deck", Assets::Sprite("DieLastShipDeck"), {5.6f, 8.3f}, {0, 0.05f}, 0);
    Node& walls = node.AddChild("ShipEdge");
    walls.SetLayer(MapParts::WallLayer);
    auto& edge = walls.Add<EdgeCollider2D>();
    // The wall and the walkable area below use the same outline, so a change to the hull's shape
    // reaches both. The list does not repeat its first point, so SetLoop closes the gap between
    // the last point and the bow.
    edge.SetPoints(DieLastBombardmentMap::ShipOutline());
    edge.SetLoop(true);
    Node& surfaceNode = node.AddChild("NavigationSurface");
    NavArea area;
    area.Walk(DieLastBombardmentMap::ShipOutline());
    auto& surface = surfaceNode.Add<NavSurface>(std::move(area));
    // Keeps the bot's paths a little inside the outline instead of right along the wall.
    surface.Settings.AgentRadius = MapParts::BotClearance;
    Node& first = node.AddChild("FirstBombPosition");
    first.SetLocalPosition(Vec3(0, 0.2f, 0));
    auto& behaviour = node.Add<DieLastBombardmentMap>();
    behaviour.ShipEdgeCollider = edge;
    behaviour.Surface = surface;
    behaviour.Agent = MapParts::Agent(node, surface);
    behaviour.FirstBombPosition = first;
    MapParts::SpawnPoints(node, {{0, 2.3f}, {0, -2.3f}, {1.5f, -0.9f}, {-1.5f, 0.9f}});
    return map;
}

} // namespace Zintworks::Duomino::DieLast
