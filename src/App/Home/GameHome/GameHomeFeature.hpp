#pragma once
// The game home feature: the game home screen, the bot level, the unlock dialog, the slides and the option dialogs.
// Install fills their screen entries and dialog templates; once per process, before the home scene opens.

namespace Zintworks::Duomino::GameHome {

void Install();

} // namespace Zintworks::Duomino::GameHome
