/*
 * Keeps one overlay canvas under the persistent scene and fades dialogs by real time. OverlayLayer
 * builds the canvas when needed and stores both nodes, so OverlayCanvas calls it first. Hide only
 * turns the fade around; OnFrame removes the node and reports the end once alpha reaches 0.
 */
#include "App/UI/ServiceOverlay/Overlay.hpp"

#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Group.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>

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
    // Starts transparent, so the dialog does not flash up before its first OnFrame.
    GetNode().GetOrAdd<Ui::Group>().Alpha = 0;
}

void OverlayDialog::OnFrame() {
    if (gone_)
        return;
    auto* group = GetNode().Get<Ui::Group>();
    // A frame of 0.02 s moves alpha by 0.1; hiding at alpha 0.5 therefore takes 0.1 s, half a full
    // fade.
    const float step = Time::RealDelta() / FadeSeconds;
    alpha_ = std::clamp(alpha_ + (hiding_ ? -step : step), 0.0f, 1.0f);
    if (group)
        group->Alpha = alpha_;
    if (hiding_ && alpha_ <= 0) {
        // Stops a further frame from calling OnHidden again should the node outlast Destroy.
        gone_ = true;
        GetNode().Destroy();
        if (auto hidden = std::move(OnHidden))
            hidden();
    }
}

void OverlayDialog::Hide() {
    if (hiding_)
        return;
    hiding_ = true;
    if (auto* group = GetNode().Get<Ui::Group>())
        group->Interactable = false;
}

void PlaySound(const std::string& clip, float volume) {
    ZintTools::Sounds::Play(Assets::Sound(clip), volume);
}

} // namespace Zintworks::Duomino::ServiceScreens
