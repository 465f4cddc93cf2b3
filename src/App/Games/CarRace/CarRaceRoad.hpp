#pragma once
// The track side of the car race. A map (`CarRaceMap`) holds a road laid along a closed spline, a ground colour, its
// props and two spawn points. The road (`CarRaceRoad`) is built from the map's table when the map loads: the surface
// with its verge, kerbs and centre dashes (raised stretches in a mesh of their own, drawn over the ground level), the
// wall lines cut into sections, a transition trigger at each section boundary that gives a car the walls of the
// sections on either side, the numbered lap colliders and the start line.
//
//     CarRaceMap& map = CarRaceMap::Build(parent, *CarRaceConfig::FindMapById("SUNSET"));
//     map.SpawnCars(blueSpec, redSpec);   // fronts on the spawn points, just past the start line
//     float depth = map.Road->GetElevation(t) - CarRaceRoad::CAR_Z_OFFSET;
//
// A car only meets the walls of the layer it drives on: the road first switches every wall off for it, and the
// transition triggers switch four on at a time. Lap colliders are not laid where the road passes over or under
// itself, so a car on one level never counts the other level's colliders. Main thread.

#include "App/Games/CarRace/CarRaceCar.hpp"
#include "App/Games/CarRace/CarRaceOptions.hpp"
#include "Engine/Physics2D/Physics2D.hpp"
#include "Engine/Render/MeshRenderer.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Spline/SplineContainer.hpp"

#include <vector>

namespace Zintworks::Duomino::CarRace {

struct SplineSamplePoint {
    Engine::Vec3 Position{0}, Tangent{0}, Up{0, 0, 1};
    float T = 0;
};

class CarRaceColliderTransitionTrigger final : public Engine::Component, public Engine::ContactListener2D {
public:
    Engine::Ref<Engine::BoxCollider2D> TriggerCollider;
    Engine::Ref<Engine::EdgeCollider2D> EdgeCollider1Inner, EdgeCollider1Outer, EdgeCollider2Inner, EdgeCollider2Outer;

    void OnTriggerBegin(const Engine::Contact2D& contact) override;
};

class CarRaceRoad final : public Engine::Component {
public:
    static constexpr float CAR_Z_OFFSET = 0.02f;
    static constexpr float START_LINE_Z_OFFSET = 0.005f;

    Engine::Ref<Engine::SplineContainer> SplineContainer;
    Engine::Ref<Engine::Node> CollidersParent, LapCollidersParent;
    std::vector<Engine::Ref<CarRaceLapCollider>> LapColliders;
    std::vector<Engine::Ref<Engine::EdgeCollider2D>> WallLines; // inner, outer per section
    std::vector<Engine::Ref<CarRaceColliderTransitionTrigger>> TransitionTriggers;
    Engine::Ref<Engine::SpriteRenderer> StartLineSprite;
    float LapCollidersDistance = 0.75f;
    float Width = 0.6f;
    float WallCollidersPadding = 0.05f;
    float SamplePointsDistance = 0.1f;
    std::vector<float> ColliderBreakpoints;
    float StartT = 0;
    bool ReverseDirection = false;
    std::vector<ElevationEffector> ElevationEffectors;
    // The spline parameters of the surface's cross-sections, once straight runs are cut to their ends.
    std::vector<float> SurfaceSections;

    const Engine::Spline& Spline() const;
    float Length() const { return Spline().Length(); }
    SplineSamplePoint GetSamplePoint(float t) const;
    // One lap of points `distance` apart along the spline, from `offsetT`.
    std::vector<SplineSamplePoint> GetSamplePoints(float distance, float offsetT) const;
    float GetElevation(float t) const { return CarRace::GetElevation(ElevationEffectors, t); }
    // Switches off collisions between the car and every wall line.
    void DisableCollision(CarRaceCar& car);
    // The point of the road nearest to `point` within a window of parameters ahead of `fromT`.
    float NearestT(Engine::Vec2 point, float fromT, float spanT, int resolution = 4, int iterations = 2) const;

    // Builds the surface, walls, triggers, lap colliders and start line from the map's table.
    void RebuildRoad(const MapSpec& spec);
};

class CarRaceMap final : public Engine::Component {
public:
    std::string Id;
    Engine::Color BackgroundColor;
    float Grip = 1, SpeedScale = 1;
    Engine::Ref<CarRaceRoad> Road;
    Engine::Ref<Engine::Node> CarSpawnPoint1, CarSpawnPoint2;

    // The map's nodes under `parent`: ground props, road and the two spawn points.
    static CarRaceMap& Build(Engine::Node& parent, const MapSpec& spec);

    // Blue at the first spawn point, red at the second, each front on its point.
    void SpawnCars(const CarSpec& blue, const CarSpec& red);
    static void PositionCarToFrontAnchor(CarRaceCar& car);
};

} // namespace Zintworks::Duomino::CarRace
