#pragma once
// The drawing surface of a pixel test: one GL context for the process (a process has only one), resized for each
// screen shape, with one renderer drawing into it.

#include "Engine/Render/GlRenderer.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Platform/Headless/GlContext.hpp"

#include <memory>
#include <string>

namespace TestSupport {

class PixelScreen {
public:
    // False, with the reason in `error`, where no context can be made.
    bool Open(std::string& error) {
        context_ = Platform::GlContext::Create({1080, 1920}, error);
        if (!context_)
            return false;
        renderer_ = std::make_unique<Engine::GlRenderer>();
        return true;
    }
    void Close() {
        Engine::Graphics::SetRenderer(nullptr);
        renderer_.reset();
        context_.reset();
    }
    bool IsOpen() const { return context_ != nullptr; }
    // Draws into the surface at `size` pixels from the next frame on.
    void Use(glm::ivec2 size) {
        context_->Resize(size);
        Engine::Graphics::SetRenderer(renderer_.get(), context_->Framebuffer());
    }
    Engine::Image Read() { return context_->ReadPixels(); }

private:
    std::unique_ptr<Platform::GlContext> context_;
    std::unique_ptr<Engine::GlRenderer> renderer_;
};

} // namespace TestSupport
