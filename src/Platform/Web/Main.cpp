// The phone's host: the engine in a browser page. It draws with WebGL 2 on a full-page canvas, runs the engine's
// fixed 1/60 s frames from the browser's animation frames, and turns touches (and the mouse, as one more finger) into
// the engine's input. The page around it (tools/web) has already checked for WebGL 2 and threads.

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Platform/Web/CanvasSize.hpp"
#include "Platform/Web/FingerDiscs.hpp"
#include "Platform/Web/FingerIds.hpp"
#include "Platform/Web/FramePacer.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

using namespace Platform::Web;
using Engine::FingerEvent;
using Engine::Input;

constexpr const char* Canvas = "#canvas";
// About a fingertip, in CSS pixels.
constexpr double DiscRadiusCss = 44;

struct Host {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE Context = 0;
    FramePacer Pacer;
    FingerIds Fingers;
    CanvasSize Size;
    FingerDiscs Discs;
    bool MouseHeld = false;
};
Host& TheHost() {
    static Host host;
    return host;
}

// Shows the page's problem message in place of the game.
void ShowProblem(const char* text) {
    EM_ASM({ Module.showProblem(UTF8ToString($0)); }, text);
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
    if (size == host.Size)
        return;
    host.Size = size;
    emscripten_set_canvas_element_size(Canvas, size.Width, size.Height);
    Engine::Screen::Set({static_cast<float>(size.Width), static_cast<float>(size.Height)});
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
    return EM_TRUE; // no scrolling, zooming, or mouse events made up from the touches
}

// The mouse goes down on the canvas but may move and lift anywhere, so those two are heard on the window.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    auto& host = TheHost();
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
        return EM_FALSE;
    const Engine::Vec2 at = ToCanvas(static_cast<double>(event->clientX), static_cast<double>(event->clientY));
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
        }
        return EM_FALSE;
    default: return EM_FALSE;
    }
}

// A hidden page gets no touch ends, so every finger is let go.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) {
        auto& host = TheHost();
        host.Fingers.Clear();
        host.MouseHeld = false;
        Input::CancelAll();
    }
    return EM_FALSE;
}

EM_BOOL OnAnimationFrame(double nowMs, void*) {
    FitCanvas();
    const int frames = TheHost().Pacer.Advance(nowMs);
    for (int i = 0; i < frames; ++i) {
        // Only the last frame of a catch-up is seen, so only it is drawn.
        Engine::Runtime::SetRasterise(i == frames - 1);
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
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_TRUE; // for masks
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attributes.enableExtensionsByDefault = EM_TRUE;
    auto& host = TheHost();
    host.Context = emscripten_webgl_create_context(Canvas, &attributes);
    return host.Context > 0 && emscripten_webgl_make_context_current(host.Context) == EMSCRIPTEN_RESULT_SUCCESS;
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
    host.Discs.Create();
    Engine::Runtime::AddHook(Engine::FramePhase::Draw, [] {
        if (!Engine::Runtime::Rasterise())
            return;
        const auto& host = TheHost();
        const float radius = static_cast<float>(DiscRadiusCss * host.Size.ScaleX);
        host.Discs.Draw(Input::Touches(), host.Size.Width, host.Size.Height, radius);
    });

    emscripten_set_touchstart_callback(Canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(Canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(Canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(Canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(Canvas, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);

    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
    Engine::Log::Info("Started: {} x {} pixels.", host.Size.Width, host.Size.Height);
    return 0;
}
