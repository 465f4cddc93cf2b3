#pragma once
// Text on a UI element, laid out in its rectangle: wrapped to its width, aligned in both directions, shrunk to fit
// when AutoSize is on, with the rich tags of the text module. Distance-field glyphs keep it sharp at any scale.
// Layouts read its one-line width and, for its width, its wrapped height. An optional drop shadow sits under it.

#include "Engine/Text/TextLayout.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Layout.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Font;
}

namespace Engine::Ui {

class TextView final : public Graphic, public LayoutSource {
public:
    // Text catches no touches unless told to.
    TextView() { HitTarget = false; }

    // Size, alignment, wrapping and shrinking; the box is the element's rectangle. Tint is the element's Tint.
    TextSettings Settings;
    // A copy of the glyphs under the text, moved by ShadowOffset units, in this colour (clear: none).
    Color ShadowColor = Colors::Clear;
    Vec2 ShadowOffset{0, -6};

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    // The text as shown, without tags.
    std::string PlainText() const;
    const std::shared_ptr<Engine::Font>& Font() const { return font_; }
    void SetFont(std::shared_ptr<Engine::Font> font);
    // A font of the loaded sets by name.
    void SetFont(std::string_view name);

    // The layout for the current rectangle (made again only when something changed).
    const TextLayout& Layout();

    LayoutSizes Measure(Axis axis, Rect& self, std::span<Rect* const> children) override;
    void Draw(DrawContext& context, float alpha) override;

private:
    TextSettings Effective(Vec2 box) const;

    std::string text_;
    std::shared_ptr<Engine::Font> font_;
    TextLayout layout_;
    bool laid_ = false;
    std::string laidText_;
    TextSettings laidSettings_;
    const Engine::Font* laidFont_ = nullptr;
    // The layout pass measures every frame; what it read stays until the text, font, settings or width change.
    struct Measured {
        bool Valid = false;
        std::string Text;
        const Engine::Font* Font = nullptr;
        TextSettings Settings;
        float Value = 0;
    };
    Measured width_, height_;
};

} // namespace Engine::Ui
