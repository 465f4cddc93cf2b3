#pragma once
// Scenes: a named builder that fills a root node. One scene is open at a time; Scenes::Load swaps it at the end of
// the frame, destroying the old one wholly before the new one is built. Nodes kept across loads live in a persistent
// scene that is never unloaded.
//
//     Scenes::Register("HomeScene", [](Node& root) { ... build ... });
//     Scenes::Load("HomeScene");

#include "Engine/Scene/Node.hpp"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Scene {
public:
    Scene(std::string name, int id);
    ~Scene();

    const std::string& Name() const { return name_; }
    // A number unique to this opening of the scene; tweens and caches are stamped with it.
    int Id() const { return id_; }
    Node& Root() { return *root_; }

private:
    friend class Node;
    friend class SceneManager;
    friend class Lifecycle;

    std::string name_;
    int id_;
    std::unique_ptr<Node> root_;
};

// While a Wiring is alive, components that are added are only attached; when the outermost Wiring ends, OnCreate
// runs for all of them in hierarchy order, then OnEnable. Templates and the UI vocabulary open one, so a template's
// components see each other fully built in OnCreate.
class Wiring {
public:
    Wiring();
    ~Wiring();
    Wiring(const Wiring&) = delete;
    Wiring& operator=(const Wiring&) = delete;

    static bool Active();
};

// Builds a template under `parent` inside a Wiring scope and returns its root.
template <class Build>
Node& Spawn(Node& parent, std::string name, Build&& build) {
    Wiring wiring;
    Node& node = parent.AddChild(std::move(name));
    build(node);
    return node;
}

struct SceneLoadOptions {
    // Held loads wait for SceneManager::ReleaseLoad() (a loading scene that shows progress first).
    bool Hold = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Node& root)>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    // Asks for a load at the end of this frame (or when released, if held). A later request replaces an earlier one.
    static void Load(const std::string& name, SceneLoadOptions options = {});
    static void ReleaseLoad();
    static bool LoadPending();
    static const std::string& PendingName();

    // The open scene. Before the first load it is an empty scene named "".
    static Scene& Current();
    // The scene that holds nodes kept across loads.
    static Scene& Persistent();
    static void KeepAcrossLoads(Node& node);

    // Called after a scene is built and before one is destroyed (the old scene's nodes still exist).
    static int OnLoaded(std::function<void(Scene&)> listener);
    static int OnUnloading(std::function<void(Scene&)> listener);

    // The runtime's scene-change step: performs a pending, released load. Returns true when a scene changed.
    static bool ApplyPendingLoad();
    // Closes the open scene without opening another (tests and shutdown).
    static void UnloadAll();
};

using Scenes = SceneManager;

} // namespace Engine
