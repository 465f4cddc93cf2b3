/*
 * Collects outlines in one shared list and hands them to the renderer as closed lines until they
 * expire. The public draw calls turn their figure into points and pass them to a common add step,
 * which drops them while debug drawing is hidden. The first accepted shape registers a drawer that
 * reads the list and an after-frame hook that prunes it, so nothing is registered while debug
 * lines stay unused.
 */
#include "Systems/DebugUtil.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Render/DrawList.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Engine/Runtime/Runtime.hpp"

#include <cmath>

namespace Zintworks::ZintTools {

namespace {
struct Shape {
    std::vector<Engine::Vec3> Points;
    Engine::Color Color;
    // Compared with the real clock when the frame ends; ignored for a one-frame shape.
    double Until;  // real time
    bool OneFrame; // ends with the frame it was added in
    std::int64_t AddedFrame;
};
struct DebugState {
    bool Visible = false;
    std::vector<Shape> Shapes;
    // What AddDrawer returned, or 0 before registration. It guards against registering the hook
    // and drawer again with each shape.
    int Drawer = 0;
};
DebugState& State() {
    static DebugState state;
    return state;
}

void Add(Engine::Color color, float seconds, std::vector<Engine::Vec3> points) {
    auto& state = State();
    // A single point makes no line, so at least two are needed.
    if (!state.Visible || points.size() < 2)
        return;
    if (!state.Drawer) {
        // Shapes end after the frame's drawing, whether or not anything draws.
        Engine::Runtime::AddHook(Engine::FramePhase::AfterFrame, [] {
            const double now = Engine::Time::RealNow();
            const std::int64_t frame = Engine::Time::FrameCount();
            // While drawing is hidden every shape goes, whatever time it has left, so showing the
            // lines again later does not bring back old ones. Otherwise one-frame shapes are
            // judged by frame number and the rest by the clock.
            std::erase_if(State().Shapes, [&](const Shape& s) {
                return !State().Visible || (s.OneFrame ? s.AddedFrame <= frame : now > s.Until);
            });
        });
        state.Drawer = Engine::Graphics::AddDrawer([](Engine::DrawList& list) {
            for (Shape& shape : State().Shapes) {
                Engine::LineDraw line;
                line.Points = shape.Points;
                line.StartWidth = line.EndWidth = 0.03f;
                line.StartColor = line.EndColor = shape.Color;
                // Joins the last point to the first, so callers do not repeat the starting point.
                line.Loop = true;
                list.Line(line, {.Group = 1000000});
            }
        });
    }
    // A shape added during a frame's work is drawn in that frame; one added between frames, in the next.
    state.Shapes.push_back(
        {std::move(points), color, Engine::Time::RealNow() + seconds, seconds <= 0, Engine::Time::FrameCount() + 1});
}

std::vector<Engine::Vec3> Ellipse(Engine::Vec3 center, float rx, float ry) {
    std::vector<Engine::Vec3> points;
    for (int i = 0; i < 16; ++i) {
        // Steps of pi / 8 make 16 points one full turn. Index 0 lies at center.x + rx, index 4 at
        // center.y + ry, and index 16 would repeat the first point.
        const float angle = static_cast<float>(i) * Engine::Pi / 8;
        points.push_back({center.x + std::cos(angle) * rx, center.y + std::sin(angle) * ry, center.z});
    }
    return points;
}
} // namespace

void DebugUtil::SetVisible(bool visible) {
    State().Visible = visible;
}
bool DebugUtil::Visible() {
    return State().Visible;
}

void DebugUtil::DrawPolygon(Engine::Color color, float seconds, const std::vector<Engine::Vec3>& points) {
    if (points.empty())
        return;
    Add(color, seconds, points);
}

// Lists the corners in order around the edge, starting at upper left and going down, so the
// outline does not cross itself. A 4 by 2 rectangle around the origin gives (-2, 1), (-2, -1), (2,
// -1), (2, 1).
void DebugUtil::DrawRect(Engine::Color color, float seconds, Engine::Vec3 center, float width, float height) {
    const float w = width / 2, h = height / 2;
    Add(color, seconds,
        {{center.x - w, center.y + h, center.z},
         {center.x - w, center.y - h, center.z},
         {center.x + w, center.y - h, center.z},
         {center.x + w, center.y + h, center.z}});
}

void DebugUtil::DrawRect(Engine::Color color, float seconds, Engine::Vec3 minPoint, Engine::Vec3 maxPoint) {
    // Converts corners to centre and size: (1, 1) and (5, 3) give centre (3, 2), width 4, height
    // 2. The absolute values let the two corners come in either order, and the outline lies flat
    // at the mean of their z values.
    DrawRect(color, seconds, (minPoint + maxPoint) * 0.5f, std::fabs(maxPoint.x - minPoint.x),
             std::fabs(maxPoint.y - minPoint.y));
}

void DebugUtil::DrawCircle(Engine::Color color, float seconds, Engine::Vec3 center, float radius) {
    Add(color, seconds, Ellipse(center, radius, radius));
}

void DebugUtil::DrawEllipse(Engine::Color color, float seconds, Engine::Vec3 center, float radius1, float radius2) {
    Add(color, seconds, Ellipse(center, radius1, radius2));
}

// Counts what is stored, so after hiding, shapes are still included until the next after-frame
// pruning.
int DebugUtil::ShapeCount() {
    return static_cast<int>(State().Shapes.size());
}

} // namespace Zintworks::ZintTools
