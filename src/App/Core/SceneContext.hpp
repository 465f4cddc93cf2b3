#pragma once
// The context of the open scene, one per scene that shows shared dialogs: its canvas and the node under which code
// creates dialogs outside a match (a match's own dialogs go under the match's canvas). Instance names the context of
// the open scene; it is set when the component is created and cleared when that component goes (only if it still
// names it, so a new scene's context set first is kept). The home scene's context also holds its game home screen.
// Main thread.

#include "Engine/Core/Object.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Canvas.hpp"

namespace Zintworks::Duomino {

class SceneContext final : public Engine::Component {
public:
    static SceneContext* Instance();

    Engine::Ref<Engine::Ui::Canvas> Canvas;
    // Where dialogs are created. Draws above the scene's own content and, in a match, above the match's dialogs.
    Engine::Ref<Engine::Node> DialogsParent;
    // The home scene's game home screen (its root node); none elsewhere.
    Engine::Ref<Engine::Node> GameHomeScreen;

    // The dialog parent, or the scene's root when none was set (logged once), so a dialog always has a place.
    Engine::Node& DialogsParentOrRoot();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace Zintworks::Duomino
