/*
 * Keeps the one open scene and the persistent one, swaps scenes on request, and delays component
 * creation while nodes are being built. A request only records a name; ApplyPendingLoad later
 * closes the old scene, opens a new one and runs its builder inside a Wiring. When the outermost
 * Wiring ends, the nodes recorded meanwhile are reduced to their topmost ones and each active one
 * gets a create pass. All of it works on two static states, one for scenes and one for wiring.
 */
#include "Engine/Scene/Scene.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Lifecycle.hpp"

#include <map>
#include <unordered_set>

namespace Engine {

// The root is named from name_, not from the parameter, which has been moved from by then. This
// relies on name_ being declared before root_.
Scene::Scene(std::string name, int id) : name_(std::move(name)), id_(id), root_(std::make_unique<Node>(name_)) {
    root_->scene_ = this;
}

Scene::~Scene() = default;

namespace {
struct WiringState {
    int Depth = 0;
    // Held as Ref because a node may be gone before the outermost Wiring ends; Get then gives null
    // and the node is skipped.
    std::vector<Ref<Node>> Touched;
};
WiringState& Wires() {
    static WiringState state;
    return state;
}

struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> Builders;
    std::unique_ptr<Scene> Current;
    std::unique_ptr<Scene> Persistent;
    std::string PendingName;
    bool Pending = false;
    bool Held = false;
    // Starts at 1 because 0 is the id of the persistent scene.
    int NextId = 1;
    std::vector<std::pair<int, std::function<void(Scene&)>>> Loaded, Unloading;
    // One counter serves both listener lists, so an id is unique across them.
    int NextListener = 1;
};
// Built on first call, so a Register made during static initialisation already finds it.
SceneState& Registry() {
    static SceneState state;
    return state;
}
} // namespace

namespace Detail {
void RecordWired(Node& node) {
    Wires().Touched.emplace_back(&node);
}
} // namespace Detail

Wiring::Wiring() {
    ++Wires().Depth;
}

Wiring::~Wiring() {
    auto& wires = Wires();
    if (--wires.Depth > 0)
        return;
    // Several passes: OnCreate may build more under a Wiring of its own, which records again.
    while (!wires.Touched.empty()) {
        // The list is taken out first, so whatever OnCreate records lands in an empty list and is
        // handled by a nested Wiring or the next pass.
        auto touched = std::move(wires.Touched);
        wires.Touched.clear();
        // Keep only the topmost touched nodes; their passes cover the rest in hierarchy order. A node is covered
        // when one of its ancestors was touched too: a walk up from each node, against a set, keeps this linear in
        // the number of nodes times the depth of the tree.
        std::unordered_set<const Node*> marked;
        marked.reserve(touched.size());
        for (auto& ref : touched)
            if (Node* node = ref.Get())
                marked.insert(node);
        std::vector<Node*> roots;
        std::unordered_set<const Node*> taken;
        for (auto& ref : touched) {
            Node* node = ref.Get();
            if (!node || node->IsDestroying() || taken.count(node))
                continue;
            // With A, its child B and an unrelated C touched, B is covered by A, so the roots are
            // A and C.
            bool covered = false;
            for (const Node* up = node->Parent(); up && !covered; up = up->Parent())
                covered = marked.count(up) > 0;
            if (!covered) {
                roots.push_back(node);
                taken.insert(node);
            }
        }
        for (Node* root : roots)
            if (root->ActiveInHierarchy())
                Lifecycle::CreatePass(*root);
    }
}

bool Wiring::Active() {
    return Wires().Depth > 0;
}

void SceneManager::Register(const std::string& name, Builder builder) {
    Registry().Builders[name] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) {
    return Registry().Builders.count(name) > 0;
}

void SceneManager::Load(const std::string& name, SceneLoadOptions options) {
    auto& state = Registry();
    // An unknown name leaves an earlier pending request as it was.
    if (!Has(name)) {
        Log::Error("Scene '{}' does not exist.", name);
        return;
    }
    state.PendingName = name;
    state.Pending = true;
    state.Held = options.Hold;
}

void SceneManager::ReleaseLoad() {
    Registry().Held = false;
}
bool SceneManager::LoadPending() {
    return Registry().Pending;
}
const std::string& SceneManager::PendingName() {
    return Registry().PendingName;
}

Scene& SceneManager::Current() {
    auto& state = Registry();
    if (!state.Current)
        state.Current = std::make_unique<Scene>("", state.NextId++);
    return *state.Current;
}

Scene& SceneManager::Persistent() {
    auto& state = Registry();
    if (!state.Persistent)
        state.Persistent = std::make_unique<Scene>("Persistent", 0);
    return *state.Persistent;
}

// Climbs to the node directly under the scene root and moves that whole branch: for
// Root/Menu/Button, passing Button moves Menu with everything below it.
void SceneManager::KeepAcrossLoads(Node& node) {
    Node* top = &node;
    while (top->Parent() && top->Parent()->Parent())
        top = top->Parent();
    if (&top->GetScene() == &Persistent())
        return;
    top->SetParent(Persistent().Root(), true);
}

int SceneManager::OnLoaded(std::function<void(Scene&)> listener) {
    auto& state = Registry();
    state.Loaded.emplace_back(state.NextListener, std::move(listener));
    return state.NextListener++;
}

int SceneManager::OnUnloading(std::function<void(Scene&)> listener) {
    auto& state = Registry();
    state.Unloading.emplace_back(state.NextListener, std::move(listener));
    return state.NextListener++;
}

namespace {
void Notify(std::vector<std::pair<int, std::function<void(Scene&)>>>& listeners, Scene& scene) {
    // Iterates over a copy, since a listener may add another and so reallocate the list. One added
    // now is first called at the next notification.
    auto snapshot = listeners;
    for (auto& [id, listener] : snapshot) {
        try {
            listener(scene);
        } catch (const std::exception& e) {
            Log::Error("Scene listener failed: {}", e.what());
        }
    }
}

void CloseCurrent() {
    auto& state = Registry();
    if (!state.Current)
        return;
    // Listeners run before anything is destroyed, so they can still read the old nodes.
    Notify(state.Unloading, *state.Current);
    Node& root = state.Current->Root();
    for (int i = root.ChildCount() - 1; i >= 0; --i)
        root.Child(i).Destroy();
    // The root's own components go too.
    for (int i = 0; i < root.ComponentCount(); ++i)
        root.ComponentAt(i).Destroy();
    // Destroyed objects are flushed while the scene that holds their root still exists; only then
    // is it freed.
    Lifecycle::FlushDestroyed();
    state.Current.reset();
}
} // namespace

bool SceneManager::ApplyPendingLoad() {
    auto& state = Registry();
    if (!state.Pending || state.Held)
        return false;
    state.Pending = false;
    // Copied, and Pending cleared beforehand, because an unloading listener may call Load. That
    // request then stays pending for the next step instead of changing this one.
    const std::string name = state.PendingName;
    CloseCurrent();
    state.Current = std::make_unique<Scene>(name, state.NextId++);
    {
        // The inner scope ends the Wiring before the Loaded listeners run. A builder that throws a
        // std::exception still leaves its partly built scene open, and Loaded is sent for it.
        Wiring wiring;
        try {
            state.Builders[name](state.Current->Root());
        } catch (const std::exception& e) {
            Log::Error("Building scene '{}' failed: {}", name, e.what());
        }
    }
    Notify(state.Loaded, *state.Current);
    return true;
}

void SceneManager::UnloadAll() {
    // Pending is cleared after closing, so a load asked for by an unloading listener is dropped as
    // well.
    CloseCurrent();
    Registry().Pending = false;
}

} // namespace Engine
