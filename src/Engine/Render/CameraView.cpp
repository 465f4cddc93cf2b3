/*
 * Converts between world units and target pixels for a camera's pose and projection. Both
 * directions share PixelViewport and ViewProjection, so a point sent to the screen and back
 * returns to its place on the plane.
 */
#include "Engine/Render/CameraView.hpp"

#include <cmath>

namespace Engine {

CameraView CameraView::Ortho(Vec2 center, float halfHeight) {
    CameraView view;
    view.World = glm::translate(Mat4(1), Vec3(center, 0));
    view.HalfHeight = halfHeight;
    return view;
}

CameraView CameraView::Perspective(Vec3 position, Vec3 lookAt, float fieldOfView, float near, float far) {
    CameraView view;
    view.Orthographic = false;
    const Vec3 forward = glm::normalize(lookAt - position);
    // Within about 8 degrees of straight up or down, the y axis is too close to the view direction
    // to serve as up, so z takes over.
    const Vec3 up = std::abs(forward.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // lookAt gives world to camera; World holds the pose, which is the inverse. The position and
    // lookAt must differ for a direction to exist.
    view.World = glm::inverse(glm::lookAt(position, lookAt, up));
    view.FieldOfView = fieldOfView;
    view.Near = near;
    view.Far = far;
    return view;
}

Mat4 CameraView::View() const {
    // Drop scale so a scaled camera node still gives a rigid view.
    Mat4 pose(1);
    for (int c = 0; c < 3; ++c) {
        const Vec3 axis(World[c]);
        const float length = glm::length(axis);
        pose[c] = Vec4(length > 0 ? axis / length : Vec3(0), 0);
    }
    pose[3] = World[3];
    return glm::inverse(pose);
}

Mat4 CameraView::Projection(float aspect) const {
    if (Orthographic)
        return glm::ortho(-HalfHeight * aspect, HalfHeight * aspect, -HalfHeight, HalfHeight, Near, Far);
    return glm::perspective(FieldOfView * DegToRad, aspect, Near, Far);
}

// Rounds the edges, not the sizes, so viewports side by side meet exactly. On 101 pixels, two
// halves share the edge 51 and are 51 and 50 wide.
glm::ivec4 CameraView::PixelViewport(Vec2 targetPixels) const {
    const int x = static_cast<int>(std::lround(Viewport.x * targetPixels.x));
    const int y = static_cast<int>(std::lround(Viewport.y * targetPixels.y));
    const int right = static_cast<int>(std::lround((Viewport.x + Viewport.z) * targetPixels.x));
    const int top = static_cast<int>(std::lround((Viewport.y + Viewport.w) * targetPixels.y));
    return {x, y, right - x, top - y};
}

float CameraView::Aspect(Vec2 targetPixels) const {
    const float w = Viewport.z * targetPixels.x, h = Viewport.w * targetPixels.y;
    return h > 0 ? w / h : 1.0f;
}

Vec3 CameraView::ScreenToWorld(Vec2 screenPixels, Vec2 targetPixels, float planeZ) const {
    const glm::ivec4 vp = PixelViewport(targetPixels);
    const float ndcX = (screenPixels.x - static_cast<float>(vp.x)) / static_cast<float>(vp.z) * 2 - 1;
    const float ndcY =
        ((targetPixels.y - screenPixels.y) - static_cast<float>(vp.y)) / static_cast<float>(vp.w) * 2 - 1;
    // Unprojects two points of the pixel's ray and follows the line to the plane. With an
    // orthographic half height of 5 centred on the origin and a 200 x 100 target, pixel (200, 0)
    // gives (10, 5).
    const Mat4 inverse = glm::inverse(ViewProjection(targetPixels));
    Vec4 nearPoint = inverse * Vec4(ndcX, ndcY, -1, 1);
    Vec4 farPoint = inverse * Vec4(ndcX, ndcY, 1, 1);
    const Vec3 a = Vec3(nearPoint) / nearPoint.w, b = Vec3(farPoint) / farPoint.w;
    // A ray that runs along the plane has no single crossing, so the near point's x and y are
    // used.
    if (std::abs(b.z - a.z) < 1e-6f)
        return {a.x, a.y, planeZ};
    // Not clamped: a plane outside the clip range is still hit, by extending the line.
    const float t = (planeZ - a.z) / (b.z - a.z);
    return a + (b - a) * t;
}

Vec2 CameraView::WorldToScreen(const Vec3& world, Vec2 targetPixels) const {
    const glm::ivec4 vp = PixelViewport(targetPixels);
    const Vec4 clip = ViewProjection(targetPixels) * Vec4(world, 1);
    const Vec2 ndc = Vec2(clip) / clip.w;
    const float x = static_cast<float>(vp.x) + (ndc.x + 1) * 0.5f * static_cast<float>(vp.z);
    const float y = static_cast<float>(vp.y) + (ndc.y + 1) * 0.5f * static_cast<float>(vp.w);
    return {x, targetPixels.y - y};
}

} // namespace Engine
