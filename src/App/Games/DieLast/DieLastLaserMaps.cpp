// The laser maps: one beam that spins ever faster round the arena, with shields to hide behind, and eight beams on a
// turning hub, switched on in patterns after a blinking warning.
#include "App/Core/AppConfig.hpp"
#include "App/Games/DieLast/DieLastConfig.hpp"
#include "App/Games/DieLast/DieLastMapBehaviours.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Navigation/NavObstacle.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Zintworks::Duomino::DieLast {

using namespace Engine;

namespace {
constexpr float Deg2Rad = std::numbers::pi_v<float> / 180;
// Both maps use this radius for the ring wall and for the navigation disc, so the bot's walkable
// ground and the wall change together.
constexpr float ArenaRadius = 2.9f;
const Color BeamColor = Color::Hex("#FF2D55");
const Color GlowColor = Color::Hex("#FF7A90");

// The up axis turned by `degrees`.
Vec2 UpRotated(float degrees) {
    // Positive degrees turn anticlockwise: 0 gives (0, 1), 90 gives (-1, 0) and -90 gives (1, 0).
    return {-std::sin(degrees * Deg2Rad), std::cos(degrees * Deg2Rad)};
}

// A beam on `parent`, pointing along `angle`: its line, glow, sparks and navigation obstacle.
template <class Beam>
Beam& BuildBeam(Node& parent, float angle) {
    Wiring wiring;
    Node& node = parent.AddChild("Laser" + std::to_string(static_cast<int>(angle)));
    node.SetRotationZ(angle);
    auto& beam = node.Add<Beam>();
    // The beam stops at the first wall or fighter it meets. Shields are put on the wall layer,
    // which is what lets them cover whoever stands behind them.
    beam.RaycastLayerMask = (1u << MapParts::WallLayer) | (1u << MapParts::FighterLayer);
    Node& lineNode = node.AddChild("Line");
    auto& line = lineNode.Add<LineRenderer>();
    // RaycastLaser writes world positions into the points, so neither line may apply the turning
    // hub's rotation to them again.
    line.WorldSpace = true;
    line.Style.StartWidth = 0.1f;
    line.Style.EndWidth = 0.1f;
    line.Style.StartColor = Color::Hex("#FFE6EB");
    line.Style.EndColor = Color::Hex("#FFE6EB");
    line.SortingOrder = 31;
    Node& glowNode = node.AddChild("Glow");
    auto& glow = glowNode.Add<LineRenderer>();
    glow.WorldSpace = true;
    glow.Style.StartWidth = 0.32f;
    glow.Style.EndWidth = 0.26f;
    glow.Style.StartColor = BeamColor.WithAlpha(0.55f);
    glow.Style.EndColor = GlowColor.WithAlpha(0.35f);
    glow.SortingOrder = 30;
    beam.Line = line;
    Node& sparks = node.AddChild("LaserParticles");
    auto& burst = sparks.Add<DieLastBurst>();
    SpriteRenderer probe;
    probe.SetSprite(Assets::Sprite("DieLastSpark"));
    burst.Sprite = probe.Frame;
    burst.SortingOrder = 33;
    Ui::ParticleSettings& settings = burst.Settings();
    settings.Duration = 1;
    settings.Loop = true;
    settings.Rate = 40;
    settings.Lifetime = {0.15f, 0.35f};
    settings.Speed = {0.8f, 2.2f};
    settings.StartSize = {0.06f, 0.14f};
    settings.EndSizeFactor = 0.2f;
    settings.Colors = {Color::Hex("#FFD1DA"), BeamColor, Colors::White};
    beam.LaserParticles = burst;
    Node& obstacleNode = node.AddChild("NavigationObstacle");
    auto& obstacle = obstacleNode.Add<NavObstacle>();
    // Only a starting size: RaycastLaser moves the box and stretches it to the beam's length at
    // each hit.
    obstacle.SetBox({0.25f, 0.01f});
    beam.Obstacle = obstacle;
    return beam;
}
} // namespace

// --- Beams -------------------------------------------------------------------------------------------------------

float DieLastLaser::Alpha() const {
    // SetAlpha gives both ends of the line the same alpha, so reading the start is enough.
    return Line ? Line->Style.StartColor.A : 0.0f;
}

