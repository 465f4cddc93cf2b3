#pragma once
// One player's tower: the slabs, the one sliding above the top, the drop, the cut and the fall.
//
// The slabs are lit boxes under the Stack's node (a unit box scaled to the slab's size), bottom first; moving the
// Stack moves the whole tower, and after every drop it sinks by the new top's height so that the top stays where the
// camera looks. A new slab starts 4.2 from the top's centre, along +z for the first, along -x for the next, and so
// on, and swings through the centre to 4.2 on the other side and back. A drop within 0.1 of the centre is perfect
// and keeps the slab's size; otherwise the part that overhangs the top is cut off and falls; a slab that misses
// the top altogether falls and ends the tower. Slabs and cut pieces are recycled, never destroyed. Main thread.

#include "Engine/Core/Math.hpp"
#include "Engine/Render/DrawList.hpp"
#include "Engine/Render/MeshRenderer.hpp"
#include "Engine/Scene/Component.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Zintworks::Duomino::Stacks {

class StackCube final : public Engine::Component {
public:
    Engine::Ref<Engine::MeshRenderer> MeshRenderer;
    // The slab's colour; its box shows it.
    Engine::Color Color;
    void SetColor(Engine::Color color);
};

// What a drop does, in the tower's space. Perfect: the slab moves by SlabMove onto the top's centre. Cut: along the
// axis the slab keeps SlabSize and moves by SlabMove; the overhang is a piece of PieceSize whose centre is the slab's
// old centre moved by PieceMove. Miss: the slab falls as it is.
struct DropOutcome {
    enum class Kind { Perfect, Cut, Miss };
    Kind Result = Kind::Miss;
    // The horizontal distance between the two centres.
    float Distance = 0;
    Engine::Vec3 SlabMove{0};
    float SlabSize = 0;
    Engine::Vec3 PieceMove{0};
    float PieceSize = 0;
};

class Stack final : public Engine::Component {
public:
    // The axis along which a slab slides.
    enum class Axis { X = 0, Z = 1 };

    static constexpr float SNAP_CUBE_DISTANCE_THRESHOLD = 0.1f;

    // The drop of a slab at `slab` (its size along the sliding axis `slideSize`) over a top at `top` of `topSize`
    // (x and z), sliding along `axis`.
    static DropOutcome ResolveDrop(Engine::Vec3 top, Engine::Vec2 topSize, Engine::Vec3 slab, float slideSize,
                                   Axis axis);
    // The colour of a slab joining a tower of `cubes` slabs: the base colour with (p - 1) x 0.1 added to each
    // channel, p = 4 - |(cubes mod 8) - 4|.
    static Engine::Color CycleColor(Engine::Color base, int cubes);

    // A new slab's height; its width and depth come from the top.
    float CubeHeight = 0.5f;
    // The layer of the camera that sees this tower.
    int RenderLayer = 0;
    Engine::Color BaseColor = Engine::Colors::White;
    float Speed = 5;
    float NewCubeDistanceFromPerfectPosition = 4.2f;
    // The remote speed multiplier ("STACKS_SPEED_FACTOR"), read on creation when a source is registered.
    float MovementSpeedFactor = 1;

    std::function<void(Stack&)> OnCubePlaced, OnCubePlacedPerfectly, OnCubePlacedOutsideBounds;

    // Drops the sliding slab; nothing when there is none.
    void PlaceMovingCube();
    // The horizontal distance between the top's centre and the sliding slab's (tower space); 0 without a slab.
    float GetDistanceToPerfectPosition() const;

    StackCube* MovingCube() const { return movingCube_.Get(); }
    // Units a second the sliding slab moves.
    float MovingCubeSpeed() const { return Speed * MovementSpeedFactor; }
    StackCube* Top() const { return cubes_.empty() ? nullptr : cubes_.back().Get(); }
    int CubeCount() const { return static_cast<int>(cubes_.size()); }
    // The axis the sliding slab slides on.
    Axis MovingAxis() const { return movingAxis_; }
    Engine::Vec3 MovingCubeTargetPoint() const { return movingCubeTargetPoint_; }
    // After every drop, with the slab that was dropped (placed or falling): where the view adds its effects.
    std::function<void(StackCube&, DropOutcome::Kind)> OnDropEffect;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    StackCube& TakeCube();
    void SpawnNewCube();
    void ComputeTargetPoint();
    // Drops a slab or piece out of the tower; `away` points from the tower to where it hangs.
    void Fall(StackCube& cube, Engine::Vec3 away);
    void Descend();

    std::vector<Engine::Ref<StackCube>> cubes_;
    Engine::Ref<StackCube> movingCube_;
    Engine::Vec3 movingCubeTargetPoint_{0};
    Axis newCubeOffsetAxis_ = Axis::Z;
    Axis movingAxis_ = Axis::Z;
    std::deque<Engine::Ref<StackCube>> pool_;
    // The tower's sinking after drops: each runs its 0.2 s after a 0.05 s wait, and they add up.
    struct Descent {
        float Elapsed = 0;
        float Distance = 0;
        float Done = 0;
    };
    std::vector<Descent> descents_;
    std::shared_ptr<const Engine::Mesh3D> mesh_;
};

} // namespace Zintworks::Duomino::Stacks
