/*
 * Turns a few inputs into ready-made description values: the three functions share no state, check
 * nothing they are given, and return a fresh value the caller may go on changing.
 */
#include "App/Games/Contract/GameDescription.hpp"

namespace Zintworks::Duomino {

GameData DescribeGame(const GameBasics& basics) {
    GameData data;
    data.Id = basics.Id;
    data.GameName = basics.Name;
    data.Thumbnail = basics.Thumbnail;
    data.ThumbAccentColor = basics.ThumbAccentColor;
    data.ThumbTitleLightColor = basics.ThumbTitleLightColor;
    data.HomeSets = basics.KeptSets;
    data.SceneName = basics.SceneName;
    data.LeaguesSceneName = basics.SceneName + "Leagues";
    // Each lambda keeps its own copy of the builder, so the scenes can be built after `basics` is
    // gone; an empty builder would throw only when called.
    data.Scene = [build = basics.BuildScene](Engine::Node& root) { build(root, false); };
    data.LeaguesScene = [build = basics.BuildScene](Engine::Node& root) { build(root, true); };
    data.Standard2PlayerSupported = true;
    // With MaxPlayers 3, three-player is on and four-player off; two-player stays on whatever the
    // number.
    data.Standard3PlayerSupported = basics.MaxPlayers >= 3;
    data.Standard4PlayerSupported = basics.MaxPlayers >= 4;
    data.StandardBotSupported = true;
    return data;
}

Customization PictureChoice(std::string id, std::string label, std::string background, Engine::Color labelColor,
                            bool canBeReward) {
    Customization value;
    value.Id = std::move(id);
    value.LabelText = std::move(label);
    value.Background = std::move(background);
    value.LabelColor = labelColor;
    value.CanBeReward = canBeReward;
    // Set apart from LabelColor above, so a later change to one leaves the other behind.
    value.ItemMachineDisplayOptions.LabelColor = labelColor;
    return value;
}

std::string LadderDocument(const Leagues::LeaguesDifficultyConfig::LadderShape& shape) {
    return nlohmann::json(Leagues::LeaguesDifficultyConfig::MakeLadder(shape)).dump();
}

} // namespace Zintworks::Duomino
