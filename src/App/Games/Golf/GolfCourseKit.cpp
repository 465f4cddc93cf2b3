/*
 * Builds a golf course in two phases. Calls that lay ground, walls, sand, water, the tee or the
 * hole add triangles to shared soups, one per colour name for drawing and two for collision, and
 * some of them also create nodes at once; scenery creates nodes only. Finish then turns the soups
 * into meshes and colliders and lays the land and the reset floor round the bounds stretched along
 * the way, so pieces must be placed before it. The two component methods at the top find a level's
 * hole and hide or show the renderers of a piece of scenery.
 */
#include "App/Games/Golf/GolfCourseKit.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Games/Golf/GolfBall.hpp"
#include "App/Games/Golf/GolfEffects.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Physics3D/Physics3D.hpp"
#include "Engine/Render/LineRenderer.hpp"
#include "Engine/Render/MeshRenderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

namespace Zintworks::Duomino::Golf {

using namespace Engine;

GolfHole* GolfLevel::Hole() const {
    // The search runs only while no hole is held. The level component is added before any hole
    // exists, so a call that comes too early finds nothing and a later one searches again.
    if (!hole_)
        hole_ = GetNode().GetInChildren<GolfHole>(true);
    return hole_.Get();
}

void GolfCameraFadingBlock::SetShown(bool shown) {
    // The subtree is walked once, on the first call, so renderers added beneath the node
    // afterwards are not hidden or shown. The flag is separate from the list because a node
    // without renderers leaves the list empty and would otherwise be searched at every call.
    if (!found_) {
        found_ = true;
        std::vector<Node*> open{&GetNode()};
        while (!open.empty()) {
            Node* node = open.back();
            open.pop_back();
            if (auto* renderer = node->Get<MeshRenderer>())
                renderers_.emplace_back(*renderer);
            for (int i = 0; i < node->ChildCount(); ++i)
                open.push_back(&node->Child(i));
        }
    }
    // Each reference is tested before use, and only a renderer whose state differs is touched.
    for (const Ref<MeshRenderer>& renderer : renderers_)
        if (renderer && renderer->Enabled() != shown)
            renderer->SetEnabled(shown);
}

namespace {

// Triangles being gathered: positions and indices by three.
struct Soup {
    std::vector<Vec3> Positions;
    std::vector<std::uint32_t> Indices;

    // Winds the triangle to face `outward`, of which only the sign of the dot product matters, so
    // a rough, unnormalised direction will do. With a (0,0,0), b (1,0,0), c (0,0,1) the cross
    // product is (0,-1,0); against Up that gives -1, and b and c are swapped.
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0)
            std::swap(b, c);
        // Every triangle brings three vertices of its own, so neighbouring faces share none.
        const auto base = static_cast<std::uint32_t>(Positions.size());
        Positions.insert(Positions.end(), {a, b, c});
        Indices.insert(Indices.end(), {base, base + 1, base + 2});
    }
    // Corners in order round the quad; `outward` says which side it faces.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
        // The split runs along a-c. Corners given out of order round the quad would make the two
        // halves overlap instead of filling it.
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
    // A box from its eight corners: bottom four then top four, each round in the same order.
    void Box(const std::array<Vec3, 8>& k, bool withBottom = false) {
        // Corners 0 and 6 lie diagonally opposite, so their midpoint is the middle of the box.
        // Each face takes its outward direction from there to its own middle, which spares the
        // caller from minding the winding.
        const Vec3 centre = (k[0] + k[6]) * 0.5f;
        auto face = [&](int a, int b, int c, int d) {
            const Vec3 mid = (k[static_cast<std::size_t>(a)] + k[static_cast<std::size_t>(c)]) * 0.5f;
            Quad(k[static_cast<std::size_t>(a)], k[static_cast<std::size_t>(b)], k[static_cast<std::size_t>(c)],
                 k[static_cast<std::size_t>(d)], mid - centre);
        };
        face(4, 5, 6, 7);
        face(0, 1, 5, 4);
        face(1, 2, 6, 5);
        face(2, 3, 7, 6);
        face(3, 0, 4, 7);
        // Left open by default, as the underside of a wall is sunk in the ground.
        if (withBottom)
            face(0, 1, 2, 3);
    }
    void Append(const Soup& other) {
        // Taken before the insert, since the copied indices count from the other soup's start:
        // appended to six positions, index 0 becomes 6.
        const auto base = static_cast<std::uint32_t>(Positions.size());
        Positions.insert(Positions.end(), other.Positions.begin(), other.Positions.end());
        for (std::uint32_t index : other.Indices)
            Indices.push_back(base + index);
    }
    bool Empty() const { return Indices.empty(); }
};

constexpr Vec3 Up{0, 1, 0};
// How far the sides of the ground reach down: below the land round the course, so none ends in the air.
constexpr float SideDepth = 4;
// The mown stripes across the fairways, in world units along z.
constexpr float StripeWidth = 2;
// The land round the course lies this far below its lowest ground, and is the reset floor.
constexpr float LandBelow = 1.5f;
// Added on each side of the course, so the land is 160 wider and longer than the bounds.
constexpr float LandMargin = 80;

// A Vec2 in this code is a place on the ground: its y is the world's z.
Vec3 At(Vec2 xz, float y) {
    return {xz.x, y, xz.y};
}

