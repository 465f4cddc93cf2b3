#pragma once
// The match of dots and boxes: the board view, the rules' state and the turns. Blue and Red (or Blue and the bot,
// which plays Red) draw lines in turn; a line that closes a box gives it to its player, who draws again, and when
// every box is owned the controller reports the winner (None for equal counts) through OnGameOver. It takes lines
// only while the match runs, and a finger's line only on a player's turn.
//
// What it needs of the match comes through a DotsAndBoxesMatch, which the scene's entry fills from the match's bars
// and points (and a test from plain turns):
//
//     controller.Match = DotsAndBoxesMatch::Of(turns, [&] { return state; }, true);
//     controller.Init(7);                           // 7 x 7 dots
//     controller.SetBotDifficulty(BotDifficulty::Hard);
//     controller.StartGame();                       // two seats, a random first player, the scores shown
//
// The bot's turn runs one search on a background task over a copy of the position made here; the search owns its
// bot, its copy, its sizes and its answer, so one that outlives its match (a quit, a rematch) or its 15 s wait
// touches nothing of it, and its late answer is dropped. Main thread.

#include "App/Core/PlayerTurns.hpp"
#include "App/Games/Contract/TurnMatch.hpp"
#include "App/Games/DotsAndBoxes/DotsAndBoxesBoard.hpp"
#include "App/Games/DotsAndBoxes/DotsAndBoxesRules.hpp"
#include "Engine/Scene/Component.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Zintworks::Duomino::DotsAndBoxes {

struct DotsAndBoxesMatch : TurnMatch {
    bool IsBotMode = false;
    // The bars' scores: shown from the start, then set after each line (both optional).
    std::function<void()> ShowScores;
    std::function<void(int blue, int red)> SetScores;
    // A closed box's burst, from its place to its owner's score (optional).
    std::function<void(Engine::Vec3 from, PlayerColor owner)> FlyPoint;
    // Hides whose turn it is once the match has its result (optional).
    std::function<void()> DisableTurnIndicators;

    bool Valid() const { return Current && NextTurn && Randomize && OnTurnStart; }
    // Over plain turns, which it seats itself.
    static DotsAndBoxesMatch Of(PlayerTurns& turns, std::function<GameState()> state, bool isBotMode);
};

class DotsAndBoxesGameController final : public Engine::Component {
public:
    // The bot's line comes this long after its turn began at the soonest, and is the first free line when its
    // search gave none in the timeout.
    static constexpr float BotMinThinking = 0.35f;
    static constexpr float BotTimeout = 15.0f;

    DotsAndBoxesMatch Match;
    Engine::Ref<Engine::Node> BoardParent;
    float BoardSide = 1040;
    std::function<void(PlayerColor winner)> OnGameOver;
    Engine::Ref<DotsAndBoxesBoard> Board;

    // The board of n x n dots (5 to 9; anything else plays 5).
    void Init(int tableSize);
    void SetBotDifficulty(BotDifficulty difficulty) { difficulty_ = difficulty; }
    std::optional<BotDifficulty> Difficulty() const { return difficulty_; }
    void StartGame();
    void OnTurnChanged(PlayerColor playerColor);
    // A player's line from the board: taken only while the match runs and not on the bot's turn.
    void OnLineClicked(DotLine line);

    int TableSize() const { return tableSize_; }
    // The match's rules state, from the first turn on.
    const DState* State() const { return state_ ? &*state_ : nullptr; }
    bool BotThinking() const { return botThinking_; }
    // Who drew the line (None while undrawn).
    PlayerColor LineColor(int edgeIndex) const;

protected:
    void OnDestroy() override;

private:
    bool IsPlaying() const;
    PlayerColor CurrentPlayer() const;
    bool IsBotTurn() const;
    void StartAiTurn();
    Engine::Routine BotTurn();
    // Draws the line for the player to move, shows it and goes on with the turn or the end.
    void DrawLine(int edgeIndex);
    void PresentState();
    void CheckForWinner();
    void PlayTap();

    int tableSize_ = 0;
    std::optional<DState> state_;
    std::vector<PlayerColor> lineColors_; // by line index
    std::vector<DotLine> lineOfEdge_;     // the board's name of each line index
    std::optional<BotDifficulty> difficulty_;
    int depthLimit_ = DMinimax::INITIAL_DEPTH_LIMIT; // what the bot's next searched move starts from
    bool botThinking_ = false;
    int botTurns_ = 0; // bot turns begun in the match
    bool listening_ = false;
    bool over_ = false;
    bool secondTap_ = false; // the taps alternate between the two shared tap sounds
};

// The leagues' difficulty id as the bot's level: 0 Easy, 1 Medium, any other Hard.
BotDifficulty LeaguesBotLevel(int difficultyId);

} // namespace Zintworks::Duomino::DotsAndBoxes
