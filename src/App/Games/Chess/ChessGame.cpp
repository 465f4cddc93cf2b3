/*
 * Puts together what the app needs to list and open chess: its name, pictures and scene builder,
 * the board theme option, the how-to-play slides and the default leagues difficulty. The theme
 * option is generated from ChessConfig and tied to the persisted value from which the board later
 * takes its theme.
 */
#include "App/Games/Chess/Chess.hpp"
#include "App/Games/Chess/ChessLeagues.hpp"
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"

namespace Zintworks::Duomino::Chess {

using namespace Engine;

GameData Describe() {
    // The thumbnail and the theme swatches show on the home screens, so they stay loaded for the whole run.
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Chess",
                                  .SceneName = "Chess",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "ChessThumbnail",
                                  .ThumbAccentColor = Color::Hex("#1D6B41"),
                                  .ThumbTitleLightColor = false,
                                  .KeptSets = {"ChessHome"}});
    CustomizationData theme = ChessConfig::Default().ThemeCustomizationData();
    // Stored hands out a reference, not a copy, so reading and changing the option act on the
    // persisted theme itself. DefaultId needs its own string because the constant is a
    // string_view.
    UseStandardCustomization(theme,
                             {.Title = "BOARD",
                              .Stored = []() -> PersistedValue<std::string>& { return ChessPersistence::Theme(); },
                              .DefaultId = std::string(ChessPersistence::THEME_DEFAULT_VALUE)});
    // Moved, not copied, so `theme` must not be used after this.
    data.Customizations.push_back(std::move(theme));
    // The slides are built when this is called, under the parent given then; describing the game
    // creates no nodes.
    data.HowToPlaySlides = [](Node& parent) -> Node& {
        return HowToPlay::BuildSlides(
            parent, {{.Picture = "ChessSlide1", .Sentence = "Drag one of your pieces to a marked square."},
                     {.Picture = "ChessSlide2", .Sentence = "Land on a ringed piece to take it."},
                     {.Picture = "ChessSlide3", .Sentence = "Trap the other king so it cannot escape!"}});
    };
    data.LeaguesDifficultyDefault = LeaguesDifficultyDefault;
    return data;
}

} // namespace Zintworks::Duomino::Chess
