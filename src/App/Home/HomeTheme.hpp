#pragma once
// The home screen's measures and the small builders its screens share: plain elements, decorations (pictures that
// take no touches and stay out of layouts) and labels, and the one way its screens send analytics events.
// Canvas units of a 1080-wide canvas.

#include "Engine/Ui/Build.hpp"
#include "Systems/Sources.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Zintworks::Duomino::HomeTheme {

inline constexpr float TopBarHeight = 164;
inline constexpr float TabsHeight = 196;
inline constexpr float RowTitleHeight = 110;
inline constexpr float StripHeight = 580;
inline constexpr Engine::Vec2 ThumbSize{420, 500};
inline constexpr float ThumbSpacing = 34;
inline constexpr float ThumbInset = 14;
inline constexpr float ThumbBand = 116;

// A node with a Rect of `size`, placed at `anchor` + `offset` in its parent.
Engine::Node& Element(Engine::Node& parent, std::string_view name, Engine::Vec2 size,
                      Engine::Ui::Anchor anchor = Engine::Ui::Anchor::Center, Engine::Vec2 offset = {0, 0});
// A picture stretched over the parent less `insets`, out of layouts and touches.
Engine::Ui::ImageView& Decoration(Engine::Node& parent, std::string_view name, const Engine::Ui::Picture& sprite,
                                  Engine::Color tint, Engine::Ui::Edges insets);
// One line of text in the display face, centred in its box unless told otherwise; takes no touches.
Engine::Ui::TextView& Text(Engine::Node& parent, std::string_view text, float size, Engine::Color color,
                           Engine::TextAlign align = Engine::TextAlign::Center, bool display = true);

// Sends an event through the current analytics source; a failure is logged and the caller goes on.
void SendEvent(const std::string& name, const std::vector<ZintTools::AnalyticsParam>& params = {});

} // namespace Zintworks::Duomino::HomeTheme
