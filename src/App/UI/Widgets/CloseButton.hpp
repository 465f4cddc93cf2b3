#pragma once
// The one close button of every page, dialog and overlay: a round paper button with a cross, named "CloseButton".
// A whole-screen page has it at its top left, a margin in from both edges, where the game home has its back button;
// a card has it at the right of its header. A step that goes on rather than closing (a picker before a match) is a
// labelled button of its own, never this one.

#include "Engine/Ui/Button.hpp"

#include <string_view>

namespace Zintworks::Duomino::Widgets {

// The button, unplaced, under `parent`.
Engine::Ui::Button& CloseButton(Engine::Node& parent, std::string_view name = "CloseButton");
// The button at a page's top left, a margin in from both edges of `page` (its safe area).
Engine::Ui::Button& PageCloseButton(Engine::Node& page, std::string_view name = "CloseButton");

} // namespace Zintworks::Duomino::Widgets
