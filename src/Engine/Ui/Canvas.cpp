/*
 * Sizes and places canvases from a camera view, and converts points between screen and world.
 * CurrentView settles centre, half-height and viewport afresh for each caller, so fitting,
 * conversion and hit tests agree on the same view. Fit turns that view into the node's scale and
 * rect and stores scale_ and size_, which stay as they are until the next Fit. Enabled canvases
 * register themselves in one shared list, from which All builds the drawing order.
 */
#include "Engine/Ui/Canvas.hpp"

#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Ui/Frame.hpp"

#include <algorithm>

namespace Engine::Ui {

namespace {
struct Registry {
    std::vector<Canvas*> Enabled;
    // Rebuilt by each call to All, which returns a reference to it; its contents hold only until
    // the next call.
    std::vector<Canvas*> Sorted;
    std::uint64_t Sequence = 0;
};
Registry& Canvases() {
    static Registry registry;
    return registry;
}
} // namespace

void Canvas::OnCreate() {
    Frame::Install();
    // Gives Size and Scale fitted values before the first layout step.
    Fit();
}

void Canvas::OnEnable() {
    auto& registry = Canvases();
    // Numbers are never reused, so a canvas that is disabled and enabled again moves behind its
    // equals in the list and draws after them.
    enabledSequence_ = ++registry.Sequence;
    registry.Enabled.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Canvases().Enabled, this);
}

const std::vector<Canvas*>& Canvas::All() {
    auto& registry = Canvases();
    registry.Sorted = registry.Enabled;
    std::stable_sort(registry.Sorted.begin(), registry.Sorted.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortOrder != b->SortOrder ? a->SortOrder < b->SortOrder : a->enabledSequence_ < b->enabledSequence_;
    });
    return registry.Sorted;
}

// Starts from the canvas's own fields and overrides them with what the camera offers. A node set
// without a Camera replaces just the centre; a perspective camera gives centre and viewport but
// leaves HalfHeight alone.
Canvas::View Canvas::CurrentView() const {
    View view{Center, HalfHeight, Viewport};
    const Node* node = explicitCamera_ ? camera_.Get() : nullptr;
    const Engine::Camera* camera = node ? node->Get<Engine::Camera>() : nullptr;
    if (!explicitCamera_) {
        // A search that finds no camera also counts for the frame, so a main camera that appears
        // later in it is picked up on the next one.
        if (mainFrame_ != Time::FrameCount()) {
            mainCamera_ = Engine::Camera::Main();
            mainFrame_ = Time::FrameCount();
        }
        camera = mainCamera_.Get();
    }
    if (camera) {
        node = &camera->GetNode();
        if (camera->Orthographic)
            view.HalfHeight = camera->HalfHeight;
        view.Viewport = camera->Viewport;
    }
    if (node)
        view.Center = Vec2(node->WorldPosition());
    return view;
}

Vec2 Canvas::ViewHalfSize(const View& view) const {
    const Vec2 screen = Screen::Size();
    const float width = screen.x * view.Viewport.z, height = screen.y * view.Viewport.w;
    // The aspect is that of the viewport, not the whole screen; a viewport without height counts
    // as square to avoid dividing by zero.
    const float aspect = height > 0 ? width / height : 1.0f;
    return {view.HalfHeight * aspect, view.HalfHeight};
}

void Canvas::Fit() {
    const View current = CurrentView();
    // For a 1080 x 2340 screen and half-height 5 the view is about 4.615 x 10 world units.
    // Match::Width then gives a scale of about 0.00427 and a size of 1080 x 2340.
    const Vec2 view = ViewHalfSize(current) * 2.0f;
    float scale = 1;
    switch (MatchMode) {
    case Match::Width: scale = view.x / ReferenceSize.x; break;
    case Match::Height: scale = view.y / ReferenceSize.y; break;
    // The smaller scale makes both reference sides fit: a 1536 x 2048 screen gives a 7.5 x 10
    // view, the height decides, and the canvas becomes 1440 x 1920.
    case Match::Expand: scale = std::min(view.x / ReferenceSize.x, view.y / ReferenceSize.y); break;
    }
    // Written as a negation so that NaN is caught along with zero and negative scales; size_ is
    // divided by this value next.
    if (!(scale > 0))
        scale = 1;
    scale_ = scale;
    size_ = view / scale;

    Node& node = GetNode();
    Vec3 center(current.Center, node.WorldPosition().z);
    // The view's centre is in world space while the rect's position is relative to the parent, so
    // it is converted first.
    if (Node* parent = node.Parent())
        center = parent->InverseTransformPoint(center);
    // From here on each value is written only if it differs, so fitting to an unchanged view
    // leaves node and rect untouched.
    if (node.LocalScale() != Vec3(scale))
        node.SetLocalScale(scale);
    if (node.LocalEuler() != Vec3(0))
        node.SetLocalEuler(Vec3(0));
    Rect& rect = RectOf(node);
    if (rect.AnchorMin() != Vec2(0.5f) || rect.AnchorMax() != Vec2(0.5f))
        rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    if (rect.Pivot() != Vec2(0.5f))
        rect.SetPivot(Vec2(0.5f));
    if (rect.SizeDelta() != size_)
        rect.SetSizeDelta(size_);
    if (rect.Position() != Vec2(center))
        rect.SetPosition(Vec2(center));
}

