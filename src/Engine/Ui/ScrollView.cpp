/*
 * Moves a content rectangle behind a viewport from three sources: the setters, the drag handlers,
 * and the spring and coasting in Step, which all end in SetContentPosition. Offset works out the
 * limits in the viewport's local space from ContentBounds and ViewBounds, and ViewToContentParent
 * turns its result into the content parent's units before it is added to a position. A drag
 * records where pointer and content began and places the content from there, while Step samples
 * the velocity that it uses once the drag ends. Step alone calls OnChanged, after comparing
 * position and boxes with those of the previous step.
 */
#include "Engine/Ui/ScrollView.hpp"

#include "Engine/Core/Log.hpp"

#include <cmath>
#include <vector>

namespace Engine::Ui {

namespace {
// A Ref here can turn empty, so StepAll tests each before use and OnDisable sweeps out the empty
// ones along with its own.
std::vector<Ref<ScrollView>>& EnabledViews() {
    static std::vector<Ref<ScrollView>> views;
    return views;
}

// How far pulled content shows when pulled `over` units past its edge, for a view `view` units long.
float RubberDelta(float over, float view) {
    if (view <= 0)
        return 0;
    // The result keeps the sign of `over` and approaches `view` without reaching it, so the pull
    // stiffens with distance. With a view of 1000, pulling 100 shows 1000 * (1 - 1 / 1.055), about
    // 52.
    return (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the classic game-programming smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // A polynomial close to exp(-x), the spring's decay over this step.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The output has passed the target: land on it with no velocity, so that a long step cannot
    // overshoot.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

bool SameBox(const Box& a, const Box& b) {
    return a.Min == b.Min && a.Max == b.Max;
}
} // namespace

void ScrollView::OnEnable() {
    EnabledViews().emplace_back(this);
    // Makes the first Step after enabling report a change, whatever the earlier values were.
    hasPrevious_ = false;
}

void ScrollView::OnDisable() {
    std::erase_if(EnabledViews(), [this](const Ref<ScrollView>& ref) { return !ref || ref.Get() == this; });
    // A drag left open here would make OnBeginDrag refuse other fingers once the view is enabled
    // again.
    dragging_ = false;
    dragFinger_ = -1;
    velocity_ = Vec2(0);
}

Rect* ScrollView::ViewRect() const {
    if (Rect* view = Viewport.Get())
        return view;
    return FindRect(GetNode());
}

Box ScrollView::ViewBounds() const {
    const Rect* view = ViewRect();
    return view ? view->LocalBox() : Box{};
}

Box ScrollView::ContentBounds() const {
    const Rect* content = Content.Get();
    const Rect* view = ViewRect();
    if (!content || !view)
        return {};
    const Mat4 toView = glm::inverse(view->GetNode().WorldMatrix()) * content->GetNode().WorldMatrix();
    const Box local = content->LocalBox();
    // Starts inside out so that the first corner sets both ends. All four corners count, since
    // under rotation any of them may be the extreme.
    Box box{Vec2(1e30f), Vec2(-1e30f)};
    for (Vec2 corner : {local.Min, Vec2(local.Min.x, local.Max.y), local.Max, Vec2(local.Max.x, local.Min.y)}) {
        const Vec2 p(toView * Vec4(corner, 0, 1));
        box.Min = glm::min(box.Min, p);
        box.Max = glm::max(box.Max, p);
    }
    return box;
}

Vec2 ScrollView::ViewToContentParent(Vec2 delta) const {
    const Rect* content = Content.Get();
    const Rect* view = ViewRect();
    if (!content || !view)
        return delta;
    const Node* parent = content->GetNode().Parent();
    // With the viewport's node as parent both spaces are the same, so no transform is needed.
    if (!parent || parent == &view->GetNode())
        return delta;
    const Node& viewNode = view->GetNode();
    // Subtracting two transformed points cancels the translation and leaves only rotation and
    // scale.
    const Vec3 a = parent->InverseTransformPoint(viewNode.TransformPoint(Vec3(0)));
    const Vec3 b = parent->InverseTransformPoint(viewNode.TransformPoint(Vec3(delta, 0)));
    return Vec2(b - a);
}

Vec2 ScrollView::Offset(Vec2 delta) const {
    Vec2 offset(0);
    if (MovementType == Movement::Unrestricted || !Content)
        return offset;
    Box content = ContentBounds();
    content.Min += delta;
    content.Max += delta;
    const Box view = ViewBounds();
    // A positive offset moves the content right or up: a view whose top is at 500 over content
    // ending at 480 gives 20. Content that fits is pinned whichever way it strayed, hence the size
    // test ahead of the edge test.
    if (Horizontal) {
        if (content.Size().x <= view.Size().x || content.Min.x > view.Min.x)
            offset.x = view.Min.x - content.Min.x; // pinned to the left
        else if (content.Max.x < view.Max.x)
            offset.x = view.Max.x - content.Max.x;
    }
    if (Vertical) {
        if (content.Size().y <= view.Size().y || content.Max.y < view.Max.y)
            offset.y = view.Max.y - content.Max.y; // pinned to the top
        else if (content.Min.y > view.Min.y)
            offset.y = view.Min.y - content.Min.y;
    }
    return offset;
}

float ScrollView::PositionOn(Axis axis) const {
    const int a = static_cast<int>(axis);
    const Box content = ContentBounds();
    const Box view = ViewBounds();
    const float hidden = content.Size()[a] - view.Size()[a];
    if (!Content || hidden <= 0)
        return axis == Axis::Y ? 1.0f : 0.0f;
    // With content 1500 tall in a view of 500, hidden is 1000; a content bottom 250 below the
    // view's reads 0.25.
    return (view.Min[a] - content.Min[a]) / hidden;
}

void ScrollView::SetPositionOn(Axis axis, float position) {
    Rect* content = Content.Get();
    if (!content || !std::isfinite(position))
        return;
    if (MovementType != Movement::Unrestricted)
        position = Clamp01(position);
    const int a = static_cast<int>(axis);
    const Box bounds = ContentBounds();
    const Box view = ViewBounds();
    const float hidden = bounds.Size()[a] - view.Size()[a];
    if (hidden <= 0)
        return;
    Vec2 delta(0);
    // PositionOn solved for the content's lower edge: with hidden 1000 and the view's edge at 0,
    // position 1 puts it at -1000.
    delta[a] = (view.Min[a] - position * hidden) - bounds.Min[a];
    if (std::fabs(delta[a]) < 1e-4f)
        return;
    SetContentPosition(content->Position() + ViewToContentParent(delta));
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    SetPositionOn(Axis::X, position.x);
    SetPositionOn(Axis::Y, position.y);
}

void ScrollView::CenterOn(const Rect& target) {
    Rect* content = Content.Get();
    const Rect* view = ViewRect();
    if (!content || !view)
        return;
    Vec2 delta = view->LocalBox().Center() - view->WorldToLocal(target.WorldCenter());
    if (!Horizontal)
        delta.x = 0;
    if (!Vertical)
        delta.y = 0;
    // Offset judges the content as if already moved, so a target near an end stops short of the
    // centre instead of opening a gap at the edge.
    delta += Offset(delta);
    SetContentPosition(content->Position() + ViewToContentParent(delta));
}

void ScrollView::SetContentPosition(Vec2 position) {
    Rect* content = Content.Get();
    if (!content)
        return;
    const Vec2 now = content->Position();
    // A locked axis keeps its current value whichever caller asks.
    if (!Horizontal)
        position.x = now.x;
    if (!Vertical)
        position.y = now.y;
    if (position != now)
        content->SetPosition(position);
}

Vec2 ScrollView::LocalPointer(const PointerEvent& event) const {
    const Rect* view = ViewRect();
    return view ? view->WorldToLocal(event.WorldPosition) : Vec2(event.WorldPosition);
}

void ScrollView::OnInitializeDrag(PointerEvent&) {
    velocity_ = Vec2(0);
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    // While one finger drags, a second one is ignored; the same finger may start afresh.
    if (!IsActiveAndEnabled() || !Content || (dragging_ && event.FingerId != dragFinger_))
        return;
    dragging_ = true;
    dragFinger_ = event.FingerId;
    pointerStart_ = LocalPointer(event);
    contentStart_ = Content->Position();
}

void ScrollView::OnDrag(PointerEvent& event) {
    if (!dragging_ || event.FingerId != dragFinger_ || !IsActiveAndEnabled() || !Content)
        return;
    // Measured from the drag's start, not from the last event, so the elastic resistance below
    // applies once to the whole pull and does not build up.
    const Vec2 moved = ViewToContentParent(LocalPointer(event) - pointerStart_);
    Vec2 position = contentStart_ + moved;
    const Vec2 now = Content->Position();
    if (!Horizontal)
        position.x = now.x;
    if (!Vertical)
        position.y = now.y;
    const Vec2 offset = Offset(position - now);
    // Back to the limit first, then out again by the softened amount: pulled 100 too far in a view
    // of 1000, the offset is -100, and subtracting about -52 leaves the content 52 past its edge.
    position += ViewToContentParent(offset);
    if (MovementType == Movement::Elastic) {
        const Vec2 view = ViewBounds().Size();
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, view.y);
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (event.FingerId != dragFinger_)
        return;
    // velocity_ stays as Step last blended it, and coasting starts from there.
    dragging_ = false;
    dragFinger_ = -1;
}

bool ScrollView::Step(float dt) {
    Rect* content = Content.Get();
    if (!content)
        return false;
    const Vec2 offset = Offset(Vec2(0));
    if (!dragging_ && (offset != Vec2(0) || velocity_ != Vec2(0)) && dt > 0) {
        Vec2 position = content->Position();
        const Vec2 pull = ViewToContentParent(offset);
        const bool enabled[2] = {Horizontal, Vertical};
        for (int a = 0; a < 2; ++a) {
            if (!enabled[a]) {
                velocity_[a] = 0;
            } else if (MovementType == Movement::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                position[a] = SmoothDamp(position[a], position[a] + pull[a], speed, Elasticity, dt);
                velocity_[a] = std::fabs(speed) < 1 ? 0 : speed;
            } else if (Inertia) {
                // Raising to dt makes coasting independent of the frame rate: at 0.135, a speed of
                // 1000 is 135 after one second, however many steps that took. Below 1 unit per
                // second it stops, so the decay has an end.
                velocity_[a] *= std::pow(DecelerationRate, dt);
                if (std::fabs(velocity_[a]) < 1)
                    velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (MovementType == Movement::Clamped)
            position += ViewToContentParent(Offset(position - content->Position()));
        SetContentPosition(position);
    }
    if (dragging_ && Inertia && dt > 0) {
        // previousPosition_ still holds the last step's value here; it must not be updated before
        // this.
        const Vec2 measured = (content->Position() - previousPosition_) / dt;
        // At 60 steps a second the newest sample weighs 1/6, which evens out jitter. A finger held
        // still feeds in zeros, so letting go after a pause does not fling the content.
        velocity_ = glm::mix(velocity_, measured, std::min(1.0f, dt * 10));
    }

    const Box contentBox = ContentBounds();
    const Box viewBox = ViewBounds();
    const Vec2 position = content->Position();
    // The boxes count too: a resize alters the normalised position even when the content has not
    // moved.
    const bool changed = !hasPrevious_ || position != previousPosition_ || !SameBox(contentBox, previousContent_) ||
                         !SameBox(viewBox, previousView_);
    hasPrevious_ = true;
    previousPosition_ = position;
    previousContent_ = contentBox;
    previousView_ = viewBox;
    // Called last, with the new state stored, so a move made by a listener shows up as a change in
    // the next step.
    if (changed)
        OnChanged(NormalizedPosition());
    return changed;
}

bool ScrollView::StepAll(float seconds) {
    auto views = EnabledViews(); // listeners may enable or disable scroll views
    bool any = false;
    for (auto& ref : views) {
        ScrollView* view = ref.Get();
        if (!view || !view->IsActiveAndEnabled())
            continue;
        try {
            // Step stands before `|| any` so that it runs even when an earlier view has changed. A
            // throw leaves `any` as it was and the remaining views still step.
            any = view->Step(seconds) || any;
        } catch (const std::exception& e) {
            Log::Error("Scroll view '{}' failed: {}", view->GetNode().Name(), e.what());
        }
    }
    return any;
}

} // namespace Engine::Ui
