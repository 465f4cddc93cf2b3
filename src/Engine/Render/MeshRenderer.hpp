#pragma once
// Meshes on a node. MeshRenderer draws a lit, depth-tested 3D mesh in one colour (disable it to hide the mesh);
// ShapeRenderer draws 2D triangles
// (a walkable area, a board's outline), coloured per vertex or tinted, optionally textured.

#include "Engine/Render/Renderer.hpp"

#include <memory>
#include <vector>

namespace Engine {

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<const Engine::Mesh3D> Mesh;
    Color Tint = Colors::White;
    float Alpha = 1;

    void Draw(DrawList& list) override;
};

class ShapeRenderer : public Renderer {
public:
    std::vector<Vec2> Positions;
    std::vector<Vec2> Uvs;
    std::vector<Color> Colors;
    std::vector<std::uint32_t> Indices;
    Color Tint = Engine::Colors::White;
    float Alpha = 1;
    const Engine::Texture* Texture = nullptr;

    void Draw(DrawList& list) override;
};

} // namespace Engine
