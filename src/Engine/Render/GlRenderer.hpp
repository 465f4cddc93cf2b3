#pragma once
// Rasterises a built DrawList with OpenGL ES 3.0 (WebGL 2 on the phone). It needs only a current context: the
// desktop host makes one with SDL, the driver a surfaceless one, the phone the browser's. One instance per context,
// on the thread that owns the context. Blending is premultiplied; anti-aliasing comes from the target's
// multisampling (the hosts ask for 4x), not from the shaders.

#include "Engine/Core/Math.hpp"

#include <memory>
#include <string>

namespace Engine {

class DrawList;

class GlRenderer {
public:
    // Throws std::runtime_error with one line when the current context is missing or older than GLES 3.0.
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws a built `list` into `framebuffer` (0: the default one), which has the size the list was built for.
    void Render(const DrawList& list, unsigned framebuffer = 0);

    // Draw calls issued by the last Render.
    int LastDrawCalls() const { return drawCalls_; }
    // The GL_RENDERER string, for logs.
    const std::string& Description() const { return description_; }

private:
    struct Programs;
    std::unique_ptr<Programs> programs_;
    unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    int drawCalls_ = 0;
    std::string description_;
};

} // namespace Engine
