#pragma once
// The match of connect four: the table, the bit-board position and the turns. Blue and Red (or Blue and the bot,
// which plays Red) drop disks in turn until one has four in a line or the 42nd disk fills the board; the controller
// then reports the winner (None for a draw) through OnGameOver, once. It takes moves only while the match runs.
//
// What it needs of the match comes through a ConnectFourMatch, which the scene's entry fills from the match's bars
// (and a test from plain turns):
//
//     controller.Match = ConnectFourMatch::Of(turns, [&] { return state; }, true);
//     controller.Table = C4Table::Build(parent, 1000);
//     controller.SetBotDifficulty(BotDifficulty::Hard);
//     controller.StartGame();                                  // an empty board, a random first player
//
// The bot's turn starts one search on a background task over a copy of the position; the search owns its bot and
// its answer, and the controller polls it every 0.45 s of game time. A search that has not answered within 15 s is
// cancelled and the first free column is played instead; a search that ended without a column is answered the same
// way at once. A search that outlives its match (a quit, a rematch) is cancelled and touches nothing of it. Main
// thread.

#include "App/Core/GameModes.hpp"
#include "App/Core/PlayerTurns.hpp"
#include "App/Games/ConnectFour/ConnectFourRules.hpp"
#include "App/Games/ConnectFour/ConnectFourTable.hpp"
#include "App/Games/Contract/TurnMatch.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Scene/Component.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace Zintworks::Duomino::ConnectFour {

struct ConnectFourMatch : TurnMatch {
    // Hides whose turn it is once the match has its result (optional).
    std::function<void()> DisableTurnIndicators;
    bool IsBotMode = false;

    bool Valid() const { return Current && NextTurn && Randomize && OnTurnStart; }
    // Over plain turns, which it seats itself.
    static ConnectFourMatch Of(PlayerTurns& turns, std::function<GameState()> state, bool isBotMode);
};

class Connect4GameController final : public Engine::Component {
public:
    static constexpr int WIDTH = ConnectFour::WIDTH;
    static constexpr int HEIGHT = ConnectFour::HEIGHT;
    // The bot's answer is looked for this often, and given up after the timeout (game time).
    static constexpr float BotPollSeconds = 0.45f;
    static constexpr float BotTimeoutSeconds = 15.0f;

    ConnectFourMatch Match;
    Engine::Ref<C4Table> Table;
    std::function<void(PlayerColor winner)> OnGameOver;
    // Starts a turn's search: on a background task (tests may hold a search back to see the wait run out).
    std::function<void(std::shared_ptr<C4Search>)> RunSearch = [](std::shared_ptr<C4Search> search) {
        Engine::Tasks::Run([search] { search->Run(); });
    };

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
    // The search of the bot's turn now running, if any (tests and the benchmark watch it).
    const C4Search* Search() const { return search_.get(); }

protected:
    void OnDestroy() override;

private:
    Engine::Routine BotTurn();
    bool IsPlaying() const;
    bool IsBotTurn() const;
    PlayerColor CurrentPlayer() const;
    // A lift over a column: a move only on a player's own turn of a running match.
    void OnColumnChosen(int columnIndex);
    void CancelSearch();

    C4State state_;
    std::optional<BotDifficulty> difficulty_;
    std::shared_ptr<C4Search> search_;
    bool started_ = false;
    bool over_ = false;
    bool botThinking_ = false;
    bool listening_ = false;
    bool secondTap_ = false; // the moves alternate between the two shared tap sounds
};

// The bot's level for a leagues match: 0 Easy, 1 Medium, any other id Hard.
BotDifficulty LeaguesBotDifficulty(int difficultyId);

} // namespace Zintworks::Duomino::ConnectFour
