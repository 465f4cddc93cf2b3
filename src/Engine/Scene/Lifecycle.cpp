/*
 * Runs component callbacks in order and frees what was destroyed. CreatePass creates and then
 * enables a tree, Enable queues the first start, and RunStarts delivers it and refreshes the list
 * of live components that the per-frame calls walk. Destroying only marks and queues;
 * FlushDestroyed later runs the closing callbacks, ends orphaned routines and frees the memory.
 * Flags on each component keep the callbacks paired and stop them from repeating, and the tree
 * version tells when the live list is out of date.
 */
#include "Engine/Scene/Lifecycle.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"

#include <exception>
#include <typeinfo>

namespace Engine {

namespace {
// The queues hold Refs because an entry may be freed before its turn; Get then returns null and
// the entry is skipped.
struct LifecycleState {
    std::vector<Ref<Component>> PendingStarts;
    // The live components in hierarchy order, walked again only when the trees have changed (Node::TreeVersion):
    // whatever frees a component changes them, so the raw pointers stand while the version does. What stops being
    // live in between (disabled, destroyed) is skipped as it is called.
    std::vector<Component*> Live;
    std::uint64_t LiveVersion = 0;
    bool LiveBuilt = false;
    std::vector<Ref<Node>> DestroyNodes;
    std::vector<Ref<Component>> DestroyComponents;
};
LifecycleState& State() {
    static LifecycleState state;
    return state;
}

// A callback that throws is logged with its component type and node name, and the caller goes on.
// Flags set before the call stay set, so the callback is not tried again.
template <class F>
void Guarded(Component& component, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("{} of {} on '{}' failed: {}", what, typeid(component).name(), component.GetNode().Name(), e.what());
    } catch (...) {
        Log::Error("{} of {} on '{}' failed.", what, typeid(component).name(), component.GetNode().Name());
    }
}

// Takes components whether or not they are created; CreatePass does the filtering. Collecting them
// first means callbacks may change the tree without disturbing the walk.
void CollectUncreated(Node& node, std::vector<Component*>& out) {
    node.Walk(false, [&](const Node& visited) {
        for (int i = 0; i < visited.ComponentCount(); ++i)
            out.push_back(&visited.ComponentAt(i));
        return true;
    });
}
} // namespace

// Two loops, so that this pass enables nothing until it has run OnCreate across the tree. An
// OnEnable can thus rely on its neighbours having been created.
void Lifecycle::CreatePass(Node& root) {
    std::vector<Component*> all;
    CollectUncreated(root, all);
    std::vector<Ref<Component>> created;
    for (Component* component : all) {
        if (component->created_ || component->IsDestroying())
            continue;
        // Set before the callback, so a nested pass started from OnCreate does not create the
        // component twice.
        component->created_ = true;
        created.emplace_back(component);
        Guarded(*component, "OnCreate", [&] { component->OnCreate(); });
    }
    // Components enabled earlier but disabled by their node's deactivation come back here too.
    for (Component* component : all) {
        if (!component->created_ || component->IsDestroying())
            continue;
        if (!component->enabledCalled_ && component->enabled_ && component->GetNode().ActiveInHierarchy())
            Enable(*component);
    }
}

void Lifecycle::Enable(Component& component) {
    if (component.enabledCalled_ || component.IsDestroying())
        return;
    // Also set first: enabling again from inside OnEnable returns at the top.
    component.enabledCalled_ = true;
    // A component that was disabled at the last walk is not in the live list, so the list must be
    // rebuilt to include it.
    Node::TreeChanged();
    Guarded(component, "OnEnable", [&] { component.OnEnable(); });
    // OnStart runs once in a component's life, and startQueued_ keeps it from being queued twice
    // when it is switched off and on before the start.
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        State().PendingStarts.emplace_back(&component);
    }
}

void Lifecycle::Disable(Component& component) {
    // OnDisable runs only after a matching OnEnable. The live list needs no rebuild, because
    // CallEach skips components with this flag cleared.
    if (!component.enabledCalled_)
        return;
    component.enabledCalled_ = false;
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
}

void Lifecycle::RunStarts() {
    auto& state = State();
    // Taking the queue away lets OnStart enable other components; their starts land in the emptied
    // queue and wait for the next frame.
    auto pending = std::move(state.PendingStarts);
    state.PendingStarts.clear();
    for (auto& ref : pending) {
        Component* component = ref.Get();
        if (!component)
            continue;
        // Cleared even if the start is skipped below; otherwise Enable would not queue the
        // component again.
        component->startQueued_ = false;
        if (component->started_ || component->IsDestroying())
            continue;
        if (!component->IsActiveAndEnabled()) {
            // Not live now; it starts when it is next enabled.
            continue;
        }
        component->started_ = true;
        // Being started is a condition for the live list, so this component has to trigger the
        // rebuild below.
        Node::TreeChanged();
        Guarded(*component, "OnStart", [&] { component->OnStart(); });
    }

    // This frame's live components, in hierarchy order: the open scene, then what is kept across loads.
    if (state.LiveBuilt && state.LiveVersion == Node::TreeVersion())
        return;
    state.Live.clear();
    for (Scene* scene : {&SceneManager::Current(), &SceneManager::Persistent()}) {
        scene->Root().Walk(false, [&](const Node& node) {
            for (int i = 0; i < node.ComponentCount(); ++i) {
                Component& component = node.ComponentAt(i);
                if (component.started_ && component.enabledCalled_ && !component.IsDestroying())
                    state.Live.push_back(&component);
            }
            return true;
        });
    }
    // Recorded after the walk; any later tree change makes the versions differ and forces a new
    // walk.
    state.LiveVersion = Node::TreeVersion();
    state.LiveBuilt = true;
}

