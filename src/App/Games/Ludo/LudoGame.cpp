// The description of ludo that the catalog registers: everything the shell needs to list, explain and open the game.
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/Ludo/Ludo.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::Ludo {

using namespace Engine;

namespace {

Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;
    SlideSpec roll{.Picture = "LudoSlideRoll", .Sentence = "Tap your die to roll: a 6 brings a disc out of your base."};
    SlideSpec capture{.Picture = "LudoSlideCapture",
                      .Sentence = "Land on a rival to send it home; stars are safe. A 6 or a capture rolls again."};
    SlideSpec home{.Picture = "LudoSlideHome",
                   .Sentence = "Run all four discs round the board and up your colour into the middle to win."};
    return HowToPlay::BuildSlides(parent, {roll, capture, home});
}

} // namespace

GameData Describe() {
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Ludo",
                                  .SceneName = "Ludo",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "LudoThumbnail",
                                  .ThumbAccentColor = Ui::Theme::Green.Face,
                                  .MaxPlayers = 4,
                                  .KeptSets = {"LudoHome"}});
    data.HowToPlaySlides = BuildSlides;
    // The leagues table, data/Ludo_LeaguesDifficultyConfig.json: per league, how far the table's bots climb, and the
    // bot's level for each match (0 Easy: picks at random, 1 Medium, 2 Hard: always its best disc). Dice decide much
    // of a match, so even the last league mixes in Medium matches.
    data.LeaguesDifficultyDefault = [] { return Assets::DataOf("Ludo", "Ludo_LeaguesDifficultyConfig"); };
    return data;
}

} // namespace Zintworks::Duomino::Ludo
