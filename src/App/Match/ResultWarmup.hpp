#pragma once
// What a match's result would first cost in the frame that shows it, paid at the match scene's build instead: the
// glyphs of the result's texts, which a font renders into its pages on first sight (a few tenths of a millisecond
// each), and the copy for the renderer of the atlas pages that hold its pictures (the reward's icons among them),
// which nothing may have drawn before. The result dialog is built once out of sight, dressed for each possible
// winner, which resolves its pictures; the glyphs of its texts, and of the counts and coins the result shows, are
// rendered; then it goes. Fonts and atlas pages keep what was made, so this runs once a mode in a run. Main thread.

#include "App/Core/GameModes.hpp"
#include "Engine/Scene/Node.hpp"

namespace Zintworks::Duomino::Match {

// Builds under `at` and discards the result of a match in `mode`; does nothing in modes without the game over
// dialog (leagues, tournaments) or without its template.
void WarmResult(Engine::Node& at, GameMode mode);

} // namespace Zintworks::Duomino::Match
