#pragma once
// The small building steps the leagues' screens share: a sized box at an anchor, a picture, a one-line label, a card
// face with its lip and shadow, the safe area, and an avatar picture (the avatar feature's, or the fellow in a colour
// that follows from the name when that feature is not in the build). Main thread.

#include "Engine/Core/Math.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/TextView.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace Zintworks::Duomino::Leagues::Art {

// A child of `parent` of `size` at `anchor`; `offset` moves it from there (its edge for side anchors).
Engine::Node& Box(Engine::Node& parent, const char* name, Engine::Ui::Anchor anchor, Engine::Vec2 size,
                  Engine::Vec2 offset = {0, 0});
// A picture on `node` that takes no touches.
Engine::Ui::ImageView& Image(Engine::Node& node, std::string_view sprite, Engine::Color tint = Engine::Colors::White,
                             bool keepAspect = true);
// A one-line label on `node` that shrinks to fit.
Engine::Ui::TextView& Text(Engine::Node& node, std::string_view text, float size, Engine::Color color,
                           bool display = true, Engine::TextAlign align = Engine::TextAlign::Center);
// A card face, its lip and its soft shadow filling `node`; the face keeps touches on the card.
void CardLook(Engine::Node& node);
// A child that keeps its content clear of notches.
Engine::Node& SafeArea(Engine::Node& dialog);
// The avatar of `username` (empty or "YOU": the user's own) in `slot`, replacing what was there; with `plate`, on a
// round plate of that colour.
void PutAvatar(Engine::Node& slot, const std::string& username, std::optional<Engine::Color> plate = std::nullopt);

} // namespace Zintworks::Duomino::Leagues::Art
