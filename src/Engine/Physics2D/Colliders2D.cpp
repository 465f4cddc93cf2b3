/*
 * Ties colliders to the physics world of their node and turns each kind's settings into a
 * LocalShape2D. Enabling adds the collider to the world and disabling removes it. Setters store
 * their value and raise shapeDirty_ without touching fixtures, while questions about bodies or
 * fixtures call the world's Sync before reading them.
 */
#include "Engine/Physics2D/Colliders2D.hpp"

#include "Engine/Physics2D/World2D.hpp"

#include <cmath>

namespace Engine {

void Collider2D::OnEnable() {
    if (World2D* world = World2D::For(GetNode()))
        world->Add(*this);
}

void Collider2D::OnDisable() {
    if (world_)
        world_->Remove(*this);
}

void Collider2D::OnDestroy() {
    World2D::Forget(*this);
}

void Collider2D::ShapeChanged() {
    shapeDirty_ = true;
}

void Collider2D::SetTrigger(bool trigger) {
    // Setting the same value again leaves the shape unmarked; the other setters mark it every
    // time.
    if (trigger == trigger_)
        return;
    trigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetMaterial(PhysicsMaterial2D material) {
    material_ = material;
    ShapeChanged();
}

Rigidbody2D* Collider2D::AttachedBody() const {
    if (!world_)
        return nullptr;
    world_->Sync();
    return body_;
}

bool Collider2D::HasShape() const {
    if (!world_)
        return false;
    world_->Sync();
    // An attached rigidbody's body takes precedence over the collider's own. Either one must be
    // enabled and hold at least one fixture for the answer to be true.
    const b2Body* body = body_ ? body_->body_ : ownBody_;
    return body && body->IsEnabled() && !fixtures_.empty();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    return world_ && world_->Contains(const_cast<Collider2D&>(*this), worldPoint);
}

Bounds2D Collider2D::Bounds() const {
    Bounds2D bounds;
    if (world_ && world_->BoundsOf(const_cast<Collider2D&>(*this), bounds))
        return bounds;
    // Without bounds from the world, the result shrinks to the node's position, with the
    // collider's offset left out.
    const Vec2 at(GetNode().WorldPosition());
    return {at, at};
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void CircleCollider2D::Describe(LocalShape2D& shape) const {
    shape.Circles.push_back({Offset(), radius_});
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

void BoxCollider2D::Describe(LocalShape2D& shape) const {
    // Corners run counterclockwise from the bottom left: size (2, 1) at offset (3, 0) gives (2,
    // -0.5), (4, -0.5), (4, 0.5), (2, 0.5).
    const Vec2 half = size_ * 0.5f, at = Offset();
    shape.Convex.push_back({at + Vec2(-half.x, -half.y), at + Vec2(half.x, -half.y), at + Vec2(half.x, half.y),
                            at + Vec2(-half.x, half.y)});
}

void CapsuleCollider2D::SetSize(Vec2 size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::Describe(LocalShape2D& shape) const {
    shape.Capsules.push_back({Offset(), size_, direction_ == CapsuleDirection2D::Vertical});
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::SetLoop(bool loop) {
    loop_ = loop;
    ShapeChanged();
}

void EdgeCollider2D::Describe(LocalShape2D& shape) const {
    for (Vec2 point : points_)
        shape.Chain.push_back(point + Offset());
    // Closing the chain is left to this flag; the first point is not repeated at the end.
    shape.ChainLoop = loop_;
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    // The pieces are cut once per change of points and stored without the offset, so SetOffset
    // needs no new cut. It must read points_, since the parameter has been moved from.
    pieces_ = ConvexPieces(points_);
    ShapeChanged();
}

void PolygonCollider2D::Describe(LocalShape2D& shape) const {
    for (const auto& piece : pieces_) {
        auto& corners = shape.Convex.emplace_back();
        for (Vec2 point : piece)
            corners.push_back(point + Offset());
    }
}

} // namespace Engine