// The line takes the alpha in its end colours, but the glow takes it as an overall style alpha.
// Its ends have alphas of their own, 0.55 and 0.35, and writing them here would lose that falloff.
void DieLastLaser::SetAlpha(float alpha) {
    if (LineRenderer* line = Line.Get()) {
        line->Style.StartColor.A = alpha;
        line->Style.EndColor.A = alpha;
    }
    if (Node* glow = GetNode().Find("Glow"))
        if (auto* line = glow->Get<LineRenderer>())
            line->Style.Alpha = alpha;
}

// Casts from the beam's node along its up axis and fits the line, glow, sparks and obstacle to the
// stretch up to the hit. If nothing is hit they all keep their last place, and the caller gets the
// empty hit to test.
Hit2D DieLastLaser::RaycastLaser() {
    const Vec2 origin(GetNode().WorldPosition());
    const Vec2 up(GetNode().Up());
    const Hit2D hit =
        Physics2D::Raycast(origin, up, Physics2D::Unlimited, {.LayerMask = RaycastLayerMask, .IncludeTriggers = false});
    if (!hit)
        return hit;
    const std::vector<Vec3> points = {Vec3(origin, 0), Vec3(hit.Point, 0)};
    if (LineRenderer* line = Line.Get())
        line->Points = points;
    if (Node* glow = GetNode().Find("Glow"))
        if (auto* line = glow->Get<LineRenderer>())
            line->Points = points;
    if (DieLastBurst* sparks = LaserParticles.Get())
        sparks->GetNode().SetWorldPosition(hit.Point);
    // The obstacle is centred halfway along the beam: from (0, 0) to a hit at (0, 2.9) it sits at
    // (0, 1.45) with a box of 0.25 by 2.9.
    if (NavObstacle* obstacle = Obstacle.Get()) {
        obstacle->GetNode().SetWorldPosition((origin + hit.Point) * 0.5f);
        obstacle->SetBox({0.25f, glm::length(hit.Point - origin)});
    }
    return hit;
}

// One ray decides everything in a frame: a fighter in front of a shield dies, while one behind it
// is not reached. Before the match starts no ray is cast, so nobody dies and no shield is marked.
void DieLastSpinningLaser::OnFrame() {
    if (!MatchStarted(*this))
        return;
    const Hit2D hit = RaycastLaser();
    if (hit) {
        if (DieLastCharacter* fighter = CharacterOf(hit.Collider))
            fighter->Die(0);
        else if (auto* shield = hit.Collider->GetNode().GetInParents<DieLastSpinningLaserShield>()) {
            // Called on each frame the beam rests on the shield, since the shield breaks once
            // these calls stop. The sound, by contrast, plays only on the frame the beam arrives.
            shield->HitByLaser();
            if (lastHit_.Get() != hit.Collider)
                MapParts::PlaySound(AppConfig::Instance().LaserQuickSound, 0.5f, 1);
        }
        // Moving from one collider to another lifts the hum for a moment: the target volume jumps
        // from 0.2 to 0.45 and, losing 1 per second, is back after a quarter of a second. The very
        // first hit has no predecessor and gives no lift.
        if (lastHit_ && lastHit_.Get() != hit.Collider)
            ExtraVolume = 0.25f;
        // Must come after both comparisons above, which need the collider of the earlier hit.
        lastHit_ = *hit.Collider;
    }
    if (MapParts::LoopSound* sound = LaserSound.Get())
        sound->Approach(ZintTools::Sounds::Enabled() ? ExtraVolume + 0.2f : 0.0f);
    ExtraVolume = std::clamp(ExtraVolume - Time::Delta(), 0.0f, 1.0f);
}

// A beam begins dark, harmless and open to the bot's paths; from here only TurnOn arms it.
void DieLastLaserAttackLaser::OnCreate() {
    Lethal = false;
    SetAlpha(0);
    SetCarved(false);
    if (DieLastBurst* sparks = LaserParticles.Get())
        sparks->Stop();
}

// The ray is cast even while the beam is dark, so its line and obstacle already lie in the right
// place when it is switched on. Killing also needs a started match, because the first pattern is
// armed before that.
void DieLastLaserAttackLaser::OnFrame() {
    const Hit2D hit = RaycastLaser();
    if (hit && Lethal && MatchStarted(*this))
        if (DieLastCharacter* fighter = CharacterOf(hit.Collider))
            fighter->Die(0);
}

