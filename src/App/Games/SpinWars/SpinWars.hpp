#pragma once
// Spin wars on the match shell: the description the catalog registers, the scene, and its entry components.
//
// The scene is the match skeleton on the game's night ground with the five arenas, four tops, the meteor and the
// sparks in the world, and a joystick at each seat's corner under the bars. The entry subscribes the controller's
// start to the match, routes its end to Game::Win (or, in the leagues scene, to LeaguesGame::GameOver) and sets the
// bot's strength; the standard entry starts the match at its first frame, the leagues driver starts the other.

#include "App/Core/GameData.hpp"
#include "App/Games/SpinWars/SpinWarsGameController.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Scene/Component.hpp"

#include <string>

namespace Zintworks::Duomino::SpinWars {

inline constexpr const char* GAME_ID = "SPIN_WARS";
inline constexpr float WIN_DELAY = 1.5f;

// The game's description: id "SPIN_WARS", its scenes, modes, slides and leagues difficulty document.
GameData Describe();
// The leagues difficulty document stored with the game: ids 0 to 10 rising through the seven leagues.
std::string LeaguesDifficultyDefault();

// The scene of a match; `leagues` builds the leagues variant. `arenaIndex` fixes the arena (-1 draws one).
void BuildScene(Engine::Node& root, bool leagues, int arenaIndex = -1);

// Keeps a set of the game's pictures and sounds loaded while its node lives (the match's, the video slide's).
class SpinWarsArt final : public Engine::Component {
public:
    Engine::Assets::SetHandle Set;
};

// The entry of the standard scene.
class SpinWars final : public Engine::Component {
public:
    Engine::Ref<SpinWarsGameController> GameController;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    int started_ = 0;
};

// The entry of the leagues scene; the leagues driver starts the match.
class SpinWarsLeagues final : public Engine::Component {
public:
    Engine::Ref<SpinWarsGameController> GameController;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    int started_ = 0;
};

} // namespace Zintworks::Duomino::SpinWars
