// The description of memory that the catalog registers: everything the shell needs to list, explain, set up and
// open the game.
#include "App/Core/AppConfig.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/Memory/Memory.hpp"
#include "App/Games/Memory/MemoryOptions.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Theme.hpp"
#include "Systems/Registries.hpp"

namespace Zintworks::Duomino::Memory {

using namespace Engine;

namespace {

CustomizationData BoardSizeChoices() {
    CustomizationData data;
    data.Id = BOARD_SIZE_CUSTOMIZATION_ID;
    data.Color = Ui::Theme::SecondaryAction.Face;
    data.ItemMachineUnlockedTitleText = "NEW BOARD!";
    data.DirectBuyEnabled = true;
    data.Customizations = {
        PictureChoice("BOARD_SIZE_4X5", "4 x 5", "MemorySize4x5", Ui::Theme::Ink, false),
        PictureChoice("BOARD_SIZE_4X6", "4 x 6", "MemorySize4x6", Ui::Theme::Ink, false),
        PictureChoice("BOARD_SIZE_5X6", "5 x 6", "MemorySize5x6", Ui::Theme::Ink, false),
    };
    UseStandardCustomization(data,
                             {"BOARD SIZE", MemoryPersistence::BoardSize, MemoryPersistence::BOARD_SIZE_DEFAULT_VALUE});
    return data;
}

CustomizationData ThemeChoices() {
    CustomizationData data;
    data.Id = THEME_CUSTOMIZATION_ID;
    data.Color = Ui::Theme::Yellow.Face;
    data.ItemMachineUnlockedTitleText = "NEW CARDS!";
    data.DirectBuyEnabled = true;
    for (const MemoryTheme& theme : MemoryThemes)
        data.Customizations.push_back(PictureChoice(std::string(theme.Id), std::string(theme.Label), theme.Icon(0),
                                                    Ui::Theme::Ink, theme.Id != "FOODS"));
    UseStandardCustomization(data, {"THEME", MemoryPersistence::Theme, MemoryPersistence::THEME_DEFAULT_VALUE});
    return data;
}

// A real 3 x 4 table in a slide, fitted to the picture's height: the cards in `open` face up (a pair among them
// celebrated when `pair` is set). It takes no touches.
void DrawTable(Node& area, const std::vector<int>& open, bool pair) {
    // The icons of the slide's deal, by card: six pairs of foods.
    static constexpr int Icons[12] = {0, 3, 1, 5, 2, 4, 1, 0, 5, 3, 2, 4};
    Node& holder = area.AddChild("MemorySlideTable");
    Ui::RectOf(holder).Fill();
    MemoryBoard& board = MemoryBoard::Build(holder, 4, 3);
    const float w = MemoryBoard::CardWidth(4, 3);
    const float height = 4 * w * MemoryBoard::CardAspect + 3 * MemoryBoard::Spacing;
    board.GetNode().SetLocalScale((HowToPlay::PictureHeight - 24) / height);
    const MemoryTheme& theme = MemoryThemes[0];
    for (MemoryCard* card : board.Cards()) {
        card->IconIndex = Icons[card->CardIndex];
        card->SetIcon(theme.Icon(card->IconIndex));
    }
    for (int index : open)
        board.Card(index).SetOpened(true);
    if (pair)
        for (int index : open)
            board.Card(index).Celebrate(PlayerColor::Blue, 0.3f);
}

Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;

    SlideSpec turn;
    turn.Draw = [](Node& area) { DrawTable(area, {4}, false); };
    turn.Sentence = "On your turn, tap two cards to turn them over.";

    SlideSpec pair;
    pair.Draw = [](Node& area) { DrawTable(area, {0, 7}, true); };
    pair.Sentence = "Find a pair to score 2 points and go again. No pair? They turn back.";

    SlideSpec end;
    end.Draw = [](Node& area) { DrawTable(area, {0, 1, 2, 3, 5, 6, 7, 9, 10, 11}, false); };
    end.Sentence = "When every pair is found, the most points wins!";
    return HowToPlay::BuildSlides(parent, {turn, pair, end});
}

// The first launch's theme, from the remote default; one that names no theme is stored as it came and plays FOODS.
void FirstLaunch() {
    if (ZintTools::RemoteConfig::GetSourceCount() == 0)
        return;
    const std::string theme = RemoteConfigManager::GetString(DEFAULT_THEME_KEY);
    if (theme.empty()) {
        Log::Warning("MEMORY: the remote first theme is empty; the stored theme stays");
        return;
    }
    MemoryPersistence::Theme().Set(theme);
}

} // namespace

GameData Describe() {
    // The home list, the game home screen and the slides show the game's pictures, so its set stays loaded.
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Memory",
                                  .SceneName = "Memory",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "MemoryThumb",
                                  .ThumbAccentColor = Ui::Theme::SecondaryAction.Face,
                                  .MaxPlayers = 4,
                                  .KeptSets = {"Memory"}});
    data.Customizations = {BoardSizeChoices(), ThemeChoices()};
    data.HowToPlaySlides = BuildSlides;
    data.FirstLaunch = FirstLaunch;
    data.RemoteDefaults = {RemoteDefault::Of(CARDS_OPENED_DURATION_KEY, 1.35f, 0.5f, 3.0f),
                           RemoteDefault::Of(SWITCH_CARDS_DIR_KEY, true),
                           RemoteDefault::Of(DEFAULT_THEME_KEY, "EMOJIS")};
    // The 5 x 6 board and three of the themes come locked at their prices: the shell's remote defaults.
    // The leagues table, data/Memory_LeaguesDifficultyConfig.json: per league, how far the table's bots climb, and
    // the bot's level for each match (0 very easy, 1 easy, 2 medium, 3 hard).
    data.LeaguesDifficultyDefault = [] { return Assets::DataOf("Memory", "Memory_LeaguesDifficultyConfig"); };
    return data;
}

} // namespace Zintworks::Duomino::Memory
