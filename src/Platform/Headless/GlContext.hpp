#pragma once
// The driver's drawing surface: a surfaceless EGL display (no window system, Mesa's software rasteriser) with an
// OpenGL ES 3 context, drawing into a multisampled framebuffer object of the driver's --size. Reading it back gives
// the screenshot. One per process, on the main thread; the context is current for its whole life.

#include "Engine/Core/Math.hpp"
#include "Engine/Render/Texture.hpp"

#include <memory>
#include <string>

namespace Platform {

class GlContext {
public:
    // Null, with `error` set to one line, when no GLES 3 context can be had.
    static std::unique_ptr<GlContext> Create(glm::ivec2 size, std::string& error, int samples = 4);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    glm::ivec2 Size() const { return size_; }
    // Remakes the framebuffer at a new size.
    void Resize(glm::ivec2 size);
    // The framebuffer the renderer draws into.
    unsigned Framebuffer() const { return drawFramebuffer_; }
    int Samples() const { return samples_; }
    // Waits until every GL command given so far has run (for timing the rasteriser).
    void Finish();
    // The frame as RGBA8 rows from the top, still premultiplied.
    Engine::Image ReadPixels();

    // Only Create makes one.
    struct Token {};
    explicit GlContext(Token);

private:
    void MakeFramebuffers();
    void FreeFramebuffers();

    struct Egl;
    std::unique_ptr<Egl> egl_;
    glm::ivec2 size_{0};
    int samples_ = 0;
    unsigned drawFramebuffer_ = 0, colour_ = 0, depthStencil_ = 0;
    unsigned resolveFramebuffer_ = 0, resolveColour_ = 0;
};

// Writes premultiplied RGBA8 pixels as a PNG with straight alpha. False, with `error` set, when it cannot.
bool WritePng(const Engine::Image& image, const std::string& path, std::string& error);

} // namespace Platform
