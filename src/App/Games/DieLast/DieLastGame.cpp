// The description of die last that the catalog registers: its scenes, modes, map choice, slides, remote defaults and
// leagues document.
#include "App/Core/RemoteDefault.hpp"
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/DieLast/DieLast.hpp"
#include "App/Games/DieLast/DieLastConfig.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Picture.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::DieLast {

using namespace Engine;

namespace {

// A map by its picture, labelled in light; maps are never a reward.
Customization Value(std::string id, std::string label, std::string background) {
    return PictureChoice(std::move(id), std::move(label), std::move(background), Ui::Theme::Light, false);
}

CustomizationData MapChoices() {
    CustomizationData data;
    data.Id = "DIE_LAST_MAP";
    data.Color = Ui::Theme::Red.Face;
    data.ItemMachineUnlockedTitleText = "NEW MAP!";
    data.DirectBuyEnabled = false;
    data.Customizations = {
        Value(MapIds::Random, "Random", "DieLastMapRandom"),
        Value(MapIds::Spotlight, "Spotlight", "DieLastMapSpotlight"),
        Value(MapIds::Lava, "Lava", "DieLastMapLava"),
        Value(MapIds::SpinningLaser, "Spinning Laser", "DieLastMapSpinningLaser"),
        Value(MapIds::LaserAttack, "Laser Attack", "DieLastMapLaserAttack"),
        Value(MapIds::Spikes, "Spikes", "DieLastMapSpikes"),
        Value(MapIds::Bombardment, "Bombardment", "DieLastMapBombardment"),
        Value(MapIds::Underground, "Underground", "DieLastMapUnderground"),
    };
    // The eight choices in sight at once.
    UseStandardCustomization(data, {"MAP", DieLastPersistence::Map, DieLastPersistence::MAP_DEFAULT_VALUE, 3});
    return data;
}

Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;
    SlideSpec steer;
    steer.Picture = "DieLastSlide1";
    steer.Sentence = "Steer your fighter with the joystick in your corner.";

    SlideSpec shove;
    shove.Video = HowToPlay::Video("DieLastVideo", 12, 6);
    shove.Sentence = "Run into someone face first to shove them away.";

    SlideSpec survive;
    survive.Picture = "DieLastSlide3";
    survive.Sentence = "Each map has its own danger. Last one standing wins!";
    return HowToPlay::BuildSlides(parent, {steer, shove, survive});
}

} // namespace

GameData Describe() {
    // The home list, the game home screen and the slides show the game's pictures; the match's art is read here too,
    // behind the loading scene, so that opening a match decodes nothing.
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Die Last",
                                  .SceneName = "DieLast",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "DieLast_thumbnail_10",
                                  .ThumbAccentColor = Ui::Theme::Red.Face,
                                  .MaxPlayers = 4,
                                  .KeptSets = {"DieLastHome", "DieLast"}});
    data.Customizations = {MapChoices()};
    data.HowToPlaySlides = BuildSlides;
    data.RemoteDefaults = {
        RemoteDefault::Document<DieLastRemoteConfig>(DieLastRemoteConfig::KEY),
        RemoteDefault::Of(DieLastConfig::MaxMovementSpeedKey, 1.5f, 0.2f, 6.0f),
        RemoteDefault::Of(DieLastConfig::PunchForceKey, 2.0f, 0.0f, 10.0f),
        RemoteDefault::Of(DieLastConfig::LavaTileLifetimeKey, 1.5f, 0.1f, 10.0f),
        RemoteDefault::Of(DieLastConfig::BombardmentTteKey, 1.45f, 0.1f, 10.0f),
        RemoteDefault::Of(DieLastConfig::SpikesCircleSpeedKey, 1.5f, 0.0f, 10.0f),
        RemoteDefault::Of(DieLastConfig::SpotlightShrinkDurationKey, 24.0f, 1.0f, 120.0f),
    };
    // No bot levels: the bot is the map's own. The document sets how far the table's bots climb in each league; every
    // match of a league reads difficulty 0, which the game does not use.
    data.LeaguesDifficultyDefault = [] { return Assets::DataOf("DieLastHome", "DieLast_LeaguesDifficultyConfig"); };
    return data;
}

} // namespace Zintworks::Duomino::DieLast
