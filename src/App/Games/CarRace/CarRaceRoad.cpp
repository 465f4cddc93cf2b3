/*
 * Turns a MapSpec into a playable map: a closed spline, the road and bridge meshes, walls,
 * triggers, the start line, props and two spawn points. RebuildRoad first stores the spline and
 * samples it into evenly spaced cross-sections; the meshes and walls are cut from those shared
 * samples. CarRaceMap::Build then reads the finished spline and StartT to place props and spawn
 * points, so the road has to be built first. SpawnCars fills the spawn points afterwards. During
 * play, a transition trigger hands a car the wall lines on both sides of a section change.
 */
#include "App/Games/CarRace/CarRaceRoad.hpp"

#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Scene/Scene.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::CarRace {

using namespace Engine;

namespace {

// Straights longer than this get points in between, so the spline through the centre line stays straight on them.
constexpr float MaxKnotGap = 0.5f;
// Where the start line lies past the spline's start, in world units: the wrap's transition trigger sits at t = 0
// under the spawned cars, so they have walls from the first frame.
constexpr float StartLineDistance = 0.3f;
// Elevation below which a stretch of road is raised (toward the camera) and drawn over the ground level.
constexpr float RaisedElevation = -0.15f;
// Base for the sorting orders of the raised level: the bridge mesh draws at 19 and a start line on
// it at 21, against 0 and 1 on the ground.
constexpr int RaisedLift = 20;

// Turns the road creator's points into the knots of a closed spline at z = 0, filling long gaps
// with points on the straight line between their ends.
Engine::Spline CentreLine(const MapSpec& spec) {
    const std::vector<Vec2> points = RoadCreatorPoints(spec.InitialDirection, spec.Segments);
    std::vector<Vec3> knots;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            const Vec2 from = points[i - 1], to = points[i];
            // The cast truncates: a gap of 2.2 units gives 4 parts, so three points 0.55 apart go
            // in between. A gap under 1 unit gives 0 or 1 and adds nothing.
            const int extra = static_cast<int>(glm::length(to - from) / MaxKnotGap);
            for (int k = 1; k < extra; ++k)
                knots.emplace_back(glm::mix(from, to, static_cast<float>(k) / static_cast<float>(extra)), 0);
        }
        knots.emplace_back(points[i], 0);
    }
    // The loop closes on its first point.
    if (knots.size() > 1 && glm::length(knots.back() - knots.front()) < 0.05f)
        knots.pop_back();
    // The closed curve joins the last knot to the first by itself, so a repeated first point would
    // leave an almost empty span at the seam.
    return Engine::Spline::Through(knots, true);
}

// Unit vector across the road, in the map plane. With Up along +z, a tangent of (1, 0) gives (0,
// -1), the right-hand side of travel, so negative offsets lie to the left. A degenerate tangent
// gives zero instead of a division by zero.
Vec2 NormalOf(const SplineSample& sample) {
    const Vec3 n = glm::cross(sample.Tangent, sample.Up);
    const float length = glm::length(n);
    return length > 0.00001f ? Vec2(n) / length : Vec2(0);
}

// Degrees counterclockwise from +x. A node turned by the angle of a road normal has its local x
// axis across the road, which is why the trigger boxes below put the road's width in x.
float AngleOf(Vec2 v) {
    return std::atan2(v.y, v.x) * RadToDeg;
}

// Triangles of one level of the road, drawn in the order their parts were added.
struct Strips {
    std::vector<Vec2> Positions;
    std::vector<Color> Colors;
    std::vector<std::uint32_t> Indices;

