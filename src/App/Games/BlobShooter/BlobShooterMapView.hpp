#pragma once
// A map of the blob shooter in the scene: the floor, the walls and obstacles with their colliders and hit markers,
// and the walkable area that the bot's path finding walks.
#include "App/Games/BlobShooter/BlobShooterConfig.hpp"
#include "Engine/Navigation/NavSurface.hpp"
#include "Engine/Scene/Component.hpp"

namespace Zintworks::Duomino::BlobShooter {

class BlobShooterMapView final : public Engine::Component {
public:
    const BlobShooterMap* Map = nullptr;
    Engine::Ref<Engine::NavSurface> Surface;

    // Builds the map under `parent`.
    static BlobShooterMapView& Build(Engine::Node& parent, const BlobShooterMap& map);
    // The walkable area of a map: the arena less what stands on it.
    static Engine::NavArea WalkableArea(const BlobShooterMap& map);
    static constexpr float WallThickness = 0.6f;
    // The arena with its ring of walls, round the map's centre.
    static Engine::Vec2 OuterSize(const BlobShooterMap& map) { return map.ArenaSize + Engine::Vec2(2 * WallThickness); }
};

} // namespace Zintworks::Duomino::BlobShooter