template <class F>
void Lifecycle::CallEach(F&& call) {
    auto& live = State().Live;
    for (std::size_t i = 0; i < live.size(); ++i) {
        Component* component = live[i];
        // Checked for each call, because a component earlier in the list may have disabled or
        // destroyed this one during the same pass. Components added in the pass are not in the
        // list until RunStarts rebuilds it.
        if (component->IsDestroying() || !component->enabledCalled_ || !component->enabled_)
            continue;
        call(*component);
    }
}

void Lifecycle::CallPhysicsStep() {
    CallEach([](Component& c) { Guarded(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); }); });
}
void Lifecycle::CallFrame() {
    CallEach([](Component& c) { Guarded(c, "OnFrame", [&] { c.OnFrame(); }); });
}
void Lifecycle::CallLateFrame() {
    CallEach([](Component& c) { Guarded(c, "OnLateFrame", [&] { c.OnLateFrame(); }); });
}

void Lifecycle::QueueDestroy(Node& node) {
    if (node.IsDestroying())
        return;
    // The mark makes a second request return above, so a node is queued once.
    node.MarkDestroying();
    State().DestroyNodes.emplace_back(&node);
}

void Lifecycle::QueueDestroy(Component& component) {
    if (component.IsDestroying())
        return;
    component.destroying_ = true;
    Node::TreeChanged();
    State().DestroyComponents.emplace_back(&component);
}

bool Lifecycle::HasPendingDestroy() {
    return !State().DestroyNodes.empty() || !State().DestroyComponents.empty();
}

void Lifecycle::FlushDestroyed() {
    auto& state = State();
    // OnDestroy may destroy more; go round until nothing is left.
    for (int round = 0; round < 16 && HasPendingDestroy(); ++round) {
        // The queues are emptied before any callback runs, so what OnDestroy queues goes into the
        // next round.
        auto nodes = std::move(state.DestroyNodes);
        auto components = std::move(state.DestroyComponents);
        state.DestroyNodes.clear();
        state.DestroyComponents.clear();

        // Clearing the flags makes this safe to repeat: a component destroyed itself and also
        // sitting under a destroyed node gets its callbacks once. One that was never created gets
        // no OnDestroy.
        auto finish = [](Component& c) {
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                Guarded(c, "OnDisable", [&] { c.OnDisable(); });
            }
            if (c.created_)
                Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
            c.created_ = false;
        };
        for (auto& ref : components)
            if (Component* c = ref.Get())
                finish(*c);
        for (auto& ref : nodes) {
            Node* node = ref.Get();
            if (!node)
                continue;
            std::vector<Node*> order;
            // Walk skips destroying nodes, so gather the subtree directly.
            std::vector<Node*> stack{node};
            while (!stack.empty()) {
                Node* current = stack.back();
                stack.pop_back();
                order.push_back(current);
                // Pushing children last to first makes them pop in order, parents before children:
                // A with children B and C, and D under B, gives A, B, D, C.
                for (int i = current->ChildCount() - 1; i >= 0; --i)
                    stack.push_back(&current->Child(i));
            }
            // The order is complete before the first callback, so the stack walk above is not
            // affected by what callbacks do.
            for (Node* current : order)
                for (int i = 0; i < current->ComponentCount(); ++i)
                    finish(current->ComponentAt(i));
        }

        // Routines owned by what goes end first: their frames may hold pointers into it.
        Routines::EndOrphans();

        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c)
                continue;
            auto& list = c->node_->components_;
            // The node's list owns the component, so erasing the entry frees it.
            std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
            Node::TreeChanged();
        }
        for (auto& ref : nodes) {
            Node* node = ref.Get();
            // A node inside one already freed in this loop comes back null. A node without a
            // parent has nothing to be detached from and is passed over.
            if (!node || !node->Parent())
                continue;
            // Detach hands over ownership, and the node goes with its subtree when `owned` leaves
            // scope.
            auto owned = node->Detach(); // freed here
        }
    }
    // Whatever changed the trees this frame may have freed what the list points at: the next frame walks again.
    if (state.LiveVersion != Node::TreeVersion()) {
        state.Live.clear();
        state.LiveBuilt = false;
    }
}

} // namespace Engine