    // The corners must run around the outline, because both triangles share the diagonal from a to
    // c. With four vertices already stored, the indices are 4, 5, 6 and 4, 6, 7.
    void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
        const auto base = static_cast<std::uint32_t>(Positions.size());
        Positions.insert(Positions.end(), {a, b, c, d});
        Colors.insert(Colors.end(), {color, color, color, color});
        Indices.insert(Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    void Append(const Strips& other) {
        // Taken before the insert: the other strip counts its indices from its own first vertex,
        // so they have to be shifted by the vertices already here.
        const auto base = static_cast<std::uint32_t>(Positions.size());
        Positions.insert(Positions.end(), other.Positions.begin(), other.Positions.end());
        Colors.insert(Colors.end(), other.Colors.begin(), other.Colors.end());
        for (std::uint32_t index : other.Indices)
            Indices.push_back(base + index);
    }
};

ShapeRenderer& MakeShape(Node& parent, const char* name, Strips strips, int sortingOrder) {
    Node& node = parent.AddChild(name);
    auto& shape = node.Add<ShapeRenderer>();
    shape.Positions = std::move(strips.Positions);
    shape.Colors = std::move(strips.Colors);
    shape.Indices = std::move(strips.Indices);
    shape.SortingOrder = sortingOrder;
    return shape;
}

// Scales the colour channels only; the alpha stays, so a darkened opaque colour remains opaque.
Color Darker(Color c, float f) {
    return Color::Rgba(c.R * f, c.G * f, c.B * f, c.A);
}

} // namespace

// --- Transition trigger -------------------------------------------------------------------------------------------

void CarRaceColliderTransitionTrigger::OnTriggerBegin(const Contact2D& contact) {
    if (!contact.Other)
        return;
    // The collider may sit on a child node of the car, so the car is looked up through the
    // parents. Other bodies are ignored.
    CarRaceCar* car = contact.Other->GetNode().GetInParents<CarRaceCar>();
    if (!car)
        return;
    // Both the ending and the starting section are passed, since a car on the trigger can touch
    // the walls of either.
    car->SetActiveRoadColliders(EdgeCollider1Inner.Get(), EdgeCollider1Outer.Get(), EdgeCollider2Inner.Get(),
                                EdgeCollider2Outer.Get());
}

// --- Road ---------------------------------------------------------------------------------------------------------

const Engine::Spline& CarRaceRoad::Spline() const {
    // The function returns a reference, so the stand-by for a missing spline has to outlive the
    // call.
    static const Engine::Spline empty;
    if (SplineContainer)
        if (const Engine::Spline* spline = SplineContainer->FirstOrNone())
            return *spline;
    return empty;
}

SplineSamplePoint CarRaceRoad::GetSamplePoint(float t) const {
    const SplineSample s = Spline().Evaluate(t);
    return {s.Position, s.Tangent, s.Up, t};
}

// Walks the loop once from offsetT and adds up the covered share of t until it reaches 1. On a
// loop of 10 units with t proportional to distance, a step of 3 gives points at 0, 3, 6 and 9
// units; the last gap is whatever remains. An empty spline or a step of zero or less gives no
// points.
std::vector<SplineSamplePoint> CarRaceRoad::GetSamplePoints(float distance, float offsetT) const {
    std::vector<SplineSamplePoint> points;
    const Engine::Spline& spline = Spline();
    if (spline.Length() <= 0 || distance <= 0)
        return points;
    float t = offsetT, advance = 0;
    while (advance < 1) {
        // The offset may be negative and a step may pass the end. fmod keeps the sign, so -0.25
        // stays negative and becomes 0.75 by the added 1.
        t = std::fmod(t, 1.0f);
        if (t < 0)
            t += 1;
        points.push_back(GetSamplePoint(t));
        float next = spline.PointAtDistance(t, distance);
        // The library clamps at the end of the loop: carry on from the start with what is left.
        if (next >= 1.0f) {
            // With 10 units of length, t = 0.9 and a step of 3, one unit is left before the end,
            // so 2 carry over and next becomes 1.2. It stays above 1 here so that the advance
            // counts 0.3; the top of the loop wraps it to 0.2.
            const float left = distance - (1.0f - t) * spline.Length();
            next = 1.0f + std::max(0.0f, left) / spline.Length();
        }
        advance += std::abs(next - t);
        t = next;
    }
    return points;
}

// When the search yields no finite distance, the caller gets its own fromT back instead of an
// undefined place on the road.
float CarRaceRoad::NearestT(Vec2 point, float fromT, float spanT, int resolution, int iterations) const {
    const SplineNearest nearest = Spline().Nearest(Vec3(point, 0), fromT, spanT, resolution, iterations);
    return std::isfinite(nearest.Distance) ? nearest.T : fromT;
}

