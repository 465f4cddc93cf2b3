#include "App/Games/Parts/ClearOfPlay.hpp"

#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Theme.hpp"

#include <algorithm>

namespace Zintworks::Duomino {

using namespace Engine;

namespace {

// The canvas a HUD belongs to: its topmost rect.
Ui::Rect* CanvasRectOf(Node& hud) {
    Ui::Rect* top = hud.Get<Ui::Rect>();
    for (Node* node = hud.Parent(); node; node = node->Parent())
        if (Ui::Rect* rect = node->Get<Ui::Rect>())
            top = rect;
    return top;
}

// Puts a rect's resting centre at a world point by anchoring it there inside its parent, so that the layout keeps it;
// its offset from the anchors (a pad under a finger) stays.
void CentreAt(Ui::Rect& rect, Vec2 world) {
    Ui::Rect* parent = rect.ParentRect();
    if (!parent)
        return;
    const auto corners = parent->WorldCorners();
    const Vec2 min{corners[0].x, corners[0].y}, max{corners[2].x, corners[2].y};
    if (max.x <= min.x || max.y <= min.y)
        return;
    const Vec2 at = (world - min) / (max - min);
    rect.SetAnchors(at, at);
    rect.SetPivot({0.5f, 0.5f});
}

} // namespace

void ClearOfPlay::Scene(const MatchScene& scene) {
    Camera = scene.Camera;
    Hud = scene.Hud;
    Bars = scene.Bars;
    PauseButton = scene.PauseButton ? &scene.PauseButton->GetNode() : nullptr;
}

void ClearOfPlay::Refit() {
    fittedFor_ = placedSize_ = controlsFor_ = Vec2{0};
    placedFor_ = Vec4{0};
}

void ClearOfPlay::OnStart() {
    // The scene's own fit would undo this one.
    if (FitCamera && !OnSplit && !FixedBands && !HudPlay && Camera)
        if (auto* fit = Camera->GetNode().Get<MatchCameraFit>())
            fit->SetEnabled(false);
    OnLateFrame();
}

float ClearOfPlay::FittingHalfHeight(Vec2 half, Vec2 hud, float canvasHeight, float band, float side) {
    // Canvas units per world unit that the play may take, by its height between the bands and by its width.
    const float byHeight = (hud.y - 2 * band) / std::max(2 * half.y, 1e-3f);
    const float byWidth = (hud.x - 2 * side) / std::max(2 * half.x, 1e-3f);
    const float perUnit = std::max(std::min(byHeight, byWidth), 1e-3f);
    return canvasHeight / (2 * perUnit);
}

void ClearOfPlay::OnLateFrame() {
    Ui::Rect* hud = Hud ? Hud->Get<Ui::Rect>() : nullptr;
    if (!hud || hud->Width() <= 0 || hud->Height() <= 0)
        return;
    // Plays whose place on the screen no camera decides: placed when the HUD's size changes.
    if (FixedBands || HudPlay) {
        if (hud->Size() == placedSize_)
            return;
        placedSize_ = controlsFor_ = hud->Size();
        Layout layout;
        layout.HudWidth = hud->Width();
        layout.HudHeight = hud->Height();
        if (HudPlay) {
            const Vec2 play = glm::clamp(HudPlay(hud->Size()), Vec2(0), hud->Size());
            layout.PlayMin = (hud->Size() - play) / 2.0f;
            layout.PlayMax = layout.PlayMin + play;
        } else {
            layout.PlayMin = Vec2(Side, Band);
            layout.PlayMax = Vec2(hud->Width() - Side, hud->Height() - Band);
        }
        placed_ = layout;
        Place(layout, true);
        return;
    }
    Engine::Camera* camera = Camera.Get();
    if (!camera)
        return;
    // Fitted when the screen's shape changes, so that a game's zoom may widen the view in between.
    if (FitCamera && !OnSplit && hud->Size() != fittedFor_) {
        fittedFor_ = hud->Size();
        Ui::Rect* canvas = CanvasRectOf(*Hud);
        const float canvasHeight = canvas ? canvas->Height() : hud->Height();
        camera->HalfHeight = std::clamp(FittingHalfHeight(PlayHalfSize, hud->Size(), canvasHeight, Band, Side),
                                        MinHalfHeight, MaxHalfHeight);
        if (OnFitted)
            OnFitted(camera->HalfHeight);
    }
    // The HUD's edges around the view's resting centre (world units), so that a shaking camera moves nothing.
    const Vec2 at = Vec2(camera->GetNode().WorldPosition());
    const auto corners = hud->WorldCorners();
    const float left = corners[0].x - at.x, right = corners[2].x - at.x;
    const float bottom = corners[0].y - at.y, top = corners[1].y - at.y;
    if (right <= left || top <= bottom)
        return;
    // Placed again when the view's edges or the HUD's size change (the canvas settles on its scale after the
    // first frame).
    const Vec4 edges{left, right, bottom, top};
    if (edges == placedFor_ && hud->Size() == placedSize_)
        return;
    placedFor_ = edges;
    placedSize_ = hud->Size();
    // A control moves only with the screen's shape (a zooming camera leaves it where the finger expects it).
    const bool placeControls = hud->Size() != controlsFor_;
    controlsFor_ = hud->Size();
    const float perUnit = hud->Width() / (right - left);
    Layout layout;
    layout.HudWidth = hud->Width();
    layout.HudHeight = hud->Height();
    layout.PlayMin = Vec2(-PlayHalfSize.x - left, -PlayHalfSize.y - bottom) * perUnit;
    layout.PlayMax = Vec2(PlayHalfSize.x - left, PlayHalfSize.y - bottom) * perUnit;
    placed_ = layout;
    Place(layout, placeControls);
}

void ClearOfPlay::Place(const Layout& layout, bool controls) {
    Ui::Rect* hud = Hud ? Hud->Get<Ui::Rect>() : nullptr;
    if (!hud)
        return;
    const auto corners = hud->WorldCorners();
    const Vec2 origin{corners[0].x, corners[0].y};
    const float toWorld = (corners[2].x - corners[0].x) / std::max(layout.HudWidth, 1e-3f);
    // A band's middle, never closer to the screen's edge than half the least band.
    const float topY = layout.HudHeight - std::max(layout.TopBand(), Band) / 2;
    const float bottomY = std::max(layout.BottomBand(), Band) / 2;
    const float lip = Ui::Theme::Lip / 2; // a face with its lip below looks centred a little higher

    if (Bars)
        for (PlayerBar* bar : Bars->All())
            if (bar)
                if (Ui::Rect* rect = bar->GetNode().Get<Ui::Rect>()) {
                    const bool atTop = rect->AnchorMin().y > 0.5f;
                    float y = atTop ? -(layout.HudHeight - topY) + lip : bottomY + lip;
                    if (OnSplit)
                        y = atTop ? -(layout.HudHeight / 2 - SplitGap) + lip : layout.HudHeight / 2 - SplitGap + lip;
                    rect->SetPosition({rect->Position().x, y});
                }
    if (Node* pause = PauseButton.Get())
        if (Ui::Rect* rect = pause->Get<Ui::Rect>()) {
            rect->SetAnchor(OnSplit || PauseOnSplit ? Ui::Anchor::Center : Ui::Anchor::Top);
            rect->SetPivot({0.5f, 0.5f});
            rect->SetPosition({0, OnSplit || PauseOnSplit ? lip : -(layout.HudHeight - topY) + lip});
        }
    for (const Control& control : Controls)
        if (Node* node = controls ? control.Node.Get() : nullptr)
            if (Ui::Rect* rect = node->Get<Ui::Rect>()) {
                const Vec2 local{control.X * layout.HudWidth, control.Top ? topY : bottomY};
                CentreAt(*rect, origin + local * toWorld);
            }
}

} // namespace Zintworks::Duomino
