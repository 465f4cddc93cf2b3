// The phone's host: the app in a browser page. It draws with WebGL 2 on a full-page canvas, runs the engine's fixed
// 1/60 s frames from the browser's animation frames, and turns touches (and the mouse, as one more finger) into the
// engine's input. The page around it (tools/web) has already checked for WebGL 2 and threads, holds the only lock on
// the player's data, and has mounted the browser's storage at /data before this starts.

#include "Platform/Local/Clocks.hpp"
#include "Platform/Local/DataFolder.hpp"
#include "Platform/Local/Launch.hpp"
#include "Platform/Local/Options.hpp"
#include "Platform/Local/Services/LocalServices.hpp"
#include "Platform/Web/CanvasSize.hpp"
#include "Platform/Web/FingerIds.hpp"
#include "Platform/Web/FramePacer.hpp"
#include "Platform/Web/PageBridge.hpp"

#include "Engine/Assets/Assets.hpp"
#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Render/GlRenderer.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Engine/Runtime/App.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Storage/SaveStore.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <filesystem>
#include <memory>

namespace {

using namespace Platform::Web;
using Engine::FingerEvent;
using Engine::Input;

constexpr const char* Canvas = "#canvas";
constexpr const char* DataFolder = "/data";
constexpr const char* RemoteFile = "/remote-config.json";
// How often finished writes are looked for, to be handed on to the browser's storage.
constexpr double PersistEveryMs = 200;

struct Host {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE Context = 0;
    std::unique_ptr<Engine::GlRenderer> Renderer;
    bool ContextLost = false;
    Platform::SystemClock Clock;
    FramePacer Pacer;
    FingerIds Fingers;
    CanvasSize Size;
    SafeInsets Insets;
    bool MouseHeld = false;
    bool Touched = false;
    std::uint64_t WritesPersisted = 0;
};
Host& TheHost() {
    static Host host;
    return host;
}

// Event positions are CSS pixels from the canvas's top left (the canvas fills the page from its corner).
Engine::Vec2 ToCanvas(double cssX, double cssY) {
    const CanvasSize& size = TheHost().Size;
    return {static_cast<float>(cssX * size.ScaleX), static_cast<float>(cssY * size.ScaleY)};
}

void FitCanvas() {
    auto& host = TheHost();
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(Canvas, &cssWidth, &cssHeight);
    const CanvasSize size = CanvasSize::Fit(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
    const SafeInsets insets = ReadSafeInsets();
    if (size == host.Size && insets == host.Insets)
        return;
    if (!(size == host.Size))
        emscripten_set_canvas_element_size(Canvas, size.Width, size.Height);
    host.Size = size;
    host.Insets = insets;
    Engine::Screen::Set({static_cast<float>(size.Width), static_cast<float>(size.Height)},
                        insets.ToPixels(size.ScaleX, size.ScaleY));
}

// What the browser lets a page do only inside a gesture: start sound, ask to show notifications.
void FirstGestureDone() {
    auto& host = TheHost();
    ResumeSound();
    if (!host.Touched) {
        host.Touched = true;
        AskForNotifications();
    }
}

void Press(std::int64_t key, Engine::Vec2 at) {
    if (const int finger = TheHost().Fingers.Press(key); finger >= 0)
        Input::Queue(finger, FingerEvent::Down, at);
}
void Move(std::int64_t key, Engine::Vec2 at) {
    if (const int finger = TheHost().Fingers.Find(key); finger >= 0)
        Input::Queue(finger, FingerEvent::Move, at);
}
void Lift(std::int64_t key, FingerEvent event, Engine::Vec2 at) {
    if (const int finger = TheHost().Fingers.Release(key); finger >= 0)
        Input::Queue(finger, event, at);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged)
            continue;
        const Engine::Vec2 at = ToCanvas(static_cast<double>(point.targetX), static_cast<double>(point.targetY));
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: Press(point.identifier, at); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: Move(point.identifier, at); break;
        case EMSCRIPTEN_EVENT_TOUCHEND: Lift(point.identifier, FingerEvent::Up, at); break;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL: Lift(point.identifier, FingerEvent::Cancel, at); break;
        default: break;
        }
    }
    // A touch end is a gesture that lets sound start; a touch start is not, in every browser.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND)
        FirstGestureDone();
    return EM_TRUE; // no scrolling, zooming, or mouse events made up from the touches
}

// The mouse goes down on the canvas but may move and lift anywhere, so those two are heard on the window.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    auto& host = TheHost();
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
        return EM_FALSE;
    const Engine::Vec2 at = ToCanvas(static_cast<double>(event->targetX), static_cast<double>(event->targetY));
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        host.MouseHeld = true;
        Press(FingerIds::MouseKey, at);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (host.MouseHeld)
            Move(FingerIds::MouseKey, at);
        return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (host.MouseHeld) {
            host.MouseHeld = false;
            Lift(FingerIds::MouseKey, FingerEvent::Up, at);
            FirstGestureDone();
        }
        return EM_FALSE;
    default: return EM_FALSE;
    }
}

// Whatever the save store has written since the last time goes on to the browser's storage.
void PersistNewWrites(bool now) {
    auto& host = TheHost();
    const std::uint64_t written = Engine::SaveStore::WritesCompleted();
    if (written == host.WritesPersisted && !now)
        return;
    host.WritesPersisted = written;
    PersistDataFolder();
}

