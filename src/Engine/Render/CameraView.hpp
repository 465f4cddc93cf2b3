#pragma once
// What a camera is to the renderer: a pose, a projection, where on the target it draws and which layers it sees.
// The Camera component fills one of these each frame; tests and tools can build them by hand. Positions are world
// units, the viewport is fractions of the target from its bottom left, screen positions are pixels from the top left.

#include "Engine/Core/Math.hpp"

#include <cstdint>

namespace Engine {

class RenderTexture;

struct CameraView {
    // The camera's pose: position and rotation (any scale is ignored). It looks down its local -z.
    Mat4 World{1};
    bool Orthographic = true;
    // Orthographic: half the view's height in units. Perspective: the vertical field of view in degrees.
    float HalfHeight = 5;
    float FieldOfView = 60;
    // Clip distances along the view. The orthographic default spans both sides, so 2D at any z is seen.
    float Near = -1000;
    float Far = 1000;
    Vec4 Viewport{0, 0, 1, 1};
    // Bit n set: items on layer n are drawn.
    std::uint32_t LayerMask = 0xFFFFFFFFu;
    bool ClearColor = true;
    Color Background = Colors::Black;
    bool ClearDepth = true;
    // Draws into this texture instead of the frame; such cameras draw before the others.
    RenderTexture* Target = nullptr;
    // Among cameras with the same target, lower depths draw first.
    int Depth = 0;

    static CameraView Ortho(Vec2 center, float halfHeight);
    static CameraView Perspective(Vec3 position, Vec3 lookAt, float fieldOfView, float near = 0.1f,
                                  float far = 1000.0f);

    Mat4 View() const;
    Mat4 Projection(float aspect) const;
    // The viewport's pixel rectangle (x, y from the bottom left, width, height) on a target of `targetPixels`.
    glm::ivec4 PixelViewport(Vec2 targetPixels) const;
    float Aspect(Vec2 targetPixels) const;
    Mat4 ViewProjection(Vec2 targetPixels) const { return Projection(Aspect(targetPixels)) * View(); }
    // A screen position (pixels from the top left of the target) to the world, on the plane z = `planeZ`.
    Vec3 ScreenToWorld(Vec2 screenPixels, Vec2 targetPixels, float planeZ = 0) const;
    // A world position to screen pixels from the top left of the target.
    Vec2 WorldToScreen(const Vec3& world, Vec2 targetPixels) const;
};

} // namespace Engine
