// The description of pool that the catalog registers: everything the shell needs to list, explain and open the game.
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/Pool/Pool.hpp"
#include "App/Games/Pool/PoolCueCustomization.hpp"
#include "App/Games/Pool/PoolGameStarter.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"

namespace Zintworks::Duomino::Pool {

using namespace Engine;

namespace {

Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;
    SlideSpec aim{.Picture = "PoolSlide1", .Sentence = "Turn your finger round the white ball to aim."};
    SlideSpec shoot{.Picture = "PoolSlide2", .Sentence = "Pull the cue back and let go to shoot."};
    SlideSpec win{.Picture = "PoolSlide3", .Sentence = "Pot all your balls, then the black, to win!"};
    return HowToPlay::BuildSlides(parent, {aim, shoot, win});
}

} // namespace

GameData Describe() {
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Pool",
                                  .SceneName = "Pool",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "PoolThumbnail",
                                  .ThumbAccentColor = Color::Hex("#1FA57A"),
                                  .MaxPlayers = 4,
                                  .KeptSets = {"PoolHome", CUE_SET}});
    data.HowToPlaySlides = BuildSlides;
    // Each player's cue: the option on pool's home screen, and the dialog before every match.
    data.Customizations = {CueCustomization()};
    data.GameStarter = PoolGameStarter::StartGame;
    // The leagues' table: a match takes a while, so a league takes few wins; the table's bots climb from Easy to
    // Hard.
    data.LeaguesDifficultyDefault = [] {
        return LadderDocument({.FirstLeagueWins = 3,
                               .ExtraWinsPerLeague = 1,
                               .EasiestDifficulty = 0,
                               .HardestDifficulty = 2,
                               .WarmUpMatches = 1});
    };
    return data;
}

} // namespace Zintworks::Duomino::Pool
