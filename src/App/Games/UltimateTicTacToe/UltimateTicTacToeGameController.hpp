#pragma once
// The match of ultimate tic-tac-toe: the big board, the rules' state and the turns. A move attempt (a tap, or the
// bot's move, which meets the same tests) outside the active board or on a decided board blinks the highlight and
// sounds a refusal; on a taken cell it only sounds. A match that is decided reports its winner (None for a draw)
// through OnGameOver and draws its line half a second later.
//
//     controller.Match = UltimateTicTacToeMatch::Of(turns, [&] { return state; }, true);
//     controller.Init();
//     controller.SetBotDifficulty(BotDifficulty::Hard);
//     controller.StartGame();   // two seats, a random first player (maybe the bot)
//
// The bot's turn runs its search on a background task over a copy of the state (Games/Parts/BotTurn.hpp); taps are
// not taken on its turn, nor while the match is not Started. Main thread.

#include "App/Games/Parts/BoardMatch.hpp"
#include "App/Games/UltimateTicTacToe/UltimateTicTacToeBoard.hpp"
#include "App/Games/UltimateTicTacToe/UltimateTicTacToeRules.hpp"
#include "Engine/Scene/Component.hpp"

#include <functional>

namespace Zintworks::Duomino::UltimateTicTacToe {

inline constexpr const char* GAME_ID = "ULTIMATE_TIC_TAC_TOE";

using UltimateTicTacToeMatch = BoardMatch;

class UltimateTicTacToeGameController final : public Engine::Component {
public:
    static constexpr float BotTimeout = 15.0f;
    static constexpr float WinDelay = 2.5f;

    UltimateTicTacToeMatch Match;
    Engine::Ref<Engine::Node> BoardParent;
    Engine::Ref<UltimateTicTacToeBigBoard> Board;
    std::function<void(PlayerColor winner)> OnGameOver;

    void Init();
    void SetBotDifficulty(BotDifficulty difficulty) { difficulty_ = difficulty; }
    BotDifficulty Difficulty() const { return difficulty_; }
    void StartGame();
    // A move attempt of the player to move.
    void OnSquareClicked(int boardRow, int boardCol, int squareRow, int squareCol);
    void OnTurnStart(PlayerColor playerColor);
    void StartBotThinking();
    void ShowWinningLine(PlayerColor playerColor);

    const UltimateTicTacToeSupState& State() const { return state_; }
    bool BotThinking() const { return botThinking_; }

private:
    Engine::Routine BotTurn();

    UltimateTicTacToeSupState state_;
    BotDifficulty difficulty_ = BotDifficulty::Medium;
    bool botThinking_ = false;
    bool secondTap_ = false;
};

// Leagues ids: 0 Easy, 1 Medium, any other Hard.
BotDifficulty DifficultyForLeagues(int difficultyId);

} // namespace Zintworks::Duomino::UltimateTicTacToe
