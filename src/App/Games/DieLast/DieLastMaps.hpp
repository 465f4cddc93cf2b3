#pragma once
// The list of die last's maps and what their templates share: the arena art, walls, spawn points and the bots'
// navigation surfaces. Each map's template and behaviour stand in their own file.

#include "App/Games/DieLast/DieLastMatch.hpp"
#include "Engine/Navigation/NavAgent.hpp"
#include "Engine/Navigation/NavSurface.hpp"

#include <string_view>
#include <vector>

namespace Zintworks::Duomino::DieLast {

// Every map template, in the order of the map ids (DieLastMapChoice::AllMapIds).
const std::vector<DieLastMapTemplate>& DieLastMaps();
const DieLastMapTemplate* FindMapById(std::string_view id);

// The builders, one per map.
DieLastMap& BuildPlainMap(Engine::Node& parent); // no hazard: the match on its own (tests)
DieLastMap& BuildSpotlightMap(Engine::Node& parent);
DieLastMap& BuildLavaMap(Engine::Node& parent);
DieLastMap& BuildSpinningLaserMap(Engine::Node& parent);
DieLastMap& BuildLaserAttackMap(Engine::Node& parent);
DieLastMap& BuildSpikesMap(Engine::Node& parent);
DieLastMap& BuildBombardmentMap(Engine::Node& parent);
DieLastMap& BuildUndergroundMap(Engine::Node& parent);

namespace MapParts {
// The physics layer of walls, shields and fighters, that beams and bots look at.
inline constexpr int WallLayer = 1;
inline constexpr int FighterLayer = 2;
inline constexpr int HazardLayer = 3;
// The bot's walkable area keeps this far from walls and hazards: more than a fighter's radius, so that a fighter
// that slides past the end of its path still stays clear of what the path went round.
inline constexpr float BotClearance = 0.45f;
// How far the bot's path follower may walk ahead of the bot's fighter before it is called back.
inline constexpr float BotLead = 0.5f;

// The map's root node with its DieLastMap.
DieLastMap& Root(Engine::Node& parent, const char* id, const char* title, const char* graphic, const char* message);
// Four spawn points at these positions (Red, Blue, Green, Yellow), each facing the centre.
void SpawnPoints(Engine::Node& map, const std::vector<Engine::Vec2>& positions);
// A sprite of the game's set on a new child, `size` world units, at `position`, sorted by `order`.
Engine::SpriteRenderer& Sprite(Engine::Node& parent, const char* name, const Engine::Assets::SpriteRecord& sprite,
                               Engine::Vec2 size, Engine::Vec2 position = {0, 0}, int order = 0);
// A static wall ring of `sides` around the centre at `radius` (edge collider), on the wall layer.
Engine::Node& RingWall(Engine::Node& parent, float radius, int sides);
// A static rectangle of walls, inner size `size`.
Engine::Node& BoxWall(Engine::Node& parent, Engine::Vec2 size);
// The bot's walkable area: a disc of `radius` (as a polygon), or a box; disabled unless a bot plays.
Engine::NavSurface& DiscSurface(Engine::Node& parent, float radius);
Engine::NavSurface& BoxSurface(Engine::Node& parent, Engine::Vec2 size);
// The bot's path follower on the surface: planar, set on the bot's fighter when the match starts.
Engine::NavAgent& Agent(Engine::Node& parent, Engine::NavSurface& surface);
// Steps the agent towards `destination` and has the bot's fighter chase its next position.
void FollowAgent(Engine::NavAgent& agent, DieLastCharacter* bot, Engine::Vec2 destination);
// Warps the agent to the bot and builds the surface's mesh: the bot set-up of every navigating map.
void SetUpAgent(Engine::NavSurface& surface, Engine::NavAgent& agent, DieLastCharacter* bot);
// At the match start of a navigating map: in a bot mode the agent is set up and the destination is the bot's
// position (true), otherwise the surface is switched off (false).
bool StartNavigatingBot(DieLastBehaviour& map, Engine::NavSurface* surface, Engine::NavAgent* agent,
                        Engine::Vec2& destination);
// A looping voice of the game's set at volume 0 (its map raises it), stopped with its owner.
class LoopSound final : public Engine::Component {
public:
    std::string Clip;
    float Volume() const { return voice_.Volume(); }
    void SetVolume(float volume);
    // Moves the volume a quarter of the way to `target`.
    void Approach(float target);

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    Engine::Voice voice_;
    float volume_ = 0;
};
// A uniform random point of the unit disc.
Engine::Vec2 InsideUnitCircle(Engine::Random& random);
// Plays a shared or game clip through the sound switch.
void PlaySound(const std::string& clip, float volume = 1, float pitch = 1);
} // namespace MapParts

} // namespace Zintworks::Duomino::DieLast
