// The description of air hockey that the catalog registers: everything the shell needs to list, explain and open
// the game.
#include "App/Core/RemoteDefault.hpp"
#include "App/Games/AirHockey/AirHockey.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "App/Meta/Leagues/LeaguesDifficultyConfig.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Picture.hpp"

namespace Zintworks::Duomino::AirHockey {

using namespace Engine;

namespace {

// The leagues' table: a quick game, so a league takes a few more wins than chess. The bot's strength in a leagues
// match follows the player's own results instead of the document's difficulty ids.
std::string LeaguesDifficultyDefault() {
    Leagues::LeaguesDifficultyConfig::LadderShape shape;
    shape.FirstLeagueWins = 4;
    shape.ExtraWinsPerLeague = 1;
    shape.EasiestDifficulty = 0;
    shape.HardestDifficulty = 2;
    shape.WarmUpMatches = 1;
    return nlohmann::json(Leagues::LeaguesDifficultyConfig::MakeLadder(shape)).dump();
}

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
    // The thumbnail and the slides show on the home screens, so that set stays loaded for the whole run.
    static const Assets::SetHandle homeArt = Assets::Load("AirHockeyHome");
    GameData data;
    data.Id = GAME_ID;
    data.GameName = "Air Hockey";
    data.Thumbnail = "AirHockeyThumbnail";
    data.ThumbAccentColor = Color::Hex("#19A7C9");
    data.ThumbTitleLightColor = true;
    data.SceneName = "AirHockey";
    data.LeaguesSceneName = "AirHockeyLeagues";
    data.Scene = [](Node& root) { BuildScene(root, false); };
    data.LeaguesScene = [](Node& root) { BuildScene(root, true); };
    data.Standard2PlayerSupported = true;
    data.StandardBotSupported = true;
    data.HowToPlaySlides = BuildSlides;
    data.RemoteDefaults = {RemoteDefault::Document<AirHockeyConfig>(AirHockeyConfig::KEY)};
    data.LeaguesDifficultyDefault = LeaguesDifficultyDefault;
    return data;
}

} // namespace Zintworks::Duomino::AirHockey
