#pragma once
// Stacks on the match shell: the description the catalog registers, the scene, and its entry.
//
// The scene is the match skeleton with one tower per player in a 3D view of its own: each tower has an orthographic
// camera that draws into the player's part of the screen (the layer of that tower only), a tap zone over that part,
// and the score, perfect label, hint and out label facing the player (turned for the seats at the top). The three
// layouts (two, three, four players; the bot plays the two-player layout's top tower) are all in the scene; the
// controller shows the one of the mode's player count.

#include "App/Core/GameData.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Games/Stacks/StacksGameController.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Scene/Component.hpp"

namespace Zintworks::Duomino::Stacks {

// The game's description: id "STACKS", its scenes, modes, slides, remote defaults and leagues difficulty document.
GameData Describe();

// The scene of a match; `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// What the scene builder made, for the entry and the tests.
struct StacksPlay {
    StacksGameController* Controller = nullptr;
    Engine::Node* GameWorld = nullptr;
};
// The three layouts under `world` (towers and cameras) and `zones` (a canvas element that fills the screen: the tap
// zones and labels); the controller on `controllerParent`.
StacksPlay BuildPlay(Engine::Node& world, Engine::Node& zones, Engine::Node& controllerParent);

// The entry of both scenes: the bot's level from the saved difficulty; in the leagues its target score from the
// player's recent results (or the leagues difficulty id as its level when that is switched off), kept at each end.
class Stacks final : public GameEntry {
public:
    Engine::Ref<StacksGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

// Keeps a tower's camera framing the swing whatever the shape of its part of the screen, and its sky behind it.
class StacksCameraFit final : public Engine::Component {
public:
    // Half the width the view must show, and the least half-height.
    float NeedHalfWidth = 6.2f;
    float MinHalfHeight = 5.4f;
    // Where the camera stands when the top is in the middle of the view, and how far below the middle the top shows
    // (a fraction of the half-height), so that the labels above it stay clear on every shape.
    Engine::Vec3 Base{0};
    // The screen's up, in the camera's parent's space.
    Engine::Vec3 Up{0, 1, 0};
    float TopBelowMiddle = 0.2f;
    Engine::Ref<Engine::SpriteRenderer> Sky;

protected:
    void OnStart() override { OnLateFrame(); }
    void OnLateFrame() override;
};

} // namespace Zintworks::Duomino::Stacks
