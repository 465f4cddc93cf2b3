#pragma once
// The car race on the match shell: the description the catalog registers, the scene, and its entry.
//
// The scene is the match skeleton whose camera is the race's zoom camera, with the map, the two cars, the bot and the
// controller in the world and a joystick per human player under the HUD (Blue's over the lower half of the screen,
// Red's over the upper half in the two-player mode). The entry sets the match up when it is handed it:
// the saved map (or the map order's pick for "RANDOM"), the saved cars (the leagues bot's car is drawn by its level),
// the bot's level and the match's analytics parameters.

#include "App/Core/GameData.hpp"
#include "App/Games/CarRace/CarRaceGameController.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "Engine/Scene/Component.hpp"

namespace Zintworks::Duomino::CarRace {

// Id "CAR_RACE": scenes, modes (two players, bot, leagues), the map and car options, slides, pre-start hook, remote
// defaults and leagues difficulty document.
GameData Describe();

void BuildScene(Engine::Node& root, bool leagues);

// The joystick widgets of the scene, one per colour.
Engine::Node& BuildJoysticks(Engine::Node& hud, bool twoPlayers);

// The entry of both scenes.
class CarRace final : public GameEntry {
public:
    Engine::Ref<CarRaceGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

// The step before a match: from the remote count "CAR_RACE_AUTO_CAR_SELECT_GAME_ID" of started matches on (0: always)
// the car dialog opens, and the match starts whenever it closes.
struct CarRaceGameStarter {
    static void StartGame(std::function<void()> startGameCallback, GameMode gameMode);
};

} // namespace Zintworks::Duomino::CarRace
