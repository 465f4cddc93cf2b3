#pragma once
// World text on a node: rich text laid out in a box (Settings.Box; zero sides take the text's own size) placed by
// its pivot on the node. The layout is made again only when the text or the settings change.

#include "Engine/Render/Renderer.hpp"
#include "Engine/Text/TextLayout.hpp"

#include <memory>
#include <string>

namespace Engine {

class Font;

class TextRenderer : public Renderer {
public:
    std::shared_ptr<Engine::Font> Font;
    TextSettings Settings;
    // Fractions of the box from its bottom left.
    Vec2 Pivot{0.5f, 0.5f};
    float Alpha = 1;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The text without tags, as shown.
    std::string PlainText() const;
    // The current layout and its size.
    const TextLayout& Layout();
    Vec2 Measure() { return Layout().Size; }
    // The box in local units: bottom left and size.
    Vec2 BoxSize();

    void Draw(DrawList& list) override;

private:
    std::string text_;
    TextLayout layout_;
    std::string laidText_;
    TextSettings laidSettings_;
    const Engine::Font* laidFont_ = nullptr;
    bool laid_ = false;
};

} // namespace Engine
