/*
 * Lists the maps by id with their builder functions and supplies the pieces those builders share,
 * from walls and spawn points to navigation surfaces and a looping sound. The bot's navigation
 * runs in stages: a surface and a switched-off agent are built first, StartNavigatingBot prepares
 * them at match start, and FollowAgent then pulls the bot's fighter along behind the agent. The
 * agent plans the path; FollowAgent gives the fighter no more than a direction.
 */
#include "App/Games/DieLast/DieLastMaps.hpp"

#include "App/Games/DieLast/DieLastConfig.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Systems/Sounds.hpp"

#include <cmath>
#include <numbers>

namespace Zintworks::Duomino::DieLast {

using namespace Engine;

const std::vector<DieLastMapTemplate>& DieLastMaps() {
    // Built on the first call and kept until the program ends, so the pointers FindMapById hands
    // out stay valid.
    static const std::vector<DieLastMapTemplate> maps = {
        {MapIds::Spotlight, BuildSpotlightMap},
        {MapIds::Lava, BuildLavaMap},
        {MapIds::SpinningLaser, BuildSpinningLaserMap},
        {MapIds::LaserAttack, BuildLaserAttackMap},
        {MapIds::Spikes, BuildSpikesMap},
        {MapIds::Bombardment, BuildBombardmentMap},
        {MapIds::Underground, BuildUndergroundMap},
        {"PLAIN", BuildPlainMap},
    };
    return maps;
}

const DieLastMapTemplate* FindMapById(std::string_view id) {
    for (const DieLastMapTemplate& map : DieLastMaps())
        if (map.Id == id)
            return &map;
    return nullptr;
}

namespace MapParts {

DieLastMap& Root(Node& parent, const char* id, const char* title, const char* graphic, const char* message) {
    Node& node = parent.AddChild(std::string("Map") + id);
    auto& map = node.Add<DieLastMap>();
    map.Id = id;
    map.Title = title;
    map.ExplainerGraphic = graphic;
    map.ExplainerMessage = message;
    return map;
}

void SpawnPoints(Node& map, const std::vector<Vec2>& positions) {
    const PlayerColor colors[] = {PlayerColor::Red, PlayerColor::Blue, PlayerColor::Green, PlayerColor::Yellow};
    // Positions past the fourth are ignored; with fewer, the remaining colours have no spawn point
    // and GetSpawnPoint returns null for them.
    for (std::size_t i = 0; i < positions.size() && i < 4; ++i) {
        Node& node = map.AddChild("SpawnPoint" + ToString(colors[i]));
        node.SetLocalPosition(Vec3(positions[i], 0));
        // Facing the centre: the fighter's up axis points at the origin.
        const Vec2 in = -positions[i];
        // A point at the centre has no inward direction and keeps its rotation. For (0, 1.5) the
        // inward angle is -90, and taking off 90 more gives -180: the up axis then points down at
        // the origin.
        if (glm::length(in) > 0)
            node.SetRotationZ(std::atan2(in.y, in.x) * 180 / std::numbers::pi_v<float> - 90);
        node.Add<DieLastCharacterSpawnPoint>().PlayerColor = colors[i];
    }
}

SpriteRenderer& Sprite(Node& parent, const char* name, const Assets::SpriteRecord& sprite, Vec2 size, Vec2 position,
                       int order) {
    Node& node = parent.AddChild(name);
    node.SetLocalPosition(Vec3(position, 0));
    auto& renderer = node.Add<SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.Size = size;
    renderer.SortingOrder = order;
    return renderer;
}

Node& RingWall(Node& parent, float radius, int sides) {
    Node& node = parent.AddChild("Walls");
    node.SetLayer(WallLayer);
    std::vector<Vec2> points;
    for (int i = 0; i < sides; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        // The corners lie on the radius, so the flat sides come slightly closer: with radius 2.95
        // and 48 sides, their middles are about 2.944 from the centre.
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    auto& edge = node.Add<EdgeCollider2D>();
    edge.SetPoints(points);
    edge.SetLoop(true);
    return node;
}

Node& BoxWall(Node& parent, Vec2 size) {
    Node& node = parent.AddChild("Walls");
    node.SetLayer(WallLayer);
    const Vec2 h = size * 0.5f;
    auto& edge = node.Add<EdgeCollider2D>();
    edge.SetPoints({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    edge.SetLoop(true);
    return node;
}

NavSurface& DiscSurface(Node& parent, float radius) {
    Node& node = parent.AddChild("NavigationSurface");
    NavArea area;
    area.Walk(NavShape::Circle({0, 0}, radius), 40);
    auto& surface = node.Add<NavSurface>(std::move(area));
    surface.Settings.AgentRadius = BotClearance;
    return surface;
}

NavSurface& BoxSurface(Node& parent, Vec2 size) {
    Node& node = parent.AddChild("NavigationSurface");
    NavArea area;
    area.Walk(NavShape::Box({0, 0}, size));
    auto& surface = node.Add<NavSurface>(std::move(area));
    surface.Settings.AgentRadius = BotClearance;
    return surface;
}

NavAgent& Agent(Node& parent, NavSurface& surface) {
    Node& node = parent.AddChild("NavigationAgent");
    auto& agent = node.Add<NavAgent>();
    agent.SetSurface(&surface);
    agent.FollowNode = false;
    agent.Radius = BotClearance;
    // Stays off until SetUpAgent has built the surface. FollowAgent tests the same flag, so it
    // does nothing in matches without a bot.
    agent.SetEnabled(false);
    return agent;
}

void SetUpAgent(NavSurface& surface, NavAgent& agent, DieLastCharacter* bot) {
    // The mesh has to exist before the agent is switched on and placed on it. Position and
    // destination are then the same point, so the agent starts at rest.
    surface.Build();
    // The follower walks as fast as a fighter runs, so that it leads the fighter without leaving it behind.
    agent.Speed = DieLastConfig::Instance().MaxMovementSpeed();
    agent.SetEnabled(true);
    if (bot) {
        agent.Warp(bot->Position());
        agent.SetDestination(bot->Position());
    }
}

bool StartNavigatingBot(DieLastBehaviour& map, NavSurface* surface, NavAgent* agent, Vec2& destination) {
    if (map.IsBotMode() && surface && agent) {
        // Without a bot fighter the agent is still enabled and the result is still true, but
        // destination keeps the caller's value.
        SetUpAgent(*surface, *agent, map.BotCharacter());
        if (DieLastCharacter* bot = map.BotCharacter())
            destination = bot->Position();
        return true;
    }
    if (surface)
        surface->SetEnabled(false);
    return false;
}

void FollowAgent(NavAgent& agent, DieLastCharacter* bot, Vec2 destination) {
    if (!agent.Enabled())
        return;
    agent.SetDestination(destination);
    if (!bot || bot->IsDead())
        return;
    // The agent walks ahead on its path; the fighter chases it and pulls it back when it falls behind (a shove).
    if (glm::length(agent.Position() - bot->Position()) > BotLead)
        agent.Warp(bot->Position());
    // An agent 0.6 ahead is past BotLead and has just been called back, which leaves next to no
    // distance and so no push in this call. One 0.3 ahead is chased; within 0.1 the fighter
    // coasts.
    const Vec2 to = agent.Position() - bot->Position();
    if (glm::length(to) > 0.1f)
        bot->SetMovementDirection(glm::normalize(to));
}

void LoopSound::OnStart() {
    voice_ = Audio::Play(Assets::Sound(Clip), {.Volume = 0, .Pitch = 1, .Loop = true});
}

void LoopSound::OnDisable() {
    voice_.Stop();
}

void LoopSound::SetVolume(float volume) {
    volume_ = volume;
    voice_.SetVolume(volume);
}

void LoopSound::Approach(float target) {
    // The step is a share of the remaining gap per call, not per second: from 0 towards 1 it gives
    // 0.25, 0.4375, then about 0.58.
    SetVolume(volume_ + (target - volume_) * 0.25f);
}

Vec2 InsideUnitCircle(Engine::Random& random) {
    const float a = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
    // The square root spreads the points evenly over the area; a plain random radius would crowd
    // them at the centre. A value of 0.25 gives radius 0.5, and that inner disc is a quarter of
    // the whole.
    const float r = std::sqrt(random.Value());
    return {r * std::cos(a), r * std::sin(a)};
}

void PlaySound(const std::string& clip, float volume, float pitch) {
    ZintTools::Sounds::Play(Assets::Sound(clip), volume, pitch);
}

} // namespace MapParts

DieLastMap& BuildPlainMap(Node& parent) {
    DieLastMap& map = MapParts::Root(parent, "PLAIN", "Arena", "DieLastExplainSpotlight",
                                     "Shove the others out. The last one standing wins!");
    Node& node = map.GetNode();
    MapParts::Sprite(node, "Floor", Assets::Sprite("DieLastSpikesFloor"), {6.4f, 6.4f}, {0, 0}, 0);
    MapParts::RingWall(node, 2.95f, 48);
    MapParts::SpawnPoints(node, {{0, 1.5f}, {0, -1.5f}, {1.5f, 0}, {-1.5f, 0}});
    return map;
}

} // namespace Zintworks::Duomino::DieLast