// Arms the beam at once, or after a warning of four 0.3 s blinks up to half brightness and a last
// 0.3 s rise to full. That makes 4 × 0.3 + 0.3 = 1.5 s, the time PatternSequence waits before it
// sets a new turning speed.
void DieLastLaserAttackLaser::TurnOn(bool instantly) {
    // A fade left over from TurnOff would otherwise go on pulling the alpha down against the new
    // tweens.
    Tweens::Kill(*this);
    // The tween callbacks hold a Ref and test it, as they may run after the beam is gone.
    Ref<DieLastLaserAttackLaser> self = *this;
    const auto alpha = [self](float a) {
        if (self)
            self->SetAlpha(a);
    };
    const auto arm = [self] {
        if (!self)
            return;
        self->SetAlpha(1);
        if (DieLastBurst* sparks = self->LaserParticles.Get())
            sparks->Play();
        // Set only here, at the end of the warning, so that touching a blinking beam does no harm.
        self->Lethal = true;
    };
    // The bot's paths keep out of a beam from its first blink: the warning is there to be heeded.
    SetCarved(true);
    if (instantly) {
        arm();
        return;
    }
    Timeline& warning = Tweens::Sequence(self);
    warning.Append(Tweens::FromTo(self, 0.0f, 0.5f, 0.3f, alpha).Loops(4, LoopKind::Yoyo));
    warning.Append(Tweens::FromTo(self, 0.0f, 1.0f, 0.3f, alpha));
    warning.AppendCallback(arm);
}

void DieLastLaserAttackLaser::SetCarved(bool carved) {
    if (NavObstacle* obstacle = Obstacle.Get())
        obstacle->SetEnabled(carved);
}

// Safe to call on a beam that is already dark, which PatternSequence does each round; the fade
// then runs from 0 to 0.
void DieLastLaserAttackLaser::TurnOff() {
    // Also drops a warning still in progress, whose last step would arm the beam again after it
    // was switched off.
    Tweens::Kill(*this);
    // Cleared before the fade starts, so a beam that is fading out no longer kills.
    Lethal = false;
    SetCarved(false);
    Ref<DieLastLaserAttackLaser> self = *this;
    // Starting from the present alpha avoids a jump when the beam is switched off in the middle of
    // a blink.
    Tweens::FromTo(self, Alpha(), 0.0f, 0.3f, [self](float a) {
        if (self)
            self->SetAlpha(a);
    });
    if (DieLastBurst* sparks = LaserParticles.Get())
        sparks->Stop();
}

// --- Shields -----------------------------------------------------------------------------------------------------

void DieLastSpinningLaserShield::HitByLaser() {
    // HitOnce stays set for the shield's life, while HitThisFrame is cleared in each late frame.
    // The pair tells a shield the beam has just left from one it has not reached yet.
    HitOnce = true;
    HitThisFrame = true;
}

// Breaks the shield on the first frame the beam is no longer on it, so it protects for the whole
// pass. With hits on frames 10 to 40, it goes on frame 41. This relies on running after the beam's
// OnFrame, which sets HitThisFrame.
void DieLastSpinningLaserShield::OnLateFrame() {
    // Only a running match wears shields: a pause with the beam on one must not break it.
    if (MatchStarted(*this) && HitOnce && !HitThisFrame && !Going)
        DestroyShield();
    HitThisFrame = false;
}

void DieLastSpinningLaserShield::DestroyShield() {
    // The node lives on for the half second of shrinking; this guard keeps a second call in that
    // time from reporting the loss to the map twice.
    if (Going)
        return;
    Going = true;
    Ref<Node> node = GetNode();
    Tweens::Scale(GetNode(), 0.0f, 0.5f).OnComplete([node] {
        if (node)
            node->Destroy();
    });
    // The collider goes at once rather than with the node, so a shrinking shield no longer stops
    // the beam.
    if (Collider2D* collider = GetNode().GetInChildren<Collider2D>())
        collider->SetEnabled(false);
    MapParts::PlaySound(AppConfig::Instance().CrackSound, 0.6f, 1.2f);
    if (OnShieldDestroy)
        OnShieldDestroy(*this);
}

// --- Spinning laser map ------------------------------------------------------------------------------------------

float DieLastSpinningLaserMap::GetPathLength(const NavPath& path) {
    // A path of one corner or none has no length to measure. DestinationSequence marks such paths
    // as not found, so their 0 does not count as the shortest.
    if (path.Corners.size() < 2)
        return 0;
    float length = 0;
    for (std::size_t i = 1; i < path.Corners.size(); ++i)
        length += glm::length(path.Corners[i] - path.Corners[i - 1]);
    return length;
}

