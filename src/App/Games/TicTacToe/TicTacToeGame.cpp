// The description of tic-tac-toe that the catalog registers: everything the shell needs to list, explain, set up and
// open the game, and nothing it has to know about the game's insides.
#include "App/Core/AppConfig.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteDefault.hpp"
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/TicTacToe/TicTacToe.hpp"
#include "App/Games/TicTacToe/TicTacToeGameStarter.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Picture.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::TicTacToe {

using namespace Engine;

namespace {

CustomizationData BoardSizeChoices() {
    CustomizationData data;
    data.Id = "TIC_TAC_TOE_BOARD_SIZE";
    data.Color = Ui::Theme::Blue.Face;
    data.ItemMachineUnlockedTitleText = "NEW BOARD!";
    data.DirectBuyEnabled = true;
    data.Customizations = {
        PictureChoice("BOARD_SIZE_3X3", "3 x 3", "TicTacToeSize3x3", Ui::Theme::Ink, false),
        PictureChoice("BOARD_SIZE_5X5", "5 x 5", "TicTacToeSize5x5", Ui::Theme::Ink, false),
        PictureChoice("BOARD_SIZE_7X7", "7 x 7", "TicTacToeSize7x7", Ui::Theme::Ink, false),
    };
    UseStandardCustomization(
        data, {"BOARD SIZE", TicTacToePersistence::BoardSize, TicTacToePersistence::BOARD_SIZE_DEFAULT_VALUE});
    return data;
}

CustomizationData ThemeChoices() {
    CustomizationData data;
    data.Id = "TIC_TAC_TOE_THEME";
    data.Color = Ui::Theme::SecondaryAction.Face;
    data.ItemMachineUnlockedTitleText = "NEW THEME!";
    data.DirectBuyEnabled = false;
    data.Customizations = {
        PictureChoice("LIGHT", "Light", "TicTacToeThemeLight", Ui::Theme::Ink, false),
        PictureChoice("GLOW", "Glow", "TicTacToeThemeGlow", Ui::Theme::Light, true),
        PictureChoice("CHALK", "Chalk", "TicTacToeThemeChalk", Ui::Theme::Light, true),
        PictureChoice("WOOD", "Wood", "TicTacToeThemeWood", Ui::Theme::Light, true),
    };
    UseStandardCustomization(data, {"THEME", TicTacToePersistence::Theme, TicTacToePersistence::THEME_DEFAULT_VALUE});
    return data;
}

// A real board in a slide: a few marks and, when given, a won line; it takes no touches.
void DrawBoard(Node& area, int rows, const char* themeId, const std::vector<std::pair<Cell, PlayerColor>>& marks,
               const std::vector<Cell>& line) {
    TicTacToeBoard& board = TicTacToeBoard::Build(area, rows, TicTacToeOptions::FindTheme(themeId), 500);
    board.SetBoardInputEnabled(false);
    board.InputGroup->BlocksTouches = false;
    for (const auto& [cell, colour] : marks)
        board.SetButtonIcon(cell.first, cell.second, colour);
    if (!line.empty())
        board.ShowWinningLine(line, PlayerColor::Blue);
}

Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;
    SlideSpec turns;
    turns.Draw = [](Node& area) {
        constexpr PlayerColor B = PlayerColor::Blue, R = PlayerColor::Red;
        DrawBoard(area, 3, "LIGHT", {{{1, 1}, B}, {{0, 2}, R}, {{2, 0}, B}}, {});
    };
    turns.Sentence = "Take turns marking a cell: Blue plays crosses, Red plays rings.";

    SlideSpec win;
    win.Video = HowToPlay::Video("TicTacToeVideo", 15, 6);
    win.Sentence = "Three in a row wins: across, down or corner to corner.";

    SlideSpec big;
    big.Draw = [](Node& area) {
        constexpr PlayerColor B = PlayerColor::Blue, R = PlayerColor::Red;
        DrawBoard(area, 5, "WOOD",
                  {{{1, 1}, B}, {{2, 2}, B}, {{3, 3}, B}, {{4, 4}, B}, {{1, 3}, R}, {{2, 1}, R}, {{0, 4}, R}},
                  {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    };
    big.Sentence = "On the bigger boards you need four in a row.";
    return HowToPlay::BuildSlides(parent, {turns, win, big});
}

} // namespace

void TicTacToeGameStarter::StartGame(std::function<void()> startGameCallback, GameMode) {
    const int starts = GamesPersistence::Get(GAME_ID).GameStarts.Value();
    Run(std::move(startGameCallback), TicTacToeRemoteConfig::Read(), starts,
        [](Dialog dialog, std::function<void()> onContinue, std::function<void()> onClose) {
            const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
            const CustomizationData* data =
                game ? game->FindCustomizationDataById(dialog == Dialog::BoardSize ? "TIC_TAC_TOE_BOARD_SIZE"
                                                                                   : "TIC_TAC_TOE_THEME")
                     : nullptr;
            if (!data)
                return false;
            CustomizationDialog* opened = OpenCustomization(*data, GameMode::None);
            auto* standard = dynamic_cast<StandardCustomizationDialog*>(opened);
            if (!standard)
                return false;
            auto& dontShow = dialog == Dialog::BoardSize ? TicTacToePersistence::BoardSizeDialogDontShow()
                                                         : TicTacToePersistence::ThemeDialogDontShow();
            standard->SetDontShowAgainCheckboxEnabled(true);
            standard->OnDontShowAgainChanged = [&dontShow](bool checked) { dontShow.Set(checked); };
            standard->OnContinue = std::move(onContinue);
            standard->OnClose = std::move(onClose);
            return true;
        });
}

GameData Describe() {
    // The home list, the game home screen and the slides show the game's pictures, so its set stays loaded.
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Tic Tac Toe",
                                  .SceneName = "TicTacToe",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "TicTacToeThumb",
                                  .ThumbAccentColor = Ui::Theme::PrimaryAction.Face,
                                  .KeptSets = {"TicTacToe"}});
    data.Customizations = {BoardSizeChoices(), ThemeChoices()};
    data.HowToPlaySlides = BuildSlides;
    data.GameStarter = TicTacToeGameStarter::StartGame;
    data.RemoteDefaults = {RemoteDefault::Document<TicTacToeRemoteConfig>(TicTacToeRemoteConfig::KEY)};
    // Nothing to prepare at the first launch: the locked themes and the 7 x 7 board are the shell's remote defaults.
    // The leagues document is also the default of its remote key; the leagues register it from here.
    // The leagues table, data/TicTacToe_LeaguesDifficultyConfig.json. Per league: how far the table's bots climb (about
    // 4 wins for the first league, one more for each later one), and the bot's mode for each match of the league (0
    // tries to lose, 1 to draw, 2 to win). A perfect 3 x 3 bot cannot be beaten, so even the last league mixes in
    // matches the user can win.
    data.LeaguesDifficultyDefault = [] { return Assets::DataOf("TicTacToe", "TicTacToe_LeaguesDifficultyConfig"); };
    return data;
}

} // namespace Zintworks::Duomino::TicTacToe