float Canvas::PixelsPerUnit() const {
    const View view = CurrentView();
    // Pixels per world unit times world units per canvas unit: 2340 / 10 * 0.00427 is about 1 for
    // the 1080 x 2340 screen above.
    return Screen::Height() * view.Viewport.w / (2 * view.HalfHeight) * scale_;
}

Vec3 Canvas::ScreenToWorld(Vec2 pixels) const {
    const View view = CurrentView();
    const Vec4& Viewport = view.Viewport;
    const Vec2 screen = Screen::Size();
    const float vx = Viewport.x * screen.x, vy = Viewport.y * screen.y;
    const float vw = Viewport.z * screen.x, vh = Viewport.w * screen.y;
    const float nx = vw > 0 ? (pixels.x - vx) / vw : 0.5f;
    // Pixels count down from the top but the viewport counts up from the bottom, hence the flip.
    // On a screen 2340 high, pixel y 585 gives 0.75, which is 2.5 above the centre at half-height
    // 5. Points outside the viewport are not clamped, and an empty viewport maps everything to the
    // centre.
    const float ny = vh > 0 ? ((screen.y - pixels.y) - vy) / vh : 0.5f;
    const Vec2 center = view.Center, half = ViewHalfSize(view);
    return {center.x + (nx * 2 - 1) * half.x, center.y + (ny * 2 - 1) * half.y, GetNode().WorldPosition().z};
}

// The inverse of ScreenToWorld; z is ignored, since the view is treated as flat.
Vec2 Canvas::WorldToScreen(Vec3 world) const {
    const View view = CurrentView();
    const Vec4& Viewport = view.Viewport;
    const Vec2 screen = Screen::Size();
    const Vec2 center = view.Center, half = ViewHalfSize(view);
    const float nx = half.x > 0 ? ((world.x - center.x) / half.x + 1) * 0.5f : 0.5f;
    const float ny = half.y > 0 ? ((world.y - center.y) / half.y + 1) * 0.5f : 0.5f;
    const float x = Viewport.x * screen.x + nx * Viewport.z * screen.x;
    const float yUp = Viewport.y * screen.y + ny * Viewport.w * screen.y;
    return {x, screen.y - yUp};
}

bool Canvas::ContainsScreen(Vec2 pixels) const {
    const Vec4& Viewport = CurrentView().Viewport;
    const Vec2 screen = Screen::Size();
    const float x0 = Viewport.x * screen.x, x1 = x0 + Viewport.z * screen.x;
    // The viewport's edges turned into top-down pixels: a viewport covering the lower half of a
    // 2340 high screen spans y 1170 to 2340. Points on the edges count as inside.
    const float y1 = screen.y - Viewport.y * screen.y, y0 = y1 - Viewport.w * screen.y;
    return pixels.x >= x0 && pixels.x <= x1 && pixels.y >= y0 && pixels.y <= y1;
}

void FitSafeArea::Arrange(Axis axis, Rect& self, std::span<Rect* const>) {
    // Both axes are settled together in the X pass, so the other pass has nothing to do.
    if (axis != Axis::X)
        return;
    const Vec2 screen = Screen::Size();
    if (screen.x <= 0 || screen.y <= 0)
        return;
    const auto& safe = Screen::Safe();
    // The insets become anchor fractions, so the result does not depend on the canvas's scale: a
    // top inset of 117 on a height of 2340 puts the upper anchor at 0.95.
    const Vec2 min(safe.Left / screen.x, safe.Bottom / screen.y);
    const Vec2 max(1 - safe.Right / screen.x, 1 - safe.Top / screen.y);
    if (self.AnchorMin() != min || self.AnchorMax() != max)
        self.SetAnchors(min, max);
    // With no extra size and no offset the rect coincides with its anchors.
    if (self.SizeDelta() != Vec2(0))
        self.SetSizeDelta(Vec2(0));
    if (self.Position() != Vec2(0))
        self.SetPosition(Vec2(0));
}

} // namespace Engine::Ui
