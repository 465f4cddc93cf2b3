#pragma once
// Flappy friends on the match shell: the description the catalog registers, the scene, and its entry.
//
// The scene is split in two halves over the match skeleton: the bottom half for Blue (and Green), the top half,
// turned round for the players across the table, for Red (and Yellow, or the bot). Each player taps their own area.
// When the entry is handed its match it wires the controller to it: the start, the end, and the bot's strength.

#include "App/Core/GameData.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Games/FlappyFriends/FlappyFriendsGameController.hpp"
#include "Engine/Scene/Component.hpp"

namespace Zintworks::Duomino::FlappyFriends {

// The game's description: id "FLAPPY_FRIENDS", its scenes, modes, slides, remote defaults and leagues document.
GameData Describe();

// The scene of a match for `playerCount` players (the bot's mode seats two); `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// Builds the two halves, the friends, the tap areas and the controller under `world` and `hud`, for tests and
// slides as for the match.
struct FlappyFriendsSetup {
    int PlayerCount = 2;
    bool IsBotMode = false;
    // Off: no tap areas (a slide).
    bool WithButtons = true;
};
FlappyFriendsGameController& BuildPlay(Engine::Node& world, Engine::Node* hud, const FlappyFriendsSetup& setup);

// The entry of both scenes. In the leagues the bot's strength follows the user's recent leagues results, and each
// result is recorded.
class FlappyFriends final : public GameEntry {
public:
    Engine::Ref<FlappyFriendsGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

} // namespace Zintworks::Duomino::FlappyFriends
