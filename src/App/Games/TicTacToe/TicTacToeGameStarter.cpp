/*
 * Decides which setup dialogs come before a match and chains them: board size first, then theme,
 * then the start callback. The dialogs themselves are opened by the function passed to Run.
 */
#include "App/Games/TicTacToe/TicTacToeGameStarter.hpp"

namespace Zintworks::Duomino::TicTacToe {

// The threshold is inclusive: with a setting of 2, the dialog is due from starts = 2 on, unless
// the player has opted out.
bool TicTacToeGameStarter::IsDue(Dialog dialog, const TicTacToeRemoteConfig& config, int starts) {
    if (dialog == Dialog::BoardSize)
        return starts >= config.AutoShowSelectBoardSizeGameId &&
               !TicTacToePersistence::BoardSizeDialogDontShow().Value();
    return starts >= config.AutoShowSelectThemeGameId && !TicTacToePersistence::ThemeDialogDontShow().Value();
}

void TicTacToeGameStarter::Run(std::function<void()> startGameCallback, const TicTacToeRemoteConfig& config, int starts,
                               const OpenDialog& openDialog) {
    const auto start = [startGameCallback] {
        if (startGameCallback)
            startGameCallback();
    };
    // A dialog that cannot open lets the match start rather than leave the players waiting.
    const auto open = [openDialog, start](Dialog dialog, std::function<void()> onContinue) {
        // Closing a dialog runs the empty callback, so the match does not start.
        if (!openDialog || !openDialog(dialog, std::move(onContinue), [] {}))
            start();
    };
    const bool sizeDue = IsDue(Dialog::BoardSize, config, starts);
    if (sizeDue) {
        open(Dialog::BoardSize, [config, starts, start, open] {
            // Checked only on continue, so an opt-out saved in the meantime counts.
            if (IsDue(Dialog::Theme, config, starts))
                open(Dialog::Theme, start);
            else
                start();
        });
    } else if (IsDue(Dialog::Theme, config, starts)) {
        open(Dialog::Theme, start);
    } else {
        start();
    }
}

} // namespace Zintworks::Duomino::TicTacToe
