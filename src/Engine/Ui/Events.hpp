#pragma once
// UI pointer events and the interfaces that receive them. A component takes an event by deriving from its handler
// interface; an event goes to the nearest node, from the one under the finger upwards, that holds a handler for it,
// and reaches every handler component on that node. Finger ids are those of the polled touches (never negative; the
// mouse is finger 0).
//
// The order for one finger:
//   down:   enter (outermost first), then down; a node with a drag handler also gets InitializeDrag
//   hold:   exit and enter as the finger crosses elements, and as elements move under a still finger; once the finger
//           has moved past the drag threshold, BeginDrag then Drag (and a press on another node gets its up without
//           a click); Drag on every later move
//   up:     up to the pressed node wherever the finger is, click if the finger is still over it (not for a cancelled
//           touch), EndDrag, then the final exit (innermost first)
// Nodes inside a group that is not interactable get no opening events (enter, down, drag starts, click); closing ones
// (exit, up, end of drag) always reach the node that got the opening one, as long as it is active.

#include "Engine/Core/Math.hpp"

namespace Engine {
class Node;
}

namespace Engine::Ui {

class Canvas;

struct PointerEvent {
    int FingerId = 0;
    // Screen pixels from the top left: now, where the finger went down, and the move since the last frame.
    Vec2 Position{0};
    Vec2 PressPosition{0};
    Vec2 Delta{0};
    // The finger on the plane of its canvas, in world units (where the hit landed, for a hit).
    Vec3 WorldPosition{0};
    Vec3 PressWorldPosition{0};
    // What the finger is over now, what took its press, and the canvas that maps it to the world.
    Node* Hit = nullptr;
    Node* Pressed = nullptr;
    Ui::Canvas* Canvas = nullptr;
    bool Dragging = false;
    // An InitializeDrag handler may switch the threshold off, so that dragging starts with the first move.
    bool UseDragThreshold = true;

    // Another screen position on the same plane.
    Vec3 ToWorld(Vec2 pixels) const;
};

class PointerEnterHandler {
public:
    virtual void OnPointerEnter(PointerEvent& event) = 0;

protected:
    ~PointerEnterHandler() = default;
};

class PointerExitHandler {
public:
    virtual void OnPointerExit(PointerEvent& event) = 0;

protected:
    ~PointerExitHandler() = default;
};

class PointerDownHandler {
public:
    virtual void OnPointerDown(PointerEvent& event) = 0;

protected:
    ~PointerDownHandler() = default;
};

class PointerUpHandler {
public:
    virtual void OnPointerUp(PointerEvent& event) = 0;

protected:
    ~PointerUpHandler() = default;
};

class PointerClickHandler {
public:
    virtual void OnPointerClick(PointerEvent& event) = 0;

protected:
    ~PointerClickHandler() = default;
};

// The node that takes a finger's drag is the nearest one with a DragHandler; it also gets the calls below.
class DragHandler {
public:
    virtual void OnDrag(PointerEvent& event) = 0;

protected:
    ~DragHandler() = default;
};

class InitializeDragHandler {
public:
    virtual void OnInitializeDrag(PointerEvent& event) = 0;

protected:
    ~InitializeDragHandler() = default;
};

class BeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEvent& event) = 0;

protected:
    ~BeginDragHandler() = default;
};

class EndDragHandler {
public:
    virtual void OnEndDrag(PointerEvent& event) = 0;

protected:
    ~EndDragHandler() = default;
};

} // namespace Engine::Ui
