#pragma once
// One SOS match: the grid, the match's state and the turns. Blue and Red (or Blue and the bot, which plays Red) write
// letters in turn; a letter that completes a line scores and its player moves again. The move that fills the grid
// ends the match, and the controller reports the winner (None for equal points) through OnGameOver.
//
// What it needs of the match it plays in comes through a SosMatch, which the scene fills from the match's bars and
// Game (and a test from plain turns and scores):
//
//     controller.Match = SosMatch::Of(turns, scores, [&] { return state; }, true);
//     controller.Init(7);                            // a 7 x 7 grid
//     controller.SetBotDifficulty(BotDifficulty::Hard);
//     controller.StartGame();                        // two seats, scores at 0, a random first player
//
// The bot's turn runs one search on a background task over a copy of the grid; the search owns its bot, its copy,
// its depth and its answer, and the controller polls it. A search that outlives its turn (a quit, a rematch, a
// timeout) is cancelled and its answer is never read. Moves are taken only while the match is Started. Main thread.

#include "App/Core/PlayerTurns.hpp"
#include "App/Games/Contract/TurnMatch.hpp"
#include "App/Games/Parts/BotTurn.hpp"
#include "App/Games/Sos/SosGrid.hpp"
#include "App/Games/Sos/SosRules.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Scene/Routine.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace Zintworks::Duomino::Sos {

struct SosMatch : TurnMatch {
    bool IsBotMode = false;
    // The scores on the bars: both at 0, and one player's.
    std::function<void()> ShowScores;
    std::function<void(PlayerColor, int)> SetScore;
    // A scored line's burst, from where it lies to the scorer's bar (optional).
    std::function<void(Engine::Vec3 from, PlayerColor scorer)> ShowPoint;
    // Hides whose turn it is once the match has its result (optional).
    std::function<void()> DisableTurnIndicators;

    bool Valid() const { return Current && NextTurn && Randomize && OnTurnStart && SetScore; }
    // Over plain turns and scores, which it seats itself.
    static SosMatch Of(PlayerTurns& turns, PlayerScores& scores, std::function<GameState()> state, bool isBotMode);
};

class SosGameController final : public Engine::Component {
public:
    // The bot's turn: it shows its letter no sooner than the two first waits.
    static constexpr float BotFirstWait = 0.5f, BotSecondWait = 0.35f;
    // Past this, the bot plays the first empty square and its search's answer is dropped.
    static constexpr float BotTimeout = 15.0f;
    static constexpr float WinDelay = 2.0f;

    SosMatch Match;
    // Where the board goes, and what the picker covers (the whole play).
    Engine::Ref<Engine::Node> BoardParent, PickerParent;
    std::function<void(PlayerColor winner)> OnGameOver;
    Engine::Ref<SosGrid> Grid;

    // An empty n x n grid.
    void Init(int n);
    void SetBotDifficulty(BotDifficulty difficulty) { difficulty_ = difficulty; }
    BotDifficulty GetBotDifficulty() const { return difficulty_; }
    // Seats, scores at 0, a random first player (whose turn may be the bot's).
    void StartGame();
    void OnTurnChanged(PlayerColor playerColor);
    // Starts the bot's search for the grid as it stands, and the sequence that waits for it; a bot turn still under
    // way is ended first, so one letter is written per turn.
    void ScheduleAiMove();
    // One letter of the player to move: scored, drawn, and the turn kept or passed. Ignored unless the match runs,
    // the square is empty and the letter is S or O.
    void OnMovePlayed(int row, int col, SosValue value);

    int GridSize() const { return state_ ? state_->Size : 0; }
    const SosState* State() const { return state_ ? &*state_ : nullptr; }
    bool BotThinking() const { return search_ != nullptr; }
    bool Over() const { return over_; }
    // The search of the bot's turn in progress, if any.
    const std::shared_ptr<SosSearch>& Search() const { return search_; }

protected:
    void OnDestroy() override;

private:
    Engine::Routine BotTurn(std::shared_ptr<SosSearch> search);
    bool IsPlaying() const;
    PlayerColor CurrentPlayer() const;
    PlayerColor BotColor() const;

    std::optional<SosState> state_;
    std::shared_ptr<SosSearch> search_;
    Engine::RoutineHandle botTurn_; // the turn that waits for search_
    BotDifficulty difficulty_ = BotDifficulty::Easy;
    bool listening_ = false;
    bool over_ = false;
};

} // namespace Zintworks::Duomino::Sos
