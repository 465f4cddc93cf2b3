#pragma once
// The navigation module's use of the polygon clipper, kept behind plain grid rings so the library stays in one file.
// Rings are on the baker's grid (NavMeshBaker::GridScale steps per world unit); results have outer rings
// counterclockwise and holes clockwise, and no two of their edges cross (they may meet at a corner).

#include "Engine/Navigation/NavMesh.hpp"

#include <vector>

namespace Engine::NavClipping {

using GridRing = NavMeshBaker::GridRing;

// The union of `walkable` less the union of `blocked`, shrunk by `margin` grid steps (0 for none). Corners that
// the shrinking wraps round become arcs of `sides` sides a turn.
std::vector<GridRing> Shrink(const std::vector<GridRing>& walkable, const std::vector<GridRing>& blocked, double margin,
                             int sides);

// `area` (as Shrink gives it) less the union of `cuts`. Rings far from every cut are passed through untouched.
std::vector<GridRing> Subtract(const std::vector<GridRing>& area, const std::vector<GridRing>& cuts);

} // namespace Engine::NavClipping
