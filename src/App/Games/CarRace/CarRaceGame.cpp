// The description of the car race that the catalog registers: its scenes and modes, the map and car options, the
// slides, the pre-start hook with the car dialog, the remote defaults and the leagues difficulty document.
#include "App/Core/AppConfig.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Core/RemoteDefault.hpp"
#include "App/Games/CarRace/CarRace.hpp"
#include "App/Games/CarRace/CarRaceMapPreview.hpp"
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/Parts/SkinSelector.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Picture.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::CarRace {

using namespace Engine;

namespace {

// A track or a car by its picture, labelled in ink.
Customization Value(std::string id, std::string label, std::string background, bool canBeReward) {
    return PictureChoice(std::move(id), std::move(label), std::move(background), Ui::Theme::Ink, canBeReward);
}

// No track can be won as a reward, since each entry passes false.
CustomizationData MapChoices() {
    CustomizationData data;
    data.Id = MAP_CUSTOMIZATION_ID;
    data.Color = Ui::Theme::Green.Face;
    data.ItemMachineUnlockedTitleText = "NEW TRACK!";
    data.Customizations = {
        Value(RANDOM_MAP_ID, "Random", "CarRaceMapRandom", false),
        Value("GRASS", "Grass", "CarRaceMapGrass", false),
        Value("ISLAND", "Island", "CarRaceMapIsland", false),
        Value("DESERT", "Desert", "CarRaceMapDesert", false),
        Value("ICE", "Ice", "CarRaceMapIce", false),
        Value("SUNSET", "Sunset", "CarRaceMapSunset", false),
    };
    // The six choices in sight at once, each track drawn from its own map: a player compares them at a glance.
    UseStandardCustomization(data, {"TRACK", CarRacePersistence::Map, RANDOM_MAP_ID, 3});
    // Each track's tile shows the track itself.
    data.DialogTemplate = [standard = data.DialogTemplate](Node& parent) -> Node& {
        // `standard` is a copy of the template taken before this lambda replaces it, so the
        // standard setup above has to run first. The previews are added once the standard dialog
        // is built.
        Node& root = standard(parent);
        root.Add<MapPreviewTiles>();
        return root;
    };
    return data;
}

// Scales the SPEED bar, so a faster car added to the table rescales all bars by itself. If the
// fastest car does 4, it shows 4 / 6 = 0.67 and a car with 3 shows 0.5.
float MaxSpeedOfAll() {
    float most = 0;
    for (const CarSpec& car : CarRaceConfig::Cars())
        most = std::max(most, car.MaxSpeed);
    return most;
}

// A lower drift factor means more control, so the minimum is the best car of the CONTROL bar. That
// bar divides by 1 minus this result, so at least one car needs a factor below 1.
float LeastDriftOfAll() {
    float least = 1;
    for (const CarSpec& car : CarRaceConfig::Cars())
        least = std::min(least, car.DriftFactor);
    return least;
}

CustomizationData CarChoices() {
    CustomizationData data;
    data.Id = CAR_CUSTOMIZATION_ID;
    data.Color = Ui::Theme::Blue.Face;
    data.ItemMachineUnlockedTitleText = "NEW CAR!";
    // CAR_1 is the default choice below and so the only car that is not offered as a reward. The
    // tiles use the blue sprite for both players.
    for (const CarSpec& car : CarRaceConfig::Cars())
        data.Customizations.push_back(Value(car.Id, car.Label, car.BlueSprite, std::string_view(car.Id) != "CAR_1"));

    SkinSelectorSpec spec;
    spec.Title = "CHOOSE YOUR CAR";
    spec.ButtonLabel = "CARS";
    spec.Colors = {PlayerColor::Blue, PlayerColor::Red};
    // The return type is spelled out because a deduced one would drop the reference, and the
    // selector needs the stored value itself. Each colour has its own saved car.
    spec.Saved = [](PlayerColor color) -> PersistedValue<std::string>& { return CarRacePersistence::Car(color); };
    spec.DefaultId = "CAR_1";
    // Unlike the tiles, the preview shows the car in the colour of the player who is choosing.
    spec.PreviewSprite = [](const Customization& value, PlayerColor color) {
        const CarSpec& car = CarRaceConfig::CarOrDefault(value.Id);
        return std::string(color == PlayerColor::Blue ? car.BlueSprite : car.RedSprite);
    };
    // The fastest car fills two thirds of the speed bar, the one that drifts least two fifths of the control bar.
    spec.Stats = {
        {"SPEED",
         [](const std::string& id) { return CarRaceConfig::CarOrDefault(id).MaxSpeed / (MaxSpeedOfAll() * 1.5f); }},
        {"CONTROL",
         [](const std::string& id) {
             // With a least drift factor of 0.8, that car shows 0.2 / 0.5 = 0.4 and a car with 0.9
             // shows 0.1 / 0.5 = 0.2.
             return (1 - CarRaceConfig::CarOrDefault(id).DriftFactor) / ((1 - LeastDriftOfAll()) * 2.5f);
         }},
    };
    spec.ShowLabel = false;
    spec.SpinPreview = true;
    spec.BumpOnNavigate = true;
    spec.RefreshOthersOnUnlock = true;
    spec.ButtonFollowsMode = false;
    // The spec is moved away here, so it must be complete before this call and not be read after
    // it.
    UseSkinSelector(data, std::move(spec));
    return data;
}

Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;
    SlideSpec steer;
    steer.Picture = "CarRaceSlide1";
    steer.Sentence = "Hold your joystick and point where to go: any push is full speed.";

    SlideSpec race;
    // This slide sets a video where the other two set a picture.
    race.Video = HowToPlay::Video("CarRaceVideo", 16, 8);
    race.Sentence = "Drift through the bends, stay off the walls and round the whole lap.";

    SlideSpec win;
    win.Picture = "CarRaceSlide3";
    win.Sentence = "First car back over the start line wins. Five tracks, each its own drive.";
    return HowToPlay::BuildSlides(parent, {steer, race, win});
}

} // namespace

