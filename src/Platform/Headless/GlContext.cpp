/*
 * Makes an OpenGL ES 3 context with no window or surface, and gives it framebuffers of its own to
 * draw into and read back as an image. Create opens the display, picks a configuration, makes the
 * context current and then builds the framebuffers, each step needing the one before. Drawing goes
 * to a framebuffer that may be multisampled; ReadPixels resolves it into a second, single-sampled
 * one and reads that. The draw framebuffer is left bound after creating, resizing and reading, so
 * drawing code can carry on without binding it. The GL calls here act on whatever context is
 * current on the calling thread, which must be this one.
 */
#include "Platform/Headless/GlContext.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Platform {

struct GlContext::Egl {
    EGLDisplay Display = EGL_NO_DISPLAY;
    EGLContext Context = EGL_NO_CONTEXT;
};

namespace {
// Matches whole names in a space-separated list: "EGL_KHR_image" is not found inside
// "EGL_KHR_image_base", because the character after the match is neither a space nor the end. A
// null list, which EGL returns when the query fails, counts as having no extensions.
bool HasExtension(const char* list, const char* name) {
    if (!list)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = list; (at = std::strstr(at, name)) != nullptr; at += length)
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}
} // namespace

// Returns null and sets `error` on failure; on success `error` is left as it was and the context
// is current on the calling thread.
std::unique_ptr<GlContext> GlContext::Create(glm::ivec2 size, std::string& error, int samples) {
    if (size.x <= 0 || size.y <= 0 || size.x > 8192 || size.y > 8192) {
        error = "drawing: the size must be between 1x1 and 8192x8192 pixels";
        return nullptr;
    }
    // The same pictures on every machine: the software rasteriser, unless the caller chose otherwise.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);

    // Asked without a display, EGL lists its client extensions, those usable before any display is
    // open. This check has to decide, since eglGetProcAddress may return a non-null pointer even
    // for a function that is not supported.
    if (!HasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
        error = "drawing: no surfaceless EGL (install Mesa's libegl-mesa0 and libgl1-mesa-dri)";
        return nullptr;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "drawing: EGL cannot open a platform display";
        return nullptr;
    }
    // From here on an early return destroys `gl`, and its destructor cleans up as much as was
    // made.
    auto gl = std::make_unique<GlContext>(Token{});
    gl->egl_ = std::make_unique<Egl>();
    Egl& egl = *gl->egl_;
    egl.Display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (egl.Display == EGL_NO_DISPLAY || !eglInitialize(egl.Display, &major, &minor)) {
        error = "drawing: the surfaceless EGL display does not start";
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = "drawing: EGL offers no OpenGL ES";
        return nullptr;
    }
    // A surface type of 0 asks for no kind of surface. Left out, it would default to
    // EGL_WINDOW_BIT and rule out configurations that cannot draw to a window.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(egl.Display, configAttributes, &config, 1, &configs) || configs < 1) {
        error = "drawing: no OpenGL ES 3 configuration";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    egl.Context = eglCreateContext(egl.Display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl.Context == EGL_NO_CONTEXT) {
        error = "drawing: no OpenGL ES 3 context can be made";
        return nullptr;
    }
    // With no surface there is no default framebuffer to draw to, which is why MakeFramebuffers
    // has to follow.
    if (!eglMakeCurrent(egl.Display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl.Context)) {
        error = "drawing: the OpenGL ES 3 context cannot be made current without a surface";
        return nullptr;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // More samples than the driver allows would make the storage calls fail, so 16 asked with a
    // maximum of 4 becomes 4, and a negative count becomes 0, meaning no multisampling.
    gl->samples_ = std::clamp(samples, 0, static_cast<int>(maxSamples));
    gl->size_ = size;
    gl->MakeFramebuffers();
    // Checks the draw framebuffer, the one MakeFramebuffers leaves bound.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "drawing: the framebuffer cannot be made";
        return nullptr;
    }
    return gl;
}

GlContext::GlContext(Token) {}

GlContext::~GlContext() {
    if (!egl_)
        return;
    if (egl_->Context != EGL_NO_CONTEXT) {
        // The GL objects must go while the context is still current; after that it is released, so
        // that destroying it takes effect at once and is not put off until it stops being current.
        FreeFramebuffers();
        eglMakeCurrent(egl_->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(egl_->Display, egl_->Context);
    }
    // The display stays initialised: terminating it unloads Mesa's driver while the driver still holds memory,
    // which the leak checker then reports as ours. A later Create gets the same display back.
}

// Reads size_ and samples_, so both must be set first. It overwrites the stored names without
// deleting them, so existing framebuffers have to be freed beforehand.
void GlContext::MakeFramebuffers() {
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size_.x, size_.y);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    // Colour and depth-stencil need the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, size_.x, size_.y);
    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);

    // Multisampled pixels cannot be read directly: they are resolved into this one first.
    glGenRenderbuffers(1, &resolveColour_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
}

void GlContext::FreeFramebuffers() {
    glDeleteFramebuffers(1, &drawFramebuffer_);
    glDeleteFramebuffers(1, &resolveFramebuffer_);
    const GLuint buffers[] = {colour_, depthStencil_, resolveColour_};
    glDeleteRenderbuffers(3, buffers);
    // Zeroed names make a second call harmless, since GL ignores 0 when deleting.
    drawFramebuffer_ = resolveFramebuffer_ = colour_ = depthStencil_ = resolveColour_ = 0;
}

// An unchanged size keeps the framebuffers and their picture; a new size starts with undefined
// contents, so the next frame must clear or cover everything. The sample count chosen in Create is
// kept.
void GlContext::Resize(glm::ivec2 size) {
    if (size == size_ || size.x <= 0 || size.y <= 0)
        return;
    FreeFramebuffers();
    size_ = size;
    MakeFramebuffers();
}

void GlContext::Finish() {
    // Blocks until the GPU or software rasteriser has carried out every command issued so far.
    glFinish();
}

Engine::Image GlContext::ReadPixels() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    // Resolving a multisampled framebuffer requires source and target rectangles of the same size.
    // With 0 samples the same call is a plain copy, so both cases share one path.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    Engine::Image image{size_.x, size_.y, 4, {}};
    image.Pixels.resize(static_cast<std::size_t>(size_.x) * size_.y * 4);
    // Rows must be packed tightly to fit the buffer: at an alignment of 8, a 3-pixel row of 12
    // bytes would be padded to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    // GL's rows start at the bottom.
    const std::size_t row = static_cast<std::size_t>(size_.x) * 4;
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3 change
    // places, and row 2 stays; going past half way would swap them back.
    for (int y = 0; y < size_.y / 2; ++y)
        std::swap_ranges(image.Pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.Pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.Pixels.begin() + static_cast<std::ptrdiff_t>((size_.y - 1 - y) * row));
    return image;
}

} // namespace Platform