std::array<Vec3, 8> BoxCorners(Vec2 from, Vec2 to, float bottom, float top, float thickness) {
    Vec2 along = to - from;
    const float length = glm::length(along);
    // Two ends in the same place have no direction, so x is taken; the result is a square post as
    // wide as the thickness instead of a division by zero.
    along = length > 1e-5f ? along / length : Vec2(1, 0);
    const Vec2 side = Vec2(-along.y, along.x) * (thickness / 2);
    // The wall runs past its ends by half its thickness, so walls that meet at a corner close it.
    const Vec2 a = from - along * (thickness / 2), b = to + along * (thickness / 2);
    // Bottom four then top four in the same order, as Soup::Box expects. From (0,0) to (6,0) with
    // thickness 0.4, the ring runs from x -0.2 to 6.2 and from z -0.2 to 0.2.
    const std::array<Vec2, 4> ring{a - side, b - side, b + side, a + side};
    std::array<Vec3, 8> k;
    for (std::size_t i = 0; i < 4; ++i) {
        k[i] = At(ring[i], bottom);
        k[i + 4] = At(ring[i], top);
    }
    return k;
}

std::shared_ptr<const Mesh3D> MeshOf(const Soup& soup) {
    return std::make_shared<const Mesh3D>(Mesh3D::Triangles(soup.Positions, soup.Indices));
}

MeshRenderer& AddMesh(Node& parent, const std::string& name, std::shared_ptr<const Mesh3D> mesh, Color color) {
    Node& node = parent.AddChild(name);
    auto& renderer = node.Add<MeshRenderer>();
    renderer.Mesh = std::move(mesh);
    renderer.Tint = color;
    return renderer;
}

// A cone of `sides` from a base circle to its tip, closed underneath.
Mesh3D Cone(float radius, float height, int sides) {
    Soup soup;
    const Vec3 tip{0, height, 0};
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * Pi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2 * Pi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vec3 p0{std::cos(a0) * radius, 0, std::sin(a0) * radius};
        const Vec3 p1{std::cos(a1) * radius, 0, std::sin(a1) * radius};
        // The middle of the base edge, seen from the axis, serves as the outward direction; the
        // second triangle fills the base as a fan round the origin, facing down.
        soup.Triangle(p0, p1, tip, (p0 + p1) * 0.5f);
        soup.Triangle(p0, p1, Vec3(0), -Up);
    }
    return Mesh3D::Triangles(soup.Positions, soup.Indices);
}

} // namespace

// The course's state between the constructor and Finish. Soups are kept by surface name, so many
// pieces end up in one mesh.
struct GolfCourseKit::Gathered {
    Soup GroundCollider, WallCollider;
    // What is drawn, by colour.
    std::map<std::string, std::pair<Color, Soup>> Drawn;
    // Starts inside out, so the first point given to Extend sets both bounds. Finish also uses
    // this state to tell that nothing was placed.
    Vec3 Min{std::numeric_limits<float>::max()}, Max{std::numeric_limits<float>::lowest()};
    bool HasHole = false, Finished = false;
    // Unit or fixed-size meshes, made when first needed and then shared by each piece of that kind
    // in the course.
    std::shared_ptr<const Mesh3D> Trunk, Crown, Rock, Ball, Bush, Dome;

    // The colour counts only the first time a name is seen; later calls get the existing soup.
    // Callers hold several of these references at once, which works because a std::map never moves
    // its entries when others are added.
    Soup& Draw(const std::string& name, Color color) {
        auto [it, added] = Drawn.try_emplace(name, color, Soup{});
        return it->second.second;
    }
};

GolfCourseKit::GolfCourseKit(Node& parent, std::string id, Color sky, Color sun, GolfPalette palette)
    : root_(&parent.AddChild(id)), palette_(palette), gathered_(std::make_unique<Gathered>()) {
    level_ = &root_->Add<GolfLevel>();
    // The id has already named the root node by now, so it can be moved from here.
    level_->Id = std::move(id);
    level_->SkyColor = sky;
    level_->SunColor = sun;
}

// Defined here, where Gathered is a complete type, because destroying the unique_ptr needs its
// definition.
GolfCourseKit::~GolfCourseKit() = default;

// Stretches the box from which Finish takes the height of the land and its extent. A piece that
// skips this call has no say in either.
void GolfCourseKit::Extend(Vec3 point) {
    gathered_->Min = glm::min(gathered_->Min, point);
    gathered_->Max = glm::max(gathered_->Max, point);
}

