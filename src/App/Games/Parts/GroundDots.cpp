/*
 * Lays out a fixed pattern of tinted dots worked out from each dot's index, with no random
 * numbers, so the same count gives the same picture.
 */
#include "App/Games/Parts/GroundDots.hpp"

#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Rect.hpp"

#include <algorithm>

namespace Zintworks::Duomino {

using namespace Engine;

void ScatterGroundDots(Node& parent, Color tint, int count) {
    // At least 1, so a single dot divides by 1 and not by zero; with 14 dots it is 13 and the
    // heights run from 0/13 to 13/13.
    const float last = static_cast<float>(std::max(count - 1, 1));
    for (int i = 0; i < count; ++i) {
        Node& dot = parent.AddChild("GroundDot");
        const float size = 60.0f + static_cast<float>((i * 37) % 90);
        auto& image = dot.Add<Ui::ImageView>();
        image.SetSprite(Assets::Sprite("Dot"));
        image.Tint = tint;
        image.HitTarget = false;
        Ui::Rect& rect = Ui::RectOf(dot);
        const Vec2 at{static_cast<float>((i * 7 + 3) % count) / last, static_cast<float>(i) / last};
        rect.SetAnchors(at, at);
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSize({size, size});
        rect.SetPosition({0, 0});
    }
}

} // namespace Zintworks::Duomino
