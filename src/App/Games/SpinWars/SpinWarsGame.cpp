// The description of spin wars that the catalog registers: everything the shell needs to list, explain and open the
// game.
#include "App/Games/Shared/GameDescription.hpp"
#include "App/Games/SpinWars/SpinWars.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Ui/Picture.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::SpinWars {

using namespace Engine;

namespace {

// Per league: how far the table's bots climb, and the bot's strength id for each match of the league (0 a slow,
// scattered chaser; 10 a quick one that aims true). Each league opens a step below its own level.
constexpr const char* LeaguesDifficulty = R"({"Leagues": [
  {"LeagueIndex": 0, "MaxStars": 11, "DistExponent": 1.4, "DefaultDifficulty": 1, "GamesDifficulty": [0, 0, 1, 1, 2]},
  {"LeagueIndex": 1, "MaxStars": 14, "DistExponent": 1.3, "DefaultDifficulty": 3, "GamesDifficulty": [1, 2, 2, 3, 3]},
  {"LeagueIndex": 2, "MaxStars": 17, "DistExponent": 1.2, "DefaultDifficulty": 4, "GamesDifficulty": [3, 3, 4, 4, 5]},
  {"LeagueIndex": 3, "MaxStars": 20, "DistExponent": 1.1, "DefaultDifficulty": 5, "GamesDifficulty": [4, 5, 5, 6, 5]},
  {"LeagueIndex": 4, "MaxStars": 23, "DistExponent": 1.0, "DefaultDifficulty": 7, "GamesDifficulty": [5, 6, 7, 6, 7]},
  {"LeagueIndex": 5, "MaxStars": 26, "DistExponent": 1.0, "DefaultDifficulty": 8, "GamesDifficulty": [7, 7, 8, 8, 9]},
  {"LeagueIndex": 6, "MaxStars": 29, "DistExponent": 0.9, "DefaultDifficulty": 10, "GamesDifficulty": [8, 9, 9, 10, 10]}
]})";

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

std::string LeaguesDifficultyDefault() {
    return LeaguesDifficulty;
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