namespace {

// The top of a piece of ground in mown stripes across z, with its height at (x, z) from `height`.
template <class Height>
void StripedTop(Soup& light, Soup& dark, Vec2 min, Vec2 max, Height height) {
    float z = min.y;
    while (z < max.y - 1e-4f) {
        // Bands are counted from world z 0, not from the piece's own edge, so stripes run on
        // across neighbouring pieces. The small term keeps a z that rounding left just below a
        // boundary from falling into the band before, which would give a strip with no length and
        // a loop that does not advance.
        const float band = std::floor(z / StripeWidth + 1e-4f);
        const float next = std::min(max.y, (band + 1) * StripeWidth);
        // Compared with 0 because an odd negative band leaves -1, not 1. A piece from z -4 to 4
        // has bands -2, -1, 0 and 1: light, dark, light, dark.
        Soup& soup = static_cast<int>(band) % 2 == 0 ? light : dark;
        const Vec3 a{min.x, height(min.x, z), z}, b{max.x, height(max.x, z), z};
        const Vec3 c{max.x, height(max.x, next), next}, d{min.x, height(min.x, next), next};
        soup.Quad(a, b, c, d, Up);
        z = next;
    }
}

// The four sides of a piece of ground, from its top edge down.
template <class Height>
void Sides(Soup& soup, Vec2 min, Vec2 max, Height height, float depth) {
    const std::array<Vec2, 4> ring{min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)};
    const Vec2 centre = (min + max) * 0.5f;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 p = ring[i], q = ring[(i + 1) % 4];
        const float hp = height(p.x, p.y), hq = height(q.x, q.y);
        // Points from the middle of the piece to the middle of the edge. The lower edge hangs
        // `depth` beneath each top corner, so on a slope it slants along with the top.
        const Vec2 out = (p + q) * 0.5f - centre;
        soup.Quad(At(p, hp), At(q, hq), At(q, hq - depth), At(p, hp - depth), Vec3(out.x, 0, out.y));
    }
}

} // namespace

void GolfCourseKit::Flat(Vec2 min, Vec2 max, float top) {
    auto height = [top](float, float) { return top; };
    StripedTop(gathered_->Draw("Grass", palette_.Grass), gathered_->Draw("GrassStripe", palette_.GrassStripe), min, max,
               height);
    Sides(gathered_->Draw("Earth", palette_.Earth), min, max, height, SideDepth);
    // One quad carries the ball however many stripes are drawn, so there are no seams at their
    // edges. The sides are drawn but do not collide.
    gathered_->GroundCollider.Quad(At(min, top), At({max.x, min.y}, top), At(max, top), At({min.x, max.y}, top), Up);
    Extend(At(min, top));
    Extend(At(max, top));
}

// The height runs straight from the edge at `min` to the edge at `max`, along z unless `alongX` is
// set. From z 4 to 12 with tops 0 and 1.6, z 8 gives t = 0.5 and a height of 0.8. Because it is
// linear, the drawn strips lie in the same plane as the single collider quad.
void GolfCourseKit::Slope(Vec2 min, Vec2 max, float topAtMin, float topAtMax, bool alongX) {
    auto height = [=](float x, float z) {
        const float t =
            alongX ? (x - min.x) / std::max(max.x - min.x, 1e-4f) : (z - min.y) / std::max(max.y - min.y, 1e-4f);
        return Lerp(topAtMin, topAtMax, Clamp01(t));
    };
    StripedTop(gathered_->Draw("Grass", palette_.Grass), gathered_->Draw("GrassStripe", palette_.GrassStripe), min, max,
               height);
    Sides(gathered_->Draw("Earth", palette_.Earth), min, max, height, SideDepth);
    const Vec3 a = At(min, height(min.x, min.y)), b = At({max.x, min.y}, height(max.x, min.y));
    const Vec3 c = At(max, height(max.x, max.y)), d = At({min.x, max.y}, height(min.x, max.y));
    gathered_->GroundCollider.Quad(a, b, c, d, Up);
    Extend(a);
    Extend(c);
    Extend(b);
    Extend(d);
}

void GolfCourseKit::Raised(Vec2 min, Vec2 max, float base, float top) {
    auto height = [top](float, float) { return top; };
    StripedTop(gathered_->Draw("Grass", palette_.Grass), gathered_->Draw("GrassStripe", palette_.GrassStripe), min, max,
               height);
    Soup sides;
    // These reach down only to `base`, not to SideDepth, and are gathered apart because both the
    // drawing and the wall collider need them.
    Sides(sides, min, max, height, top - base);
    gathered_->Draw("Earth", palette_.Earth).Append(sides);
    // Its sides stand in the ball's way as walls do.
    gathered_->WallCollider.Append(sides);
    gathered_->GroundCollider.Quad(At(min, top), At({max.x, min.y}, top), At(max, top), At({min.x, max.y}, top), Up);
    Extend(At(min, top));
    Extend(At(max, top));
}

// The first corner decides where the ground creases, since the split runs from it to the third. In
// the bowl of BuildHills the low corner comes first, so each half rises along one axis only and
// continues the plane of the slope beside it. Drawing and collider take the same triangles, so the
// crease that is seen is the one the ball meets.
void GolfCourseKit::Ground(const std::array<Vec3, 4>& corners) {
    const auto& [a, b, c, d] = corners;
    Soup top;
    top.Triangle(a, b, c, Up);
    top.Triangle(a, c, d, Up);
    gathered_->Draw("Grass", palette_.Grass).Append(top);
    gathered_->GroundCollider.Append(top);
    Soup& earth = gathered_->Draw("Earth", palette_.Earth);
    const Vec3 centre = (a + b + c + d) * 0.25f;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec3 p = corners[i], q = corners[(i + 1) % 4];
        const Vec3 out = (p + q) * 0.5f - centre;
        earth.Quad(p, q, q - Up * SideDepth, p - Up * SideDepth, Vec3(out.x, 0, out.z));
    }
    for (const Vec3& corner : corners)
        Extend(corner);
}

