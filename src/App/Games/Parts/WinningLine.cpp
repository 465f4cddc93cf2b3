/*
 * Stretches a bar between two world points and animates its width from nothing to full. Show
 * places and turns the node first, then measures the length in the space of the bar's parent, and
 * ends by starting one half-second tween on the node. AnimType picks what that tween drives.
 */
#include "App/Games/Parts/WinningLine.hpp"

#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Rect.hpp"

#include <cmath>

namespace Zintworks::Duomino {

using namespace Engine;

void WinningLine::Show(Vec3 firstSquare, Vec3 lastSquare, PlayerColor) {
    Node& line = GetNode();
    line.SetActive(true);
    line.SetWorldPosition((firstSquare + lastSquare) * 0.5f);

    const Vec2 direction = Vec2(lastSquare - firstSquare);
    float angle = 0;
    // Two cells at the same spot give no direction: the angle stays 0 and the bar is only
    // ExtraSize long.
    if (glm::length(direction) >= 0.00001f)
        angle = std::atan2(direction.y, direction.x) * 180.0f / 3.14159265f;
    line.SetWorldRotationZ(angle);

    if (!Bar)
        return;
    Node& barParent = Bar->Parent() ? *Bar->Parent() : line;
    // Measuring in the parent's space cancels its scale: cells 4 world units apart under a scale
    // of 2 give 2, plus ExtraSize.
    length_ = glm::length(barParent.InverseTransformPoint(lastSquare) - barParent.InverseTransformPoint(firstSquare)) +
              ExtraSize;
    Ui::Rect& bar = Ui::RectOf(*Bar);
    bar.SetAnchor(Ui::Anchor::Center);
    bar.SetPivot({0, 0.5f});
    // With the pivot at the left end, a length of 10 starts at -5 and grows to +5, centred on the
    // node.
    bar.SetPosition({-length_ / 2, 0});
    Ref<Node> barRef = Bar;
    const float full = length_;
    if (AnimType == LineAnimation::SizeDelta) {
        // The bar grows from the first cell to the last, its round end leading.
        bar.SetSize({0, Thickness});
        Tweens::FromTo(line, 0.0f, full, 0.5f, [barRef, this](float width) {
            if (barRef)
                Ui::RectOf(*barRef).SetSize({width, Thickness});
        }).Ease(Ease::InOutSine);
    } else {
        // The whole bar is there at once and is wiped into view from the first cell.
        bar.SetSize({full, Thickness});
        if (Border) {
            Ui::RectOf(Border->GetNode()).SetSize({full, Thickness});
            Ui::RectOf(Border->GetNode()).SetPosition({full / 2, 0});
        }
        bar.SetSize({0, Thickness});
        Tweens::FromTo(line, 0.0f, 1.0f, 0.5f, [barRef, full, this](float fill) {
            if (barRef)
                Ui::RectOf(*barRef).SetSize({full * fill, Thickness});
        }).Ease(Ease::InOutSine);
    }
}

} // namespace Zintworks::Duomino
