/*
 * Names the template's id, name and scene builder in one designated initializer list; description
 * fields left out of it keep their type's default.
 */
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/Template/Template.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::Template {

GameData Describe() {
    return DescribeGame({.Id = GAME_ID,
                         .Name = "Template",
                         .SceneName = "Template",
                         .BuildScene = BuildScene,
                         .ThumbAccentColor = Engine::Ui::Theme::PrimaryAction.Face});
}

} // namespace Zintworks::Duomino::Template