void GolfCourseKit::Wall(Vec2 from, Vec2 to, float bottom, float height, float thickness) {
    // Sunk by 0.05 so that no gap shows at the foot. The height counts from `bottom`, so a wall
    // beside rising ground must be given the rise as well as its own height.
    const std::array<Vec3, 8> k = BoxCorners(from, to, bottom - 0.05f, bottom + height, thickness);
    Soup box;
    box.Box(k);
    gathered_->WallCollider.Append(box);
    // Collided as one box but drawn in two parts, because the top has a colour of its own.
    Soup& sides = gathered_->Draw("Wall", palette_.Wall);
    Soup& top = gathered_->Draw("WallTop", palette_.WallTop);
    const Vec3 centre = (k[0] + k[6]) * 0.5f;
    top.Quad(k[4], k[5], k[6], k[7], Up);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t j = (i + 1) % 4;
        const Vec3 mid = (k[i] + k[j + 4]) * 0.5f;
        sides.Quad(k[i], k[j], k[j + 4], k[i + 4], mid - centre);
    }
    // Two opposite corners span the whole box of a wall that runs along an axis. The first lies at
    // the sunken foot, so a wall on the lowest ground lowers the bounds by 0.05.
    Extend(k[0]);
    Extend(k[6]);
}

// A face for collision only, neither drawn nor counted in the bounds. The order of the ends
// chooses its side: going towards +z it faces -x, going towards +x it faces +z.
void GolfCourseKit::Cliff(Vec2 from, Vec2 to, float bottom, float top) {
    const Vec2 along = to - from;
    gathered_->WallCollider.Quad(At(from, bottom), At(to, bottom), At(to, top), At(from, top),
                                 Vec3(-along.y, 0, along.x));
}

void GolfCourseKit::Border(Vec2 min, Vec2 max, float bottom, float height) {
    // Centre lines lie half a thickness outside the rectangle, so walls of WallThickness have
    // their inner faces on its edge and take nothing from the ground within.
    const float h = WallThickness / 2;
    Wall({min.x - h, min.y - h}, {max.x + h, min.y - h}, bottom, height);
    Wall({max.x + h, min.y - h}, {max.x + h, max.y + h}, bottom, height);
    Wall({max.x + h, max.y + h}, {min.x - h, max.y + h}, bottom, height);
    Wall({min.x - h, max.y + h}, {min.x - h, min.y - h}, bottom, height);
}

