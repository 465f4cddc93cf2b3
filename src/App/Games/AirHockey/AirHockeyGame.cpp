// The description of air hockey that the catalog registers: everything the shell needs to list, explain and open
// the game.
#include "App/Core/RemoteDefault.hpp"
#include "App/Games/AirHockey/AirHockey.hpp"
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Ui/Picture.hpp"

namespace Zintworks::Duomino::AirHockey {

using namespace Engine;

namespace {

Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;
    SlideSpec hold{.Picture = "AirHockeySlide1", .Sentence = "Hold a finger on your half: your paddle follows it."};
    SlideSpec shoot;
    shoot.Video = HowToPlay::Video("AirHockeyVideo", 12, 8);
    shoot.Sentence = "Hit the puck into the other goal to score.";
    SlideSpec win{.Picture = "AirHockeySlide3", .Sentence = "The first to three goals wins the match!"};
    return HowToPlay::BuildSlides(parent, {hold, shoot, win});
}

} // namespace

GameData Describe() {
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Air Hockey",
                                  .SceneName = "AirHockey",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "AirHockeyThumbnail",
                                  .ThumbAccentColor = Color::Hex("#19A7C9"),
                                  .KeptSets = {"AirHockeyHome"}});
    data.HowToPlaySlides = BuildSlides;
    data.RemoteDefaults = {RemoteDefault::Document<AirHockeyConfig>(AirHockeyConfig::KEY)};
    // The leagues' table: a quick game, so a league takes a few more wins than chess. The bot's strength in a
    // leagues match follows the player's own results instead of the document's difficulty ids.
    data.LeaguesDifficultyDefault = [] {
        return LadderDocument({.FirstLeagueWins = 4,
                               .ExtraWinsPerLeague = 1,
                               .EasiestDifficulty = 0,
                               .HardestDifficulty = 2,
                               .WarmUpMatches = 1});
    };
    return data;
}

} // namespace Zintworks::Duomino::AirHockey
