#pragma once
// The hole's celebration: a burst of lit confetti that flies up out of the cup and tumbles down. Its gravity is
// `GravityModifier` times the physics gravity, as a particle effect in the world takes it.

#include "Engine/Core/Random.hpp"
#include "Engine/Render/Renderer.hpp"

#include <memory>
#include <vector>

namespace Zintworks::Duomino::Golf {

class GolfConfetti final : public Engine::Renderer {
public:
    // The modifier the effect was authored with: at the default physics gravity it falls at 9.81.
    static constexpr float AuthoredGravityModifier = 1;
    float GravityModifier = AuthoredGravityModifier;
    int Count = 48;
    float Lifetime = 1.6f;

    void Play();
    bool IsAlive() const { return !pieces_.empty(); }
    // Advances by `seconds` (OnFrame does this each frame).
    void Advance(float seconds);
    void Draw(Engine::DrawList& list) override;

protected:
    void OnFrame() override;

private:
    struct Piece {
        Engine::Vec3 Position{0}, Velocity{0}, Spin{0}, Angle{0};
        float Age = 0;
        Engine::Color Tint;
    };
    std::vector<Piece> pieces_;
    Engine::Random random_{7};
    std::shared_ptr<const Engine::Mesh3D> mesh_;
};

} // namespace Zintworks::Duomino::Golf
