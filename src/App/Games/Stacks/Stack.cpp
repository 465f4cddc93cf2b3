/*
 * Runs one tower: it slides a slab over the top, settles the drop and sinks the tower afterwards.
 * PlaceMovingCube hands the geometry to ResolveDrop, which only calculates, and applies the
 * outcome to the nodes. A perfect or cut slab joins cubes_ and the next one is spawned from its
 * size; a miss spawns none, so the sliding ends. Callbacks for a placed slab run before it joins
 * cubes_, so CubeCount does not include it yet. Fallen slabs and pieces enter pool_ when their
 * fall completes, and TakeCube reuses them.
 */
#include "App/Games/Stacks/Stack.hpp"
#include "App/Core/RemoteConfigManager.hpp"

#include "App/Games/Stacks/StacksConfig.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Tween/Ease.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Systems/Registries.hpp"

#include <cmath>
#include <limits>

namespace Zintworks::Duomino::Stacks {

using namespace Engine;

namespace {

constexpr float FallDistance = 10;
constexpr float FallSeconds = 4;
constexpr float DescentDelay = 0.05f;
constexpr float DescentSeconds = 0.2f;
constexpr float RetargetDistance = 0.05f;
constexpr float FlashSeconds = 0.15f;
constexpr float TipDegrees = 50;

float Horizontal(Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Starts fast and slows to a stop: t = 0.5 already gives 0.75.
float EaseOutQuad(float t) {
    return 1 - (1 - t) * (1 - t);
}

} // namespace

void StackCube::SetColor(Engine::Color color) {
    Color = color;
    if (MeshRenderer)
        MeshRenderer->Tint = color;
}

// Works on plain values and touches no node. Example along X: top at x = 0, slab at x = 1, both 3
// wide. The distance is 1, so the piece is 1 wide and moves by +1 to x = 2, covering 1.5 to 2.5;
// the slab keeps 2 and moves by -0.5 to x = 0.5, covering -0.5 to 1.5, flush with the top's edge.
DropOutcome Stack::ResolveDrop(Vec3 top, Vec2 topSize, Vec3 slab, float slideSize, Axis axis) {
    DropOutcome outcome;
    const float dx = top.x - slab.x;
    const float dz = top.z - slab.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    outcome.Distance = d;
    // Tested before the miss, so a top narrower than the threshold can still be hit: with a size
    // of 0.08, an offset of 0.09 counts as perfect.
    if (d <= SNAP_CUBE_DISTANCE_THRESHOLD) {
        outcome.Result = DropOutcome::Kind::Perfect;
        outcome.SlabMove = {dx, 0, dz};
        outcome.SlabSize = slideSize;
        return outcome;
    }
    const bool alongX = axis == Axis::X;
    if (d >= (alongX ? topSize.x : topSize.y)) {
        outcome.Result = DropOutcome::Kind::Miss;
        return outcome;
    }
    outcome.Result = DropOutcome::Kind::Cut;
    const float topAt = alongX ? top.x : top.z;
    const float slabAt = alongX ? slab.x : slab.z;
    // The sign points from the slab towards the top: the kept part moves that way, the overhang
    // the opposite way.
    const float s = topAt >= slabAt ? 1.0f : -1.0f;
    const Vec3 unit = alongX ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
    outcome.PieceSize = d;
    outcome.PieceMove = unit * (-s * (slideSize / 2 - d / 2));
    outcome.SlabSize = slideSize - d;
    outcome.SlabMove = unit * (s * d / 2);
    return outcome;
}

// The shade repeats every eight slabs: counts 0, 1, 4 and 7 add -0.1, 0, 0.3 and 0. Alpha is
// shifted along with the colour channels.
Color Stack::CycleColor(Color base, int cubes) {
    const int p = 4 - std::abs((cubes % 8) - 4);
    const float add = static_cast<float>(p - 1) * 0.1f;
    return Color::Rgba(base.R + add, base.G + add, base.B + add, base.A + add);
}

void Stack::OnCreate() {
    if (ZintTools::RemoteConfig::GetSourceCount() > 0) {
        MovementSpeedFactor = RemoteConfigManager::GetFloat(SPEED_FACTOR_KEY);
        Log::Info("Stacks: speed factor {}", MovementSpeedFactor);
    }
    mesh_ = std::make_shared<Mesh3D>(Mesh3D::Box({1, 1, 1}));
    if (StackCube* base = GetNode().GetInChildren<StackCube>(true)) {
        base->SetColor(CycleColor(BaseColor, 0));
        cubes_.emplace_back(*base);
    }
    // The base supplies the first sliding slab's size and position, so without one nothing is
    // spawned and later drops return early.
    if (cubes_.empty()) {
        Log::Error("Stacks: a tower needs its base slab");
        return;
    }
    SpawnNewCube();
}

// Discards pool entries whose slab is gone until a live one turns up, and builds a new one if none
// is left. A reused slab keeps its old scale, position, layer and colour, so the caller must set
// them; only the tilt left by Fall is reset here.
StackCube& Stack::TakeCube() {
    while (!pool_.empty()) {
        Ref<StackCube> pooled = pool_.front();
        pool_.pop_front();
        if (StackCube* cube = pooled.Get()) {
            cube->GetNode().SetActive(true);
            cube->GetNode().SetLocalEuler({0, 0, 0});
            return *cube;
        }
    }
    Node& node = GetNode().AddChild("StackCube");
    auto& renderer = node.Add<MeshRenderer>();
    renderer.Mesh = mesh_;
    auto& cube = node.Add<StackCube>();
    cube.MeshRenderer = renderer;
    return cube;
}

void Stack::SpawnNewCube() {
    StackCube* top = Top();
    if (!top)
        return;
    StackCube& cube = TakeCube();
    movingCube_ = cube;
    Node& topNode = top->GetNode();
    Node& node = cube.GetNode();
    const Quat topRotation = topNode.LocalRotation();
    const Vec3 up = topRotation * Vec3(0, 1, 0);
    const Vec3 offset = newCubeOffsetAxis_ == Axis::Z ? topRotation * Vec3(0, 0, 1) : topRotation * Vec3(-1, 0, 0);
    const Vec3 topScale = topNode.LocalScale();
    // Width and depth are copied from the top, so earlier cuts carry on up the tower.
    node.SetLocalScale(Vec3(topScale.x, CubeHeight, topScale.z));
    node.SetLocalPosition(topNode.LocalPosition() + up * (topScale.y / 2 + CubeHeight / 2) +
                          offset * NewCubeDistanceFromPerfectPosition);
    node.SetLayer(topNode.Layer());
    // Measures from movingCube_ and its position, so both must be set before this call.
    ComputeTargetPoint();
    movingAxis_ = newCubeOffsetAxis_;
    // Flips the axis for the next slab, while movingAxis_ keeps this one's for the cut.
    newCubeOffsetAxis_ = newCubeOffsetAxis_ == Axis::Z ? Axis::X : Axis::Z;
    // The sliding slab is not counted yet: over the base alone the count is 1, which gives the
    // unshifted base colour.
    cube.SetColor(CycleColor(BaseColor, CubeCount()));
}

// Aims through the top's centre to the far side. With the top at z = 0, a slab at z = 4.2 gets the
// target -4.2; called again there, it gets 4.2, which makes the swing.
void Stack::ComputeTargetPoint() {
    StackCube* top = Top();
    StackCube* moving = movingCube_.Get();
    if (!top || !moving)
        return;
    const Vec3 from = moving->GetNode().LocalPosition();
    Vec3 toward = top->GetNode().LocalPosition() - from;
    toward.y = 0;
    const float length = Horizontal(toward);
    // A slab exactly over the centre keeps swinging along its own axis.
    const Vec3 direction = length > 1e-6f ? toward / length : (movingAxis_ == Axis::X ? Vec3(1, 0, 0) : Vec3(0, 0, 1));
    movingCubeTargetPoint_ = from + direction * (2 * NewCubeDistanceFromPerfectPosition);
    movingCubeTargetPoint_.y = from.y;
}

void Stack::OnFrame() {
    const float dt = Time::Delta();
    if (StackCube* moving = movingCube_.Get()) {
        Node& node = moving->GetNode();
        const Vec3 at = node.LocalPosition();
        const Vec3 toTarget = movingCubeTargetPoint_ - at;
        const float distance = glm::length(toTarget);
        const float step = MovingCubeSpeed() * dt;
        // A step that would reach or pass the target lands on it, and the tiny-distance test
        // avoids dividing by zero.
        node.SetLocalPosition(distance <= step || distance < 1e-6f ? movingCubeTargetPoint_
                                                                   : at + toTarget / distance * step);
        if (distance < RetargetDistance)
            ComputeTargetPoint();
    }
    if (!descents_.empty() && dt > 0) {
        float move = 0;
        // Done holds what a descent has already contributed, so only the increase moves the node
        // and overlapping descents add up. For a distance of 0.5, at 0.15 s t is 0.5 and 0.375 has
        // been covered.
        for (Descent& descent : descents_) {
            descent.Elapsed += dt;
            const float t = Clamp01((descent.Elapsed - DescentDelay) / DescentSeconds);
            const float done = descent.Distance * EaseOutQuad(t);
            move += done - descent.Done;
            descent.Done = done;
        }
        // Removed only after its last share was added above; t is 1 by then, so the full distance
        // is applied.
        std::erase_if(descents_, [](const Descent& d) { return d.Elapsed >= DescentDelay + DescentSeconds; });
        Node& node = GetNode();
        const Vec3 down = node.LocalRotation() * Vec3(0, -1, 0);
        node.SetLocalPosition(node.LocalPosition() + down * move);
    }
}

float Stack::GetDistanceToPerfectPosition() const {
    StackCube* top = Top();
    StackCube* moving = movingCube_.Get();
    if (!top || !moving)
        return 0;
    return Horizontal(top->GetNode().LocalPosition() - moving->GetNode().LocalPosition());
}

void Stack::PlaceMovingCube() {
    StackCube* top = Top();
    StackCube* slab = movingCube_.Get();
    if (!top || !slab)
        return;
    Node& slabNode = slab->GetNode();
    const Vec3 topScale = top->GetNode().LocalScale();
    const Vec3 slabScale = slabNode.LocalScale();
    // The slab is cut along the axis it slides on, whatever float drift its other coordinate carries.
    const bool alongX = movingAxis_ == Axis::X;
    const DropOutcome outcome = ResolveDrop(top->GetNode().LocalPosition(), {topScale.x, topScale.z},
                                            slabNode.LocalPosition(), alongX ? slabScale.x : slabScale.z, movingAxis_);
    switch (outcome.Result) {
    case DropOutcome::Kind::Perfect: {
        slabNode.SetLocalPosition(slabNode.LocalPosition() + outcome.SlabMove);
        Ref<StackCube> ref = *slab;
        const Color color = slab->Color;
        // The flash may outlast the slab, so the setter goes through a Ref and does nothing once
        // it is gone.
        auto set = [ref](const Color& c) {
            if (ref)
                ref->SetColor(c);
        };
        Tweens::Sequence(*slab)
            .Append(Tweens::FromTo(*slab, color, Colors::White, FlashSeconds, set))
            .Append(Tweens::FromTo(*slab, Colors::White, color, FlashSeconds, set));
        if (OnDropEffect)
            OnDropEffect(*slab, outcome.Result);
        if (OnCubePlacedPerfectly)
            OnCubePlacedPerfectly(*this);
        break;
    }
    case DropOutcome::Kind::Miss:
        // Cleared first, so OnFrame stops sliding the slab while it falls and the callbacks below
        // already find none in play.
        movingCube_ = {};
        Fall(*slab, slabNode.LocalPosition() - top->GetNode().LocalPosition());
        if (OnDropEffect)
            OnDropEffect(*slab, outcome.Result);
        if (OnCubePlacedOutsideBounds)
            OnCubePlacedOutsideBounds(*this);
        Descend();
        return;
    case DropOutcome::Kind::Cut: {
        // Both moves are relative to the slab's old centre, so it is read before the slab is
        // resized and shifted.
        const Vec3 slabAt = slabNode.LocalPosition();
        StackCube& piece = TakeCube();
        Node& pieceNode = piece.GetNode();
        pieceNode.SetLayer(slabNode.Layer());
        pieceNode.SetLocalEuler(slabNode.LocalEuler());
        Vec3 pieceScale = slabScale;
        Vec3 newScale = slabScale;
        (alongX ? pieceScale.x : pieceScale.z) = outcome.PieceSize;
        (alongX ? newScale.x : newScale.z) = outcome.SlabSize;
        pieceNode.SetLocalScale(pieceScale);
        pieceNode.SetLocalPosition(slabAt + outcome.PieceMove);
        piece.SetColor(slab->Color);
        slabNode.SetLocalScale(newScale);
        slabNode.SetLocalPosition(slabAt + outcome.SlabMove);
        Fall(piece, outcome.PieceMove);
        if (OnDropEffect)
            OnDropEffect(*slab, outcome.Result);
        if (OnCubePlaced)
            OnCubePlaced(*this);
        break;
    }
    }
    // The slab must join cubes_ before the spawn, which takes its size and place from Top(), and
    // before Descend, which reads the new top's height.
    cubes_.emplace_back(*slab);
    movingCube_ = {};
    SpawnNewCube();
    Descend();
}

void Stack::Fall(StackCube& cube, Vec3 away) {
    Ref<StackCube> ref = cube;
    Ref<Stack> self = *this;
    Node& node = cube.GetNode();
    // It tips over the edge it left by, away from the tower, as it drops.
    constexpr float Along = 0.01f;
    // A piece hanging off at +z turns +50 degrees about x, one at +x turns -50 about z. The 0.01
    // margin keeps float drift on the other axis from adding a second tilt.
    const Vec3 tip{away.z > Along    ? TipDegrees
                   : away.z < -Along ? -TipDegrees
                                     : 0,
                   0,
                   away.x < -Along  ? TipDegrees
                   : away.x > Along ? -TipDegrees
                                    : 0};
    Tweens::Rotate(node, node.LocalEuler() + tip, FallSeconds / 2).Ease(Ease::InQuad);
    Tweens::LocalMove(node, node.LocalPosition() + Vec3(0, -FallDistance, 0), FallSeconds)
        .Ease(Ease::InQuad)
        .OnComplete([ref, self] {
            if (!ref)
                return;
            // Pooled only after the whole fall and hidden first, so TakeCube cannot hand out a
            // slab that is still dropping.
            ref->GetNode().SetActive(false);
            if (self)
                self->pool_.push_back(ref);
        });
}

void Stack::Descend() {
    // With the base alone, as after a miss on the first slab, the tower stays where it is.
    if (cubes_.size() < 2)
        return;
    descents_.push_back({0, cubes_.back()->GetNode().LocalScale().y, 0});
}

} // namespace Zintworks::Duomino::Stacks
