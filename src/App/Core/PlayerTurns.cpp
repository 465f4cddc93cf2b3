/*
 * Lays out the seats of a match, moves the turn between them and keeps the scores. SeatsInPlay
 * builds the list that SetSeats stores, and every turn change goes through SetTurn, which raises
 * the end and start events. PlayerScores is separate and keyed by colour: Start creates the
 * entries, and the other methods look them up or sort them.
 */
#include "App/Core/PlayerTurns.hpp"
#include "App/Core/AppConfig.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace Zintworks::Duomino {

// The order of the list is the order of play. Without a bot, 2 players give Blue, Red; 3 give
// Blue, Red, Green; 4 give Blue, Yellow, Red, Green. In a bot mode for 2, the bot's seat takes
// Red's place after Blue, in the configured colour.
std::vector<Seat> SeatsInPlay(int playerCount, bool isBotMode) {
    // The bars in their fixed order: Blue, Yellow, Red, Green, then the bot.
    std::vector<Seat> seats = {{PlayerColor::Blue, false}};
    if (playerCount > 3)
        seats.push_back({PlayerColor::Yellow, false});
    if (!isBotMode)
        seats.push_back({PlayerColor::Red, false});
    if (playerCount > 2)
        seats.push_back({PlayerColor::Green, false});
    if (isBotMode)
        seats.push_back({AppConfig::Instance().BotPlayerColor, true});
    return seats;
}

void PlayerTurns::SetSeats(std::vector<Seat> seats) {
    active_ = std::move(seats);
}

// An index outside the seats is a valid state meaning nobody's turn, and it reads as None.
PlayerColor PlayerTurns::Current() const {
    if (current_ < 0 || current_ >= static_cast<int>(active_.size()))
        return PlayerColor::None;
    return active_[static_cast<std::size_t>(current_)].Color;
}

bool PlayerTurns::IsBotTurn() const {
    if (current_ < 0 || current_ >= static_cast<int>(active_.size()))
        return false;
    return active_[static_cast<std::size_t>(current_)].IsBot;
}

// The end event goes out before the index moves, so its listeners still see the ending player as
// Current; start listeners see the new one. An index outside the seats ends the turn and starts
// none.
void PlayerTurns::SetTurn(int index) {
    if (const PlayerColor ending = Current(); ending != PlayerColor::None)
        OnTurnEnd.Invoke(ending);
    current_ = index;
    if (const PlayerColor starting = Current(); starting != PlayerColor::None)
        OnTurnStart.Invoke(starting);
}

void PlayerTurns::NextTurn() {
    if (active_.empty())
        return;
    // Wraps after the last seat: with 3 seats, index 2 goes to 0.
    SetTurn((current_ + 1) % static_cast<int>(active_.size()));
}

void PlayerTurns::Randomize() {
    if (active_.empty())
        return;
    SetTurn(Engine::Random::Shared().Range(0, static_cast<int>(active_.size())));
}

PlayerColor PlayerTurns::KickPlayer(PlayerColor color) {
    for (auto it = active_.rbegin(); it != active_.rend(); ++it)
        if (it->Color == color) {
            // A reverse iterator's base lies one element past it, so stepping on once before
            // taking the base gives the forward iterator to the found seat itself.
            active_.erase(std::next(it).base());
            return color;
        }
    return PlayerColor::None;
}

PlayerColor PlayerTurns::GetOther(PlayerColor color) const {
    if (active_.size() != 2) {
        Engine::Log::Error("GetOtherPlayerBar can be used only with 2 active bars.");
        return PlayerColor::None;
    }
    return active_[0].Color == color ? active_[1].Color : active_[0].Color;
}

// Each target starts at -1, so SetTargetScoresEnabled has to come after this call to take effect
// on the entries.
void PlayerScores::Start(const std::vector<PlayerColor>& colors) {
    entries_.clear();
    for (PlayerColor color : colors)
        entries_.push_back({color, 0, -1});
}

void PlayerScores::SetTargetScoresEnabled(bool targetScoresEnabled, int defaultTargetScore) {
    targetsEnabled_ = targetScoresEnabled;
    for (Entry& entry : entries_)
        entry.TargetScore = defaultTargetScore;
}

PlayerScores::Entry* PlayerScores::Find(PlayerColor color) {
    for (Entry& entry : entries_)
        if (entry.PlayerColor == color)
            return &entry;
    return nullptr;
}

const PlayerScores::Entry* PlayerScores::GetEntry(PlayerColor color) const {
    for (const Entry& entry : entries_)
        if (entry.PlayerColor == color)
            return &entry;
    return nullptr;
}

void PlayerScores::SetScore(PlayerColor color, int score) {
    if (Entry* entry = Find(color))
        entry->Score = score;
    else
        Engine::Log::Warning("No score is kept for {}.", ToString(color));
}

// A colour without an entry reads as 0 here, and SetScore then logs the warning and stores
// nothing.
void PlayerScores::AddScore(PlayerColor color, int score) {
    SetScore(color, GetScore(color) + score);
}

int PlayerScores::GetScore(PlayerColor color) const {
    const Entry* entry = GetEntry(color);
    return entry ? entry->Score : 0;
}

// With targets on, a score of 3 out of 10 reads "3<sub>/10</sub>"; with them off, just "3". A
// colour without an entry gives an empty text.
std::string PlayerScores::Label(PlayerColor color) const {
    const Entry* entry = GetEntry(color);
    if (!entry)
        return {};
    return targetsEnabled_ ? fmt::format("{0}<sub>/{1}</sub>", entry->Score, entry->TargetScore)
                           : fmt::format("{0}", entry->Score);
}

// Sorts the entries themselves, highest first, so their order changes and a pointer from GetEntry
// may afterwards show another colour. Scores 7, 5, 5 give the first player; 7, 7, 3 tie at the top
// and give None. A lone entry wins whatever its score.
PlayerColor PlayerScores::GetWinner() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.Score > b.Score; });
    if (entries_.empty())
        return PlayerColor::None;
    if (entries_.size() == 1 || entries_[0].Score > entries_[1].Score)
        return entries_[0].PlayerColor;
    return PlayerColor::None;
}

// Goes through GetWinner, so it reorders the entries as well.
bool PlayerScores::HasSingleWinner() {
    return GetWinner() != PlayerColor::None;
}

// The mirror of GetWinner, lowest first: 2, 4, 4 has a winner, while 2, 2, 4 gives None.
PlayerColor PlayerScores::GetWinnerByLowestScore() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.Score < b.Score; });
    if (entries_.empty())
        return PlayerColor::None;
    if (entries_.size() == 1 || entries_[0].Score < entries_[1].Score)
        return entries_[0].PlayerColor;
    return PlayerColor::None;
}

} // namespace Zintworks::Duomino
