/*
 * Builds each frame's draw list from the scene trees and, when asked, hands it to the host's
 * renderer. DrawFrame empties the per-frame state, gathers cameras, light and drawables, lets the
 * drawables and then the extra drawers fill the list, builds it and may rasterise it. One static
 * state is shared by all of this and keeps its contents after the frame, which is what
 * RasteriseLast and the getters read. Still cameras whose picture is already drawn are left out,
 * along with drawables on layers that only they see.
 */
#include "Engine/Render/Graphics.hpp"

#include "Engine/Core/PerType.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/GlRenderer.hpp"
#include "Engine/Render/Light.hpp"
#include "Engine/Render/Renderer.hpp"
#include "Engine/Render/SpriteMask.hpp"
#include "Engine/Render/Texture.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"

#include <chrono>

namespace Engine {

namespace {

// What a component is to the frame's drawing, decided once per type.
enum class DrawKind : std::uint8_t { None, Camera, Renderer, Mask, Light };

// The first component of a type answers for all later ones, so the test may depend on the type
// alone, not on a component's values. The first matching cast wins.
DrawKind KindOf(Component& component) {
    static PerType<DrawKind> kinds;
    return kinds.Of(component, [](Component& c) {
        return dynamic_cast<Camera*>(&c)             ? DrawKind::Camera
               : dynamic_cast<Renderer*>(&c)         ? DrawKind::Renderer
               : dynamic_cast<SpriteMask*>(&c)       ? DrawKind::Mask
               : dynamic_cast<DirectionalLight*>(&c) ? DrawKind::Light
                                                     : DrawKind::None;
    });
}

// Drawn is kept between frames and holds raw pointers, so it may be read only after FindDrawn has
// checked the tree version. The renderer is borrowed from the host.
struct GraphicsState {
    bool Installed = false;
    GlRenderer* Renderer = nullptr;
    unsigned Framebuffer = 0;
    DrawList List;
    // Filled in step with Views: the same index in both means the same camera.
    std::vector<Ref<Camera>> Cameras;
    bool LightFound = false; // the first enabled light of the frame lights it
    std::vector<CameraView> Views;
    std::vector<std::pair<Component*, DrawKind>> Drawn;
    std::uint64_t DrawnVersion = 0;
    bool DrawnBuilt = false;
    // This frame's renderers and masks, with what each is.
    std::vector<std::pair<Component*, DrawKind>> Drawing;
    // The layers of the still cameras left out of this frame.
    std::uint32_t StillLayers = 0;
    std::vector<std::pair<int, std::function<void(DrawList&)>>> Drawers;
    int NextDrawer = 1;
};

GraphicsState& State() {
    static GraphicsState state;
    return state;
}

// Every camera, drawing component and light of both trees, in hierarchy order, as a walk finds them: walked again
// only when the trees change (Node::TreeVersion), for whatever frees a component changes them.
void FindDrawn(GraphicsState& state) {
    // DrawnBuilt covers the first call, when the stored version 0 says nothing about a walk.
    if (state.DrawnBuilt && state.DrawnVersion == Node::TreeVersion())
        return;
    state.Drawn.clear();
    // The current scene comes first, which gives its light precedence, as Gather keeps the first
    // one it meets.
    for (const Node* root : {&SceneManager::Current().Root(), &SceneManager::Persistent().Root()}) {
        root->Walk(false, [&](const Node& node) {
            for (int i = 0; i < node.ComponentCount(); ++i) {
                Component& component = node.ComponentAt(i);
                if (const DrawKind kind = KindOf(component); kind != DrawKind::None)
                    state.Drawn.push_back({&component, kind});
            }
            return true;
        });
    }
    state.DrawnVersion = Node::TreeVersion();
    state.DrawnBuilt = true;
}

// Finds the frame's cameras and drawing components, in hierarchy order.
void Gather(GraphicsState& state) {
    FindDrawn(state);
    for (const auto& [component, kind] : state.Drawn) {
        // Tested every frame, because the cached walk also holds components that are disabled or
        // on their way out.
        if (component->IsDestroying() || !component->IsActiveAndEnabled())
            continue;
        if (kind == DrawKind::Camera) {
            auto* camera = static_cast<Camera*>(component);
            // A still picture already in its target is not drawn again, and neither is what only it sees.
            if (camera->IsDrawn()) {
                state.StillLayers |= camera->LayerMask;
                continue;
            }
            state.Cameras.emplace_back(camera);
            state.Views.push_back(camera->View());
        } else if (kind == DrawKind::Light) {
            if (!state.LightFound)
                state.List.Light = static_cast<DirectionalLight*>(component)->Lighting();
            state.LightFound = true;
        } else {
            state.Drawing.push_back({component, kind});
        }
    }
}

// Runs after all cameras are gathered, since a layer is skipped only if a still camera sees it and
// no drawn camera does. With still layers 0b0110 and seen layers 0b0010, skipped is 0b0100: layer
// 2 is left out and layer 1 is drawn.
void Submit(GraphicsState& state) {
    std::uint32_t seen = 0;
    for (const CameraView& view : state.Views)
        seen |= view.LayerMask;
    const std::uint32_t skipped = state.StillLayers & ~seen;
    for (const auto& [component, kind] : state.Drawing) {
        // The & 31 keeps the shift within the 32-bit mask, as a shift by 32 or more is undefined;
        // layer 33 counts as layer 1.
        if (skipped & (1u << (component->GetNode().Layer() & 31)))
            continue;
        if (kind == DrawKind::Renderer)
            static_cast<Renderer*>(component)->Draw(state.List);
        else
            static_cast<SpriteMask*>(component)->Draw(state.List);
    }
}

// Without a renderer it returns before marking any camera, so a still camera is not taken as drawn
// when no picture was made. The time added is what issuing the GL calls took; the GPU may finish
// later.
void Rasterise(GraphicsState& state) {
    if (!state.Renderer)
        return;
    const auto start = std::chrono::steady_clock::now();
    state.Renderer->Render(state.List, state.Framebuffer);
    Runtime::AddRasteriseTime(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    // Still pictures now stand in their targets for this context.
    for (std::size_t i = 0; i < state.Cameras.size() && i < state.Views.size(); ++i)
        if (Camera* camera = state.Cameras[i].Get(); camera && camera->Still && state.Views[i].Target)
            camera->MarkDrawn(Texture::CurrentContext(), state.Views[i].Target);
}

} // namespace

void Graphics::Install() {
    GraphicsState& state = State();
    if (state.Installed)
        return;
    state.Installed = true;
    // Runtime::Rasterise() is asked at each draw, not once at installation, so the answer can
    // change between frames.
    Runtime::AddHook(FramePhase::Draw, [] { DrawFrame(Runtime::Rasterise()); });
}

// Only the pointer is stored, so the host must set null before it destroys the renderer.
void Graphics::SetRenderer(GlRenderer* renderer, unsigned framebuffer) {
    State().Renderer = renderer;
    State().Framebuffer = framebuffer;
}

// Drawers run in the order added and are never removed, so anything they capture must last as long
// as frames are drawn. Ids start at 1.
int Graphics::AddDrawer(std::function<void(DrawList&)> drawer) {
    GraphicsState& state = State();
    state.Drawers.emplace_back(state.NextDrawer, std::move(drawer));
    return state.NextDrawer++;
}

void Graphics::DrawFrame(bool rasterise) {
    GraphicsState& state = State();
    state.List.Clear();
    // Back to the default, so a light that was removed or disabled stops lighting the scene.
    state.List.Light = {};
    state.LightFound = false;
    state.Cameras.clear();
    state.Views.clear();
    state.Drawing.clear();
    state.StillLayers = 0;
    Gather(state);
    Submit(state);
    for (auto& [id, drawer] : state.Drawers)
        drawer(state.List);
    // Comes after the last drawer, so that the built list includes what the drawers added.
    state.List.Build(state.Views, Screen::Size());
    if (rasterise)
        Rasterise(state);
}

void Graphics::RasteriseLast() {
    GraphicsState& state = State();
    // Render binds textures through the batches, so dead ones must be dropped first.
    state.List.DropDeadTextures();
    Rasterise(state);
}

const DrawList& Graphics::LastFrame() {
    return State().List;
}

// Comes from the built list, not the renderer's counter, so it does not depend on the frame being
// rasterised.
int Graphics::LastDrawCalls() {
    return State().List.DrawCalls();
}

std::size_t Graphics::TextureBytes() {
    return Texture::ResidentBytes();
}

// The span points into shared state that the next DrawFrame refills, so it must not be kept. Still
// cameras left out of the frame are not in it.
std::span<const Ref<Camera>> Graphics::LastCameras() {
    return State().Cameras;
}

} // namespace Engine
