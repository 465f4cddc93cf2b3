#pragma once
// The match of tic-tac-toe: the board, the m,n,k state and the turns. Blue and Red (or Blue and the bot, which plays
// Red) mark cells in turn until one holds a line or the board is full; the controller then reports the winner
// (None for a draw) through OnGameOver. It takes moves only while the match runs.
//
// What it needs of the match it plays in comes through a TicTacToeMatch, which the scene's entry fills from the
// match's Game and player bars (and a test from plain turns):
//
//     controller.Match = TicTacToeMatch::Of(turns, [&] { return state; }, true);
//     controller.Init(5);                          // a 5 x 5 board, four in a line, of the saved theme
//     controller.SetBotDifficulty(MNKMinimax::Difficulty::TryWin);
//     controller.StartGame();                      // two seats, a random first player
//
// The bot's turn runs one background search over a copy of the position; the search owns its inputs and its result,
// so a search that outlives its match (a quit, a rematch, a timeout) touches nothing of it. Main thread.

#include "App/Core/PlayerTurns.hpp"
#include "App/Games/Parts/BoardMatch.hpp"
#include "App/Games/Parts/BotSearch.hpp"
#include "App/Games/TicTacToe/MNK.hpp"
#include "App/Games/TicTacToe/TicTacToeBoard.hpp"
#include "Engine/Scene/Component.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace Zintworks::Duomino::TicTacToe {

// The match as the board games see it (Games/Parts/BoardMatch.hpp).
using TicTacToeMatch = BoardMatch;

class TicTacToeGameController final : public Engine::Component {
public:
    static constexpr float BotTimeout = 5.0f;
    static constexpr float BotMinThinking = 1.0f;

    TicTacToeMatch Match;
    Engine::Ref<Engine::Node> BoardParent;
    float BoardSide = 900;
    std::function<void(PlayerColor winner)> OnGameOver;

    int Rows = 0, Cols = 0, K = 0;
    Engine::Ref<TicTacToeBoard> Board;

    // The board of that size (3, 5 or 7 rows) in the saved theme, and an empty state.
    void Init(int side);
    void SetBotDifficulty(MNKMinimax::Difficulty difficulty) { difficulty_ = difficulty; }
    MNKMinimax::Difficulty BotDifficulty() const { return difficulty_; }
    void StartGame();
    // One move of the player to move, from a tap or from the bot.
    void OnBoardButtonClicked(int row, int col);
    void OnTurnStart(PlayerColor playerColor);
    void StartBotThinking();

    const MNKState* State() const { return state_ ? &*state_ : nullptr; }
    bool BotThinking() const { return botThinking_; }

private:
    // One search: its own copy of the position and its own result, shared with the task that runs it. Its answer is
    // the moves rated best, none when there are none.
    struct Search : BotSearch<std::vector<MNKMinimax::Result>> {
        Search(const MNKState& position, MNKMinimax::Difficulty difficulty, PlayerColor bot)
            : Position(position), Difficulty(difficulty), Bot(bot) {}
        void Run();
        const MNKState Position;
        const MNKMinimax::Difficulty Difficulty;
        const PlayerColor Bot;
    };
    Engine::Routine BotTurn();

    std::optional<MNKState> state_;
    MNKMinimax::Difficulty difficulty_ = MNKMinimax::Difficulty::TryDraw;
    bool botThinking_ = false;
    bool secondTap_ = false; // the taps alternate between the two shared tap sounds
};

// The bot's mode for a match: drawn once per match from the standard difficulty, or mapped from a leagues id.
struct TicTacToeDifficulty {
    // Hard: TryWin 80 %, else TryLose; Medium: TryDraw 50 %, else TryLose; Easy: TryLose. `random` lies in [0, 1].
    static MNKMinimax::Difficulty ForBot(BotDifficulty difficulty, float random);
    // 1 TryDraw, 2 TryWin, any other TryLose.
    static MNKMinimax::Difficulty ForLeagues(int difficultyId);
};

} // namespace Zintworks::Duomino::TicTacToe
