// The description of spin wars that the catalog registers: everything the shell needs to list, explain and open the
// game.
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/SpinWars/SpinWars.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Picture.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::SpinWars {

using namespace Engine;

namespace {

Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;
    // The slides stand on the video's frames; the home sets hold them already while the slides can open.
    Assets::SetHandle video = Assets::Load("SpinWarsVideo");
    SlideSpec steer{.Picture = "SpinWarsSlide1", .Sentence = "Drag anywhere in your corner to steer your top."};
    SlideSpec shove;
    shove.Video = HowToPlay::Video("SpinWarsVideo", 12, 6);
    shove.Sentence = "Ram the others off the arena: every fall costs a heart.";
    SlideSpec meteor{.Picture = "SpinWarsSlide3", .Sentence = "Dodge the meteor's shadow. The last top spinning wins!"};
    Node& slides = HowToPlay::BuildSlides(parent, {steer, shove, meteor});
    slides.Add<SpinWarsArt>().Set = std::move(video);
    return slides;
}

} // namespace

// Per league: how far the table's bots climb, and the bot's strength id for each match of the league (0 a slow,
// scattered chaser; 10 a quick one that aims true). Each league opens a step below its own level.
std::string LeaguesDifficultyDefault() {
    return Assets::DataOf("SpinWarsHome", "SpinWars_LeaguesDifficultyConfig");
}

GameData Describe() {
    // The slides' pictures and video, loaded while the game's home, slides or match is open.
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Spin Wars",
                                  .SceneName = "SpinWars",
                                  .BuildScene = [](Node& root, bool leagues) { BuildScene(root, leagues); },
                                  .Thumbnail = "SpinWarsThumbnail",
                                  .ThumbAccentColor = Color::Hex("#7B5CFF"),
                                  .MaxPlayers = 4,
                                  .KeptSets = {"SpinWarsHome", "SpinWarsVideo"}});
    data.CountdownOnGameStart = true;
    data.HowToPlaySlides = BuildSlides;
    data.LeaguesDifficultyDefault = [] { return LeaguesDifficultyDefault(); };
    return data;
}

} // namespace Zintworks::Duomino::SpinWars
