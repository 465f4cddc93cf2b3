#pragma once
// Graphic: the base of what a UI element shows (images, text, particles) and of what a touch can hit. Each draws
// itself in canvas order; a graphic with HitTarget set catches touches inside its rectangle (or its own shape).
// HitArea is a graphic that draws nothing: an invisible touch target, such as the 120-unit area of a small icon.

#include "Engine/Core/Math.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Rect.hpp"

namespace Engine::Ui {

class DrawContext;

class Graphic : public Component {
public:
    // Multiplies the graphic's own colours; its alpha also multiplies the groups' alpha.
    Color Tint = Colors::White;
    bool HitTarget = true;

    Rect& GetRect() { return RectOf(GetNode()); }
    // Whether a point in the node's local space is on the graphic; the rectangle unless a graphic knows its shape.
    virtual bool HitsLocal(Vec2 local) const;
    // Adds the graphic to the frame's draw list; `alpha` is the groups' combined alpha.
    virtual void Draw(DrawContext& context, float alpha) {}

protected:
    Graphic() = default;
    // Gives the node its Rect; graphics that override it call it first.
    void OnCreate() override { RectOf(GetNode()); }
};

class HitArea final : public Graphic {};

// Hides and blocks what lies outside this element's rectangle in its subtree: scroll views clip their content with
// it. Drawing clips to the rectangle (or to the clip's sprite shape); touches outside it reach nothing below.
class ClipArea final : public Component {};

} // namespace Engine::Ui