// Draws ground with a round cut, but leaves the ground collider whole across it. The cup's real
// shape is a second collider, handed to GolfHole together with the trigger inside the cup. The
// hole must lie within the tile, clear of its edges.
void GolfCourseKit::HoleTile(Vec2 min, Vec2 max, float top, Vec2 hole) {
    constexpr int Segments = 32;
    // The mouth trigger's half width, and how far round it the ball may still touch it: the cup's collider carries
    // the ground that far, so a ball in the mouth rolls on as it did until it is over the cup.
    constexpr float Mouth = CupRadius + 0.05f;
    // A square's corner lies 1.414 half widths from its centre, so 1.5 lets the round apron cover
    // the square mouth with a ball's radius added, even after the slight loss to its straight
    // segments.
    constexpr float Apron = (Mouth + BallRadius) * 1.5f;

    // The ground, cut round the cup: a ring from the cup's edge out to the tile's, by rays from the hole's centre
    // that pass through the tile's corners too.
    std::vector<float> angles;
    for (int i = 0; i < Segments; ++i)
        angles.push_back(2 * Pi * static_cast<float>(i) / Segments);
    // Without a ray through each corner, the straight line between two edge points on different
    // sides would cut the corner off the tile.
    for (Vec2 corner : {min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)}) {
        const Vec2 d = corner - hole;
        float a = std::atan2(d.y, d.x);
        // atan2 gives negative angles for the half below the hole; shifted by a full turn, they
        // sort in among the even steps.
        if (a < 0)
            a += 2 * Pi;
        angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    // Follows the ray to the nearest side it heads for. With a tile from (-3,28) to (3,34) and the
    // hole at (0,31), angle 0 has t = 3 and ends at (3,31). Components near zero are left out, as
    // they would divide by almost nothing.
    auto edge = [&](float a) {
        const Vec2 d{std::cos(a), std::sin(a)};
        float t = std::numeric_limits<float>::max();
        if (d.x > 1e-6f)
            t = std::min(t, (max.x - hole.x) / d.x);
        if (d.x < -1e-6f)
            t = std::min(t, (min.x - hole.x) / d.x);
        if (d.y > 1e-6f)
            t = std::min(t, (max.y - hole.y) / d.y);
        if (d.y < -1e-6f)
            t = std::min(t, (min.y - hole.y) / d.y);
        return hole + d * t;
    };
    Soup& grass = gathered_->Draw("Grass", palette_.Grass);
    Soup& cup = gathered_->Draw("Cup", palette_.Cup);
    Soup& rim = gathered_->Draw("WallTop", palette_.WallTop);
    Soup holeCollider;
    const float bottom = top - CupDepth;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const float a0 = angles[i], a1 = angles[(i + 1) % angles.size()];
        // A corner's ray can coincide with an even step and would leave a sliver. With the hole in
        // the middle of a square tile the corners fall on steps 4, 12, 20 and 28, so four of the
        // 36 gaps are skipped.
        if (std::abs(a1 - a0) < 1e-5f)
            continue;
        const Vec2 c0 = hole + Vec2(std::cos(a0), std::sin(a0)) * CupRadius;
        const Vec2 c1 = hole + Vec2(std::cos(a1), std::sin(a1)) * CupRadius;
        const Vec2 r0 = hole + Vec2(std::cos(a0), std::sin(a0)) * (CupRadius + 0.06f);
        const Vec2 r1 = hole + Vec2(std::cos(a1), std::sin(a1)) * (CupRadius + 0.06f);
        const Vec2 e0 = edge(a0), e1 = edge(a1);
        grass.Quad(At(r0, top), At(e0, top), At(e1, top), At(r1, top), Up);
        rim.Quad(At(c0, top + 0.002f), At(r0, top + 0.002f), At(r1, top + 0.002f), At(c1, top + 0.002f), Up);
        const Vec2 mid = (c0 + c1) * 0.5f;
        // The cup is seen and struck from within, so its wall faces the axis.
        const Vec3 inward = At(hole - mid, 0);
        cup.Quad(At(c0, top), At(c1, top), At(c1, bottom), At(c0, bottom), inward);
        cup.Triangle(At(c0, bottom), At(c1, bottom), At(hole, bottom), Up);
        // The cup's collider: the wall, the bottom, and the apron of ground round the mouth.
        const Vec2 o0 = hole + Vec2(std::cos(a0), std::sin(a0)) * Apron;
        const Vec2 o1 = hole + Vec2(std::cos(a1), std::sin(a1)) * Apron;
        holeCollider.Quad(At(c0, top), At(o0, top), At(o1, top), At(c1, top), Up);
        holeCollider.Quad(At(c0, top), At(c1, top), At(c1, bottom), At(c0, bottom), inward);
        holeCollider.Triangle(At(c0, bottom), At(c1, bottom), At(hole, bottom), Up);
    }
    Sides(
        gathered_->Draw("Earth", palette_.Earth), min, max, [top](float, float) { return top; }, SideDepth);
    // Uncut on purpose of the scheme above: until the cup's collider takes part, this quad carries
    // the ball straight over the mouth.
    gathered_->GroundCollider.Quad(At(min, top), At({max.x, min.y}, top), At(max, top), At({min.x, max.y}, top), Up);
    Extend(At(min, top));
    Extend(At(max, top));

    Node& holeNode = root_->AddChild("Hole");
    holeNode.SetLocalPosition(At(hole, top));
    // The mouth: from a little above the ground down past the in-hole trigger.
    const float mouthHeight = CupDepth + 0.6f;
    auto& mouth = holeNode.Add<BoxCollider3D>();
    mouth.SetTrigger(true);
    mouth.SetSize({Mouth * 2, mouthHeight, Mouth * 2});
    // Measured out, the box reaches from 0.45 above the ground to 0.15 below the cup's floor,
    // whatever CupDepth is.
    holeNode.SetLocalPosition(At(hole, top + 0.45f - mouthHeight / 2));
    auto& golfHole = holeNode.Add<GolfHole>();

    Node& cupNode = root_->AddChild("HoleCollider");
    auto& cupCollider = cupNode.Add<MeshCollider3D>();
    // The same values as the ground's collider in Finish. They must change together, or the ball
    // would roll differently on the apron than on the ground round it.
    cupCollider.SetMaterial({.Friction = 0.6f, .RollingFriction = 0.03f, .Bounce = 0.1f});
    cupCollider.SetTriangles(holeCollider.Positions, holeCollider.Indices);
    golfHole.HoleCollider = cupCollider;

    Node& inHole = root_->AddChild("InHoleTrigger");
    // Centred half its height above the floor, so it fills the lowest 0.3 of the cup.
    inHole.SetLocalPosition(At(hole, bottom + 0.15f));
    auto& inHoleCollider = inHole.Add<BoxCollider3D>();
    inHoleCollider.SetTrigger(true);
    // Half of this is 0.6 of the cup's radius, which puts the square's corners at about 0.85 of
    // it, inside the round wall.
    inHoleCollider.SetSize({CupRadius * 1.2f, 0.3f, CupRadius * 1.2f});
    inHole.Add<GolfBallInHoleTrigger>();
    golfHole.HoleTrigger = inHoleCollider;

    // The flag: a pole from the cup's floor and its pennant, drawn only.
    Node& flag = root_->AddChild("Flag");
    flag.SetLocalPosition(At(hole, bottom));
    Soup pole, pennant;
    // The flag's node stands on the cup's floor, so CupDepth is added to heights meant from the
    // ground: the pole's top is 2.4 above it.
    pole.Box(BoxCorners({-0.03f, 0}, {0.03f, 0}, 0, CupDepth + 2.4f, 0.06f));
    // BoxCorners lengthens both ends by 0.02, so the pennant starts at x 0.01, within the pole,
    // which reaches to 0.06.
    pennant.Box(BoxCorners({0.03f, 0}, {0.9f, 0}, CupDepth + 1.75f, CupDepth + 2.35f, 0.04f));
    AddMesh(flag, "Pole", MeshOf(pole), palette_.WallTop);
    AddMesh(flag, "Pennant", MeshOf(pennant), palette_.Flag);

    Node& confettiNode = root_->AddChild("HoleParticles");
    confettiNode.SetLocalPosition(At(hole, top + 0.2f));
    golfHole.Particles = confettiNode.Add<GolfConfetti>();
    gathered_->HasHole = true;
}

