// The description of the blob shooter that the catalog registers: its scenes and modes, the slides, the remote
// defaults and the leagues difficulty document.
#include "App/Core/RemoteDefault.hpp"
#include "App/Games/BlobShooter/BlobShooter.hpp"
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Ui/Picture.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::BlobShooter {

using namespace Engine;

namespace {

Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;
    SlideSpec steer{.Picture = "BlobShooterSlide1", .Sentence = "Steer your blob tank with your own stick."};
    SlideSpec fire;
    fire.Video = HowToPlay::Video("BlobShooterVideo", 8, 6);
    fire.Sentence = "Your turret aims by itself and fires while you move.";
    SlideSpec last{.Picture = "BlobShooterSlide3", .Sentence = "Grab the pickups. The last tank rolling wins!"};
    return HowToPlay::BuildSlides(parent, {steer, fire, last});
}

} // namespace

GameData Describe() {
    // The game home screen, its weapon option and the slides show the match's pictures too: both sets are its home
    // sets, loaded while its home, slides or match is open.
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Blob Shooter",
                                  .SceneName = "BlobShooter",
                                  .BuildScene = [](Node& root, bool leagues) { BuildScene(root, leagues); },
                                  .Thumbnail = "BlobShooterThumbnail",
                                  .ThumbAccentColor = Ui::Theme::Green.Face,
                                  .MaxPlayers = 4,
                                  .KeptSets = {"BlobShooterHome", "BlobShooter"}});
    data.Customizations = {WeaponChoices()};
    data.GameStarter = BlobShooterGameStarter::StartGame;
    data.HowToPlaySlides = BuildSlides;
    data.RemoteDefaults = {RemoteDefault::Document<BlobShooterRemoteConfig>(BlobShooterRemoteConfig::KEY)};
    // The leagues table, data/BlobShooter_LeaguesDifficultyConfig.json. Per league: how far the table's bots climb, and
    // the bot's level for each match of the league, from 0 (it barely chases and hardly dodges) to 10 (quick to re-aim
    // its chase, strafing hard and often). The early leagues mix in easy matches so that a new player wins some; the
    // last ones stay near the top.
    data.LeaguesDifficultyDefault = [] {
        return Assets::DataOf("BlobShooterHome", "BlobShooter_LeaguesDifficultyConfig");
    };
    return data;
}

} // namespace Zintworks::Duomino::BlobShooter
