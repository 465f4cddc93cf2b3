#pragma once
// One memory match: the table, the turns and the scores. Players turn two cards a turn; a pair stays up, scores its
// finder 2 points (landing on the finder's bar 1.5 s later) and the finder goes on at once; two different icons stay
// open for a look, turn back and the turn passes. When every pair has landed the highest score wins (None for a
// shared top). Against the bot (Red), the bot sees every card turned, by anyone, and remembers the last few.
//
// What it needs of the match comes through a MemoryMatch, which the scene fills from the match's bars and Game (and
// a test from plain turns and scores):
//
//     controller.Match = MemoryMatch::Of(turns, scores, [&] { return state; }, 3, false);
//     controller.Init(MemoryOptions::ShapeOf("BOARD_SIZE_4X6"), MemoryOptions::ThemeOf("ANIMALS"));
//     controller.StartGame();    // the seats, scores at 0, a random first player, a fresh deal
//
// Cards are turned only while the match is Started; the bot's moves wait for it too. Main thread.

#include "App/Core/PlayerTurns.hpp"
#include "App/Games/Contract/TurnMatch.hpp"
#include "App/Games/Memory/MemoryBoard.hpp"
#include "App/Games/Memory/MemoryOptions.hpp"
#include "App/Games/Memory/MemoryRules.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Scene/Routine.hpp"

#include <functional>
#include <optional>

namespace Zintworks::Duomino::Memory {

struct MemoryMatch : TurnMatch {
    bool IsBotMode = false;
    // The players at the table: the mode's count (two against the bot).
    int PlayerCount = 2;
    // The scores on the bars: all at 0, a player's points added, and the winner (None on a shared top).
    std::function<void()> ShowScores;
    std::function<void(PlayerColor, int)> AddScore;
    std::function<PlayerColor()> Winner;
    // A found card's burst, from where it lies to the finder's bar (optional).
    std::function<void(Engine::Vec3 from, PlayerColor finder)> ShowPoint;
    // Hides whose turn it is once the match has its result (optional).
    std::function<void()> DisableTurnIndicators;

    bool Valid() const { return Current && NextTurn && Randomize && OnTurnStart && AddScore && Winner; }
    // Over plain turns and scores, which it seats itself.
    static MemoryMatch Of(PlayerTurns& turns, PlayerScores& scores, std::function<GameState()> state, int playerCount,
                          bool isBotMode);
};

class MemoryGameController final : public Engine::Component {
public:
    static constexpr float WinDelay = 1.5f;
    static constexpr int PointsPerPair = 2;
    // A pair: the pop and the first burst after 0.5 s, the second 0.2 s later, the points 0.8 s after that.
    static constexpr float PairPopDelay = 0.5f, PairSecondBurst = 0.2f, PairPointsDelay = 0.8f;
    // The bot's turn: its first card after 1 s, its second 0.5 s later.
    static constexpr float BotFirstWait = 1.0f, BotSecondWait = 0.5f;
    // How long a miss stays open, with no remote source (the remote default is 1.35 s).
    static constexpr float DefaultCardsOpenedDuration = 1.5f;

    MemoryMatch Match;
    Engine::Ref<Engine::Node> BoardParent;
    Engine::Ref<MemoryBoard> Board;
    std::function<void(PlayerColor winner)> OnGameOver;
    float CardsOpenedDuration = DefaultCardsOpenedDuration;
    // Turn the icons to face the player in turn (matches without the bot).
    bool SwitchCardsDirection = false;

    // A board of the shape with the theme's icons; the look time and the icons' turning from the remote values when
    // a remote source is registered.
    void Init(const MemoryBoardShape& shape, const MemoryTheme& theme);
    // A fresh bot of that level (bot modes).
    void SetBotDifficulty(MemoryBotDifficulty difficulty);
    std::optional<MemoryBotDifficulty> BotDifficulty() const { return difficulty_; }
    // The seats, scores at 0, a fresh deal and a random first player (whose turn may be the bot's).
    void StartGame();

    bool IsCardOpened(int cardIndex) const { return table_ && table_->IsUp(cardIndex); }
    // Turns a card up for the player in turn; ignored unless the match runs, the card is down and fewer than two wait.
    void OpenCard(int cardIndex);
    // A tap on a card: the tap sound, and the opening.
    void OnCardOpenRequested(MemoryCard& card);

    const MemoryTable* Table() const { return table_ ? &*table_ : nullptr; }
    const MemoryBot* Bot() const { return bot_ ? &*bot_ : nullptr; }
    const MemoryTheme* Theme() const { return theme_; }
    bool Over() const { return over_; }
    // Cards whose points have landed.
    int CreditedCards() const { return credited_; }

protected:
    void OnDestroy() override;

private:
    void MatchCards(int first, int second, PlayerColor finder);
    void CloseCards();
    void CheckForWinner();
    void OnTurnStart(PlayerColor playerColor);
    void StartBotMove();
    Engine::Routine PairSequence(int first, int second, PlayerColor finder, int deal);
    Engine::Routine MissSequence(int deal);
    Engine::Routine BotMove(int deal);
    bool IsPlaying() const;
    bool Paused() const;
    PlayerColor CurrentPlayer() const;
    bool BotTurn() const;

    const MemoryTheme* theme_ = nullptr;
    std::optional<MemoryTable> table_;
    std::optional<MemoryBot> bot_;
    std::optional<MemoryBotDifficulty> difficulty_;
    int credited_ = 0;
    // Each deal's number: a sequence of an earlier deal (before a rematch) does nothing.
    int deal_ = 0;
    bool botMoving_ = false;
    bool listening_ = false;
    bool over_ = false;
};

} // namespace Zintworks::Duomino::Memory