// Each path either calls the callback at once or hands it to the dialog, so the match is not left
// waiting. With a remote count of 3, players with 0 to 2 started matches go straight in and the
// dialog opens from 3 on.
void CarRaceGameStarter::StartGame(std::function<void()> startGameCallback, GameMode gameMode) {
    const int starts = GamesPersistence::Get(GAME_ID).GameStarts.Value();
    const int from = RemoteConfigManager::GetInt(AUTO_CAR_SELECT_KEY);
    const CustomizationData* data = CustomizationsManager::FindCustomizationData(CAR_CUSTOMIZATION_ID);
    // Missing car data also skips the dialog. On the direct paths an empty callback is allowed and
    // does nothing.
    if (starts < from || !data) {
        if (startGameCallback)
            startGameCallback();
        return;
    }
    CustomizationDialog* dialog = OpenCustomization(*data, gameMode);
    // With no dialog there is nothing to close, so the match has to be started here.
    if (!dialog) {
        if (startGameCallback)
            startGameCallback();
        return;
    }
    // The match starts whenever the dialog closes, whichever way.
    dialog->LeadToMatch(std::move(startGameCallback));
}

GameData Describe() {
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Car Race",
                                  .SceneName = "CarRace",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "CarRaceThumbnail",
                                  .ThumbAccentColor = Ui::Theme::Green.Face,
                                  .KeptSets = {"CarRaceHome"}});
    // DescribeGame fills the common part from the short list above; the fields from here on are
    // added to its result.
    data.CountdownOnGameStart = true;
    data.Customizations = {MapChoices(), CarChoices()};
    // Slides, starter and scene are passed as functions, so describing the game builds none of
    // them.
    data.HowToPlaySlides = BuildSlides;
    data.GameStarter = CarRaceGameStarter::StartGame;
    data.RemoteDefaults = {RemoteDefault::Document<CarRaceRemoteConfig>(CarRaceRemoteConfig::KEY),
                           RemoteDefault::Of(AUTO_CAR_SELECT_KEY, 0, 0, 10000000)};
    // The document is fetched when this function is called, not while the game is being described.
    // It comes from the "CarRaceHome" set, which is also named in KeptSets above, so a rename has
    // to touch both.
    data.LeaguesDifficultyDefault = [] { return Assets::DataOf("CarRaceHome", "CarRace_LeaguesDifficultyConfig"); };
    return data;
}

} // namespace Zintworks::Duomino::CarRace
