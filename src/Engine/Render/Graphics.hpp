#pragma once
// The frame's draw step. Install() hooks it into the frame loop: it gathers the enabled cameras and renderers of the
// open and persistent scenes in hierarchy order, builds the draw list for the screen's size, and rasterises it when
// the runtime says so and a host has given a renderer. The driver builds every frame and asks for pictures; the
// desktop and the phone rasterise every frame.

#include "Engine/Core/Object.hpp"
#include "Engine/Render/DrawList.hpp"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace Engine {

class Camera;
class GlRenderer;

class Graphics {
public:
    // Adds the draw step to the frame loop once; later calls do nothing.
    static void Install();
    // The host's rasteriser and the framebuffer it draws into; null leaves frames built but not drawn.
    static void SetRenderer(GlRenderer* renderer, unsigned framebuffer = 0);

    // Draws into the list after the renderers, for drawing that belongs to no component (a debug overlay).
    static int AddDrawer(std::function<void(DrawList&)> drawer);

    // The draw step itself: gather, build, and rasterise when asked. Install() calls it in the Draw phase.
    static void DrawFrame(bool rasterise);
    // Rasterises the last built frame again (the driver's screenshot). Items whose texture has gone since are left
    // out, as the objects that held them are gone too.
    static void RasteriseLast();

    // The last built frame and its counters.
    static const DrawList& LastFrame();
    static int LastDrawCalls();
    static std::size_t TextureBytes();
    static std::span<const Ref<Camera>> LastCameras();
};

} // namespace Engine