void GolfCourseKit::Sand(Vec2 min, Vec2 max, float top) {
    auto height = [top](float, float) { return top; };
    Soup& sand = gathered_->Draw("Sand", palette_.Sand);
    sand.Quad(At(min, top), At({max.x, min.y}, top), At(max, top), At({min.x, max.y}, top), Up);
    Sides(gathered_->Draw("Earth", palette_.Earth), min, max, height, SideDepth);
    // The sand collides like any other ground; what slows the ball comes from the trap's trigger.
    gathered_->GroundCollider.Quad(At(min, top), At({max.x, min.y}, top), At(max, top), At({min.x, max.y}, top), Up);
    Extend(At(min, top));
    Extend(At(max, top));

    // Inset, so that a ball counts as in the sand once it mostly lies on it. The trap holds the air over the sand
    // too, as high as a hop from it rises: the sand's braking holds the ball all through the hop, so that it lands
    // softly a few units on and settles, and never flies off the course to be sent back into the sand.
    const float inset = BallRadius * 0.8f;
    constexpr float Below = 0.1f;
    Node& trap = root_->AddChild("Sandtrap");
    // With the size below, the box spans from 0.1 under the sand to SandtrapHeight over it, so it
    // still holds a ball lying on the surface.
    trap.SetLocalPosition(At((min + max) * 0.5f, top + (SandtrapHeight - Below) / 2));
    auto& trigger = trap.Add<BoxCollider3D>();
    trigger.SetTrigger(true);
    // The lower limit keeps the size positive for sand narrower than twice the inset.
    trigger.SetSize(
        {std::max(0.1f, max.x - min.x - 2 * inset), SandtrapHeight + Below, std::max(0.1f, max.y - min.y - 2 * inset)});
    trap.Add<GolfSandtrap>();
}

void GolfCourseKit::Water(Vec2 min, Vec2 max, float surface) {
    Soup& water = gathered_->Draw("Water", palette_.Water);
    water.Quad(At(min, surface), At({max.x, min.y}, surface), At(max, surface), At({min.x, max.y}, surface), Up);
    Node& pool = root_->AddChild("Water");
    // The box is 1 high and centred 0.5 down, so its top is level with the water that is drawn.
    pool.SetLocalPosition(At((min + max) * 0.5f, surface - 0.5f));
    auto& box = pool.Add<BoxCollider3D>();
    box.SetSize({max.x - min.x, 1, max.y - min.y});
    pool.Add<GolfResetBallObject>();
    Extend(At(min, surface));
    Extend(At(max, surface));
}

void GolfCourseKit::OutOfBounds(Vec3 min, Vec3 max) {
    Node& area = root_->AddChild("OutOfBounds");
    area.SetLocalPosition((min + max) * 0.5f);
    auto& box = area.Add<BoxCollider3D>();
    // An area given as a flat sheet still gets a thickness of 0.05. The bounds are not stretched,
    // so it can lie far out without enlarging the land.
    box.SetSize(glm::max(max - min, Vec3(0.05f)));
    area.Add<GolfResetBallObject>();
}

// Lays only a mat and the four balls, with no ground of its own: a piece with the same top must
// lie beneath, or the balls fall to the reset floor.
void GolfCourseKit::Tee(Vec2 at, float top) {
    Soup& mat = gathered_->Draw("Tee", palette_.Tee);
    const Vec2 half{2.2f, 0.6f};
    // Raised by 0.004 so that it does not flicker against the grass in the same place.
    mat.Quad(At(at - half, top + 0.004f), At({at.x + half.x, at.y - half.y}, top + 0.004f), At(at + half, top + 0.004f),
             At({at.x - half.x, at.y + half.y}, top + 0.004f), Up);
    if (!gathered_->Ball)
        gathered_->Ball = std::make_shared<const Mesh3D>(Mesh3D::Sphere(BallRadius, 16));
    constexpr std::array<PlayerColor, 4> Colours{PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green,
                                                 PlayerColor::Yellow};
    // Matched to the colours by index. A tee at (0,-1) puts the balls at x -1.5, -0.5, 0.5 and
    // 1.5, all at z -1.
    constexpr std::array<float, 4> Offsets{-1.5f, -0.5f, 0.5f, 1.5f};
    for (std::size_t i = 0; i < Colours.size(); ++i) {
        const PlayerColor colour = Colours[i];
        Node& node = root_->AddChild(ToString(colour) + "Ball");
        // Starts a hair above the ground, so that the ball settles onto it instead of beginning in
        // contact or overlap.
        node.SetLocalPosition(At({at.x + Offsets[i], at.y}, top + BallRadius + 0.01f));
        auto& body = node.Add<Rigidbody3D>();
        body.SetMass(3.5f);
        body.SetAngularDrag(1.2f);
        auto& collider = node.Add<SphereCollider3D>();
        collider.SetRadius(BallRadius);
        collider.SetMaterial({.Friction = 0.5f, .RollingFriction = 0.02f, .Bounce = 0.35f});
        auto& renderer = node.Add<MeshRenderer>();
        renderer.Mesh = gathered_->Ball;
        renderer.Tint = AppConfig::Instance().GetColor(colour);
        // Drawn after the course, so that a faded ball shows what lies behind it.
        renderer.SortingOrder = 10;
        Node& trailNode = node.AddChild("Trail");
        auto& trail = trailNode.Add<TrailRenderer>();
        trail.Seconds = 0.35f;
        trail.MinDistance = 0.1f;
        // Eight tenths of the ball's width where it starts, narrowing to nothing while the colour
        // fades out.
        trail.Style.StartWidth = BallRadius * 1.6f;
        trail.Style.EndWidth = 0;
        trail.Style.StartColor = renderer.Tint.WithAlpha(0.55f);
        trail.Style.EndColor = renderer.Tint.WithAlpha(0);
        // Lower than the ball's 10, so the ball is drawn over its own trail.
        trail.SortingOrder = 5;
        auto& ball = node.Add<GolfBall>();
        ball.Color = colour;
        ball.Body = body;
        ball.Collider = collider;
        ball.Renderer = renderer;
        ball.Trail = trail;
    }
}