// Returns the index of the shortest path among those found, the earlier one on a tie: lengths 3,
// 2, 2 give 1. With no path at all it falls back to the first shield, and with no shields it
// returns -1. Both lists must be equally long.
int DieLastSpinningLaserMap::PickShield(const std::vector<float>& lengths, const std::vector<bool>& hasPath) {
    int best = -1;
    for (std::size_t i = 0; i < lengths.size(); ++i)
        if (hasPath[i] && (best < 0 || lengths[i] < lengths[static_cast<std::size_t>(best)]))
            best = static_cast<int>(i);
    if (best < 0 && !lengths.empty())
        best = 0;
    return best;
}

// Makes a shield during the match and connects its callback here, since the pass in OnStart covers
// only the shields that were there at the start.
DieLastSpinningLaserShield& DieLastSpinningLaserMap::CreateShield(Vec2 position, float angle) {
    Wiring wiring;
    Node& node = GetNode().AddChild("DieLastSpinningLaserShield");
    node.SetLayer(MapParts::WallLayer);
    node.SetWorldPosition(position);
    node.SetRotationZ(angle);
    auto& box = node.Add<BoxCollider2D>();
    box.SetSize({0.7f, 0.26f});
    node.Add<NavObstacle>().SetBox({0.7f, 0.26f});
    MapParts::Sprite(node, "Art", Assets::Sprite("DieLastShield"), {0.86f, 0.42f}, {0, 0}, 25);
    auto& shield = node.Add<DieLastSpinningLaserShield>();
    Ref<DieLastSpinningLaserMap> self = *this;
    shield.OnShieldDestroy = [self](DieLastSpinningLaserShield& gone) {
        if (self)
            self->OnShieldDestroy(gone);
    };
    return shield;
}

void DieLastSpinningLaserMap::OnCreate() {
    OnMatchStarted([this] {
        if (MapParts::StartNavigatingBot(*this, Surface.Get(), Agent.Get(), BotDestination))
            StartRoutine(DestinationSequence());
    });
}

// Gathers the shields placed by BuildSpinningLaserMap, which leaves their callbacks unset. Without
// this pass a broken one would never lead to a replacement.
void DieLastSpinningLaserMap::OnStart() {
    Shields.clear();
    Ref<DieLastSpinningLaserMap> self = *this;
    for (DieLastSpinningLaserShield* shield : GetNode().GetAllInChildren<DieLastSpinningLaserShield>()) {
        shield->OnShieldDestroy = [self](DieLastSpinningLaserShield& gone) {
            if (self)
                self->OnShieldDestroy(gone);
        };
        Shields.push_back(*shield);
    }
}

void DieLastSpinningLaserMap::OnShieldDestroy(DieLastSpinningLaserShield& shield) {
    std::erase_if(Shields, [&shield](const Ref<DieLastSpinningLaserShield>& s) { return !s || s.Get() == &shield; });
    // One waiting routine serves all losses: while it waits, further broken shields are only taken
    // off the list.
    if (!spawnWaiting_) {
        spawnWaiting_ = true;
        StartRoutine(SpawnShield());
    }
}

// Waits until no shield is standing and then adds a single one. The first of the four starting
// shields to break starts this routine, which sits through the loss of the other three; after that
// there is one shield at a time.
Routine DieLastSpinningLaserMap::SpawnShield() {
    const auto standing = [this] {
        std::erase_if(Shields, [](const Ref<DieLastSpinningLaserShield>& s) { return !s || s->Going; });
        return !Shields.empty();
    };
    auto wait = WaitWhile(standing);
    co_await wait;
    Engine::Random& random = Engine::Random::Shared();
    // Puts the shield 40 to 120 degrees behind the beam, which therefore has most of a turn to go
    // before reaching it. With the beam at 300 and a draw of 100 the shield stands at 200, and the
    // beam arrives after 260 degrees.
    const float a = LaserAngle - random.Range(40.0f, 120.0f);
    const float d = random.Range(1.5f, 2.5f);
    Shields.push_back(CreateShield(UpRotated(a) * d, a));
    // Cleared only once the new shield is in the list, so that its own loss can start the next
    // wait.
    spawnWaiting_ = false;
}

