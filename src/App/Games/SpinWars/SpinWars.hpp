#pragma once
// Spin wars on the match shell: the description the catalog registers, the scene, and its entry.
//
// The scene is the match skeleton on the game's night ground with the five arenas, four tops, the meteor and the
// sparks in the world, and a joystick at each seat's corner under the bars. The entry subscribes the controller's
// start to the match, routes its end to the match and sets the bot's strength.

#include "App/Core/GameData.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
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

// The entry of both scenes.
class SpinWars final : public GameEntry {
public:
    Engine::Ref<SpinWarsGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

} // namespace Zintworks::Duomino::SpinWars
