// The description of dots and boxes that the catalog registers: everything the shell needs to list, explain, set up
// and open the game.
#include "App/Core/AppConfig.hpp"
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/DotsAndBoxes/DotsAndBoxes.hpp"
#include "App/Games/DotsAndBoxes/DotsAndBoxesOptions.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::DotsAndBoxes {

using namespace Engine;

namespace {

CustomizationData BoardSizeChoices() {
    CustomizationData data;
    data.Id = "DOTS_AND_BOXES_BOARD_SIZE";
    data.Color = Ui::Theme::Blue.Face;
    data.ItemMachineUnlockedTitleText = "NEW BOARD!";
    data.DirectBuyEnabled = true;
    data.Customizations = {
        PictureChoice("BOARD_SIZE_5X5", "5 x 5", "DotsAndBoxesSize5x5", Ui::Theme::Ink, false),
        PictureChoice("BOARD_SIZE_6X6", "6 x 6", "DotsAndBoxesSize6x6", Ui::Theme::Ink, false),
        PictureChoice("BOARD_SIZE_7X7", "7 x 7", "DotsAndBoxesSize7x7", Ui::Theme::Ink, false),
        PictureChoice("BOARD_SIZE_8X8", "8 x 8", "DotsAndBoxesSize8x8", Ui::Theme::Ink, false),
        PictureChoice("BOARD_SIZE_9X9", "9 x 9", "DotsAndBoxesSize9x9", Ui::Theme::Ink, false),
    };
    UseStandardCustomization(
        data, {"BOARD SIZE", DotsAndBoxesPersistence::BoardSize, DotsAndBoxesPersistence::BOARD_SIZE_DEFAULT_VALUE});
    return data;
}

constexpr PlayerColor B = PlayerColor::Blue, R = PlayerColor::Red;
constexpr Axis H = Axis::Horizontal, V = Axis::Vertical;

// The four sides of the box below and right of dot (row, col).
std::vector<DotLine> SidesOf(int row, int col) {
    return {{row, col, Axis::Horizontal},
            {row + 1, col, Axis::Horizontal},
            {row, col, Axis::Vertical},
            {row, col + 1, Axis::Vertical}};
}

// A real 5 x 5 board in a slide: some lines, some owned boxes and the last line; it takes no touches.
void DrawBoard(Node& area, const std::vector<std::pair<DotLine, PlayerColor>>& lines,
               const std::vector<std::pair<std::pair<int, int>, PlayerColor>>& boxes, std::optional<DotLine> last) {
    DotsAndBoxesBoard& board = DotsAndBoxesBoard::Build(area, 5, 500);
    board.SetLineButtonsEnabled(false);
    if (auto* hit = board.GetNode().Get<Ui::HitArea>())
        hit->HitTarget = false;
    for (const auto& [line, colour] : lines)
        board.SetLineColor(line, colour);
    for (const auto& [box, owner] : boxes) {
        for (const DotLine& side : SidesOf(box.first, box.second))
            if (!board.IsDrawn(side))
                board.SetLineColor(side, owner);
        board.SetBoxOwner(box.first, box.second, owner);
    }
    if (last)
        board.MarkLastLine(*last);
}

Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;
    SlideSpec turns;
    turns.Draw = [](Node& area) {
        DrawBoard(area, {{{0, 0, H}, B}, {{1, 1, V}, R}, {{2, 2, H}, B}, {{3, 0, V}, R}, {{2, 3, V}, B}}, {},
                  DotLine{2, 3, V});
    };
    turns.Sentence = "Take turns drawing a line between two dots.";

    SlideSpec box;
    box.Draw = [](Node& area) {
        DrawBoard(area, {{{0, 2, H}, R}, {{3, 1, V}, R}, {{3, 3, H}, B}}, {{{1, 1}, B}}, DotLine{2, 1, H});
    };
    box.Sentence = "Draw a box's last side to win it, then draw again!";

    SlideSpec end;
    end.Draw = [](Node& area) {
        DrawBoard(area, {{{3, 3, V}, R}},
                  {{{0, 0}, B}, {{0, 1}, B}, {{1, 0}, B}, {{2, 2}, R}, {{2, 3}, R}, {{3, 0}, B}, {{0, 3}, R}},
                  DotLine{3, 3, V});
    };
    end.Sentence = "When every box is taken, the most boxes wins.";
    return HowToPlay::BuildSlides(parent, {turns, box, end});
}

} // namespace

GameData Describe() {
    // The home list, the game home screen and the slides show the game's pictures, so its set stays loaded.
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Dots and Boxes",
                                  .SceneName = "DotsAndBoxes",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "DotsAndBoxesThumb",
                                  .ThumbAccentColor = Ui::Theme::Rgb(0x7B5CFA),
                                  .KeptSets = {"DotsAndBoxes"}});
    data.Customizations = {BoardSizeChoices()};
    data.HowToPlaySlides = BuildSlides;
    // Lines are drawn in turns: nothing starts at once, so no count opens a match.
    data.CountdownOnGameStart = false;
    // The leagues table, data/DotsAndBoxes_LeaguesDifficultyConfig.json: per league how far the table's bots climb,
    // and the bot's level for each match of the league (0 Easy, 1 Medium, 2 Hard).
    data.LeaguesDifficultyDefault = [] {
        return Assets::DataOf("DotsAndBoxes", "DotsAndBoxes_LeaguesDifficultyConfig");
    };
    return data;
}

} // namespace Zintworks::Duomino::DotsAndBoxes
