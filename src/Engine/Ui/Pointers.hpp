#pragma once
// Hit-testing and the dispatch of pointer events (see Events.hpp for their order). The dispatch runs in the input
// step of each frame over the polled touches; every held finger is hit-tested each frame, so elements that move under
// a still finger get their enter and exit. Hit-testing reads the tree as it is at that moment: a button hidden by an
// earlier handler in the same frame is no longer hit.

#include "Engine/Core/Math.hpp"
#include "Engine/Ui/Events.hpp"

#include <vector>

namespace Engine::Ui {

class Graphic;
class Rect;

struct Hit {
    Node* Target = nullptr;
    Ui::Graphic* Graphic = nullptr;
    Ui::Canvas* Canvas = nullptr;
    // Where the screen position lands on the canvas's plane, in world units.
    Vec3 WorldPosition{0};
    explicit operator bool() const { return Target != nullptr; }
};

// The hit targets of every canvas as they stand now, gathered once for many hit tests within one frame (a tool's view
// of the whole screen): each At answers as Pointers::HitTest would, while nothing changes in between, without walking
// the tree again.
class HitTargets {
public:
    HitTargets();
    Hit At(Vec2 pixels) const;

private:
    struct Entry {
        Node* Target;
        std::size_t Graphics, GraphicsEnd; // its hit targets, in graphics_
        std::size_t Clips, ClipsEnd;       // the clips it lies inside, in clips_
    };
    struct CanvasTargets {
        Ui::Canvas* Canvas = nullptr;
        std::size_t First = 0, End = 0; // its entries, front first
    };
    void Gather(Node& node, bool blocks, std::vector<const Rect*>& clips);
    std::vector<CanvasTargets> canvases_;
    std::vector<Entry> entries_;
    std::vector<Graphic*> graphics_;
    std::vector<const Rect*> clips_;
};

class Pointers {
public:
    // The topmost hit target under a screen position: canvases by descending sort order, then elements from the
    // last drawn to the first. Inactive nodes, disabled graphics, graphics without HitTarget, groups that do not
    // block touches and points outside a Clip are passed over.
    static Hit HitTest(Vec2 pixels);
    // The topmost hit target within one subtree.
    static Node* HitTestIn(Node& root, Vec3 world);

    // Screen pixels a finger must move before a drag begins; by default 1% of the screen's shorter side.
    static void SetDragThreshold(float pixels);
    static float DragThreshold();
    // Off: drags begin with the first move, for every finger.
    static void SetDragThresholdEnabled(bool enabled);

    // How many fingers the UI follows.
    static int Count();

    // The input step: turns this frame's touches into events.
    static void Dispatch();
    // Forgets every finger without sending anything (a fresh process state for tools).
    static void Reset();
};

} // namespace Engine::Ui
