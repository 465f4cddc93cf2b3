#pragma once
// The match of connect four: the table, the bit-board position and the turns. Blue and Red (or Blue and the bot,
// which plays Red) drop disks in turn until one has four in a line or the 42nd disk fills the board; the controller
// then reports the winner (None for a draw) through OnGameOver, once. It takes moves only while the match runs.
//
// What it needs of the match comes through a BoardMatch, which the scene fills from the match's bars (and a test
// from plain turns):
//
//     controller.Match = BoardMatch::Of(turns, [&] { return state; }, true);
//     controller.Table = C4Table::Build(parent, 1000);
//     controller.SetBotDifficulty(BotDifficulty::Hard);
//     controller.StartGame();                                  // an empty board, a random first player
//
// The bot's turn starts one search on a background task over a copy of the position (Games/Parts/BotTurn.hpp); the
// search owns its bot and its answer. The bot's disk falls no sooner than 0.45 s after its turn began. A search that
// has not answered within 15 s, or that ended without a column, gives way to the first free column; a late answer is
// dropped. A search that outlives its match (a quit, a rematch) is cancelled and touches nothing of it. Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Games/ConnectFour/ConnectFourRules.hpp"
#include "App/Games/ConnectFour/ConnectFourTable.hpp"
#include "App/Games/Parts/BoardMatch.hpp"
#include "Engine/Scene/Component.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace Zintworks::Duomino::ConnectFour {

class Connect4GameController final : public Engine::Component {
public:
    static constexpr int WIDTH = ConnectFour::WIDTH;
    static constexpr int HEIGHT = ConnectFour::HEIGHT;
    // The bot's turn lasts at least this long, and its search is given up after the timeout (game time).
    static constexpr float BotMinThinkingSeconds = 0.45f;
    static constexpr float BotTimeoutSeconds = 15.0f;

    BoardMatch Match;
    Engine::Ref<C4Table> Table;
    std::function<void(PlayerColor winner)> OnGameOver;

    // The bot's level; in a mode without the bot none is set and no bot plays.
    void SetBotDifficulty(BotDifficulty botDifficulty) { difficulty_ = botDifficulty; }
    std::optional<BotDifficulty> Difficulty() const { return difficulty_; }
    void StartGame();
    void OnTurnStart(PlayerColor playerColor);
    // One disk of the player to move into that column, from the bot or a lift: a full column does nothing at all.
    void PlayMove(int columnIndex);

    const C4State& State() const { return state_; }
    bool Over() const { return over_; }
    bool BotThinking() const { return botThinking_; }

protected:
    void OnDestroy() override;

private:
    Engine::Routine BotTurn();
    bool IsPlaying() const;
    bool IsBotTurn() const;
    PlayerColor CurrentPlayer() const;
    // A lift over a column: a move only on a player's own turn of a running match.
    void OnColumnChosen(int columnIndex);

    C4State state_;
    std::optional<BotDifficulty> difficulty_;
    bool started_ = false;
    bool over_ = false;
    bool botThinking_ = false;
    bool listening_ = false;
    bool secondTap_ = false; // the moves alternate between the two shared tap sounds
};

// The bot's level for a leagues match: 0 Easy, 1 Medium, any other id Hard.
BotDifficulty LeaguesBotDifficulty(int difficultyId);

} // namespace Zintworks::Duomino::ConnectFour
