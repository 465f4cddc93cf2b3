/*
 * Keeps a text's layout until its inputs change, and draws it on the node with the pivot at the
 * node's origin.
 */
#include "Engine/Text/TextRenderer.hpp"

#include "Engine/Text/Font.hpp"
#include "Engine/Text/RichText.hpp"

#include <cstring>

namespace Engine {

std::string TextRenderer::PlainText() const {
    return Settings.Rich ? Engine::PlainText(text_) : text_;
}

const TextLayout& TextRenderer::Layout() {
    if (!Font) {
        layout_ = {};
        laid_ = false;
        return layout_;
    }
    // Font and Settings are public and can change without a call, so the inputs are compared with
    // copies from the last layout instead of setting a flag.
    if (!laid_ || laidFont_ != Font.get() || laidText_ != text_ || laidSettings_ != Settings) {
        layout_ = LayoutText(*Font, text_, Settings);
        laidText_ = text_;
        laidSettings_ = Settings;
        laidFont_ = Font.get();
        laid_ = true;
    }
    return layout_;
}

Vec2 TextRenderer::BoxSize() {
    const Vec2 measured = Layout().Size;
    return {Settings.Box.x > 0 ? Settings.Box.x : measured.x, Settings.Box.y > 0 ? Settings.Box.y : measured.y};
}

void TextRenderer::Draw(DrawList& list) {
    if (!Font || text_.empty() || Alpha <= 0)
        return;
    const Vec2 box = BoxSize();
    // The layout's origin is the box's top left.
    const Vec3 topLeft(-Pivot.x * box.x, (1 - Pivot.y) * box.y, 0);
    DrawText(list, *Font, Layout(), glm::translate(GetNode().WorldMatrix(), topLeft), Alpha, Order());
}

} // namespace Engine