// `at` is the foot of the piece. Mesh and collider are separate children: turning the returned
// node turns both, while scaling the mesh leaves the box as given. Callers look up the child named
// "Mesh" to scale it, so the name must stay.
Node& GolfCourseKit::Scenery(const std::string& name, std::shared_ptr<const Mesh3D> mesh, Color color, Vec3 at,
                             Vec3 box, bool solid) {
    Node& node = root_->AddChild(name);
    node.SetLocalPosition(at);
    AddMesh(node, "Mesh", std::move(mesh), color);
    Node& body = node.AddChild("Collider");
    body.SetLocalPosition({0, box.y / 2, 0});
    auto& collider = body.Add<BoxCollider3D>();
    collider.SetSize(box);
    // As a trigger the box lets the ball through, yet remains there for the camera's ray to find.
    collider.SetTrigger(!solid);
    collider.SetMaterial({.Friction = 0.4f, .Bounce = 0.5f});
    // Sits on the top node because its walk starts there and takes in the mesh below.
    node.Add<GolfCameraFadingBlock>();
    return node;
}

// All proportions follow from the height. At 5 the trunk is 1.5 tall and the lower cone 1.6 in
// radius; the cones span 1.2 to 3.45 and 2.7 to 4.7, so they overlap and the lower one hides the
// trunk's top.
void GolfCourseKit::Tree(Vec2 at, float base, float height, bool solid) {
    if (!gathered_->Trunk) {
        gathered_->Trunk = std::make_shared<const Mesh3D>(Mesh3D::Box({0.35f, 1, 0.35f}));
        gathered_->Crown = std::make_shared<const Mesh3D>(Cone(1, 1, 7));
    }
    Node& tree = root_->AddChild("Tree");
    tree.SetLocalPosition(At(at, base));
    const float trunk = height * 0.3f;
    Node& trunkNode = tree.AddChild("Trunk");
    trunkNode.SetLocalPosition({0, trunk / 2, 0});
    // Only the height is scaled, so trunks are 0.35 thick on every tree, as the solid collider
    // below assumes.
    trunkNode.SetLocalScale({1, trunk, 1});
    trunkNode.Add<MeshRenderer>().Mesh = gathered_->Trunk;
    trunkNode.Get<MeshRenderer>()->Tint = palette_.Trunk;
    const float width = height * 0.32f;
    for (int tier = 0; tier < 2; ++tier) {
        Node& crown = tree.AddChild("Crown");
        const float lift = trunk * 0.8f + static_cast<float>(tier) * height * 0.3f;
        const float scale = width * (tier == 0 ? 1.0f : 0.72f);
        crown.SetLocalPosition({0, lift, 0});
        crown.SetLocalScale({scale, height * (tier == 0 ? 0.45f : 0.4f), scale});
        // The upper cone is turned by 25 degrees, so the edges of the two seven-sided cones do not
        // line up.
        crown.SetLocalEuler({0, static_cast<float>(tier) * 25, 0});
        auto& renderer = crown.Add<MeshRenderer>();
        renderer.Mesh = gathered_->Crown;
        renderer.Tint = tier == 0 ? palette_.Leaves : palette_.Leaves.Lerp(Colors::White, 0.12f);
    }
    // What the camera's ray finds: the whole tree. Solid trees stop the ball at the trunk.
    Node& view = tree.AddChild("View");
    view.SetLocalPosition({0, height / 2, 0});
    auto& sight = view.Add<BoxCollider3D>();
    sight.SetTrigger(true);
    sight.SetSize({width * 2, height, width * 2});
    if (solid) {
        Node& stop = tree.AddChild("TrunkCollider");
        stop.SetLocalPosition({0, trunk / 2, 0});
        auto& collider = stop.Add<BoxCollider3D>();
        collider.SetSize({0.35f, trunk, 0.35f});
        collider.SetMaterial({.Friction = 0.4f, .Bounce = 0.5f});
    }
    tree.Add<GolfCameraFadingBlock>();
}

