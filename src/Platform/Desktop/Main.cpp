// duomino: the desktop host. A resizable portrait window with an OpenGL ES 3 context, real touches and the mouse as
// finger 0, frames of exactly 1/60 s whatever the display's refresh rate, and the background on minimise.

#include "Platform/Desktop/DesktopOptions.hpp"
#include "Platform/Desktop/FingerMap.hpp"
#include "Platform/Local/Clocks.hpp"
#include "Platform/Local/DataFolder.hpp"
#include "Platform/Local/FramePacer.hpp"
#include "Platform/Local/Launch.hpp"

#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Render/GlRenderer.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Engine/Runtime/App.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::FingerEvent;
using Engine::Vec2;

int Fail(const char* what, const char* detail = nullptr) {
    if (detail && *detail)
        std::fprintf(stderr, "duomino: %s (%s)\n", what, detail);
    else
        std::fprintf(stderr, "duomino: %s\n", what);
    return 1;
}

class Window {
public:
    ~Window() {
        Engine::Graphics::SetRenderer(nullptr);
        renderer_.reset(); // before its context
        if (context_)
            SDL_GL_DeleteContext(context_);
        if (window_)
            SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // Opens the window and its context; on failure returns the exit status after printing one line.
    int Open(const Platform::DesktopOptions& options) {
        // OpenGL ES through EGL wherever the system offers both, the same API the phone and the driver use.
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        // Touches arrive as touches only, and the mouse as the mouse only.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // Unless a video driver is named, go by the display the environment names: none is an error at once, and a
        // lone X display is opened without first probing for Wayland (which complains on standard error).
        if (!std::getenv("SDL_VIDEODRIVER")) {
            const bool x11 = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
            const bool wayland = std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY");
            if (!x11 && !wayland)
                return Fail("no display to open a window on", "neither DISPLAY nor WAYLAND_DISPLAY is set");
            if (!wayland)
                SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return Fail("no display to open a window on", SDL_GetError());
        // With no display SDL falls back to drivers that show nothing; those only count when asked for by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        if (invisible && !(asked && std::strcmp(asked, driver) == 0))
            return Fail("no display to open a window on", driver);

        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

        window_ = SDL_CreateWindow("Duomino", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                                   options.Height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_)
            return Fail("no OpenGL ES 3 window", SDL_GetError());
        context_ = SDL_GL_CreateContext(window_);
        if (!context_)
            return Fail("no OpenGL ES 3", SDL_GetError());
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        // "OpenGL ES 3.2 Mesa ..."; anything before 3 cannot run the renderer.
        if (!version || std::strncmp(version, "OpenGL ES ", 10) != 0 || version[10] < '3')
            return Fail("no OpenGL ES 3", version ? version : "no version");
        try {
            renderer_ = std::make_unique<Engine::GlRenderer>();
        } catch (const std::exception& e) {
            return Fail("no OpenGL ES 3", e.what());
        }
        Engine::Graphics::Install();
        Engine::Graphics::SetRenderer(renderer_.get(), 0);
        // Wait for the display between pictures where it allows it; the frame pacer keeps time either way.
        SDL_GL_SetSwapInterval(1);
        UpdateScreen();
        Engine::Log::Info("Window on the {} video driver, {}.", SDL_GetCurrentVideoDriver(), version);
        return 0;
    }

    void UpdateScreen() {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window_, &w, &h);
        SDL_GL_GetDrawableSize(window_, &pw, &ph);
        pointScale_ = w > 0 ? Vec2(float(pw) / float(w), float(ph) / float(h)) : Vec2(1);
        Engine::Screen::Set({float(pw), float(ph)});
    }

    // Window points to drawable pixels.
    Vec2 Pixels(float x, float y) const { return Vec2(x, y) * pointScale_; }
    // A touch's fractions of the window to drawable pixels.
    Vec2 FromFractions(float x, float y) const { return Vec2(x, y) * Engine::Screen::Size(); }

    void Present() { SDL_GL_SwapWindow(window_); }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<Engine::GlRenderer> renderer_;
    Vec2 pointScale_{1};
};

class Host {
public:
    explicit Host(Window& window) : window_(window) {}

