#pragma once
// The look of the seven leagues and of the reward reveal: the "Leagues" asset set (badges, ribbons, logos,
// backgrounds, panels, thumbnail banners, the reveal's icons and the leagues' sounds), loaded once for the process
// when a screen first needs it, and each league's colours and name. Main thread.

#include "App/Core/AppConfig.hpp"
#include "Engine/Core/Math.hpp"

#include <string>

namespace Zintworks::Duomino::Leagues {

struct LeagueLook {
    const char* Name;   // "WOODEN" ... "DIAMOND"
    Engine::Color Face; // the league's own colour
    Engine::Color Lip;
    Engine::Color Light;
    Engine::Color Deep; // its darkest shade, for grounds
};

// The look of league `leagueIndex` (clamped to 0..6).
const LeagueLook& LookOf(int leagueIndex);
// Loads the "Leagues" set for the rest of the process (once).
void LoadLeaguesArt();
// The seven entries of AppConfig::LeagueScreenTemplates: each league's sprites and its table screen.
LeagueData MakeLeagueData(int leagueIndex);

} // namespace Zintworks::Duomino::Leagues
