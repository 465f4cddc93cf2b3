#pragma once
// The pieces golf's courses are built from. A course is a function that starts a GolfCourseKit under the node it is
// given, lays its pieces and calls Finish():
//
//     GolfLevel& BuildMeadow(Engine::Node& parent) {
//         GolfCourseKit kit(parent, "MEADOW", Engine::Color::Hex("#8FD3FF"), Engine::Color::Hex("#FFF1D6"));
//         kit.Tee({0, 0}, 0);
//         kit.Flat({-3, -2}, {3, 20}, 0);
//         kit.HoleTile({-3, 20}, {3, 26}, 0, {0, 23});
//         kit.Border({-3, -2}, {3, 26}, 0);
//         return kit.Finish();
//     }
//
// Coordinates: y is up, the ground's pieces are given by their corners in the x-z plane (a Vec2 holds x and z) and
// the height of their top. The kit gathers every ground piece into one triangle mesh, so that a ball rolls from one
// piece onto the next without a bump, and every wall into another; both are drawn in few draw calls. Finish() adds
// the reset floor under it all (anything that falls off the course lands on it and goes back), so a course needs no
// floor of its own. Pieces of ground that meet share the corners of the edge they meet at (no piece's edge ends
// in the middle of another's), so that the seam is smooth. Units: a ball is 0.5 across and the cup 1.3; a course of 30
// to 60 units plays in a few strokes.

#include "Engine/Core/Math.hpp"
#include "Engine/Scene/Component.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Mesh3D;
class MeshRenderer;
} // namespace Engine

namespace Zintworks::Duomino::Golf {

class GolfHole;

// A course: its id (the course option's value), the sky behind it and the colour of its sun. It sits on the course's
// root node; its hole is the first GolfHole under it.
class GolfLevel final : public Engine::Component {
public:
    std::string Id;
    Engine::Color SkyColor = Engine::Colors::White;
    Engine::Color SunColor = Engine::Colors::White;
    // The marks a good player aims for on the way to the cup (x, z), in order; empty when the cup lies in sight of
    // the tee. Scripted players follow it.
    std::vector<Engine::Vec2> Route;

    GolfHole* Hole() const;

private:
    mutable Engine::Ref<GolfHole> hole_;
};

// Marks a trigger area of sand: a ball in it hops out when struck and brakes hard.
class GolfSandtrap final : public Engine::Component {};
// Marks a collider whose touch sends the ball back to where it was struck from (water, out of bounds, the floor).
class GolfResetBallObject final : public Engine::Component {};
// Marks the trigger area at the bottom of the cup: a ball that reaches it is holed.
class GolfBallInHoleTrigger final : public Engine::Component {};

// Scenery that hides while it stands between the ball and the camera. Its collider is what the camera's ray finds;
// its meshes are every MeshRenderer under its node, found on first use.
class GolfCameraFadingBlock final : public Engine::Component {
public:
    void SetShown(bool shown);

private:
    std::vector<Engine::Ref<Engine::MeshRenderer>> renderers_;
    bool found_ = false;
};

// The colours of a course's surfaces.
struct GolfPalette {
    Engine::Color Grass = Engine::Color::Hex("#5DBB4E");
    // Alternate tiles of flat ground, for the mown look; the same as Grass for none.
    Engine::Color GrassStripe = Engine::Color::Hex("#54B047");
    Engine::Color Earth = Engine::Color::Hex("#8A5A3B");
    Engine::Color Wall = Engine::Color::Hex("#F2E6CF");
    Engine::Color WallTop = Engine::Color::Hex("#FFF8EA");
    Engine::Color Sand = Engine::Color::Hex("#EBCB85");
    Engine::Color Water = Engine::Color::Hex("#3FA7E0");
    Engine::Color Cup = Engine::Color::Hex("#2B3340");
    Engine::Color Tee = Engine::Color::Hex("#3E8E3A");
    // The land beyond the course, where the reset floor lies.
    Engine::Color Rough = Engine::Color::Hex("#3F8A3A");
    Engine::Color Trunk = Engine::Color::Hex("#7A4E2D");
    Engine::Color Leaves = Engine::Color::Hex("#2F8F46");
    Engine::Color Rock = Engine::Color::Hex("#9AA0A8");
    Engine::Color Flag = Engine::Color::Hex("#FF4B4B");
};

class GolfCourseKit {
public:
    static constexpr float BallRadius = 0.25f;
    static constexpr float CupRadius = 0.65f;
    static constexpr float CupDepth = 0.7f;
    static constexpr float WallHeight = 0.6f;
    static constexpr float WallThickness = 0.4f;
    // How high over the sand a sand trap reaches: above the highest a ball struck from it rises.
    static constexpr float SandtrapHeight = 4.5f;

    // Starts a course as a new child of `parent` (its root, with the GolfLevel).
    GolfCourseKit(Engine::Node& parent, std::string id, Engine::Color sky, Engine::Color sun, GolfPalette palette = {});
    ~GolfCourseKit();
    GolfCourseKit(const GolfCourseKit&) = delete;
    GolfCourseKit& operator=(const GolfCourseKit&) = delete;

