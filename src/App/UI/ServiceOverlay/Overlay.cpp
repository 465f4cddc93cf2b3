#include "App/UI/ServiceOverlay/Overlay.hpp"

#include "Engine/Assets/Assets.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Group.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino::ServiceScreens {

using namespace Engine;

namespace {
Ref<Node> layer, canvas;
} // namespace

Node& OverlayCanvas() {
    OverlayLayer();
    return *canvas;
}

Node& OverlayLayer() {
    if (layer && !layer->IsDestroying())
        return *layer;
    Node& holder = SceneManager::Persistent().Root().AddChild("ServiceOverlay");
    // Expand keeps the whole 1080 x 1920 reference on screen from 9:21 to 3:4, so nothing is cut off.
    Node& safe = Ui::CanvasRoot(holder, {.MatchMode = Ui::Match::Expand, .SortOrder = OverlaySortOrder});
    layer = safe;
    canvas = *safe.Parent();
    return safe;
}

void OverlayDialog::OnCreate() {
    auto& group = GetNode().GetOrAdd<Ui::Group>();
    group.Alpha = 0;
    Tweens::To(*this, group.Alpha, 1.0f, FadeSeconds).IgnoreTimeScale().ProcessWide();
}

void OverlayDialog::Hide() {
    if (hiding_)
        return;
    hiding_ = true;
    auto* group = GetNode().Get<Ui::Group>();
    group->Interactable = false;
    Tweens::Kill(*this);
    Tweens::To(*this, group->Alpha, 0.0f, FadeSeconds).IgnoreTimeScale().ProcessWide().OnComplete([this] {
        GetNode().Destroy();
        if (auto hidden = std::move(OnHidden))
            hidden();
    });
}

void PlaySound(const std::string& clip, float volume) {
    ZintTools::Sounds::Play(Assets::Sound(clip), volume);
}

} // namespace Zintworks::Duomino::ServiceScreens
