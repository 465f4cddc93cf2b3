#pragma once
// The engine's side of component calls: creation passes, the per-frame phases and deferred destruction.
// Only the runtime and the scene code use this; game code never does.

#include "Engine/Scene/Component.hpp"

#include <vector>

namespace Engine {

class Lifecycle {
public:
    // Creates (OnCreate, then OnEnable) every uncreated component under `root` on active nodes, hierarchy order.
    static void CreatePass(Node& root);
    static void Enable(Component& component);
    static void Disable(Component& component);

    // Pending OnStart calls, then the snapshot of this frame's live components.
    static void RunStarts();
    static void CallPhysicsStep();
    static void CallFrame();
    static void CallLateFrame();
    // Queues a node or component for destruction at the end of the frame.
    static void QueueDestroy(Node& node);
    static void QueueDestroy(Component& component);
    // The destruction step: OnDisable, OnDestroy, then the objects are freed.
    static void FlushDestroyed();
    static bool HasPendingDestroy();

private:
    template <class F>
    static void CallEach(F&& call);
};

} // namespace Engine