// A hidden page is the app in the background: held fingers are let go (a hidden page gets no touch ends), the game
// pauses, and the player's data is handed to the browser's storage at once, for the tab may be closed next.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    auto& host = TheHost();
    if (event->hidden) {
        host.Fingers.Clear();
        host.MouseHeld = false;
        // What changed this frame goes to the writer now; the timer below hands it on once written.
        Engine::SaveStore::Commit();
        PersistNewWrites(true);
    }
    Engine::AppState::SetPaused(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void*) {
    TheHost().ContextLost = true;
    Engine::Log::Warning("The GL context was lost; drawing stops until the browser gives it back.");
    return EM_TRUE; // asks the browser to restore it
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    auto& host = TheHost();
    Engine::Graphics::SetRenderer(nullptr);
    // The old renderer's names belong to the lost context; letting it go frees nothing there.
    host.Renderer.release();
    try {
        host.Renderer = std::make_unique<Engine::GlRenderer>(); // textures refill from their sources
        Engine::Graphics::SetRenderer(host.Renderer.get(), 0);
        host.ContextLost = false;
        Engine::Log::Info("The GL context is back.");
    } catch (const std::exception& e) {
        Engine::Log::Error("The GL context came back unusable: {}", e.what());
    }
    return EM_TRUE;
}

EM_BOOL OnAnimationFrame(double nowMs, void*) {
    auto& host = TheHost();
    FitCanvas();
    if (Engine::AppState::Paused())
        return EM_TRUE;
    const int frames = host.Pacer.Advance(nowMs);
    for (int i = 0; i < frames; ++i) {
        // Only the last frame of a catch-up is seen, so only it is drawn; nothing is while the context is gone.
        Engine::Runtime::SetRasterise(i == frames - 1 && !host.ContextLost);
        Engine::Runtime::Frame(Engine::Time::FrameSeconds);
    }
    return EM_TRUE;
}

void LogToConsole(Engine::LogLevel level, std::string_view text) {
    const int kind = level == Engine::LogLevel::Error     ? EM_LOG_ERROR
                     : level == Engine::LogLevel::Warning ? EM_LOG_WARN
                                                          : EM_LOG_INFO;
    emscripten_log(EM_LOG_CONSOLE | kind, "%.*s", static_cast<int>(text.size()), text.data());
}

bool CreateContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE; // an opaque canvas composites faster
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE; // for masks
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attributes.enableExtensionsByDefault = EM_TRUE;
    auto& host = TheHost();
    host.Context = emscripten_webgl_create_context(Canvas, &attributes);
    if (host.Context <= 0 || emscripten_webgl_make_context_current(host.Context) != EMSCRIPTEN_RESULT_SUCCESS)
        return false;
    try {
        host.Renderer = std::make_unique<Engine::GlRenderer>();
    } catch (const std::exception& e) {
        Engine::Log::Error("WebGL 2 cannot run the renderer: {}", e.what());
        return false;
    }
    Engine::Graphics::Install();
    Engine::Graphics::SetRenderer(host.Renderer.get(), 0);
    return true;
}

} // namespace

int main() {
    Engine::Log::SetEcho(false);
    Engine::Log::AddSink(LogToConsole);

    if (!CreateContext()) {
        ShowProblem("This browser could not start WebGL 2 on this page.");
        return 1;
    }
    auto& host = TheHost();
    FitCanvas();

    emscripten_set_touchstart_callback(Canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(Canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(Canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(Canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(Canvas, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(Canvas, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(Canvas, nullptr, EM_FALSE, OnMouse);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_webglcontextlost_callback(
        Canvas, nullptr, EM_FALSE,
        [](int type, const void* reserved, void* data) -> EM_BOOL { return OnContextLost(type, reserved, data); });
    emscripten_set_webglcontextrestored_callback(
        Canvas, nullptr, EM_FALSE,
        [](int type, const void* reserved, void* data) -> EM_BOOL { return OnContextRestored(type, reserved, data); });

    std::string error;
    if (!Platform::PrepareDataFolder(DataFolder, error)) {
        ShowProblem("Duomino could not open its saved data in this browser.");
        Engine::Log::Error("{}", error);
        return 1;
    }
    Engine::Time::SetClock(&host.Clock);
    Engine::Random::Shared().SeedFromClock();
    Engine::Audio::Start(true); // without sound the game plays silently
    std::error_code exists;
    const std::string remote = std::filesystem::is_regular_file(RemoteFile, exists) ? RemoteFile : "";
    Platform::InstallServices(DataFolder, remote, Platform::DefaultServices(), false);
    Platform::SetClipboard(CopyToClipboard);
    Platform::SetSystemShare(ShareWithSystem);
    // Only the shared set came with the program; the rest arrives while the loading scene shows.
    Engine::Assets::SetContentPending([] { return Platform::Web::IsContentPending(); });
    Platform::LaunchApp({.DataFolder = DataFolder});
    InstallPageInspection();

    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
    // Timers still run, if slowly, in a hidden page, where animation frames stop.
    // A reminder that falls due while the page is hidden shows as the system's notification.
    emscripten_set_interval(
        [](void*) {
            PersistNewWrites(false);
            if (Engine::AppState::Paused())
                Platform::Local::DeliverDueNotifications();
        },
        PersistEveryMs, nullptr);
    Engine::Log::Info("Started: {} x {} pixels.", host.Size.Width, host.Size.Height);
    StartedOnPage();
    return 0;
}
