// The catalog: the one file that names every game. Adding a game is its folder and one line here.
#include "App/Games/GameRegistry.hpp"

#include "App/Games/AirHockey/AirHockey.hpp"
#include "App/Games/Chess/Chess.hpp"
#include "App/Games/FlappyFriends/FlappyFriends.hpp"
#include "App/Games/TicTacToe/TicTacToe.hpp"

namespace Zintworks::Duomino::Games {

void RegisterCatalog() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // One line per built game, in the order of the home list.
    AppConfig::RegisterGame(TicTacToe::Describe());
    AppConfig::RegisterGame(Chess::Describe());
    AppConfig::RegisterGame(FlappyFriends::Describe());
    AppConfig::RegisterGame(AirHockey::Describe());
}

} // namespace Zintworks::Duomino::Games
