#pragma once
// The small building calls that the match's screens share (the skeleton's bars, the dialogs, the score bar): bare
// elements of a given size, pictures and display numbers, and each seat's swatch and pips. The themed vocabulary of
// Engine/Ui/Build.hpp stays what screens use first; these fill in where a screen places things itself.

#include "App/Core/GameModes.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Picture.hpp"
#include "Engine/Ui/TextView.hpp"
#include "Engine/Ui/Theme.hpp"

#include <string>
#include <string_view>

namespace Zintworks::Duomino::MatchArt {

// A child element; a size of 0 leaves it unsized.
Engine::Node& Element(Engine::Node& parent, std::string name, Engine::Vec2 size = {0, 0});
// Takes exactly `size` in a stack.
void Fixed(Engine::Node& node, Engine::Vec2 size);
// A picture that takes no touches: at its own aspect, or nine-sliced over the whole size.
Engine::Ui::ImageView& Image(Engine::Node& parent, std::string name, const Engine::Ui::Picture& picture,
                             Engine::Vec2 size, Engine::Color tint = Engine::Colors::White, bool sliced = false);
// One centred line in the display face, shrinking to fit its box down to the least size.
Engine::Ui::TextView& DisplayText(Engine::Node& parent, std::string name, std::string_view text, float size,
                                  Engine::Color color, Engine::Vec2 box);
// A sprite of the world on a child node, at its size and sorting order (a table's art, a puck, a cue).
inline Engine::SpriteRenderer& WorldArt(Engine::Node& parent, const char* name, Engine::Assets::SpriteRecord sprite,
                                        Engine::Vec2 size, int order) {
    Engine::Node& node = parent.AddChild(name);
    auto& art = node.Add<Engine::SpriteRenderer>();
    art.SetSprite(sprite);
    art.Size = size;
    art.SortingOrder = order;
    return art;
}
// A seat's face and lip, and its domino pips ("Pip1" for Blue to "Pip4" for Yellow).
Engine::Ui::Swatch SwatchOf(PlayerColor color);
const char* PipsOf(PlayerColor color);

} // namespace Zintworks::Duomino::MatchArt
