#pragma once
// The step before a match of tic-tac-toe. From a remote count of started matches on, the board-size dialog and the
// theme dialog open by themselves, each with a don't-show-again box: the size first, the theme after the size is
// saved, then the match. Closing either dialog starts nothing. By default (9999999) neither opens.
//
// Run holds the order; the game's description hands it the real dialogs (OpenDialog). Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Games/TicTacToe/TicTacToeOptions.hpp"

#include <functional>

namespace Zintworks::Duomino::TicTacToe {

struct TicTacToeGameStarter {
    enum class Dialog { BoardSize, Theme };
    // Opens one dialog with its don't-show-again box bound to that dialog's flag; false when it could not open.
    using OpenDialog =
        std::function<bool(Dialog dialog, std::function<void()> onContinue, std::function<void()> onClose)>;

    // `starts` is the count of matches of the game started before this one.
    static bool IsDue(Dialog dialog, const TicTacToeRemoteConfig& config, int starts);
    static void Run(std::function<void()> startGameCallback, const TicTacToeRemoteConfig& config, int starts,
                    const OpenDialog& openDialog);

    // The pre-start hook of the game's description: the remote document, the persisted count and the standard
    // option dialogs of the registered game.
    static void StartGame(std::function<void()> startGameCallback, GameMode gameMode); // in TicTacToeGame.cpp
};

} // namespace Zintworks::Duomino::TicTacToe
