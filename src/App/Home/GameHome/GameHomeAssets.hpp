#pragma once
// The game home's own pictures (the robot face of the bot level), loaded once for the process on first use.

namespace Zintworks::Duomino::GameHome {

void LoadAssets();

} // namespace Zintworks::Duomino::GameHome
