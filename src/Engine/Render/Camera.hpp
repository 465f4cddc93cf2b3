#pragma once
// A camera on a node: the node gives the pose (looking down its local -z), the fields the rest. Cameras that draw to
// the screen fit Screen::Size(); several can draw at once, by depth, each into its viewport and for its layers.

#include "Engine/Render/CameraView.hpp"
#include "Engine/Render/Texture.hpp"
#include "Engine/Scene/Component.hpp"

#include <memory>

namespace Engine {

class Camera : public Component {
public:
    bool Orthographic = true;
    // Orthographic: half the view's height in units. Perspective: vertical field of view in degrees.
    float HalfHeight = 5;
    float FieldOfView = 60;
    float Near = -1000, Far = 1000;
    Vec4 Viewport{0, 0, 1, 1};
    std::uint32_t LayerMask = 0xFFFFFFFFu;
    bool ClearColor = true;
    Color Background = Colors::Black;
    int Depth = 0;
    // Draws into this texture instead of the screen.
    std::shared_ptr<RenderTexture> Target;
    // A picture that does not change (a map preview): once it has been rasterised into its target in the current GL
    // context, the camera is left out of the frame, and so is whatever only it sees, until Redraw() or a new
    // context (whose textures come back blank). Built but unrasterised frames leave it waiting to be drawn, so a
    // host that rasterises only now and then still gets the picture. Only for a camera with a target.
    bool Still = false;
    void Redraw() { drawnContext_ = 0; }
    // A still camera whose picture stands in its target now.
    bool IsDrawn() const;

    CameraView View() const;
    // Pixels of what it draws into: the screen, or its texture.
    Vec2 TargetPixels() const;
    // Screen pixels (from the top left) to the world plane z = planeZ, and back.
    Vec3 ScreenToWorld(Vec2 screenPixels, float planeZ = 0) const;
    Vec2 WorldToScreen(Vec3 world) const;
    // Half the view's width in units (orthographic).
    float HalfWidth() const;

    // The screen camera with the lowest depth among those drawn last frame (or found now), or none.
    static Camera* Main();

    // The draw step's side: the picture was rasterised into `target` in that context.
    void MarkDrawn(unsigned context, const Texture* target) {
        drawnContext_ = context;
        drawnTarget_ = target;
    }

private:
    unsigned drawnContext_ = 0;
    const Texture* drawnTarget_ = nullptr;
};

} // namespace Engine
