#pragma once
// What every game's description fills in the same way: its name and thumbnail, its two scenes named after the game
// and built by one builder, the friends' modes and the bot, and the sets of pictures its home screen and slides show
// outside the match. A game's Describe() starts from DescribeGame and adds what is its own (options, slides, remote
// defaults, the leagues document). Also the pieces several descriptions build alike: an option value shown by a
// picture, and a leagues document drawn from a ladder's shape. Main thread.

#include "App/Core/GameData.hpp"
#include "App/Meta/Leagues/LeaguesDifficultyConfig.hpp"
#include "Engine/Scene/Node.hpp"

#include <functional>
#include <string>
#include <vector>

namespace Zintworks::Duomino {

struct GameBasics {
    std::string Id; // one of GameIds::All
    std::string Name;
    // The standard scene's name; the leagues scene's is this name with "Leagues" after it.
    std::string SceneName;
    // Builds either scene; `leagues` tells which.
    std::function<void(Engine::Node& root, bool leagues)> BuildScene;
    std::string Thumbnail; // a sprite of the home list's thumbnails
    Engine::Color ThumbAccentColor = Engine::Colors::White;
    bool ThumbTitleLightColor = true;
    int MaxPlayers = 2; // friends on one screen, 2 to 4; every game also plays against the bot
    // The sets the game home screen, the options and the slides draw from outside the match (GameData::HomeSets):
    // kept while the game's home, slides or match is open, freed when none is.
    std::vector<std::string> KeptSets;
};

// The description with the fields above filled; the rest is left at its defaults.
GameData DescribeGame(const GameBasics& basics);

// An option value shown by its picture and label, as the option dialogs and the reward machine draw it.
Customization PictureChoice(std::string id, std::string label, std::string background, Engine::Color labelColor,
                            bool canBeReward);

// The text of a leagues difficulty document that climbs as `shape` says.
std::string LadderDocument(const Leagues::LeaguesDifficultyConfig::LadderShape& shape);

} // namespace Zintworks::Duomino