// Ten times a second the bot picks the hiding place with the shortest walk. The choice is repeated
// because shields break and the beam moves on.
Routine DieLastSpinningLaserMap::DestinationSequence() {
    for (;;) {
        co_await Wait(0.1f);
        NavAgent* agent = Agent.Get();
        if (!agent)
            continue;
        std::vector<Vec2> points;
        std::vector<float> lengths;
        std::vector<bool> hasPath;
        for (const Ref<DieLastSpinningLaserShield>& shield : Shields) {
            if (!shield || shield->Going)
                continue;
            // A shield's up axis points away from the hub, so one unit along it is the sheltered
            // side: a shield 1.4 from the centre gives a point at 2.4.
            const Vec2 point = Vec2(shield->GetNode().WorldPosition()) + Vec2(shield->GetNode().Up());
            const NavPath path = agent->CalculatePath(point);
            // The three lists grow together and skip shields that are going, so the picked index
            // belongs to them and not to Shields.
            points.push_back(point);
            lengths.push_back(GetPathLength(path));
            hasPath.push_back(path.Found() && path.Corners.size() >= 2);
        }
        const int pick = PickShield(lengths, hasPath);
        // With no shield left the bot's target is its own position, so it stays put.
        BotDestination = pick >= 0 ? points[static_cast<std::size_t>(pick)] : agent->Position();
    }
}

// The angle grows by the speed and the speed by 1 degree per second each second: after half a
// minute the beam turns 30 degrees per second faster than at the start. LaserAngle is the master
// value; the hub's rotation is only set from it, and SpawnShield reads it too.
void DieLastSpinningLaserMap::OnFrame() {
    if (!IsStarted())
        return;
    const float dt = Time::Delta();
    LaserAngle += LaserRotationSpeed * dt;
    LaserRotationSpeed += dt;
    if (Node* hub = LaserOriginAnchor.Get())
        hub->SetRotationZ(LaserAngle);
    if (IsBotMode())
        if (NavAgent* agent = Agent.Get())
            MapParts::FollowAgent(*agent, BotCharacter(), BotDestination);
}

DieLastMap& BuildSpinningLaserMap(Node& parent) {
    DieLastMap& map = MapParts::Root(parent, MapIds::SpinningLaser, "Spinning Laser", "DieLastExplainSpinningLaser",
                                     "The laser spins faster and faster. Hide behind a shield before it sweeps past!");
    map.Ground = Color::Hex("#101830");
    Node& node = map.GetNode();
    MapParts::Sprite(node, "Floor", Assets::Sprite("DieLastLaserFloor"), {6.6f, 6.6f}, {0, 0}, 0);
    MapParts::RingWall(node, ArenaRadius, 48);
    Node& hub = node.AddChild("LaserOriginAnchor");
    // Turns the beam's up axis to the right, the starting direction the shield places below are
    // worked out for.
    hub.SetRotationZ(-90);
    MapParts::Sprite(node, "Hub", Assets::Sprite("DieLastLaserHub"), {0.7f, 0.7f}, {0, 0}, 34);
    auto& beam = BuildBeam<DieLastSpinningLaser>(hub, 0);
    auto& sound = node.Add<MapParts::LoopSound>();
    sound.Clip = "DieLastLaserHum";
    beam.LaserSound = sound;
    NavSurface& surface = MapParts::DiscSurface(node, ArenaRadius);
    auto& behaviour = node.Add<DieLastSpinningLaserMap>();
    behaviour.LaserOriginAnchor = hub;
    behaviour.Surface = surface;
    behaviour.Agent = MapParts::Agent(node, surface);
    // A shield near each seat, on the side the beam comes from, so that everyone can hide from its first pass; the
    // beam starts pointing right and turns anticlockwise, reaching the seats one after another.
    for (const float direction : {10.0f, 100.0f, 190.0f, 280.0f}) {
        Wiring wiring;
        // The directions are measured from the right, but UpRotated measures from up, hence the
        // 90. Each shield stands 35 degrees ahead of a seat: the one at 10 covers the seat at
        // (1.06, 1.06), which lies at 45.
        const float angle = direction - 90;
        Node& shieldNode = node.AddChild("DieLastSpinningLaserShield");
        shieldNode.SetLayer(MapParts::WallLayer);
        shieldNode.SetLocalPosition(Vec3(UpRotated(angle) * 1.4f, 0));
        shieldNode.SetRotationZ(angle);
        shieldNode.Add<BoxCollider2D>().SetSize({0.7f, 0.26f});
        shieldNode.Add<NavObstacle>().SetBox({0.7f, 0.26f}); // paths go round it, not into it
        MapParts::Sprite(shieldNode, "Art", Assets::Sprite("DieLastShield"), {0.86f, 0.42f}, {0, 0}, 25);
        shieldNode.Add<DieLastSpinningLaserShield>();
    }
    MapParts::SpawnPoints(node, {{-1.06f, 1.06f}, {1.06f, -1.06f}, {1.06f, 1.06f}, {-1.06f, -1.06f}});
    return map;
}