void GolfCourseKit::Rock(Vec2 at, float base, Vec3 size, float yawDegrees) {
    if (!gathered_->Rock)
        gathered_->Rock = std::make_shared<const Mesh3D>(Mesh3D::Box({1, 1, 1}));
    Node& rock = root_->AddChild("Rock");
    // The box is centred on its node, so half its height puts its underside on `base`.
    rock.SetLocalPosition(At(at, base + size.y / 2));
    rock.SetLocalEuler({0, yawDegrees, 0});
    rock.SetLocalScale(size);
    auto& renderer = rock.Add<MeshRenderer>();
    renderer.Mesh = gathered_->Rock;
    renderer.Tint = palette_.Rock;
    auto& collider = rock.Add<BoxCollider3D>();
    // A unit box like the mesh: the node's scale gives both their size.
    collider.SetSize({1, 1, 1});
    collider.SetMaterial({.Friction = 0.4f, .Bounce = 0.5f});
    rock.Add<GolfCameraFadingBlock>();
}

void GolfCourseKit::Bush(Vec2 at, float base, float size) {
    if (!gathered_->Bush)
        gathered_->Bush = std::make_shared<const Mesh3D>(Mesh3D::Sphere(0.5f, 9));
    Node& bush = Scenery("Bush", gathered_->Bush, palette_.Leaves.Lerp(Colors::White, 0.06f), At(at, base),
                         {size, size * 0.75f, size}, false);
    Node& mesh = *bush.Find("Mesh");
    // The ball of leaves is 0.75 of the size tall but centred at 0.3 of it, so its underside sinks
    // into the ground: at size 1.2 it reaches from -0.09 to 0.81.
    mesh.SetLocalPosition({0, size * 0.3f, 0});
    mesh.SetLocalScale({size, size * 0.75f, size});
}

void GolfCourseKit::Hillock(Vec2 at, float base, float radius, Color color) {
    if (!gathered_->Dome)
        gathered_->Dome = std::make_shared<const Mesh3D>(Mesh3D::Sphere(0.5f, 20));
    // The sphere is 1 across, so `radius` becomes the hill's full width. At 14 the hill spans 7 to
    // each side and, with the mesh's height doubled about its centre on the land, rises 6.3.
    const float height = radius * 0.45f;
    Node& hill = Scenery("Hillock", gathered_->Dome, color, At(at, base), {radius, height, radius}, false);
    // The dome's lower half lies under the land.
    hill.Find("Mesh")->SetLocalScale({radius, height * 2, radius});
}

void GolfCourseKit::Route(std::vector<Vec2> marks) {
    // Replaces the marks of an earlier call; it does not add to them.
    level_->Route = std::move(marks);
}

GolfLevel& GolfCourseKit::Finish() {
    // A second call returns the same level without building its nodes twice. Triangles gathered
    // after the first call are never turned into meshes or colliders.
    if (gathered_->Finished)
        return *level_;
    gathered_->Finished = true;
    Gathered& g = *gathered_;
    // Bounds that are still inside out mean nothing was placed, and 0 is used as the lowest
    // ground. With walls standing at 0 the lowest point is -0.05, so the land lies at -1.55.
    const float land = (g.Min.y < g.Max.y + 1 ? g.Min.y : 0) - LandBelow;

    Node& ground = root_->AddChild("Ground");
    if (!g.GroundCollider.Empty()) {
        auto& collider = ground.Add<MeshCollider3D>();
        collider.SetMaterial({.Friction = 0.6f, .RollingFriction = 0.03f, .Bounce = 0.1f});
        collider.SetTriangles(g.GroundCollider.Positions, g.GroundCollider.Indices);
    }
    Node& walls = root_->AddChild("Walls");
    if (!g.WallCollider.Empty()) {
        auto& collider = walls.Add<MeshCollider3D>();
        // Kept in a collider apart from the ground because a collider has one material: walls are
        // slippery and throw the ball back, while the ground grips and hardly bounces.
        collider.SetMaterial({.Friction = 0.2f, .Bounce = 0.65f});
        collider.SetTriangles(g.WallCollider.Positions, g.WallCollider.Indices);
    }
    Node& drawn = root_->AddChild("Surfaces");
    for (auto& [name, entry] : g.Drawn)
        if (!entry.second.Empty())
            AddMesh(drawn, name, MeshOf(entry.second), entry.first);

    // The land round the course, which is the reset floor: whatever falls off lands here and goes back.
    const Vec3 centre = (g.Min + g.Max) * 0.5f;
    const Vec2 span = Vec2(g.Max.x - g.Min.x, g.Max.z - g.Min.z) + Vec2(2 * LandMargin);
    Node& floor = root_->AddChild("ResetFloor");
    // The box is 2 thick and centred 1 below, so its top is exactly the land drawn beneath.
    floor.SetLocalPosition({centre.x, land - 1, centre.z});
    auto& floorCollider = floor.Add<BoxCollider3D>();
    floorCollider.SetSize({span.x, 2, span.y});
    floor.Add<GolfResetBallObject>();
    // Built apart from the gathered surfaces, since its extent is known only once all bounds are
    // in. It covers the same rectangle as the reset floor.
    Soup landTop;
    const Vec2 lo{centre.x - span.x / 2, centre.z - span.y / 2}, hi{centre.x + span.x / 2, centre.z + span.y / 2};
    landTop.Quad(At(lo, land), At({hi.x, lo.y}, land), At(hi, land), At({lo.x, hi.y}, land), Up);
    AddMesh(drawn, "Land", MeshOf(landTop), palette_.Rough);
    // Only reported: the course is still returned, and its level's Hole() will find nothing.
    if (!g.HasHole)
        Log::Error("golf: course {} has no hole", level_->Id);
    return *level_;
}

} // namespace Zintworks::Duomino::Golf
