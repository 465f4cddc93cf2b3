// The description of stacks that the catalog registers: everything the shell needs to list, explain and open the
// game.
#include "App/Core/RemoteDefault.hpp"
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/Stacks/Stacks.hpp"
#include "App/Games/Stacks/StacksConfig.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Picture.hpp"

namespace Zintworks::Duomino::Stacks {

using namespace Engine;

namespace {

Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;
    SlideSpec drop{.Picture = "StacksSlide1",
                   .Sentence = "A slab slides over your tower: tap your side of the screen to drop it."};
    SlideSpec cut;
    cut.Video = HowToPlay::Video("StacksVideo", 16, 6);
    cut.Sentence = "What hangs over the edge is cut off. Land it dead centre for a perfect!";
    SlideSpec out{.Picture = "StacksSlide3", .Sentence = "Miss the tower and you are out. The last one stacking wins!"};
    return HowToPlay::BuildSlides(parent, {drop, cut, out});
}

} // namespace

GameData Describe() {
    // The thumbnail, the slides and the leagues document are read outside the match, so their set stays loaded.
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Stacks",
                                  .SceneName = "Stacks",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "StacksThumbnail",
                                  .ThumbAccentColor = Color::Hex("#4A4596"),
                                  .MaxPlayers = 4,
                                  .KeptSets = {"StacksHome"}});
    // Every tower starts at once: the countdown gives all players the same start.
    data.CountdownOnGameStart = true;
    data.HowToPlaySlides = BuildSlides;
    data.RemoteDefaults = {RemoteDefault::Document<StacksConfig>(StacksConfig::KEY),
                           RemoteDefault::Of(SPEED_FACTOR_KEY, SPEED_FACTOR_DEFAULT, 0.2f, 5.0f)};
    // The leagues document gives the bot's level (0 to 5) only while the dynamic difficulty is switched off.
    data.LeaguesDifficultyDefault = [] { return Assets::DataOf("StacksHome", "Stacks_LeaguesDifficultyConfig"); };
    return data;
}

} // namespace Zintworks::Duomino::Stacks
