#pragma once
// Popup: the one behaviour every dialog shares. Show fades its Group in; Hide takes effect once: from its first call
// the dialog takes no more input, fades out and then removes its node, so a double tap or a second finger cannot
// choose twice. Ui::Dialog puts one on every dialog it makes.

#include "Engine/Scene/Component.hpp"

#include <functional>

namespace Engine::Ui {

class Popup final : public Component {
public:
    float FadeSeconds = 0.2f;
    // Runs once, when the fade-out has ended and just before the node goes.
    std::function<void()> OnHidden;

    void Show();
    void Hide();
    bool IsHiding() const { return hiding_; }
    // Whether it can still be answered: shown and not hiding.
    bool IsOpen() const { return !hiding_; }

private:
    bool hiding_ = false;
};

} // namespace Engine::Ui
