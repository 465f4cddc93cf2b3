#pragma once
// How the UI reaches the frame's draw list. Each frame, after the world's renderers, every canvas is drawn in sort
// order, its elements in hierarchy order (siblings later in the tree on top), each graphic with an order number of
// its own in the canvas's sorting group, so the renderer keeps the tree's order and batches neighbours that share a
// texture. Groups' alphas multiply on the way down; a Clip cuts what lies outside its rectangle on the CPU (nested
// clips cut to their intersection), and a subtree wholly outside its clip is not drawn at all.
//
// A graphic draws by giving quads (or triangles) in its node's local units between Begin and End.

#include "Engine/Render/DrawList.hpp"
#include "Engine/Ui/Rect.hpp"

#include <vector>

namespace Engine::Ui {

class Canvas;

class DrawContext {
public:
    // Canvases draw in sorting group Canvas::DrawGroup + their SortOrder: above world sprites of lower groups.
    explicit DrawContext(DrawList& list) : list_(list) {}

    DrawList& List() { return list_; }
    // The order the current graphic draws at.
    const DrawOrder& Order() const { return order_; }

    // Starts a run of geometry on one texture (null: plain colour) with this node matrix.
    void Begin(const Texture* texture, const Mat4& world);
    // A quad by its corners in local units, in order around it, with their UVs; colours are premultiplied
    // (PackColor), `extra` is the vertex's extra word (distance-field glyphs).
    void Quad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], std::uint32_t color, std::uint32_t extra = 0);
    // An axis-aligned rectangle in local units, its UVs given at its bottom-left and top-right corners.
    void Rectangle(Box local, Vec2 uvBottomLeft, Vec2 uvTopRight, std::uint32_t color, std::uint32_t extra = 0);
    void Triangle(const Vec2 (&corners)[3], const Vec2 (&uvs)[3], std::uint32_t color);
    // Hands the run to the draw list.
    void End();

    // The walk's side.
    void DrawCanvas(Canvas& canvas);

private:
    void Visit(Node& node, float alpha);
    void Polygon(Vertex* vertices, int count);

    DrawList& list_;
    DrawOrder order_;
    int nextOrder_ = 0;
    bool clipped_ = false;
    Box clip_;
    const Texture* texture_ = nullptr;
    Mat4 world_{1};
    Vec3 anchor_{0};
    std::vector<Vertex> quads_;
    std::vector<Vertex> triangles_;
    std::vector<std::uint32_t> indices_;
};

// Draws every canvas into the list (the draw step's UI part).
void DrawCanvases(DrawList& list);

} // namespace Engine::Ui
