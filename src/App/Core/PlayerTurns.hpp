#pragma once
// The seats of a match and the keeping of turns and scores, as plain values; the player bars show them. The seats in
// play follow the mode: Blue, Yellow, Red, Green in that order of play (two players are Blue and Red, three add
// Green, four add Yellow), and against the bot Blue and the bot's seat. Main thread.

#include "App/Core/GameModes.hpp"
#include "Systems/SafeEvent.hpp"

#include <string>
#include <vector>

namespace Zintworks::Duomino {

struct Seat {
    PlayerColor Color = PlayerColor::None;
    bool IsBot = false;
};

// The seats in play, in turn order, for a player count and whether one of them is the bot.
std::vector<Seat> SeatsInPlay(int playerCount, bool isBotMode);

class PlayerTurns {
public:
    ZintTools::SafeEvent<PlayerColor> OnTurnStart;
    ZintTools::SafeEvent<PlayerColor> OnTurnEnd;

    void SetSeats(std::vector<Seat> seats);
    const std::vector<Seat>& Active() const { return active_; }
    // The position in Active whose turn it is; -1 before the first turn.
    int CurrentTurnIndex() const { return current_; }
    // The colour whose turn it is; None before the first turn, or when the position lies past the seats (after the
    // last seat was removed).
    PlayerColor Current() const;
    // Whether the seat whose turn it is is the bot's.
    bool IsBotTurn() const;
    // Ends the turn at the current position (when it is a seat) and starts the one at `index`. Setting the same
    // index again ends and starts the same turn.
    void SetTurn(int index);
    // The next position, from -1 to the first; nothing without seats.
    void NextTurn();
    // A uniformly random first player (the shared generator).
    void Randomize();
    // Removes the last seat of that colour and gives its colour, or None; the turn index stays where it is.
    PlayerColor KickPlayer(PlayerColor color);
    // With exactly two seats, the other one's colour; None (logged) otherwise.
    PlayerColor GetOther(PlayerColor color) const;

private:
    std::vector<Seat> active_;
    int current_ = -1;
};

class PlayerScores {
public:
    struct Entry {
        Duomino::PlayerColor PlayerColor = Duomino::PlayerColor::None;
        int Score = 0;
        int TargetScore = -1; // -1: none
    };

    // Starts score keeping: one entry per colour, at 0, with no target.
    void Start(const std::vector<PlayerColor>& colors);
    // Stores the flag and sets every target to `defaultTargetScore`, whatever the flag.
    void SetTargetScoresEnabled(bool targetScoresEnabled, int defaultTargetScore);
    bool TargetScoresEnabled() const { return targetsEnabled_; }
    // A colour without an entry is ignored (logged) and reads as 0.
    void SetScore(PlayerColor color, int score);
    void AddScore(PlayerColor color, int score);
    int GetScore(PlayerColor color) const;
    const Entry* GetEntry(PlayerColor color) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    // "3" or, with targets, "3<sub>/5</sub>"; empty for a colour without an entry.
    std::string Label(PlayerColor color) const;
    // The highest score's colour when it stands strictly above the second; None on a tie at the top.
    PlayerColor GetWinner();
    bool HasSingleWinner();
    // The lowest score's colour when it stands strictly below the second; None on a tie.
    PlayerColor GetWinnerByLowestScore();

private:
    Entry* Find(PlayerColor color);
    std::vector<Entry> entries_;
    bool targetsEnabled_ = false;
};

} // namespace Zintworks::Duomino