// --- Laser attack map --------------------------------------------------------------------------------------------

const std::vector<int>& DieLastLaserAttackMap::Pattern(int number) {
    // Angles are relative to the hub and must be multiples of 45, as LaserAt turns them into
    // indices. Numbers other than 1 to 3 give all eight beams. The lists are static because
    // callers receive references.
    static const std::vector<int> p1 = {0, 90, 180, 270};
    static const std::vector<int> p2 = {0, 45, 180, 225};
    static const std::vector<int> p3 = {0, 45, 135, 180, 225, 315};
    static const std::vector<int> p4 = {0, 45, 90, 135, 180, 225, 270, 315};
    switch (number) {
    case 1: return p1;
    case 2: return p2;
    case 3: return p3;
    default: return p4;
    }
}

float DieLastLaserAttackMap::SpeedFor(int patternId) {
    // Degrees per second by round: 12 for rounds 0 and 1, then 13, 14 and 15 for rounds 2 to 4, 16
    // up to round 6, 17 up to round 10 and 18 from there on.
    if (patternId <= 1)
        return 12;
    if (patternId <= 4)
        return static_cast<float>(11 + patternId);
    if (patternId <= 6)
        return 16;
    if (patternId <= 10)
        return 17;
    return 18;
}

DieLastLaserAttackLaser* DieLastLaserAttackMap::LaserAt(int angle) const {
    // 0 gives beam 0 and 315 gives beam 7; 360 would give 8 and so no beam.
    const int index = angle / 45;
    return index >= 0 && index < 8 ? AllLasers[static_cast<std::size_t>(index)].Get() : nullptr;
}

void DieLastLaserAttackMap::TurnOnLasers(const std::vector<int>& angles, bool instantly) {
    for (int angle : angles)
        if (DieLastLaserAttackLaser* laser = LaserAt(angle))
            laser->TurnOn(instantly);
}

void DieLastLaserAttackMap::TurnOffLasers(const std::vector<int>& angles) {
    for (int angle : angles)
        if (DieLastLaserAttackLaser* laser = LaserAt(angle))
            laser->TurnOff();
}

void DieLastLaserAttackMap::OnCreate() {
    OnMatchStarted([this] {
        if (MapParts::StartNavigatingBot(*this, Surface.Get(), Agent.Get(), BotDestination))
            StartRoutine(DestinationSequence());
        StartRoutine(PatternSequence());
    });
}

// Shows the first pattern at full strength before the match begins, so players can see where not
// to stand. MatchStarted in the beam's OnFrame keeps it from killing until then.
void DieLastLaserAttackMap::OnStart() {
    CurrentPattern = Pattern(1);
    TurnOnLasers(CurrentPattern, true);
}

// Each round chooses a pattern, warns, turns for 4 to 7 seconds, goes dark for one second and
// raises PatternId, which drives both the choice of pattern and the speed. From round 4 on, at
// least six beams are lit.
Routine DieLastLaserAttackMap::PatternSequence() {
    Engine::Random& random = Engine::Random::Shared();
    for (;;) {
        if (PatternId == 0)
            CurrentPattern = Pattern(1);
        else if (PatternId == 1 || PatternId == 3)
            CurrentPattern = Pattern(random.Value() > 0.5f ? 2 : 3);
        else if (PatternId == 2)
            CurrentPattern = Pattern(1 + random.Range(0, 3));
        else
            CurrentPattern = Pattern(3 + random.Range(0, 2));
        // Only round 0 skips the warning, as its beams have been lit since OnStart and blinking
        // them again would make them harmless for a while.
        TurnOnLasers(CurrentPattern, PatternId == 0);
        co_await Wait(1.5f);
        // The new speed and a random direction are set once the warning is over; until then the
        // hub keeps the speed of the round before.
        AnchorRotationSpeed = SpeedFor(PatternId) * (random.Value() > 0.5f ? 1.0f : -1.0f);
        const float duration = random.Range(4.0f, 7.0f);
        if (PatternId <= 6) {
            co_await Wait(duration);
        } else {
            // From round 7 the hub reverses halfway: a 6 s turn at 17 degrees per second goes 51
            // degrees one way and then the same back.
            co_await Wait(duration / 2);
            AnchorRotationSpeed = -AnchorRotationSpeed;
            co_await Wait(duration / 2);
        }
        // Pattern 4 holds all eight beams, so this darkens whichever were lit, and the next round
        // starts from none.
        TurnOffLasers(Pattern(4));
        co_await Wait(1.0f);
        ++PatternId;
    }
}

