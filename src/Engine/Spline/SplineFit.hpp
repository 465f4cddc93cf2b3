#pragma once
// Fitting a spline to points: the curve passes within `tolerance` of every point, in their order, with as few knots
// as that allows. Units are those of the points.

#include "Engine/Spline/Spline.hpp"

#include <optional>
#include <span>

namespace Engine {

// Starts from a smooth spline with a knot at every point and drops knots while every point stays within `tolerance`
// of the curve; a tolerance of 0 keeps them all. Repeated neighbouring points count once, and so does a closed
// spline's last point when it repeats the first. Gives nothing for fewer than two distinct points (three when
// closed) or for a point that is not finite.
std::optional<Spline> FitSpline(std::span<const Vec3> points, bool closed, float tolerance);

} // namespace Engine
