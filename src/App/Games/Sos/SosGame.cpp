// The description of SOS that the catalog registers: everything the shell needs to list, explain, set up and open
// the game.
#include "App/Core/AppConfig.hpp"
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/Sos/Sos.hpp"
#include "App/Games/Sos/SosOptions.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Theme.hpp"

#include <tuple>

namespace Zintworks::Duomino::Sos {

using namespace Engine;

namespace {

CustomizationData BoardSizeChoices() {
    CustomizationData data;
    data.Id = BOARD_SIZE_CUSTOMIZATION_ID;
    data.Color = Ui::Theme::Green.Face;
    data.ItemMachineUnlockedTitleText = "NEW BOARD!";
    data.DirectBuyEnabled = true;
    data.Customizations = {
        PictureChoice("BOARD_SIZE_5X5", "5 x 5", "SosSize5x5", Ui::Theme::Ink, false),
        PictureChoice("BOARD_SIZE_6X6", "6 x 6", "SosSize6x6", Ui::Theme::Ink, false),
        PictureChoice("BOARD_SIZE_7X7", "7 x 7", "SosSize7x7", Ui::Theme::Ink, false),
        PictureChoice("BOARD_SIZE_9X9", "9 x 9", "SosSize9x9", Ui::Theme::Ink, false),
    };
    UseStandardCustomization(data, {"BOARD SIZE", SosPersistence::BoardSize, SosPersistence::BOARD_SIZE_DEFAULT_VALUE});
    return data;
}

using Letter = std::tuple<Coord, SosValue, PlayerColor>;
constexpr PlayerColor B = PlayerColor::Blue, R = PlayerColor::Red;
constexpr SosValue S = SosValue::S, O = SosValue::O;

// A real 5 x 5 grid in a slide, fitted to the picture's height: the letters played in order (their lines drawn),
// the last one lit; it takes no touches.
SosGrid& DrawGrid(Node& area, const std::vector<Letter>& letters) {
    SosGrid& grid = SosGrid::Build(area, area, 5);
    const float side = SosGrid::GridExtent(5) + 2 * SosGrid::SlabPadding;
    const float scale = (HowToPlay::PictureHeight - 20) / side;
    grid.GetNode().SetLocalScale(scale);
    if (grid.ValuePicker)
        grid.ValuePicker->GetNode().SetLocalScale(scale);
    SosState state(5);
    for (const auto& [coord, value, player] : letters) {
        state.Put(coord, value, player);
        grid.SetLetter(coord, value, player);
    }
    grid.UpdateLinesFromState(state);
    return grid;
}

Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;

    SlideSpec write;
    write.Draw = [](Node& area) {
        SosGrid& grid = DrawGrid(area, {{{1, 1}, S, B}, {{2, 3}, O, R}, {{3, 1}, O, B}, {{1, 3}, S, R}});
        grid.CurrentTurnPlayer = B;
        grid.SetInputAllowed(true);
        grid.OnSquareClicked(grid.Square(2, 2));
        if (grid.ValuePicker)
            grid.ValuePicker->BlockerButton->GetNode().SetActive(false);
    };
    write.Sentence = "Tap an empty square, then pick S or O for it.";

    SlideSpec score;
    score.Draw = [](Node& area) {
        DrawGrid(area,
                 {{{1, 1}, S, B}, {{2, 3}, O, R}, {{3, 0}, O, R}, {{1, 3}, S, R}, {{2, 2}, O, R}, {{3, 3}, S, B}});
    };
    score.Sentence = "Spell S-O-S in a line, any way, to score a point and go again.";

    SlideSpec end;
    end.Draw = [](Node& area) {
        DrawGrid(area, {{{0, 0}, S, B},
                        {{0, 1}, O, R},
                        {{0, 2}, S, B},
                        {{1, 2}, O, R},
                        {{2, 2}, S, R},
                        {{1, 1}, O, B},
                        {{2, 0}, S, B},
                        {{3, 4}, S, R},
                        {{3, 3}, O, B},
                        {{3, 2}, S, R},
                        {{4, 0}, O, R},
                        {{4, 4}, O, B},
                        {{2, 4}, S, B}});
    };
    end.Sentence = "When the grid is full, the most points wins!";
    return HowToPlay::BuildSlides(parent, {write, score, end});
}

} // namespace

GameData Describe() {
    // The home list, the game home screen and the slides show the game's pictures, so its set stays loaded.
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "SOS",
                                  .SceneName = "Sos",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "SosThumb",
                                  .ThumbAccentColor = Ui::Theme::Green.Face,
                                  .KeptSets = {"Sos"}});
    data.Customizations = {BoardSizeChoices()};
    data.HowToPlaySlides = BuildSlides;
    // The shell counts "3, 2, 1, GO" before the first letter.
    data.CountdownOnGameStart = true;
    // The 7 x 7 and 9 x 9 grids come locked at their prices: the shell's remote defaults.
    // The leagues table, data/Sos_LeaguesDifficultyConfig.json: per league, how far the table's bots climb, and the
    // bot's level for each match (0 Easy, 1 Medium, 2 Hard).
    data.LeaguesDifficultyDefault = [] { return Assets::DataOf("Sos", "Sos_LeaguesDifficultyConfig"); };
    return data;
}

} // namespace Zintworks::Duomino::Sos
