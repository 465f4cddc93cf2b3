#include "Engine/Navigation/Clipping.hpp"
#include "Engine/Core/Log.hpp"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine::NavClipping {

namespace {

namespace CL = ClipperLib;

// Input rings are solid regions (holes come as blocked rings), so each is turned counterclockwise: with the
// non-zero rule, a ring of the other winding would cancel an overlapping one instead of adding to it.
CL::Paths ToPaths(const std::vector<GridRing>& rings) {
    CL::Paths paths;
    paths.reserve(rings.size());
    for (const GridRing& ring : rings) {
        if (ring.size() < 3)
            continue;
        CL::Path path;
        path.reserve(ring.size());
        for (const auto& point : ring)
            path.emplace_back(point.X, point.Y);
        if (!CL::Orientation(path))
            CL::ReversePath(path);
        paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<GridRing> FromPaths(const CL::Paths& paths) {
    std::vector<GridRing> rings;
    rings.reserve(paths.size());
    for (const CL::Path& path : paths) {
        if (path.size() < 3)
            continue;
        GridRing ring;
        ring.reserve(path.size());
        for (const CL::IntPoint& point : path)
            ring.push_back({point.X, point.Y});
        rings.push_back(std::move(ring));
    }
    return rings;
}

struct Bounds {
    std::int64_t MinX, MinY, MaxX, MaxY;

    bool Meets(const Bounds& other) const {
        return MinX <= other.MaxX && other.MinX <= MaxX && MinY <= other.MaxY && other.MinY <= MaxY;
    }
};

Bounds BoundsOf(const GridRing& ring) {
    Bounds b{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (const auto& p : ring) {
        b.MinX = std::min(b.MinX, p.X);
        b.MinY = std::min(b.MinY, p.Y);
        b.MaxX = std::max(b.MaxX, p.X);
        b.MaxY = std::max(b.MaxY, p.Y);
    }
    return b;
}

CL::Paths Simple(const CL::Paths& paths) {
    CL::Clipper clipper;
    clipper.StrictlySimple(true);
    clipper.AddPaths(paths, CL::ptSubject, true);
    CL::Paths result;
    clipper.Execute(CL::ctUnion, result, CL::pftNonZero, CL::pftNonZero);
    return result;
}

} // namespace

std::vector<GridRing> Shrink(const std::vector<GridRing>& walkable, const std::vector<GridRing>& blocked, double margin,
                             int sides) {
    try {
        CL::Clipper clipper;
        clipper.AddPaths(ToPaths(walkable), CL::ptSubject, true);
        clipper.AddPaths(ToPaths(blocked), CL::ptClip, true);
        CL::Paths free;
        clipper.Execute(CL::ctDifference, free, CL::pftNonZero, CL::pftNonZero);
        if (margin > 0) {
            // The arc tolerance that gives `sides` sides a full turn at this radius.
            double tolerance = std::max(0.25, margin * (1 - std::cos(Pi / std::max(sides, 4))));
            CL::ClipperOffset offset(2.0, tolerance);
            offset.AddPaths(free, CL::jtRound, CL::etClosedPolygon);
            CL::Paths shrunk;
            offset.Execute(shrunk, -margin);
            free = std::move(shrunk);
        }
        // Drops the points that offsetting leaves a hair off a straight line; a millimetre and a half on the grid.
        CL::CleanPolygons(free, 1.415);
        return FromPaths(Simple(free));
    } catch (const CL::clipperException& error) {
        Log::Error("Navigation: the walkable area could not be shaped ({})", error.what());
        return {};
    }
}

std::vector<GridRing> Subtract(const std::vector<GridRing>& area, const std::vector<GridRing>& cuts) {
    if (cuts.empty())
        return area;
    std::vector<Bounds> cutBounds;
    cutBounds.reserve(cuts.size());
    for (const GridRing& cut : cuts)
        cutBounds.push_back(BoundsOf(cut));
    try {
        // Only rings near a cut go through the clipper; the others (holes far from every obstacle, mostly) come out
        // as they went in. A ring whose bounds meet no cut's can neither touch a cut nor hold one.
        std::vector<GridRing> result;
        CL::Paths subject;
        for (const GridRing& ring : area) {
            Bounds bounds = BoundsOf(ring);
            bool near =
                std::any_of(cutBounds.begin(), cutBounds.end(), [&](const Bounds& b) { return b.Meets(bounds); });
            if (!near) {
                result.push_back(ring);
                continue;
            }
            // The area keeps its windings: its clockwise rings are holes.
            CL::Path path;
            path.reserve(ring.size());
            for (const auto& point : ring)
                path.emplace_back(point.X, point.Y);
            subject.push_back(std::move(path));
        }
        if (subject.empty())
            return result;
        CL::Clipper clipper;
        clipper.AddPaths(subject, CL::ptSubject, true);
        clipper.AddPaths(ToPaths(cuts), CL::ptClip, true);
        CL::Paths cut;
        clipper.Execute(CL::ctDifference, cut, CL::pftNonZero, CL::pftNonZero);
        for (GridRing& ring : FromPaths(cut))
            result.push_back(std::move(ring));
        return result;
    } catch (const CL::clipperException& error) {
        Log::Error("Navigation: obstacles could not be cut out ({})", error.what());
        return {};
    }
}

} // namespace Engine::NavClipping
