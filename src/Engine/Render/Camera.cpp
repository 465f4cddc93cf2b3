/*
 * Turns a camera component's fields and its node's pose into a CameraView, which does the
 * projection maths. The conversions build a fresh view at each call, so changed fields count at
 * once.
 */
#include "Engine/Render/Camera.hpp"

#include "Engine/Core/Screen.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Engine/Scene/Scene.hpp"

namespace Engine {

CameraView Camera::View() const {
    CameraView view;
    view.World = GetNode().WorldMatrix();
    view.Orthographic = Orthographic;
    view.HalfHeight = HalfHeight;
    view.FieldOfView = FieldOfView;
    view.Near = Near;
    view.Far = Far;
    view.Viewport = Viewport;
    view.LayerMask = LayerMask;
    view.ClearColor = ClearColor;
    view.Background = Background;
    view.Target = Target.get();
    view.Depth = Depth;
    return view;
}

Vec2 Camera::TargetPixels() const {
    return Target ? Target->Size() : Screen::Size();
}

Vec3 Camera::ScreenToWorld(Vec2 screenPixels, float planeZ) const {
    return View().ScreenToWorld(screenPixels, TargetPixels(), planeZ);
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    return View().WorldToScreen(world, TargetPixels());
}

float Camera::HalfWidth() const {
    return HalfHeight * View().Aspect(TargetPixels());
}

// Zero stands for not drawn, which is how Redraw asks for a new picture. Comparing the target as
// well makes a camera given another texture draw again.
bool Camera::IsDrawn() const {
    return Still && Target && drawnContext_ != 0 && drawnContext_ == Texture::CurrentContext() &&
           drawnTarget_ == Target.get();
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    auto consider = [&](Camera* camera) {
        if (camera && camera->IsActiveAndEnabled() && !camera->IsDestroying() && !camera->Target &&
            (!best || camera->Depth < best->Depth))
            best = camera;
    };
    // The scenes are searched only if none of the last drawn cameras qualifies. On equal depth the
    // first one considered wins, since the comparison is strict.
    for (const Ref<Camera>& camera : Graphics::LastCameras())
        consider(camera.Get());
    if (best)
        return best;
    for (Scene* scene : {&SceneManager::Current(), &SceneManager::Persistent()})
        for (Camera* camera : scene->Root().GetAllInChildren<Camera>())
            consider(camera);
    return best;
}

} // namespace Engine
