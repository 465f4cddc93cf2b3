#pragma once
// The line drawn through a won row of cells (or of boards), from its first cell to its last: placed at their middle,
// turned along them, and drawn in over half a second, either growing (SizeDelta) or wiped into view
// (HorizontalFill).
//
//     line.Show(first.WorldPosition(), last.WorldPosition(), PlayerColor::Blue);
//
// The line's node holds a Bar (pivot at its left end) with the picture, Border, inside it. Main thread.

#include "App/Core/GameModes.hpp"
#include "Engine/Core/Math.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/ImageView.hpp"

namespace Zintworks::Duomino {

enum class LineAnimation { SizeDelta = 0, HorizontalFill = 1 };

class WinningLine final : public Engine::Component {
public:
    Engine::Ref<Engine::Node> Bar;             // the drawn bar; its pivot is its left end
    Engine::Ref<Engine::Ui::ImageView> Border; // the bar's picture
    float ExtraSize = 0;                       // added to the bar's length
    LineAnimation AnimType = LineAnimation::SizeDelta;
    float Thickness = 56;

    // World positions of the two end cells; the colour does not change the line.
    void Show(Engine::Vec3 firstSquare, Engine::Vec3 lastSquare, PlayerColor playerColor);
    // The bar's length in its parent's units once shown (0 before).
    float Length() const { return length_; }

private:
    float length_ = 0;
};

} // namespace Zintworks::Duomino
