#pragma once
// Small pieces the game home screen and its dialogs share: the click sound, the one-parameter analytics events, a
// coin price tag, and a named UI element.

#include "App/Core/GameData.hpp"
#include "App/Core/NodeTemplate.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Rect.hpp"

#include <string>
#include <string_view>

namespace Zintworks::Duomino::GameHome {

// The shared click sound of AppConfig.
void PlayClick();
// The shared swoosh of AppConfig: a page or a panel slides.
void PlaySwoosh();
// Sends `eventName` {"GAME_ID": gameId}.
void LogGameEvent(const std::string& eventName, const std::string& gameId);
// The store's coin price tag under `parent` ("FREE" for 0); a tag of our own while the store is not installed.
Engine::Node& PriceTag(Engine::Node& parent, int price);
// Builds a template under `parent`, wired whole, and returns its root.
Engine::Node& Create(Engine::Node& parent, const NodeTemplate& build);
// A game's picture in a rounded frame of its accent colour, `size` units, under `parent`; returns the image that
// shows the thumbnail (the round fellow for a game without one).
Engine::Ui::ImageView& Thumbnail(Engine::Node& parent, const GameData& gameData, Engine::Vec2 size);
// Shows a game's thumbnail on an image made by Thumbnail.
void SetThumbnail(Engine::Ui::ImageView& image, const GameData& gameData);
// Destroys every child of `node`.
void ClearChildren(Engine::Node& node);
// Where dialogs go: the scene context's dialog parent, or the scene's root when the scene has no context.
Engine::Node& DialogParent();
// A child with a Rect.
Engine::Node& Element(Engine::Node& parent, std::string name);
// The node's Rect, sized and placed by an anchor preset.
Engine::Ui::Rect& Place(Engine::Node& node, Engine::Ui::Anchor anchor, Engine::Vec2 size, Engine::Vec2 offset = {0, 0});

} // namespace Zintworks::Duomino::GameHome