// Covers the wall lines that exist at the time of the call. RebuildRoad makes new colliders, so
// the call has to come after it.
void CarRaceRoad::DisableCollision(CarRaceCar& car) {
    if (!car.Collider)
        return;
    for (auto& wall : WallLines)
        if (wall)
            Physics2D::IgnoreCollision(*car.Collider, *wall, true);
}

void CarRaceRoad::RebuildRoad(const MapSpec& spec) {
    Node& node = GetNode();
    Width = spec.Width;
    WallCollidersPadding = spec.WallCollidersPadding;
    ColliderBreakpoints = spec.ColliderBreakpoints;
    ElevationEffectors = spec.ElevationEffectors;
    SplineContainer = node.GetOrAdd<Engine::SplineContainer>();
    // From here on Spline() returns the new centre line; the sampling and everything below depend
    // on it.
    SplineContainer->Splines = {CentreLine(spec)};
    const Engine::Spline& spline = Spline();
    const float length = spline.Length();
    // Also guards the divisions by the length further down.
    if (length <= 0) {
        Log::Error("CarRace: map {} has no road", spec.Id);
        return;
    }
    // The start line as a share of the loop: on a road of 30 units, 0.3 units give t = 0.01.
    StartT = StartLineDistance / length;

    // --- Cross-sections, every SamplePointsDistance from t = 0.
    const int count = std::max(8, static_cast<int>(std::ceil(length / SamplePointsDistance)));
    struct Section {
        SplineSample Sample;
        Vec2 Normal;
        float Elevation;
    };
    std::vector<Section> sections;
    sections.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const SplineSample sample = spline.Evaluate(t);
        sections.push_back({sample, NormalOf(sample), GetElevation(t)});
    }

    // --- The surface's cross-sections: a straight run needs only its ends. Where the road changes level, every
    // cross-section stays, so the raised stretch begins and ends where the elevation says.
    std::vector<Vec3> leftEdge, rightEdge;
    std::vector<bool> pinned(static_cast<std::size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        const Section& s = sections[static_cast<std::size_t>(i)];
        const Vec2 p = Vec2(s.Sample.Position);
        leftEdge.emplace_back(p - s.Normal * Width, s.Elevation);
        rightEdge.emplace_back(p + s.Normal * Width, s.Elevation);
        // Adding count before the modulo lets section 0 look back at the last one, as the road is
        // a loop.
        const auto levelOf = [&](int j) {
            return sections[static_cast<std::size_t>((j + count) % count)].Elevation < RaisedElevation;
        };
        // Keeps the sections on both sides of a level change. If 10 to 14 are raised, 9, 10, 14
        // and 15 are pinned.
        pinned[static_cast<std::size_t>(i)] = levelOf(i - 1) != levelOf(i) || levelOf(i) != levelOf(i + 1);
    }
    const std::vector<int> surface = StraightRunSections(leftEdge, rightEdge, pinned, true);
    SurfaceSections.clear();
    for (int i : surface)
        SurfaceSections.push_back(static_cast<float>(i) / static_cast<float>(count));

    // --- Surface: verge, road, kerbs on the bends, edge lines and centre dashes; the raised stretches apart.
    Strips shoulder[2], road[2], kerbs[2], dashes[2], shadow;
    // Widths in world units. In the arrays above, index 0 is the ground level and index 1 the
    // raised one.
    const float kerb = 0.09f, edge = 0.03f, dash = 0.035f;
    // The dashes are painted on every cross-section, the rest on the kept ones.
    for (int i = 0; i < count; ++i) {
        // Integer division groups the sections by three: 0 to 2 are painted, 3 to 5 left blank, 6
        // to 8 painted again.
        if ((i / 3) % 2 != 0)
            continue;
        const Section& a = sections[static_cast<std::size_t>(i)];
        const Section& b = sections[static_cast<std::size_t>((i + 1) % count)];
        // The mean of both ends decides: -0.1 and -0.3 give -0.2, which counts as raised. The
        // surface loop below uses the same test.
        const int level = (a.Elevation + b.Elevation) * 0.5f < RaisedElevation ? 1 : 0;
        const Vec2 pa = Vec2(a.Sample.Position), pb = Vec2(b.Sample.Position);
        dashes[level].Quad(pa - a.Normal * (dash / 2), pb - b.Normal * (dash / 2), pb + b.Normal * (dash / 2),
                           pa + a.Normal * (dash / 2), spec.LineColor.WithAlpha(0.8f));
    }
    const int keptCount = static_cast<int>(surface.size());
    for (int k = 0; k < keptCount; ++k) {
        const int i = surface[static_cast<std::size_t>(k)];
        const Section& a = sections[static_cast<std::size_t>(i)];
        // The last kept section connects back to the first, which closes the surface. One quad may
        // span many samples on a straight.
        const Section& b = sections[static_cast<std::size_t>(surface[static_cast<std::size_t>((k + 1) % keptCount)])];
        const int level = (a.Elevation + b.Elevation) * 0.5f < RaisedElevation ? 1 : 0;
        const Vec2 pa = Vec2(a.Sample.Position), pb = Vec2(b.Sample.Position);
        // Fills the strip between two offsets from the centre line, measured along the normals at
        // both ends, so neighbouring quads share their edges on bends.
        const auto band = [&](Strips& strips, float from, float to, Color color) {
            strips.Quad(pa + a.Normal * from, pb + b.Normal * from, pb + b.Normal * to, pa + a.Normal * to, color);
        };
        const float w = Width, s = w + spec.ShoulderWidth;
        // The verge runs on under a bridge, so its ramps meet the ground without a step.
        band(shoulder[0], -s, s, spec.ShoulderColor);
        if (level == 1) {
            band(shoulder[1], -w - 0.08f, w + 0.08f, Darker(spec.RoadColor, 0.55f)); // the bridge's rails
            const Vec2 drop{0.12f, -0.14f};
            shadow.Quad(pa - a.Normal * w + drop, pb - b.Normal * w + drop, pb + b.Normal * w + drop,
                        pa + a.Normal * w + drop, Color::Rgba(0, 0, 0, 0.28f));
        }
        band(road[level], -w, w, spec.RoadColor);
        // For unit tangents this is the sine of the turn between the two sections; the threshold
        // of 0.012 is about 0.7 degrees.
        const float bend = std::abs(glm::dot(Vec2(b.Sample.Tangent), a.Normal));
        if (bend > 0.012f) {
            // The colour changes every two samples: 0 and 1 take A, 2 and 3 take B. It goes by the
            // sample index, not the position among the kept sections.
            const Color colour = (i / 2) % 2 == 0 ? spec.KerbColorA : spec.KerbColorB;
            band(kerbs[level], -w, -w + kerb, colour);
            band(kerbs[level], w - kerb, w, colour);
        } else {
            // A straight gets a thin line set in from the edge instead: at a half width of 0.6 it
            // runs from 0.54 to 0.57 on either side.
            band(kerbs[level], -w + 0.03f, -w + 0.03f + edge, spec.KerbColorA);
            band(kerbs[level], w - 0.03f - edge, w - 0.03f, spec.KerbColorA);
        }
    }
    for (int level = 0; level < 2; ++level) {
        // Later parts draw over earlier ones, so this order matters. The shadow goes first into
        // the raised mesh: it falls on the ground road but stays under the bridge's own surface.
        Strips all = level == 1 ? shadow : Strips{};
        all.Append(shoulder[level]);
        all.Append(road[level]);
        all.Append(kerbs[level]);
        all.Append(dashes[level]);
        if (!all.Indices.empty())
            MakeShape(node, level == 0 ? "Road" : "Bridge", std::move(all), level == 0 ? 0 : RaisedLift - 1);
    }

    // --- Walls: an inner and an outer line per section, cut at the breakpoints (measured from the start line).
    CollidersParent = node.AddChild("Colliders");
    std::vector<float> cuts;
    for (float b : ColliderBreakpoints) {
        // Moves a cut from the start line's zero to the spline's: a breakpoint of 0.99 with StartT
        // = 0.02 becomes 0.01.
        float c = std::fmod(b + StartT, 1.0f);
        if (c < 0)
            c += 1;
        cuts.push_back(c);
    }
    // The shift can wrap a late cut to the front, and the loop below walks the cuts with a single
    // index, so they must ascend.
    std::sort(cuts.begin(), cuts.end());
    struct WallSection {
        std::vector<Vec2> Inner, Outer;
        int FirstSample = 0, LastSample = 0;
    };
    std::vector<WallSection> walls(1);
    std::size_t nextCut = 0;
    const float wallOffset = Width - WallCollidersPadding;
    // Runs one step past the last sample and repeats section 0, so the walls close at t = 1.
    for (int i = 0; i <= count; ++i) {
        const Section& s = sections[static_cast<std::size_t>(i % count)];
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const Vec2 p = Vec2(s.Sample.Position);
        const Vec2 inner = p - s.Normal * wallOffset, outer = p + s.Normal * wallOffset;
        WallSection& current = walls.back();
        current.Inner.push_back(inner);
        current.Outer.push_back(outer);
        current.LastSample = i;
        // A cut takes effect at the first sample at or after it: with 100 samples, 0.255 cuts at
        // sample 26. The closing sample starts no new section, as nothing would follow it.
        if (nextCut < cuts.size() && t >= cuts[nextCut] && i < count) {
            ++nextCut;
            // The next section starts where this one ends, so the walls have no gap.
            WallSection next;
            next.FirstSample = i;
            next.Inner.push_back(inner);
            next.Outer.push_back(outer);
            walls.push_back(std::move(next));
        }
    }
    WallLines.clear();
    for (std::size_t k = 0; k < walls.size(); ++k) {
        for (int side = 0; side < 2; ++side) {
            Node& line = CollidersParent->AddChild(side == 0 ? "WallInner" : "WallOuter");
            auto& edge = line.Add<EdgeCollider2D>();
            edge.SetPoints(EdgeSimplifier::Simplify(side == 0 ? walls[k].Inner : walls[k].Outer, 0.02f));
            edge.SetMaterial({.Friction = 0.05f, .Bounce = 0.2f});
            // Inner then outer for each section, so section k owns entries 2k and 2k + 1. The
            // triggers below index by this rule.
            WallLines.emplace_back(edge);
        }
    }
    // One trigger per section end, across the road, naming this section's lines and the next one's.
    TransitionTriggers.clear();
    // A second pass, since a trigger also needs the lines of the following section. The last
    // section leads back to the first; on a road without cuts both pairs are the same lines.
    for (std::size_t k = 0; k < walls.size(); ++k) {
        const std::size_t next = (k + 1) % walls.size();
        // The last section ends at sample count, which the modulo maps to section 0.
        const Section& at = sections[static_cast<std::size_t>(walls[k].LastSample % count)];
        Node& triggerNode = CollidersParent->AddChild("TransitionTrigger");
        triggerNode.SetLocalPosition(Vec3(Vec2(at.Sample.Position), 0));
        triggerNode.SetRotationZ(AngleOf(at.Normal));
        auto& box = triggerNode.Add<BoxCollider2D>();
        box.SetTrigger(true);
        box.SetSize({2 * Width, 0.3f});
        auto& trigger = triggerNode.Add<CarRaceColliderTransitionTrigger>();
        trigger.TriggerCollider = box;
        trigger.EdgeCollider1Inner = WallLines[2 * k];
        trigger.EdgeCollider1Outer = WallLines[2 * k + 1];
        trigger.EdgeCollider2Inner = WallLines[2 * next];
        trigger.EdgeCollider2Outer = WallLines[2 * next + 1];
        TransitionTriggers.emplace_back(trigger);
    }

    // --- Lap colliders from the start line, one every LapCollidersDistance, none where the road crosses itself.
    LapCollidersParent = node.AddChild("LapColliders");
    LapColliders.clear();
    std::vector<SplineSamplePoint> samples = GetSamplePoints(LapCollidersDistance, StartT);
    // The last sample can lie much less than a step before the start line. Dropping it keeps the
    // closing gap at about a step or more.
    if (!samples.empty())
        samples.pop_back();
    // At a half width of 0.6, a sample is dropped when a stretch more than 3.6 units away along
    // the road passes within 1.6 units of it.
    const float reach = 2 * Width + 0.4f, apart = 6 * Width;
    const auto crossesItself = [&](const SplineSamplePoint& p) {
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            float along = std::abs(t - p.T);
            // Takes the shorter way round the loop: t = 0.98 and 0.03 are 0.05 apart, not 0.95.
            // Otherwise the neighbours across the seam would count as a crossing.
            along = std::min(along, 1 - along) * length;
            if (along > apart &&
                glm::length(Vec2(sections[static_cast<std::size_t>(i)].Sample.Position) - Vec2(p.Position)) < reach)
                return true;
        }
        return false;
    };
    // Points into samples, which must not change or go out of scope while these are in use.
    std::vector<const SplineSamplePoint*> kept;
    for (const SplineSamplePoint& p : samples)
        if (!crossesItself(p))
            kept.push_back(&p);
    const int lapCount = static_cast<int>(kept.size());
    for (int i = 0; i < lapCount; ++i) {
        const SplineSamplePoint& p = *kept[static_cast<std::size_t>(i)];
        const Vec2 n = NormalOf({p.Position, p.Tangent, p.Up, p.T});
        Node& lapNode = LapCollidersParent->AddChild("LapCollider");
        lapNode.SetLocalPosition(Vec3(Vec2(p.Position), 0));
        lapNode.SetRotationZ(AngleOf(n));
        auto& box = lapNode.Add<BoxCollider2D>();
        box.SetTrigger(true);
        box.SetSize({2 * Width, 0.2f});
        auto& lap = lapNode.Add<CarRaceLapCollider>();
        // Numbered after the crossings are removed, so the indices have no holes. In reverse, the
        // first of 12 gets 11 and the last gets 0.
        lap.Index = ReverseDirection ? lapCount - 1 - i : i;
        lap.ForwardDirection = ReverseDirection ? -n : n;
        LapColliders.emplace_back(lap);
    }

    // --- Start line.
    Node& startNode = node.AddChild("StartLine");
    const SplineSample start = spline.Evaluate(StartT);
    startNode.SetLocalPosition(Vec3(Vec2(start.Position), -START_LINE_Z_OFFSET));
    startNode.SetRotationZ(AngleOf(NormalOf(start)));
    auto& startSprite = startNode.Add<SpriteRenderer>();
    startSprite.SetSprite(Assets::Sprite("CarRaceStartLine"));
    startSprite.Size = {2 * Width, 0.16f};
    // One above the road on the ground; on a raised stretch it has to clear the bridge mesh as
    // well.
    startSprite.SortingOrder = GetElevation(StartT) < RaisedElevation ? RaisedLift + 1 : 1;
    StartLineSprite = startSprite;
    Log::Info("Rebuild done.");
}

