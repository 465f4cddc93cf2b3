#pragma once
// The description a game hands the shell: who it is, where its scenes are, which modes it offers, its option sets,
// slides and thumbnail look, and what the shell must do for it at start-up (its remote defaults, its first-launch
// step, its leagues difficulty document). The shell includes no game: each game builds its GameData in its own
// folder and the catalog registers it (AppConfig::RegisterGame). Registered descriptions live for the process.

#include "App/Core/CustomizationData.hpp"
#include "App/Core/GameModes.hpp"
#include "App/Core/NodeTemplate.hpp"
#include "App/Core/RemoteDefault.hpp"
#include "Engine/Core/Math.hpp"
#include "Engine/Scene/Scene.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Zintworks::Duomino {

// A game's optional step before its match (a skin or board choice). It calls `startGame` to let the match begin; a
// step the players cancel never calls it and no match starts.
using PreStartHook = std::function<void(std::function<void()> startGame, GameMode gameMode)>;

struct GameData {
    std::string Id; // one of GameIds::All; the prefix of the game's persisted and leagues keys
    std::string GameName;
    std::string Thumbnail; // sprite name of the home thumbnail
    std::string SceneName;
    std::string LeaguesSceneName; // empty: the game has no leagues
    // The builders of the two scenes; registration registers them under the names above.
    Engine::SceneManager::Builder Scene;
    Engine::SceneManager::Builder LeaguesScene;
    bool Standard2PlayerSupported = false;
    bool Standard3PlayerSupported = false;
    bool Standard4PlayerSupported = false;
    bool StandardBotSupported = false;
    std::vector<CustomizationData> Customizations;
    NodeTemplate HowToPlaySlides;    // empty: no slides
    NodeTemplate AltHowToPlaySlides; // shown instead while the remote flag "ALT_HOW_TO_PLAY" is on
    bool CountdownOnGameStart = false;
    bool IsComingSoon = false;
    bool ThumbTitleLightColor = false;
    Engine::Color ThumbAccentColor = Engine::Colors::White;
    PreStartHook GameStarter; // empty: the match starts without a step
    // The asset sets its home screen, options and slides draw from outside the match. They are loaded only while its
    // home screen, its slides or its match is open (see GameSets), so a game that is not open holds no memory.
    std::vector<std::string> HomeSets;

    // At start-up: the defaults of the game's remote keys, its first-launch step (run once per installation, before
    // the launch is counted), and the text of its leagues difficulty document, which answers when remote
    // configuration has none.
    std::vector<RemoteDefault> RemoteDefaults;
    std::function<void()> FirstLaunch;
    std::function<std::string()> LeaguesDifficultyDefault;

    const CustomizationData* FindCustomizationDataById(std::string_view id) const;
    bool HasCustomizations() const { return !Customizations.empty(); }
    // Modes 1 to 4 by their flags, Leagues when the game has a leagues scene; every other mode false.
    bool IsGameModeSupported(GameMode gameMode) const;
    // The alternative slides while "ALT_HOW_TO_PLAY" is on and the game has them, else the plain ones; a failure to
    // read the flag is logged and gives the plain ones. Empty when the game has no slides.
    const NodeTemplate& GetHowToPlaySlides() const;
    bool HasHowToPlaySlides() const { return static_cast<bool>(GetHowToPlaySlides()); }
    // Runs the pre-start hook, or `startGame` at once when there is none.
    void RunGameStarter(std::function<void()> startGame, GameMode gameMode) const;
};

// A special entry of the home list (the random game, the arcade tournament).
struct SpecialGameModeData {
    std::string Id;
    std::string Title;
    std::string Thumbnail; // sprite name
    Engine::Color ThumbnailTitleColor = Engine::Colors::White;
    Engine::Color ThumbAccentColor = Engine::Colors::White;
    // What a tap on the entry starts; empty does nothing.
    std::function<void(GameMode gameMode)> Starter;
};

} // namespace Zintworks::Duomino
