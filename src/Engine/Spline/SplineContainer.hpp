#pragma once
// SplineContainer: splines that belong to a node and move with it. The splines are in the node's local space; the
// world calls carry them through the node's transform. The container owns its splines.

#include "Engine/Scene/Component.hpp"
#include "Engine/Spline/Spline.hpp"

#include <vector>

namespace Engine {

class SplineContainer : public Component {
public:
    SplineContainer() = default;
    explicit SplineContainer(Spline first) { Splines.push_back(std::move(first)); }

    std::vector<Spline> Splines;

    // The first spline, added empty when there is none.
    Spline& First();
    const Spline* FirstOrNone() const { return Splines.empty() ? nullptr : &Splines.front(); }

    // A sample of spline `index` in world space: the position through the node's transform, tangent and up through
    // its rotation and scale (then made unit again). An index out of range gives the node's own position.
    SplineSample EvaluateWorld(int index, float t) const;
    Vec3 WorldPosition(int index, float t) const { return EvaluateWorld(index, t).Position; }
};

} // namespace Engine