    Engine::Node& Root() const { return *root_; }
    const GolfPalette& Palette() const { return palette_; }

    // --- Ground (x-z corners, top height) ---------------------------------------------------------------------------
    // Level ground, with earth sides down to the land below.
    void Flat(Engine::Vec2 min, Engine::Vec2 max, float top);
    // Ground that rises from `topAtMin` at the min edge to `topAtMax` at the max edge, along x or along z.
    void Slope(Engine::Vec2 min, Engine::Vec2 max, float topAtMin, float topAtMax, bool alongX = false);
    // A plateau: level ground at `top` standing on `base` ground, its sides steep earth that the ball bounces off.
    void Raised(Engine::Vec2 min, Engine::Vec2 max, float base, float top);
    // Ground through any four corners (x, top, z) given round in order: two flat triangles that meet on the diagonal
    // from the first corner to the third, with earth sides down to the land below. For what leans two ways at once
    // (the corner between two banks, a bowl's rim), where the level and sloping pieces fit none.
    void Ground(const std::array<Engine::Vec3, 4>& corners);

    // --- Walls -----------------------------------------------------------------------------------------------------
    // A wall along the segment, standing on ground at `bottom`, centred on the line.
    void Wall(Engine::Vec2 from, Engine::Vec2 to, float bottom, float height = WallHeight,
              float thickness = WallThickness);
    // A face of earth that the ball bounces off, from `bottom` up to `top` along the segment: the side of a piece of
    // ground where a ball can come at it from below, as at a bank over water that a jump falls short of. The
    // ground's own side draws it.
    void Cliff(Engine::Vec2 from, Engine::Vec2 to, float bottom, float top);
    // Walls round the rectangle's outside edges (their inner faces on its edges).
    void Border(Engine::Vec2 min, Engine::Vec2 max, float bottom, float height = WallHeight);

    // --- The hole --------------------------------------------------------------------------------------------------
    // Level ground with the cup at `hole`: the cup, its collider, the mouth trigger (the GolfHole) enclosing the cup
    // down to the in-hole trigger, the flag, and the ground cut round the mouth. One per course; `hole` lies at least
    // 1.5 inside the tile's edges.
    void HoleTile(Engine::Vec2 min, Engine::Vec2 max, float top, Engine::Vec2 hole);

    // --- Hazards ---------------------------------------------------------------------------------------------------
    // A sand trap: sand ground at `top` (it takes the place of grass there) with its GolfSandtrap trigger over it.
    void Sand(Engine::Vec2 min, Engine::Vec2 max, float top);
    // Water: a pool whose surface lies at `surface` (below the ground round it), a reset object. Leave the ground out
    // over it.
    void Water(Engine::Vec2 min, Engine::Vec2 max, float surface);
    // An invisible reset area standing from `bottom` to `top` (out of bounds).
    void OutOfBounds(Engine::Vec3 min, Engine::Vec3 max);

    // --- Start and scenery -----------------------------------------------------------------------------------------
    // The tee at `at` on ground at `top`: a mat and the four balls (Blue, Red, Green, Yellow) at their start spots
    // across it, side by side along x.
    void Tee(Engine::Vec2 at, float top);
    // A tree standing on ground at `base`. Solid ones stop the ball; all hide when they block the camera's view.
    void Tree(Engine::Vec2 at, float base, float height = 4, bool solid = false);
    // A rock (a box turned by `yawDegrees`) standing on ground at `base`, solid, hiding when in the way.
    void Rock(Engine::Vec2 at, float base, Engine::Vec3 size, float yawDegrees = 0);
    // A round bush `size` across on ground at `base`, of the leaves' colour. The ball passes through it; it hides
    // when in the way.
    void Bush(Engine::Vec2 at, float base, float size);
    // A far hill of the land round the course: a low dome `radius` across the foot, standing on `base`, hiding when
    // in the way. The ball never reaches it.
    void Hillock(Engine::Vec2 at, float base, float radius, Engine::Color color);
    // Any mesh of scenery as a block that hides when in the way; the box is its collider (solid or a trigger).
    Engine::Node& Scenery(const std::string& name, std::shared_ptr<const Engine::Mesh3D> mesh, Engine::Color color,
                          Engine::Vec3 at, Engine::Vec3 box, bool solid);

    // The course's route: the marks round its bends, from the tee towards the cup (GolfLevel::Route).
    void Route(std::vector<Engine::Vec2> marks);

    // Builds the gathered ground and walls, the land round the course and the reset floor under it; the course is
    // whole. Call it once, last.
    GolfLevel& Finish();

private:
    struct Gathered;
    void Extend(Engine::Vec3 point);

    Engine::Node* root_;
    GolfLevel* level_;
    GolfPalette palette_;
    std::unique_ptr<Gathered> gathered_;
};

} // namespace Zintworks::Duomino::Golf
