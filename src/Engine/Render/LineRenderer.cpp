/*
 * Turns a fixed set of points, or the recent path of a node, into one styled line for the draw
 * list. Both renderers keep their point buffer as a member, so its memory is reused from frame to
 * frame.
 */
#include "Engine/Render/LineRenderer.hpp"

#include "Engine/Core/Time.hpp"

namespace Engine {

namespace {
LineDraw FromStyle(const LineStyle& style, std::span<const Vec3> points) {
    LineDraw line;
    line.Points = points;
    line.StartWidth = style.StartWidth;
    line.EndWidth = style.EndWidth;
    line.StartColor = style.StartColor;
    line.EndColor = style.EndColor;
    line.Alpha = style.Alpha;
    line.Frame = style.Frame;
    line.TextureMode = style.TextureMode;
    return line;
}
} // namespace

void LineRenderer::Draw(DrawList& list) {
    std::span<const Vec3> points = Points;
    if (!WorldSpace) {
        const Mat4& world = GetNode().WorldMatrix();
        // Resized every time, as Points may have grown or shrunk since the last draw.
        world_.resize(Points.size());
        for (std::size_t i = 0; i < Points.size(); ++i)
            world_[i] = Vec3(world * Vec4(Points[i], 1));
        points = world_;
    }
    LineDraw line = FromStyle(Style, points);
    line.Loop = Loop;
    list.Line(line, Order());
}

void TrailRenderer::Draw(DrawList& list) {
    const double now = Time::Now();
    // Points are added at the back, so the front is the oldest and the loop can stop at the first
    // one still young enough.
    while (!points_.empty() && now - points_.front().Time > Seconds)
        points_.pop_front();
    const Vec3 here = GetNode().WorldPosition();
    // With MinDistance 0.05, a move of 0.03 keeps no new point, yet the line's head still follows
    // the node.
    if (Emitting && (points_.empty() || glm::length(here - points_.back().Position) >= MinDistance))
        points_.push_back({here, now});
    // Newest first, with the node itself at the head while it emits.
    line_.clear();
    if (Emitting)
        line_.push_back(here);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        line_.push_back(it->Position);
    list.Line(FromStyle(Style, line_), Order());
}

} // namespace Engine
