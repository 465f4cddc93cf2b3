/*
 * Tracks the most recently created scene context in one process-wide pointer and finds the node
 * that dialogs go under.
 */
#include "App/Core/SceneContext.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"

namespace Zintworks::Duomino {

namespace {
SceneContext* current = nullptr;
}

SceneContext* SceneContext::Instance() {
    return current;
}

void SceneContext::OnCreate() {
    current = this;
}

void SceneContext::OnDestroy() {
    if (current == this)
        current = nullptr;
}

Engine::Node& SceneContext::DialogsParentOrRoot() {
    if (Engine::Node* parent = DialogsParent.Get())
        return *parent;
    // The flag is shared by the whole process, so a second scene without a dialog parent logs
    // nothing.
    static bool warned = false;
    if (!warned) {
        warned = true;
        Engine::Log::Warning("The scene context has no dialog parent; dialogs go under the scene root.");
    }
    return GetNode().GetScene().Root();
}

} // namespace Zintworks::Duomino
