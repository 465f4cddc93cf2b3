#pragma once
// House ads: full-screen and banner ads of the game's own collection, drawn on the service overlay. A full-screen
// ad shows one game of the collection with a close button; a rewarded one counts down RewardSeconds of real time
// and pays only when it is closed after that. The games come from the catalog the app sets; until then a fallback
// made of the shared art stands in. Main thread only (ServicePresenters in ServiceScreens.hpp posts from others).

#include "Engine/Core/Math.hpp"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Node;
namespace Ui {
class Button;
}
} // namespace Engine

namespace Zintworks::Duomino::HouseAds {

// One game an ad can show: its shown name, its thumbnail (a picture name of the loaded sets), and its colours.
struct AdGame {
    std::string Name;
    std::string Thumbnail;
    Engine::Color Ground; // the page behind it
    Engine::Color Accent; // the plate under the thumbnail and the banner's edge
};

// Seconds of real time a rewarded ad must stay before closing it pays; the banner's height in canvas units.
inline constexpr float RewardSeconds = 5;
inline constexpr float BannerHeight = 180;

// The games ads take turns to show; an empty list brings the fallback back.
void SetGames(std::vector<AdGame> games);
const std::vector<AdGame>& Games();
// Three games of the collection drawn with the shared art (the round fellow, the logo, the coin), until the app
// hands over its catalog.
std::vector<AdGame> FallbackGames();

// Shows a full-screen ad over everything: `opened()` once it is up, `closed(earned)` once when it has gone.
void ShowFullscreen(bool rewarded, std::function<void()> opened, std::function<void(bool earned)> closed);
// The ad on screen now, if any, and its close button (tests and the driver press it).
Engine::Node* FullscreenNode();
Engine::Ui::Button* CloseButton();

// Shows or hides the banner strip at the bottom of the screen.
void SetBannerVisible(bool visible);
Engine::Node* BannerNode();

} // namespace Zintworks::Duomino::HouseAds
