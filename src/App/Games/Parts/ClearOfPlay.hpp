#pragma once
// Keeps a match's chrome off its play: the pause button, the player bars and the game's own controls (sticks, pads)
// stand in the bands of the screen that the play leaves free above and below it, and the world camera is sized so
// that the play stands whole between bands of at least the height the chrome needs.
//
//     auto& clear = scene.Camera->GetNode().Add<ClearOfPlay>();
//     clear.Scene(scene);                       // the camera, the HUD, the pause button and the bars
//     clear.PlayHalfSize = {6.1f, 7.4f};         // the arena with its walls, around the world's origin
//     clear.Band = ClearOfPlay::StickBand;       // room for the sticks
//     clear.Controls.push_back({blueStickPad, 0.73f, false});
//
// Every game with an arena, a table or a board on one screen places its chrome with it, so that from 9:21 to 3:4
// nothing the players touch or read covers the play: the pause button at the top centre, the bars at the screen's
// corners, each centred in its band. A split-screen game puts them on the split instead (OnSplit). The chrome is placed
// again only when the screen's shape changes, never under a finger.

#include "App/Games/Contract/MatchScene.hpp"
#include "Engine/Scene/Component.hpp"

#include <functional>
#include <vector>

namespace Zintworks::Duomino {

class ClearOfPlay final : public Engine::Component {
public:
    // The least band, in canvas units, for the bars and the pause button; for a stick's pad besides.
    static constexpr float ChromeBand = 200;
    static constexpr float StickBand = 330;

    // A control of the game's own, centred in the band above (Top) or below the play, at a share of the width. Its
    // anchors carry the place; its own offset from them (a pad that a finger holds) is kept.
    struct Control {
        Engine::Ref<Engine::Node> Node;
        float X = 0.5f;
        bool Top = false;
    };

    // The play's half extent in world units, around the camera's resting centre (the world's origin).
    Engine::Vec2 PlayHalfSize{5, 5};
    // The least height of the bands above and below the play, and of the room beside it, in canvas units.
    float Band = ChromeBand;
    float Side = 24;
    // Off: the game sizes its camera itself; the chrome still goes in whatever bands the play leaves. On, the camera
    // is sized when the screen's shape changes (and at the start), so a zoom of the game's own may widen it between.
    bool FitCamera = true;
    // The world camera's half-height stays within these (world units).
    float MinHalfHeight = 1, MaxHalfHeight = 100;
    // For a split screen (each seat its own view, its tower or track rising from its edge): the pause button on the
    // middle of the screen, where the views meet, and each bar beside the split on its own side, away from the edge
    // where its seat's play stands. The play's size and the camera are then the game's.
    bool OnSplit = false;
    // Only the pause button on the split; the bars in their bands (two courses that meet in the middle).
    bool PauseOnSplit = false;
    // For a camera that follows its play over a larger world (a race's track): the bands are Band tall at the
    // screen's top and bottom whatever the camera shows, the play is the screen between them, and the camera is the
    // game's. The game grounds the bands, so that the world does not show under the chrome.
    bool FixedBands = false;
    // For a play drawn on the HUD itself, centred on it (a board in canvas units): given the HUD's size, the size
    // the play takes there. The chrome goes in the bands it leaves above and below; no camera is needed.
    std::function<Engine::Vec2(Engine::Vec2 hud)> HudPlay;
    // How far a bar's centre stands from the split, in canvas units.
    static constexpr float SplitGap = 110;

    Engine::Ref<Engine::Camera> Camera;
    Engine::Ref<Engine::Node> Hud, PauseButton;
    Engine::Ref<PlayerBars> Bars;
    std::vector<Control> Controls;

    // Told the camera half-height each time this one fits it (a zoom of the game's own takes it as its base).
    std::function<void(float halfHeight)> OnFitted;

    // Takes the camera, the HUD, the pause button and the bars of the scene (the scene's own camera fit is turned
    // off at the start when this one fits the camera).
    void Scene(const MatchScene& scene);

    // The play's box and the bands as placed last, in the HUD's canvas units from its bottom left.
    struct Layout {
        Engine::Vec2 PlayMin{0}, PlayMax{0};
        float HudWidth = 0, HudHeight = 0;
        float TopBand() const { return HudHeight - PlayMax.y; }
        float BottomBand() const { return PlayMin.y; }
    };
    const Layout& Placed() const { return placed_; }
    // Fits the camera and places the chrome and the controls again at the next late frame, for a play whose size
    // changed (a game that loads its map once the match is set up).
    void Refit();

    // The camera half-height that fits a play of `half` (world units) in a HUD of `hud` canvas units (whose whole
    // canvas is `canvasHeight` tall) with the bands and side room given.
    static float FittingHalfHeight(Engine::Vec2 half, Engine::Vec2 hud, float canvasHeight, float band, float side);

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    void Place(const Layout& layout, bool controls);
    Engine::Vec4 placedFor_{0};
    Engine::Vec2 placedSize_{0};
    Engine::Vec2 fittedFor_{0};
    Engine::Vec2 controlsFor_{0};
    Layout placed_;
};

} // namespace Zintworks::Duomino
