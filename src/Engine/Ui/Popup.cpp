#include "Engine/Ui/Popup.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Group.hpp"

namespace Engine::Ui {

void Popup::Show() {
    Group& group = GetNode().GetOrAdd<Group>();
    hiding_ = false;
    group.Interactable = true;
    group.BlocksTouches = true;
    group.Alpha = 0;
    Tweens::Kill(group);
    Tweens::To(group, group.Alpha, 1.0f, FadeSeconds);
}

void Popup::Hide() {
    if (hiding_)
        return;
    hiding_ = true;
    Group& group = GetNode().GetOrAdd<Group>();
    // Nothing in it reacts any more, and nothing behind it either until it has gone: a second tap of a double tap
    // lands on the fading dialog, not on the screen below.
    group.Interactable = false;
    group.BlocksTouches = true;
    Tweens::Kill(group);
    Ref<Popup> self(this);
    Tweens::To(group, group.Alpha, 0.0f, FadeSeconds).OnComplete([self] {
        if (!self)
            return;
        if (auto hidden = self->OnHidden) {
            try {
                hidden();
            } catch (const std::exception& e) {
                Log::Error("A dialog's hide failed: {}", e.what());
            }
        }
        if (self)
            self->GetNode().Destroy();
    });
}

} // namespace Engine::Ui
