#pragma once
// Soft dots on a game's ground, in one colour, spread over whatever shape the screen has: the calm pattern behind a
// board. Main thread.
//
//     ScatterGroundDots(play, theme.GroundDots);   // `play` fills the match's HUD

#include "Engine/Core/Math.hpp"
#include "Engine/Scene/Node.hpp"

namespace Zintworks::Duomino {

// Adds `count` dots of 60 to 150 canvas units under `parent`, anchored at spread fractions of its rectangle; they
// take no touches.
void ScatterGroundDots(Engine::Node& parent, Engine::Color tint, int count = 14);

} // namespace Zintworks::Duomino
