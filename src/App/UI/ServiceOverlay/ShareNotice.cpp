/*
 * Copies text through a function the host supplies and reports the outcome in a pill that fades
 * in, holds and fades out on the service overlay. Share() picks the wording and ShowNotice()
 * builds the node, whose own sequence destroys it at the end. The references kept here let a later
 * call find a notice that is still up and replace it.
 */
#include "App/UI/ServiceOverlay/ShareNotice.hpp"

#include "App/UI/HouseAds/HouseAds.hpp"
#include "App/UI/ServiceOverlay/Overlay.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Group.hpp"

namespace Zintworks::Duomino::ServiceScreens {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;

namespace {
// A function-local static, so the writer exists from its first use, whatever the order in which
// other files' globals are built.
std::function<bool(const std::string&)>& Writer() {
    static std::function<bool(const std::string&)> writer;
    return writer;
}
Ref<Node> notice;
Ref<Ui::TextView> noticeText;
} // namespace

void SetClipboardWriter(std::function<bool(const std::string& text)> writer) {
    Writer() = std::move(writer);
}

void Share(const std::string& text) {
    // With no writer set this short-circuits to false, so an unset clipboard is reported like a
    // failed copy.
    const bool copied = Writer() && Writer()(text);
    if (!copied)
        Log::Warning("Share: the clipboard took nothing; the text was: {}", text);
    ShowNotice(copied ? "Copied to the clipboard" : "Could not copy to the clipboard");
}

void ShowNotice(const std::string& line) {
    if (notice)
        notice->Destroy();
    Node& holder = ServiceScreens::OverlayLayer().AddChild("Notice");
    {
        Wiring wiring;
        Ui::Rect& rect = Ui::RectOf(holder);
        rect.SetAnchor(Ui::Anchor::FillBottom);
        rect.SetHeight(Theme::MinTouch);
        rect.SetPosition({0, HouseAds::BannerHeight + Theme::Margin});
        auto& group = holder.Add<Ui::Group>();
        // The notice lies over live screens, so touches have to pass through it.
        group.BlocksTouches = false;
        group.Interactable = false;
        // Starts invisible; the sequence below raises it to 1.
        group.Alpha = 0;
        auto& text =
            Ui::Pill(holder, line,
                     {.Icon = "IconCheck", .Face = Theme::Ink, .Text = Theme::Light, .TextSize = Theme::Type::Body});
        Ui::Place(*text.GetNode().Parent(), Ui::Anchor::Center);
        noticeText = text;
    }
    notice = holder;
    auto& group = *holder.Get<Ui::Group>();
    Tweens::Sequence(holder)
        .Append(Tweens::To(holder, group.Alpha, 1.0f, FadeSeconds))
        .AppendInterval(NoticeSeconds)
        .Append(Tweens::To(holder, group.Alpha, 0.0f, FadeSeconds))
        .AppendCallback([node = Ref<Node>(holder)] {
            // A newer notice may already have destroyed this one, so the callback holds a Ref and
            // checks it.
            if (node)
                node->Destroy();
        })
        .IgnoreTimeScale()
        .ProcessWide();
    PlaySound("Pop", 0.7f);
}

Node* NoticeNode() {
    return notice.Get();
}
Ui::TextView* NoticeText() {
    return noticeText.Get();
}

} // namespace Zintworks::Duomino::ServiceScreens
