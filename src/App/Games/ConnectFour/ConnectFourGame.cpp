// The description of connect four that the catalog registers: everything the shell needs to list, explain and open
// the game, and nothing it has to know about the game's insides.
#include "App/Games/ConnectFour/ConnectFour.hpp"
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Theme.hpp"

#include <string>
#include <utility>
#include <vector>

namespace Zintworks::Duomino::ConnectFour {

using namespace Engine;

namespace {

// A real table in a slide, with disks already in place (columns played in turn, Blue first); it takes no touches.
C4Table& DrawTable(Node& area, const std::string& columns) {
    C4Table& table = C4Table::Build(area, 500);
    table.GetNode().Add<Ui::Group>().Interactable = false;
    PlayerColor colour = PlayerColor::Blue;
    for (const char column : columns) {
        table.PlaceDisk(column - '0', colour);
        colour = colour == PlayerColor::Blue ? PlayerColor::Red : PlayerColor::Blue;
    }
    return table;
}

Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;
    SlideSpec drop;
    drop.Draw = [](Node& area) {
        C4Table& table = DrawTable(area, "3324");
        table.SetCurrentTurnColor(PlayerColor::Blue);
        table.UpdateColumnHightlight(&table.Column(4));
    };
    drop.Sentence = "Press a column, slide to pick, and lift to drop your disk.";

    SlideSpec win;
    win.Draw = [](Node& area) {
        // Blue's rising diagonal from the bottom left, its last disk in column 3.
        C4Table& table = DrawTable(area, "01123223633");
        for (C4Disk* disk : table.FindConnectedFour(3, 3))
            disk->WinAnimation();
    };
    win.Sentence = "Four of your disks in a row wins: across, up or on a slant.";
    return HowToPlay::BuildSlides(parent, {drop, win});
}

} // namespace

GameData Describe() {
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Connect Four",
                                  .SceneName = "ConnectFour",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "ConnectFourThumb",
                                  .ThumbAccentColor = Ui::Theme::Rgb(0x17A08E),
                                  .KeptSets = {"ConnectFour"}});
    data.HowToPlaySlides = BuildSlides;
    // Turns begin when the match does: no count.
    data.CountdownOnGameStart = false;
    // The leagues table, data/ConnectFour_LeaguesDifficultyConfig.json: per league how far the table's bots climb,
    // and the bot's level for each match of the league (0 Easy, 1 Medium, 2 Hard).
    data.LeaguesDifficultyDefault = [] { return Assets::DataOf("ConnectFour", "ConnectFour_LeaguesDifficultyConfig"); };
    return data;
}

} // namespace Zintworks::Duomino::ConnectFour
