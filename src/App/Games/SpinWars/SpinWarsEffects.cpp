/*
 * Plays particle bursts in the world and the short pop that marks a lost life. A burst copies its
 * settings into the simulation on Play, steps it each frame while particles live, and collects
 * them when drawn. The pop runs one tween sequence and then destroys its own node.
 */
#include "App/Games/SpinWars/SpinWarsEffects.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Theme.hpp"

#include <algorithm>

namespace Zintworks::Duomino::SpinWars {

using namespace Engine;

void SpinWarsBurst::Play() {
    // Settings are copied here, so a change made during a burst shows only from the next Play.
    sim_.Settings = Settings;
    // Each play scatters differently, and the same way on every run.
    sim_.Play(0x5B1A + ++plays_ * 7919 + reinterpret_cast<std::uintptr_t>(this) % 97);
}

void SpinWarsBurst::OnFrame() {
    if (sim_.IsAlive())
        sim_.Step(Time::Delta());
}

void SpinWarsBurst::Draw(DrawList& list) {
    if (sim_.Live().empty())
        return;
    sim_.Collect(drawn_);
    // A particle's size is its larger side, in world units, whatever the sprite's own units.
    SpriteFrame frame = Frame;
    // Dividing by the larger side keeps the proportions: a 200 by 100 frame becomes 1 by 0.5. A
    // frame with no size is left alone to avoid dividing by zero.
    const float side = std::max(frame.Size.x, frame.Size.y);
    if (side > 0)
        frame.Size /= side;
    list.Particles({.Frame = frame, .Particles = drawn_, .World = GetNode().WorldMatrix()}, Order());
}

// All 16 sparks leave at once and fit under the limit of 20. MainDuration comes to 0.45 + 0.4 =
// 0.85 s.
Ui::ParticleSettings HitSparkSettings() {
    Ui::ParticleSettings s;
    s.Duration = 0.45f;
    s.Bursts = {{0, 16}};
    s.MaxParticles = 20;
    s.Lifetime = {0.18f, 0.4f};
    s.Speed = {3.5f, 8};
    s.Spread = 360;
    s.StartSize = {0.22f, 0.45f};
    s.EndSizeFactor = 0.2f;
    s.Spin = {-360, 360};
    s.Colors = {Color::Hex("#FFFFFF"), Color::Hex("#FFF2B3"), Color::Hex("#FFC22E")};
    s.FadeOut = 0.5f;
    s.Drag = 5;
    return s;
}

// The two bursts make 26 + 10 = 36 particles, under the limit of 40, and MainDuration comes to
// 1.55 s.
Ui::ParticleSettings MeteorDustSettings() {
    Ui::ParticleSettings s;
    s.Duration = 0.8f;
    s.Bursts = {{0, 26}, {0.05f, 10}};
    s.MaxParticles = 40;
    s.Lifetime = {0.35f, 0.75f};
    s.Speed = {3, 9};
    s.Spread = 360;
    s.StartSize = {0.4f, 0.9f};
    s.EndSizeFactor = 0.3f;
    s.Colors = {Color::Hex("#FFB347"), Color::Hex("#FF8A2B"), Color::Hex("#C7B2E6"), Color::Hex("#FFF6E8")};
    s.FadeOut = 0.5f;
    s.Drag = 3.5f;
    return s;
}

void SpinWarsLifeLostAnim::Show(Vec3 position, PlayerColor playerColor) {
    Node& node = GetNode();
    // Red and Yellow sit across the table.
    const bool across = playerColor == PlayerColor::Red || playerColor == PlayerColor::Yellow;
    node.SetRotationZ(across ? 180.0f : 0.0f);
    node.SetWorldPosition(position);
    // The scale starts at zero so that the first tween grows the node from nothing to
    // TemplateScale. The sequence lasts 0.2 + 0.5 + 0.25 = 0.95 s and ends by destroying the node,
    // so an instance serves for one Show.
    node.SetLocalScale(0);
    Ref<Node> self = node;
    auto& sequence = Tweens::Sequence(node);
    sequence.Append(Tweens::Scale(node, TemplateScale, 0.2f).Ease(Ease::OutBack));
    sequence.AppendInterval(0.5f);
    sequence.Append(Tweens::Scale(node, 0.0f, 0.25f).Ease(Ease::InBack));
    sequence.AppendCallback([self] {
        if (self)
            self->Destroy();
    });
    sequence.IgnoreTimeScale();
}

} // namespace Zintworks::Duomino::SpinWars
