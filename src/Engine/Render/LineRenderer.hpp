#pragma once
// Lines on a node. LineRenderer draws the points it is given; TrailRenderer draws where its node has been over the
// last `Seconds` of scaled time, widest and first-coloured at the node.

#include "Engine/Render/Renderer.hpp"

#include <deque>
#include <vector>

namespace Engine {

struct LineStyle {
    float StartWidth = 0.1f, EndWidth = 0.1f;
    Color StartColor = Colors::White, EndColor = Colors::White;
    float Alpha = 1;
    SpriteFrame Frame;
    LineTexture TextureMode = LineTexture::Stretch;
};

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> Points;
    // Points in world units, or in the node's local units.
    bool WorldSpace = false;
    bool Loop = false;
    LineStyle Style;

    void Draw(DrawList& list) override;

private:
    std::vector<Vec3> world_;
};

class TrailRenderer : public Renderer {
public:
    // How long a point stays, and how far the node must move before a new point is kept.
    float Seconds = 0.5f;
    float MinDistance = 0.05f;
    bool Emitting = true;
    LineStyle Style;

    // Forgets where the node has been (after a jump, so no streak crosses the screen).
    void Clear() { points_.clear(); }
    std::size_t PointCount() const { return points_.size(); }

    void Draw(DrawList& list) override;

private:
    struct Point {
        Vec3 Position;
        double Time;
    };
    std::deque<Point> points_;
    std::vector<Vec3> line_;
};

} // namespace Engine
