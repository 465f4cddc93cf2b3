/*
 * Builds the pill inside a group whose alpha fades it as a whole, then queues the entire show in
 * OnStart as delayed tweens.
 */
#include "App/Games/Parts/MatchHint.hpp"

#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"

namespace Zintworks::Duomino {

using namespace Engine;

Node& MatchHint::Build(Node& parent, std::string name, std::string_view text) {
    Node& hint = parent.AddChild(std::move(name));
    Ui::Rect& rect = Ui::RectOf(hint);
    rect.SetAnchor(Ui::Anchor::Center);
    rect.SetSize({700, 110});
    auto& group = hint.Add<Ui::Group>();
    group.BlocksTouches = false;
    Ui::Pill(hint, text, {.Face = Ui::Theme::Ink.WithAlpha(0.75f), .TextSize = Ui::Theme::Type::Heading});
    hint.Add<MatchHint>().Group = group;
    return hint;
}

void MatchHint::OnStart() {
    Node& node = GetNode();
    if (!Group)
        return;
    Group->Alpha = 0;
    // The scale tween names only its end value, so the start is set here.
    node.SetLocalScale(0);
    Ref<Ui::Group> group = Group;
    const auto fade = [group](float alpha) {
        if (group)
            group->Alpha = alpha;
    };
    Tweens::FromTo(*this, 0.0f, 1.0f, 0.3f, fade).Delay(0.3f);
    Tweens::Scale(node, 1.0f, 0.3f).Delay(0.3f).Ease(Ease::OutBack);
    // Counted from the start like the others: 0.3 wait, 0.3 fade in and 4 shown, so it begins at
    // 4.6 seconds and ends at 5.1.
    Tweens::FromTo(*this, 1.0f, 0.0f, 0.5f, fade).Delay(0.3f + 0.3f + 4.0f);
}

} // namespace Zintworks::Duomino