// Once a second the bot gets a new target one unit away in a random direction. It does not look at
// the beams here; avoiding them is left to the obstacles they carve into its paths.
Routine DieLastLaserAttackMap::DestinationSequence() {
    Engine::Random& random = Engine::Random::Shared();
    for (;;) {
        co_await Wait(1.0f);
        if (DieLastCharacter* bot = BotCharacter(); bot && !bot->IsDead()) {
            const float a = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
            BotDestination = bot->Position() + Vec2(std::cos(a), std::sin(a));
        }
    }
}

void DieLastLaserAttackMap::OnFrame() {
    const bool started = IsStarted();
    // Done before the started check so that the hum is also silenced while no match runs. The
    // beams of a pattern brighten and fade together, so the first stands for all: at alpha 0.5 the
    // volume is 0.125.
    if (MapParts::LoopSound* sound = LaserSound.Get()) {
        DieLastLaserAttackLaser* first = CurrentPattern.empty() ? nullptr : LaserAt(CurrentPattern.front());
        const float alpha = first ? std::clamp(first->Alpha(), 0.0f, 1.0f) : 0.0f;
        sound->SetVolume(started && ZintTools::Sounds::Enabled() ? 0.25f * alpha : 0.0f);
    }
    if (!started)
        return;
    if (Node* hub = LasersAnchor.Get())
        hub->SetRotationZ(hub->RotationZ() + AnchorRotationSpeed * Time::Delta());
    if (IsBotMode())
        if (NavAgent* agent = Agent.Get())
            MapParts::FollowAgent(*agent, BotCharacter(), BotDestination);
}

DieLastMap& BuildLaserAttackMap(Node& parent) {
    DieLastMap& map =
        MapParts::Root(parent, MapIds::LaserAttack, "Laser Attack", "DieLastExplainLaserAttack",
                       "Lasers blink before they switch on. Get out of their way and keep clear as they turn!");
    map.Ground = Color::Hex("#160F2B");
    Node& node = map.GetNode();
    MapParts::RingWall(node, ArenaRadius, 48);
    Node& hub = node.AddChild("LasersAnchor");
    // The floor turns with the hub, so that its guide lines always mark where a beam can come.
    MapParts::Sprite(hub, "Floor", Assets::Sprite("DieLastLaserAttackFloor"), {6.6f, 6.6f}, {0, 0}, 0);
    auto& behaviour = node.Add<DieLastLaserAttackMap>();
    // The order matters: beam i must point along 45 × i degrees, because LaserAt finds a beam by
    // dividing its angle by 45.
    for (int i = 0; i < 8; ++i)
        behaviour.AllLasers[static_cast<std::size_t>(i)] =
            BuildBeam<DieLastLaserAttackLaser>(hub, 45.0f * static_cast<float>(i));
    MapParts::Sprite(node, "Hub", Assets::Sprite("DieLastLaserHub"), {0.8f, 0.8f}, {0, 0}, 34);
    auto& sound = node.Add<MapParts::LoopSound>();
    sound.Clip = "DieLastLaserAttackHum";
    behaviour.LasersAnchor = hub;
    behaviour.LaserSound = sound;
    NavSurface& surface = MapParts::DiscSurface(node, ArenaRadius);
    behaviour.Surface = surface;
    behaviour.Agent = MapParts::Agent(node, surface);
    // Off the four axes: the first pattern is lethal from its first frame.
    MapParts::SpawnPoints(node, {{1.2f, 1.2f}, {-1.2f, -1.2f}, {1.2f, -1.2f}, {-1.2f, 1.2f}});
    return map;
}

} // namespace Zintworks::Duomino::DieLast
