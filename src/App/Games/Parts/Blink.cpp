/*
 * Drives an alpha setter with a yoyo tween from 1 to 0, for one owner or each image of a line.
 */
#include "App/Games/Parts/Blink.hpp"

#include "Engine/Tween/Tweens.hpp"

#include <algorithm>

namespace Zintworks::Duomino {

using namespace Engine;

Tween& Blink(Object& owner, std::function<void(float)> setAlpha, float seconds, int halves, Ease ease) {
    // Stopped before the alpha is reset, so an older blink cannot write over the 1.
    Tweens::Kill(owner);
    setAlpha(1.0f);
    // An even number of halves comes back to 1; the end sets 1 whatever the count.
    Tween& blink =
        Tweens::FromTo(owner, 1.0f, 0.0f, seconds, setAlpha).Ease(ease).Loops(std::max(1, halves), LoopKind::Yoyo);
    // Three halves run 1, 0, 1, 0, so an odd count needs this.
    blink.OnComplete([setAlpha] { setAlpha(1.0f); });
    return blink;
}

void BlinkLine(const std::vector<Ref<Ui::ImageView>>& images, float seconds, int halves) {
    for (const Ref<Ui::ImageView>& image : images) {
        if (!image)
            continue;
        // The lambda holds its own Ref because the tween outlasts this loop's reference.
        Ref<Ui::ImageView> target = image;
        Blink(
            *image,
            [target](float alpha) {
                if (target)
                    target->Tint.A = alpha;
            },
            seconds, halves);
    }
}

} // namespace Zintworks::Duomino
