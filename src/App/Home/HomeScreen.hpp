#pragma once
// The home feature joins the app: Install registers the home scene ("HomeScene") and the defaults of the home's
// remote documents, fills the shared templates of its dialogs (settings, what's new, rate us, Quick Start) and the
// settings entry of Screens, and gives every button of the app its click. The app's entry calls it once, before
// start-up; a second call does nothing.
//
// The scene, from the top: the night bar with the logo, the player's avatar, the coin bar and the settings button;
// the five mode tabs; the paper page with the home list. Dialogs open above it all (SceneContext::DialogsParent).
// What must run on every visit (Screens::HomeSceneExtras) is added to the scene's root when it is built; the
// controllers that wait for the first mode choice of a process (the what's-new check) stand, inactive, in
// "AfterHomeInitializedControllers".

#include "Engine/Scene/Node.hpp"

namespace Zintworks::Duomino::Home {

void Install();
// Builds the home scene under `root` (what the scene manager calls).
void BuildHomeScene(Engine::Node& root);

} // namespace Zintworks::Duomino::Home
