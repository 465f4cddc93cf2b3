/*
 * Animates small interface parts, some with tweens and some with per-frame work. The clock and the
 * dot start endless tweens when enabled and so have to kill them when disabled. The bubble and the
 * focus frame kill earlier tweens before they start new ones, since two tweens on one value would
 * fight. The spinner and the shadow recompute their value every frame instead.
 */
#include "App/UI/Widgets/Flourishes.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Tween/NodeTweens.hpp"

namespace Zintworks::Duomino {

using namespace Engine;

void Clock::OnEnable() {
    Node* hand = BigHand.Get();
    if (!hand)
        return;
    Timeline& sequence = Tweens::Sequence(*this);
    sequence.Append(Tweens::Rotate(*hand, Vec3(0, 0, -90), 0.5f)).AppendInterval(0.3f);
    // Incremental makes each pass start where the last one ended: -90, -180, -270 degrees and so
    // on, with no jump back.
    sequence.Loops(-1, LoopKind::Incremental);
    sequence_ = static_cast<Tween*>(&sequence);
}

void Clock::OnDisable() {
    if (Tween* sequence = sequence_.Get())
        sequence->Kill();
    sequence_.Reset();
}

// Scale tweens are bound to the node and alpha tweens to the group, so both targets need a kill.
void MessageBubble::StopTweens() {
    Tweens::Kill(GetNode());
    if (Ui::Group* group = CanvasGroup.Get())
        Tweens::Kill(*group);
}

void MessageBubble::Show() {
    StopTweens();
    Node& node = GetNode();
    node.SetActive(true);
    node.SetLocalScale(HiddenScale);
    if (Ui::Group* group = CanvasGroup.Get()) {
        group->Alpha = 0;
        Tweens::To(group, group->Alpha, 1.0f, Seconds);
    }
    Tweens::Scale(node, 1.0f, Seconds).Ease(Ease::OutBack);
}

// Starts from the current scale and alpha, so hiding a half-shown bubble does not jump.
void MessageBubble::Hide() {
    StopTweens();
    Node& node = GetNode();
    if (Ui::Group* group = CanvasGroup.Get())
        Tweens::To(group, group->Alpha, 0.0f, Seconds);
    // The completion callback holds a Ref because the bubble may be destroyed before the tween
    // ends.
    Ref<Node> self = node;
    Tweens::Scale(node, HiddenScale, Seconds).Ease(Ease::InBack).OnComplete([self] {
        if (Node* bubble = self.Get())
            bubble->SetActive(false);
    });
}

void NotificationDot::OnEnable() {
    // A kill can leave the scale in mid-pulse; without this reset the next pulse would swing from
    // that value.
    GetNode().SetLocalScale(1);
    Tweens::Scale(GetNode(), 1.3f, 0.5f).Ease(Ease::InOutSine).Loops(-1, LoopKind::Yoyo);
}

void NotificationDot::OnDisable() {
    Tweens::Kill(GetNode());
}

Vec3 OnboardingFocusFrame::GetWorldCenter(const Ui::Rect& rect) {
    const auto corners = rect.WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

void OnboardingFocusFrame::FocusOnTarget(Ui::Rect& target, float paddingTop, float paddingBottom, float, float,
                                         float duration, float fadeInDelay) {
    Node& node = GetNode();
    node.SetActive(true);
    if (Ui::Group* group = CanvasGroup.Get()) {
        Tweens::Kill(*group);
        group->Alpha = 0;
        Tweens::To(group, group->Alpha, 1.0f, 0.1f).Delay(fadeInDelay);
    }
    Ui::Rect* frame = RectTransform.Get();
    if (!frame)
        return;
    Tweens::Kill(*frame);
    Tweens::Kill(node);
    const Vec2 targetSize = target.SizeDelta();
    // For a 200 by 100 target with paddings 20 and 10 this gives 172 by 102.
    const Vec2 size{targetSize.x - 28, targetSize.y - 28 + paddingTop + paddingBottom};
    Tweens::To<Vec2>(
        frame, [frame] { return frame->SizeDelta(); }, [frame](const Vec2& v) { frame->SetSizeDelta(v); }, size,
        duration);
    // The paddings are in the frame's parent's units; turn them into world offsets.
    const glm::mat3 toWorld = node.Parent() ? glm::mat3(node.Parent()->WorldMatrix()) : glm::mat3(1);
    // Half the difference of the paddings: with 20 and 10 the centre moves 5 units towards the
    // top. The 3x3 matrix leaves out the parent's translation, as an offset needs.
    const Vec3 shift = toWorld * Vec3(0, paddingTop, 0) * 0.5f - toWorld * Vec3(0, paddingBottom, 0) * 0.5f;
    Tweens::Move(node, GetWorldCenter(target) + shift, duration);
}

void OnboardingFocusFrame::OnPointerClick(Ui::PointerEvent&) {
    if (OnClick)
        OnClick();
}

void ProgressBar::SetProgress(float progress) {
    Progress = progress;
    // A fill 300 wide at progress 0.25 sits at x = 75. The value is not clamped, so one above 1
    // pushes the fill further.
    if (Ui::Rect* fill = Fill.Get())
        fill->SetPosition({fill->SizeDelta().x * progress, fill->Position().y});
}

Tween& ProgressBar::AnimateProgress(float from, float to, float duration) {
    return Tweens::FromTo(*this, from, to, duration, [this](const float& value) { SetProgress(value); });
}

Tween& ProgressBar::AnimateProgressTo(float to, float duration) {
    return AnimateProgress(Progress, to, duration);
}

void RotatingTransform::OnFrame() {
    Node& node = GetNode();
    const Quat turn = glm::angleAxis(glm::radians(Speed * Time::Delta()), Vec3(0, 0, 1));
    // Multiplying on the right turns about the node's own axis; 90 degrees per second over a 0.02
    // s frame adds 1.8 degrees.
    node.SetLocalRotation(node.LocalRotation() * turn);
}

void ShadowImage::OnFrame() {
    if (!image_)
        image_ = Get<Ui::Graphic>();
    Ui::Graphic* image = image_.Get();
    Ui::Graphic* source = SourceColorImage.Get();
    if (!image || !source)
        return;
    const Color c = source->Tint;
    // Channel by channel: a source alpha of 0.8 with the default shadow alpha of 0.35 gives 0.28,
    // so the shadow fades along with its source.
    image->Tint = {c.R * ShadowColor.R, c.G * ShadowColor.G, c.B * ShadowColor.B, c.A * ShadowColor.A};
}

namespace CustomPointer {
void CustomPointer::OnEnable() {
    GetNode().SetActive(false);
}
} // namespace CustomPointer

} // namespace Zintworks::Duomino