// --- Map ----------------------------------------------------------------------------------------------------------

CarRaceMap& CarRaceMap::Build(Node& parent, const MapSpec& spec) {
    Wiring wiring;
    Node& root = parent.AddChild(std::string("Map_") + spec.Id);
    auto& map = root.Add<CarRaceMap>();
    map.Id = spec.Id;
    map.BackgroundColor = spec.BackgroundColor;
    map.Grip = spec.Grip;
    map.SpeedScale = spec.SpeedScale;

    Node& roadNode = root.AddChild("Road");
    auto& road = roadNode.Add<CarRaceRoad>();
    road.RebuildRoad(spec);
    map.Road = road;

    // Props on the ground, away from the road and its verge.
    const Engine::Spline& spline = road.Spline();
    std::vector<Vec2> centre;
    // Starts inverted, so the first point sets both corners of the bounding box.
    Vec2 lo{1e9f}, hi{-1e9f};
    for (int i = 0; i < 200; ++i) {
        const Vec2 p = Vec2(spline.Position(static_cast<float>(i) / 200.0f));
        centre.push_back(p);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    lo -= Vec2(4.5f);
    hi += Vec2(4.5f);
    // One generator serves all props, so a seed gives the same layout each time. An extra draw, or
    // a change in the order of the props, shifts everything placed after it.
    Random random(spec.Seed);
    Node& props = root.AddChild("Props");
    // Distance from the centre line to the outer edge of the verge; each prop adds half its size
    // to it.
    const float clear = spec.Width + spec.ShoulderWidth;
    for (const PropSpec& prop : spec.Props) {
        // At most 30 tries per wanted prop: a count of 10 stops after 300, so a crowded map gets
        // fewer props instead of an endless loop.
        for (int placed = 0, tries = 0; placed < prop.Count && tries < prop.Count * 30; ++tries) {
            const Vec2 at{random.Range(lo.x, hi.x), random.Range(lo.y, hi.y)};
            bool free = true;
            for (const Vec2& c : centre)
                if (glm::length(c - at) < clear + prop.Size * 0.5f) {
                    free = false;
                    break;
                }
            if (!free)
                continue;
            ++placed;
            Node& propNode = props.AddChild(prop.Sprite);
            propNode.SetLocalPosition(Vec3(at, 0));
            if (prop.Spin)
                propNode.SetRotationZ(random.Range(0.0f, 360.0f));
            auto& sprite = propNode.Add<SpriteRenderer>();
            sprite.SetSprite(Assets::Sprite(prop.Sprite));
            const float size = prop.Size * random.Range(0.8f, 1.2f);
            const Vec2 native = sprite.Frame.Size;
            // Size sets the width and the height follows the sprite's proportions: a 64 by 32
            // frame at size 1 becomes 1 by 0.5. A frame without width gives a square, which avoids
            // dividing by zero.
            sprite.Size = native.x > 0 ? Vec2(size, size * native.y / native.x) : Vec2(size);
            sprite.SortingOrder = -5;
        }
    }

    // The spawn points: the fronts on the start line, side by side.
    const SplineSample start = spline.Evaluate(road.StartT);
    const Vec2 n = NormalOf(start);
    // The quarter turn makes +y the forward axis: a road heading straight up has an angle of 90
    // and gives a rotation of 0.
    const float heading = AngleOf(Vec2(start.Tangent)) - 90;
    // At a half width of 0.6 the cars stand 0.27 to either side of the centre line.
    const float side = spec.Width * 0.45f;
    for (int i = 0; i < 2; ++i) {
        Node& point = root.AddChild(i == 0 ? "CarSpawnPoint1" : "CarSpawnPoint2");
        // Spline coordinates are used directly under the root, which holds because the road node
        // is given no offset from it.
        point.SetLocalPosition(Vec3(Vec2(start.Position) + n * (i == 0 ? -side : side), 0));
        point.SetRotationZ(heading);
        (i == 0 ? map.CarSpawnPoint1 : map.CarSpawnPoint2) = point;
    }
    return map;
}

// Clears both spawn points before filling them, so a repeated call replaces the cars. It relies on
// the Grip and SpeedScale that Build has stored.
void CarRaceMap::SpawnCars(const CarSpec& blue, const CarSpec& red) {
    for (Ref<Node>* point : {&CarSpawnPoint1, &CarSpawnPoint2}) {
        if (!*point)
            continue;
        for (int i = 0; i < (*point)->ChildCount(); ++i)
            (*point)->Child(i).Destroy();
    }
    const auto spawn = [this](Ref<Node>& point, const CarSpec& spec, PlayerColor color) {
        if (!point)
            return;
        CarRaceCar& car = CarRaceCar::Build(*point, spec, Grip, SpeedScale);
        car.SetPlayerColor(color);
        // Comes last, as it measures the finished car in place on its spawn point.
        PositionCarToFrontAnchor(car);
    };
    spawn(CarSpawnPoint1, blue, PlayerColor::Blue);
    spawn(CarSpawnPoint2, red, PlayerColor::Red);
}

void CarRaceMap::PositionCarToFrontAnchor(CarRaceCar& car) {
    if (!car.FrontAnchor)
        return;
    Node& node = car.GetNode();
    const Vec3 at = node.WorldPosition();
    // Shifts the car back by the offset of its nose, so the front anchor lands where the node's
    // origin was: an origin at y = 2 with the anchor at 2.4 moves to 1.6. Each call shifts again,
    // so call it once per placement, after the rotation is set.
    node.SetWorldPosition(at + (at - car.FrontAnchor->WorldPosition()));
}

} // namespace Zintworks::Duomino::CarRace
