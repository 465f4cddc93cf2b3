/*
 * Passes a shared mesh or a shape's own arrays to the draw list, placed by the node's world
 * matrix.
 */
#include "Engine/Render/MeshRenderer.hpp"

namespace Engine {

void MeshRenderer::Draw(DrawList& list) {
    // The mesh is optional; without one nothing is added.
    if (!Mesh)
        return;
    list.LitMesh({.Mesh = Mesh.get(), .World = GetNode().WorldMatrix(), .Tint = Tint, .Alpha = Alpha}, Order());
}

void ShapeRenderer::Draw(DrawList& list) {
    MeshDraw mesh;
    mesh.Positions = Positions;
    mesh.Uvs = Uvs;
    mesh.Colors = Colors;
    mesh.Indices = Indices;
    mesh.World = GetNode().WorldMatrix();
    mesh.Tint = Tint;
    mesh.Alpha = Alpha;
    mesh.Texture = Texture;
    list.Mesh(mesh, Order());
}

} // namespace Engine
