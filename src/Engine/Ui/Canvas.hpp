#pragma once
// Canvas: the root of a UI tree. It is ReferenceSize units (1080 x 1920) matched to the screen's width, or to its
// height when told, and lies in the world filling its camera's view: its node sits at the view's centre, scaled from
// canvas units to world units, so a tween may mix the two. Its camera is the one set, or else the main camera; the
// camera's half-height and viewport are the view's. Without any camera it fills a view of HalfHeight around Center,
// which is what a menu camera sees (half-height 5).
//
// Canvases draw in ascending SortOrder (ties in the order they were enabled) and take touches the other way round.

#include "Engine/Core/Math.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Engine/Ui/Rect.hpp"

#include <vector>

namespace Engine {
class Camera;
}

namespace Engine::Ui {

enum class Match {
    Width,  // the canvas is ReferenceSize.x units wide; its height follows the screen
    Height, // the canvas is ReferenceSize.y units tall; its width follows the screen
    Expand, // the whole reference fits; the longer side grows
};

class Canvas final : public Component {
public:
    static constexpr Vec2 DefaultReference{1080, 1920};
    // A menu camera's half-height in world units.
    static constexpr float MenuHalfHeight = 5;
    // Canvases draw in sorting group DrawGroup + SortOrder, above world sprites in lower groups.
    static constexpr int DrawGroup = 1000;

    Vec2 ReferenceSize = DefaultReference;
    Match MatchMode = Match::Width;
    int SortOrder = 0;
    // The view the canvas fills when no camera gives it, in world units, and the part of the screen it covers as
    // fractions from the bottom left (x, y, width, height).
    float HalfHeight = MenuHalfHeight;
    Vec2 Center{0, 0};
    Vec4 Viewport{0, 0, 1, 1};
    // The node whose camera the canvas fills (a node without a Camera gives only its position); none: the main one.
    void SetCamera(Node* camera) {
        camera_ = camera;
        explicitCamera_ = camera != nullptr;
    }
    Node* CameraNode() const { return camera_.Get(); }

    // Fits the canvas to the screen and the view now; the layout step does it every frame.
    void Fit();
    // The canvas's size in its own units, and world units per canvas unit.
    Vec2 Size() const { return size_; }
    float Scale() const { return scale_; }
    // Screen pixels per canvas unit.
    float PixelsPerUnit() const;

    // Screen pixels (from the top left) to the world on the canvas's plane, and back.
    Vec3 ScreenToWorld(Vec2 pixels) const;
    Vec2 WorldToScreen(Vec3 world) const;
    bool ContainsScreen(Vec2 pixels) const;

    // The enabled canvases in drawing order.
    static const std::vector<Canvas*>& All();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct View {
        Vec2 Center;
        float HalfHeight;
        Vec4 Viewport;
    };
    View CurrentView() const;
    Vec2 ViewHalfSize(const View& view) const;

    Ref<Node> camera_;
    bool explicitCamera_ = false;
    // The main camera, looked for at most once a frame.
    mutable Ref<Engine::Camera> mainCamera_;
    mutable std::int64_t mainFrame_ = -1;
    Vec2 size_ = DefaultReference;
    float scale_ = 1;
    std::uint64_t enabledSequence_ = 0;
};

// Keeps its element on the part of the screen that no notch or rounded corner covers. Meant for a child of the
// canvas that stretches over it.
class FitSafeArea final : public Component, public LayoutController {
public:
    void Arrange(Axis axis, Rect& self, std::span<Rect* const> children) override;
    bool ControlsSelf() const override { return true; }

protected:
    void OnCreate() override { RectOf(GetNode()); }
};

} // namespace Engine::Ui
