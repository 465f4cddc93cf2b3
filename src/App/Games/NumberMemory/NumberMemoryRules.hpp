#pragma once
// Number memory's rules as plain values, with no engine object, so that tests call them without a scene: a number
// is shown for a time that grows with its length, the player whose turn it is types it back, a right answer makes it
// one digit longer for the next player, a wrong one puts the player out (or, with two left, ends the match). The
// bot answers right every number shorter than its fail length and fails the first one at least that long.
//
//     NumberMemoryRound round;
//     round.Grow(rng); ... round.Grow(rng);    // the first number: no leading 0
//     NumberMemoryRules::ShowTime(4);          // 1.9 s
//     round.Type(7); round.Complete();         // the answer as typed
//     round.IsCorrect();

#include "App/Core/GameModes.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Random.hpp"
#include "Systems/RemoteModel.hpp"

#include <string>
#include <vector>

namespace Zintworks::Duomino::NumberMemory {

inline constexpr const char* GAME_ID = "NUMBER_MEMORY";

// The remote tuning, "NUMBER_MEMORY_CONFIG": the digits of a match's first number.
struct NumberMemoryConfig {
    static inline const std::string KEY = "NUMBER_MEMORY_CONFIG";
    int InitialNumberLength = 4;
    static NumberMemoryConfig GetDefault() { return {}; }
    // A first number past a dozen digits would end every match at once, and below one there is nothing to show.
    static ZintTools::RemoteRanges Ranges() { return {{"InitialNumberLength", 1, 12}}; }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NumberMemoryConfig, InitialNumberLength)

struct NumberMemoryRules {
    // Seconds a number of `digits` stays shown: 1.5 up to two digits, 1.7 for three, 1.9 for four, then 2 + 0.2 a
    // digit (3.0 for five).
    static float ShowTime(int digits);
    // The bot's fail length for a level: Easy 5-6, Medium 7-8, Hard 9-11, drawn uniformly.
    static int FailLengthFor(BotDifficulty level, Engine::Random& rng);
    // The digits the bot types for `hidden`: all right, but the one at position `failLength` (counted from 1),
    // which is off by 1 to 4. A fail length below 1 never fails.
    static std::vector<int> BotAnswer(const std::vector<int>& hidden, int failLength, Engine::Random& rng);
    // Whether a bot of that fail length answers a number of `digits` right.
    static bool BotAnswersRight(int digits, int failLength) { return failLength < 1 || digits < failLength; }
};

// The number of the round and the answer being typed.
class NumberMemoryRound {
public:
    const std::vector<int>& Hidden() const { return hidden_; }
    const std::vector<int>& Typed() const { return typed_; }
    int Length() const { return static_cast<int>(hidden_.size()); }

    // Adds one random digit, 1 to 9 for the first (no number starts with 0), 0 to 9 after.
    void Grow(Engine::Random& rng);
    // Appends a digit while the answer is shorter than the number; false when it was ignored.
    bool Type(int digit);
    // Removes the last typed digit; false when there was none.
    bool Backspace();
    void ClearTyped() { typed_.clear(); }
    bool Complete() const { return !hidden_.empty() && typed_.size() == hidden_.size(); }
    // A complete answer with every digit at its place.
    bool IsCorrect() const { return Complete() && typed_ == hidden_; }
    // For tests and the slides: a number as given.
    void SetHidden(std::vector<int> digits) { hidden_ = std::move(digits); }

private:
    std::vector<int> hidden_;
    std::vector<int> typed_;
};

// Who plays after a wrong answer: with more than two players in, `player` is put out and the turn goes to the one
// who followed; with two, the other one wins.
struct NumberMemoryOutcome {
    bool MatchOver = false;
    PlayerColor Winner = PlayerColor::None;
    // The index in the seats left of the one whose turn it is next.
    int NextIndex = 0;
};
NumberMemoryOutcome AfterWrongAnswer(const std::vector<PlayerColor>& seats, int currentIndex);

} // namespace Zintworks::Duomino::NumberMemory
