#pragma once
// How a game joins the app. Each game's folder gives one function that builds its description,
//
//     GameData TicTacToe::Describe();   // id, names, scenes, modes, options, slides, remote defaults, ...
//
// and the catalog (Catalog.cpp, the only file that names every game) registers each built game with the shell
// through AppConfig::RegisterGame. The host calls RegisterCatalog once, before App::Init, so that the shell's
// remote defaults, first-launch set-up and game lists include every game. Ids of the collection without a built game
// stay in the default remote documents and are passed over wherever games are listed.

#include "App/Core/AppConfig.hpp"

namespace Zintworks::Duomino::Games {

// Registers every built game, in the catalog's order; a second call registers nothing more.
void RegisterCatalog();

} // namespace Zintworks::Duomino::Games
