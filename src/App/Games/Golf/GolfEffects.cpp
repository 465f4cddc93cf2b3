/*
 * Throws a burst of small paper boxes up from the node, which tumble, fall and shrink away. Play
 * fills the list of pieces, OnFrame moves them through Advance while there are any, and Draw
 * submits each with the one mesh that the first Play made.
 */
#include "App/Games/Golf/GolfEffects.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Physics3D/Physics3D.hpp"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

namespace Zintworks::Duomino::Golf {

using namespace Engine;

void GolfConfetti::Play() {
    if (!mesh_)
        mesh_ = std::make_shared<const Mesh3D>(Mesh3D::Box({0.16f, 0.02f, 0.1f}));
    static const std::array<Color, 5> Tints{Color::Hex("#FFD23F"), Color::Hex("#FF5C8A"), Color::Hex("#3FC5FF"),
                                            Color::Hex("#7CE37C"), Color::Hex("#FFFFFF")};
    // A Play while pieces still fly drops them and starts afresh, so bursts don't add up.
    pieces_.clear();
    const Vec3 origin = GetNode().WorldPosition();
    for (int i = 0; i < Count; ++i) {
        Piece piece;
        piece.Position = origin + Vec3(random_.Range(-0.2f, 0.2f), 0, random_.Range(-0.2f, 0.2f));
        const float angle = random_.Range(0.0f, 2 * Pi);
        const float out = random_.Range(0.8f, 2.6f);
        piece.Velocity = {std::cos(angle) * out, random_.Range(5.0f, 8.5f), std::sin(angle) * out};
        piece.Spin = {random_.Range(-9.0f, 9.0f), random_.Range(-9.0f, 9.0f), random_.Range(-9.0f, 9.0f)};
        piece.Tint = Tints[static_cast<std::size_t>(random_.Range(0, static_cast<int>(Tints.size())))];
        pieces_.push_back(piece);
    }
}

void GolfConfetti::Advance(float seconds) {
    const Vec3 gravity = Physics3D::Gravity() * GravityModifier;
    for (Piece& piece : pieces_) {
        piece.Age += seconds;
        piece.Velocity += gravity * seconds;
        // Dividing keeps the factor above 0 however long the frame, so drag slows a piece but
        // can't turn it round: 0.1 s gives 1 / 1.12, about 0.89.
        piece.Velocity *= 1.0f / (1.0f + 1.2f * seconds); // paper flutters
        piece.Position += piece.Velocity * seconds;
        piece.Angle += piece.Spin * seconds;
    }
    std::erase_if(pieces_, [this](const Piece& piece) { return piece.Age >= Lifetime; });
}

void GolfConfetti::OnFrame() {
    if (!pieces_.empty())
        Advance(Time::Delta());
}

void GolfConfetti::Draw(DrawList& list) {
    for (const Piece& piece : pieces_) {
        Mat4 world = glm::translate(Mat4(1), piece.Position);
        world = world * glm::mat4_cast(Quat(piece.Angle));
        // Scales the piece, not its opacity: full size until 0.3 s before Lifetime, half with 0.15
        // s left.
        const float fade = Clamp01((Lifetime - piece.Age) / 0.3f);
        world = glm::scale(world, Vec3(fade));
        list.LitMesh({.Mesh = mesh_.get(), .World = world, .Tint = piece.Tint}, Order());
    }
}

} // namespace Zintworks::Duomino::Golf
