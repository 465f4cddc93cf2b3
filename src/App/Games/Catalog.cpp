// The catalog: the one file that names every game. Adding a game is its folder and one line here.
#include "App/Games/GameRegistry.hpp"

#include "App/Games/AirHockey/AirHockey.hpp"
#include "App/Games/BlobShooter/BlobShooter.hpp"
#include "App/Games/CarRace/CarRace.hpp"
#include "App/Games/Chess/Chess.hpp"
#include "App/Games/ConnectFour/ConnectFour.hpp"
#include "App/Games/DieLast/DieLast.hpp"
#include "App/Games/DotsAndBoxes/DotsAndBoxes.hpp"
#include "App/Games/FlappyFriends/FlappyFriends.hpp"
#include "App/Games/Golf/Golf.hpp"
#include "App/Games/Ludo/Ludo.hpp"
#include "App/Games/Memory/Memory.hpp"
#include "App/Games/NumberMemory/NumberMemory.hpp"
#include "App/Games/Pool/Pool.hpp"
#include "App/Games/Sos/Sos.hpp"
#include "App/Games/SpinWars/SpinWars.hpp"
#include "App/Games/Stacks/Stacks.hpp"
#include "App/Games/TicTacToe/TicTacToe.hpp"
#include "App/Games/UltimateTicTacToe/UltimateTicTacToe.hpp"

namespace Zintworks::Duomino::Games {

// Safe to call more than once: the local flag outlives the call, so a second call returns before
// it reaches the registry and no game is listed twice.
void RegisterCatalog() {
    static bool registered = false;
    if (registered)
        return;
    // Set before the registrations rather than after them, so a call that arrives while one of the
    // Describe() functions is running returns at once instead of starting the list again.
    registered = true;
    // One line per built game, in the order of the home list.
    AppConfig::RegisterGame(TicTacToe::Describe());
    // Each description is built at this moment, not when the game is opened. Whatever a Describe()
    // reads must therefore be usable by now; the chess one, for example, goes through
    // ChessConfig::Default(), which builds its settings on first use.
    AppConfig::RegisterGame(Chess::Describe());
    AppConfig::RegisterGame(SpinWars::Describe());
    AppConfig::RegisterGame(FlappyFriends::Describe());
    AppConfig::RegisterGame(Stacks::Describe());
    AppConfig::RegisterGame(DieLast::Describe());
    AppConfig::RegisterGame(CarRace::Describe());
    AppConfig::RegisterGame(BlobShooter::Describe());
    AppConfig::RegisterGame(AirHockey::Describe());
    AppConfig::RegisterGame(UltimateTicTacToe::Describe());
    AppConfig::RegisterGame(ConnectFour::Describe());
    AppConfig::RegisterGame(DotsAndBoxes::Describe());
    AppConfig::RegisterGame(Sos::Describe());
    AppConfig::RegisterGame(Ludo::Describe());
    AppConfig::RegisterGame(Memory::Describe());
    AppConfig::RegisterGame(NumberMemory::Describe());
    AppConfig::RegisterGame(Pool::Describe());
    AppConfig::RegisterGame(Golf::Describe());
}

} // namespace Zintworks::Duomino::Games
