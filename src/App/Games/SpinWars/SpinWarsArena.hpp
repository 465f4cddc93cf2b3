#pragma once
// The arenas: flat plates centred on the world's origin, each with its picture, the polygon a top must stay inside
// and the start positions for two, three and four players. The scene holds all five; the match shows one.

#include "App/Games/SpinWars/SpinWarsUtils.hpp"
#include "Engine/Physics2D/Colliders2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Scene/Component.hpp"

#include <string>
#include <vector>

namespace Zintworks::Duomino::SpinWars {

class SpinWarsArena final : public Engine::Component {
public:
    SpinWarsArenaType Type = SpinWarsArenaType::Circle;
    Engine::Ref<Engine::SpriteRenderer> SpriteRenderer;
    Engine::Ref<Engine::PolygonCollider2D> Collider;
    std::vector<Engine::Vec3> SpawnPoints2P, SpawnPoints3P, SpawnPoints4P;

    // The start positions for 2, 3 or 4 players, in player order; none (logged) for any other count.
    const std::vector<Engine::Vec3>* GetStartPositions(int playerCount) const;
};

// What an arena is made of: its name (the scene object's, sent as "MAP_ID"), kind, picture and its size in world
// units, the outline in world units and the start positions.
struct SpinWarsArenaShape {
    std::string Name;
    SpinWarsArenaType Type = SpinWarsArenaType::Circle;
    std::string Sprite;
    Engine::Vec2 PictureSize{8, 8};
    std::vector<Engine::Vec2> Outline;
    std::vector<Engine::Vec3> Spawns2P, Spawns3P, Spawns4P;
};

// The five arenas, in the order of SpinWarsArenaType.
const std::vector<SpinWarsArenaShape>& SpinWarsArenaShapes();

} // namespace Zintworks::Duomino::SpinWars
