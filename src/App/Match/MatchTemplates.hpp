#pragma once
// The match's shared dialogs and overlays as templates of AppConfig: the countdown, the pause dialog, the game over
// dialog and the winner's confetti. Install fills them once; the match creates them under its canvas.

#include "Engine/Scene/Node.hpp"

namespace Zintworks::Duomino::Match {

// Fills AppConfig's GameCountdownTemplate, PauseDialogTemplate, GameOverDialogTemplate, WinnerParticlesTemplate and
// GameHistoryDialogTemplate.
void Install();

Engine::Node& BuildCountdown(Engine::Node& parent);
Engine::Node& BuildPauseDialog(Engine::Node& parent);
Engine::Node& BuildGameOverDialog(Engine::Node& parent);
Engine::Node& BuildWinnerParticles(Engine::Node& parent);

} // namespace Zintworks::Duomino::Match
