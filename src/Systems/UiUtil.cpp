/*
 * Fits rectangles to the screen's safe area and keeps scrolled content within its limits.
 */
#include "Systems/UiUtil.hpp"

#include "Engine/Core/Screen.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Engine/Ui/Rect.hpp"

namespace Zintworks::ZintTools {

void SafeArea::ResizeToSafeArea() {
    const float width = Engine::Screen::Width(), height = Engine::Screen::Height();
    // Without a screen size the divisions below have no meaning, so the rectangle stays as it is.
    if (width <= 0 || height <= 0)
        return;
    const Engine::SafeArea& insets = Engine::Screen::Safe();
    // The safe area as x, y from the bottom left, and its size, in pixels.
    const float x = insets.Left, y = insets.Bottom;
    const float w = width - insets.Left - insets.Right, h = height - insets.Top - insets.Bottom;
    Engine::Ui::Rect& rect = Engine::Ui::RectOf(GetNode());
    // Anchors are fractions of the screen: with height 2000, bottom inset 100 and top inset 60,
    // they run from 0.05 to 0.97 vertically.
    rect.SetAnchors({IgnoreLeft ? 0.0f : x / width, IgnoreBottom ? 0.0f : y / height},
                    {IgnoreRight ? 1.0f : (x + w) / width, IgnoreTop ? 1.0f : (y + h) / height});
    rect.SetPosition({0, 0});
    rect.SetSizeDelta({0, 0});
}

void ScrollRectExtensions::CenterOnChild(Engine::Ui::ScrollView& scroll, Engine::Ui::Rect& target) {
    Engine::Ui::Layout::Force();
    scroll.CenterOn(target);
    ClampContentToBounds(scroll);
}

void ScrollRectExtensions::ClampContentToBounds(Engine::Ui::ScrollView& scroll) {
    Engine::Ui::Layout::Force();
    const Engine::Vec2 position = scroll.NormalizedPosition();
    // Each axis is limited by itself, so 1.2 becomes 1 and -0.1 becomes 0.
    scroll.SetNormalizedPosition(glm::clamp(position, Engine::Vec2(0), Engine::Vec2(1)));
}

} // namespace Zintworks::ZintTools