    void Run(std::optional<std::uint64_t> frameLimit) {
        double last = clock_.MonotonicSeconds();
        std::uint64_t frames = 0;
        while (running_) {
            SDL_Event event;
            if (Engine::AppState::Paused()) {
                // In the background: no frames, and no spinning while waiting to come back.
                if (SDL_WaitEvent(&event))
                    Handle(event);
                last = clock_.MonotonicSeconds();
                pacer_.Reset();
                continue;
            }
            while (SDL_PollEvent(&event))
                Handle(event);
            if (!running_)
                break;

            const double now = clock_.MonotonicSeconds();
            const int due = pacer_.Advance(now - last);
            last = now;
            for (int i = 0; i < due; ++i) {
                // Catching up, only the last frame is drawn.
                Engine::Runtime::SetRasterise(i == due - 1);
                Engine::Runtime::Frame(Engine::Time::FrameSeconds);
                if (frameLimit && ++frames >= *frameLimit)
                    running_ = false;
            }
            if (due > 0) {
                window_.Present();
            } else {
                const double wait = pacer_.UntilNextFrame();
                if (wait > 0.001)
                    SDL_Delay(static_cast<Uint32>(wait * 1000));
            }
        }
    }

    Platform::SystemClock& Clock() { return clock_; }

private:
    void Pause(bool paused) {
        if (paused) {
            fingers_.Clear();
            mouseDown_ = false;
        }
        Engine::AppState::SetPaused(paused);
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT: running_ = false; break;
        case SDL_APP_WILLENTERBACKGROUND: Pause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: Pause(false); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: window_.UpdateScreen(); break;
            case SDL_WINDOWEVENT_MINIMIZED: Pause(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN: Pause(false); break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_)
                break;
            mouseDown_ = true;
            Engine::Input::Queue(Platform::FingerMap::Mouse, FingerEvent::Down,
                                 window_.Pixels(float(event.button.x), float(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_)
                break;
            Engine::Input::Queue(Platform::FingerMap::Mouse, FingerEvent::Move,
                                 window_.Pixels(float(event.motion.x), float(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            Engine::Input::Queue(Platform::FingerMap::Mouse, FingerEvent::Up,
                                 window_.Pixels(float(event.button.x), float(event.button.y)));
            break;
        case SDL_FINGERDOWN: {
            const int id = fingers_.Press({event.tfinger.touchId, event.tfinger.fingerId});
            Engine::Input::Queue(id, FingerEvent::Down, window_.FromFractions(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION:
            if (auto id = fingers_.Find({event.tfinger.touchId, event.tfinger.fingerId}))
                Engine::Input::Queue(*id, FingerEvent::Move, window_.FromFractions(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (auto id = fingers_.Release({event.tfinger.touchId, event.tfinger.fingerId}))
                Engine::Input::Queue(*id, FingerEvent::Up, window_.FromFractions(event.tfinger.x, event.tfinger.y));
            break;
        default: break;
        }
    }

    Window& window_;
    Platform::SystemClock clock_;
    Platform::FramePacer pacer_;
    Platform::FingerMap fingers_;
    bool mouseDown_ = false;
    bool running_ = true;
};

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Platform::DesktopOptions options = Platform::ParseDesktopOptions(args);
    if (!options.Error.empty()) {
        std::fprintf(stderr, "duomino: %s (see --help)\n", options.Error.c_str());
        return 2;
    }
    if (options.Help) {
        std::fputs(Platform::DesktopUsage(), stdout);
        return 0;
    }

    const std::filesystem::path data =
        options.DataFolder.empty() ? Platform::DefaultDataFolder() : std::filesystem::path(options.DataFolder);
    std::string error;
    if (!Platform::PrepareDataFolder(data, error))
        return Fail(error.c_str());

    Window window;
    if (const int status = window.Open(options))
        return status;

    Host host(window);
    Engine::Time::SetClock(&host.Clock());
    if (options.Seed)
        Engine::Random::Shared().Seed(*options.Seed);
    else
        Engine::Random::Shared().SeedFromClock();
    Engine::Audio::Start(true); // without a device the game plays silently
    // The operator's remote values: --remote, else remote-config.json beside the game if there is one.
    const std::string remote = options.RemoteFile.empty() ? Platform::RemoteFileBesideProgram() : options.RemoteFile;
    Platform::InstallServices(data.string(), remote, options.Services, false);
    Platform::SetClipboard([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    Platform::LaunchApp({.DataFolder = data.string()});

    host.Run(options.Frames);

    Platform::StopApp();
    Engine::Tasks::Shutdown();
    Engine::Audio::Shutdown();
    Engine::Time::SetClock(nullptr);
    return 0;
}
