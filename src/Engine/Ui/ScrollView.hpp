#pragma once
// ScrollView: lets a finger move a content rectangle inside a viewport that clips it, and keeps it moving (coasting)
// after the finger lets go. The content must be a child of the viewport; the viewport is the scroll view's own
// element unless one is set. Positions are the content's Rect position, in the viewport's units; velocity is in those
// units per second, on real (unscaled) time, so a paused game's menus still scroll.
//
// The normalised position runs 0..1 along each axis: 0 is the left or the bottom, and vertical 1 is the top. When
// the content fits in the viewport there is nothing to scroll: the content stays at the top left, the position reads
// 0 across and 1 down, and setting it does nothing. Setting it moves the content at once; listeners of OnChanged
// hear of every change in the layout step of the same frame, never from inside a setter or a drag.
//
// The drag handlers are public so that a component can forward a drag to another scroll view (a strip inside a
// list passing vertical drags to the list).

#include "Engine/Ui/Events.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Signal.hpp"

namespace Engine::Ui {

enum class Movement {
    Elastic,      // may be pulled past the edges and springs back
    Clamped,      // stops at the edges
    Unrestricted, // goes anywhere
};

class ScrollView final : public Component,
                         public InitializeDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler {
public:
    Ref<Rect> Content;
    Ref<Rect> Viewport;
    bool Horizontal = false;
    bool Vertical = true;
    Movement MovementType = Movement::Elastic;
    // Seconds the spring takes to bring pulled content back.
    float Elasticity = 0.1f;
    bool Inertia = true;
    // The fraction of its velocity that coasting content keeps after one second.
    float DecelerationRate = 0.135f;
    // Called with the normalised position whenever the content or the viewport moved or changed size.
    Signal<Vec2> OnChanged;

    Vec2 NormalizedPosition() const { return {HorizontalPosition(), VerticalPosition()}; }
    void SetNormalizedPosition(Vec2 position);
    float HorizontalPosition() const { return PositionOn(Axis::X); }
    float VerticalPosition() const { return PositionOn(Axis::Y); }
    void SetHorizontalPosition(float position) { SetPositionOn(Axis::X, position); }
    void SetVerticalPosition(float position) { SetPositionOn(Axis::Y, position); }
    // Moves the content so that the centre of `target` (inside it) comes as near the viewport's centre as it can.
    void CenterOn(const Rect& target);

    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = Vec2(0); }
    bool IsDragging() const { return dragging_; }

    // The content's and the viewport's boxes in the viewport's local space.
    Box ContentBounds() const;
    Box ViewBounds() const;

    void OnInitializeDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    // The movement step of every enabled scroll view (the layout step calls it): springing back, coasting and the
    // change events. Returns whether any scroll view told its listeners of a change.
    static bool StepAll(float seconds);
    bool Step(float seconds);

protected:
    void OnCreate() override { RectOf(GetNode()); }
    void OnEnable() override;
    void OnDisable() override;

private:
    Rect* ViewRect() const;
    float PositionOn(Axis axis) const;
    void SetPositionOn(Axis axis, float position);
    // How far the content must move to be back within its limits after moving by `delta`.
    Vec2 Offset(Vec2 delta) const;
    // A vector in the viewport's units to the units of the content's parent.
    Vec2 ViewToContentParent(Vec2 delta) const;
    Vec2 LocalPointer(const PointerEvent& event) const;
    void SetContentPosition(Vec2 position);

    Vec2 velocity_{0};
    Vec2 pointerStart_{0};
    Vec2 contentStart_{0};
    bool dragging_ = false;
    int dragFinger_ = -1;
    bool hasPrevious_ = false;
    Vec2 previousPosition_{0};
    Box previousContent_, previousView_;
};

} // namespace Engine::Ui
