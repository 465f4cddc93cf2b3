#pragma once
// One number memory match: two displays and two keypads, one pair facing the bottom of the screen (Blue and Green)
// and one the top (Red and Yellow), with a timer bar each. A number shows on both displays for its show time; then
// the keypad of the player whose turn it is opens in that player's colour and they type the number back. A right
// answer makes the number one digit longer for the next player; a wrong one puts the player out (the right digits
// show under the wrong ones, and the player's side says so), or with two left ends the match for the other one.
//
// What it needs of the match comes through a NumberMemoryMatch, which the scene fills from the match's bars and Game
// (and a test from plain turns):
//
//     controller.Match = NumberMemoryMatch::Of(turns, [&] { return state; }, 3, false);
//     controller.Init();
//     controller.SetBotDifficulty(7);  // the bot fails the first number of 7 digits or more
//     controller.StartGame();          // the first number shows; a random first player
//
// Keys are taken only while the match is Started and the show time is over; the timer stands still while the match
// is paused. Main thread.

#include "App/Core/PlayerTurns.hpp"
#include "App/Games/Contract/TurnMatch.hpp"
#include "App/Games/NumberMemory/NumberMemoryRules.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Scene/Routine.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/TextView.hpp"

#include <functional>
#include <vector>

namespace Zintworks::Duomino::NumberMemory {

struct NumberMemoryMatch : TurnMatch {
    bool IsBotMode = false;
    int PlayerCount = 2;
    // The seats still in, in turn order; one put out; the turn set to a position of the seats left.
    std::function<std::vector<PlayerColor>()> Seats;
    std::function<void(PlayerColor)> KickPlayer;
    std::function<void(int)> SetTurn;
    std::function<int()> CurrentIndex;

    bool Valid() const { return Current && Randomize && OnTurnStart && Seats && KickPlayer && SetTurn && CurrentIndex; }
    static NumberMemoryMatch Of(PlayerTurns& turns, std::function<GameState()> state, int playerCount, bool isBotMode);
};

// A key of a keypad: a digit, or backspace or enter.
class NumberMemoryKeyboardButton final : public Engine::Component {
public:
    enum class SpecialKeys { None = 0, Enter = 1, Backspace = 2 };
    SpecialKeys Specialkey = SpecialKeys::None;
    int Number = 0;
    Engine::Ref<Engine::Ui::Button> Button;
    Engine::Ref<Engine::Ui::ImageView> Face, Lip;
};

// A 3 x 4 keypad (1-9, then backspace, 0 and enter), tinted in the colour of the player typing on it.
class NumberMemoryKeyboard final : public Engine::Component {
public:
    static constexpr float KeyWidth = 220, KeyHeight = 110, Gap = 18;
    static constexpr Engine::Vec2 Size{3 * KeyWidth + 2 * Gap, 4 * (KeyHeight + 14) + 3 * Gap};

    std::function<void(int)> OnNumberTyped;
    std::function<void()> OnEnter, OnBackspace;
    std::vector<Engine::Ref<NumberMemoryKeyboardButton>> Buttons;
    // The scale it rests at once shown (a taller screen's keypad is larger).
    float Scale = 1;

    // A keypad under `parent`, its bottom `bottom` canvas units above the parent's bottom edge.
    static NumberMemoryKeyboard& Build(Engine::Node& parent, float bottom);
    void SetColor(PlayerColor color);
    PlayerColor Color() const { return color_; }
    void Show(bool shown);
    bool Shown() const { return GetNode().ActiveSelf(); }
    NumberMemoryKeyboardButton* Key(int digit) const;
    NumberMemoryKeyboardButton* Special(NumberMemoryKeyboardButton::SpecialKeys key) const;

private:
    void Press(const NumberMemoryKeyboardButton& key);
    PlayerColor color_ = PlayerColor::Blue;
};

// One place of a display: the digit shown or typed, its underline, and the right digit under a wrong one.
class NumberMemoryNumberDigit final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::ImageView> Underline;
    Engine::Ref<Engine::Ui::TextView> Label, CorrectNumberLabel;
    Engine::Color DefaultColor, CorrectColor, IncorrectColor;
    int TypedDigit = -1;

    void SetTypedDigit(int digit);
    void HideTypedDigit();
    void SetRevealedDigit(int digit);
    void ResetRevealedDigit();
    // The typed digit turns right or wrong, jumping; under a wrong one the right digit shows.
    void ShowCorrectNumberAnimated(int correctDigit, bool isTypedDigitCorrect);
    void HideCorrectNumber();
};

// A display: a row of digit places, as many as the number is long, fitted to the width of the screen.
class NumberMemoryNumber final : public Engine::Component {
public:
    static constexpr float DigitWidth = 104, DigitHeight = 150;

    std::vector<Engine::Ref<NumberMemoryNumberDigit>> Digits;

    static NumberMemoryNumber& Build(Engine::Node& parent, float bottom);
    void SetLength(int length);
    int Length() const { return length_; }
    // The typed digits, with empty underlined places after them.
    void SetNumber(const std::vector<int>& typed);
    // The number itself, without underlines.
    void SetRevealedNumber(const std::vector<int>& number);
    void ResetRevealedNumber();
    void ShowCorrectNumberAnimated(int place, int correctDigit, bool isTypedDigitCorrect);
    void HideCorrectNumber();
    // Fits the row within the width of the screen, scaling it down (never up).
    void UpdateScale();
    // The digits shown, as the players read them ("4821", "48__" while typing).
    std::string Text() const;

private:
    void AddDigit();
    int length_ = 0;
    // The scale that fits the longest number shown so far.
    float fit_ = 1;
};

// The two timer bars: their fill shows how much of the show time has passed.
class NumberMemoryTimer final : public Engine::Component {
public:
    Engine::Ref<Engine::Node> TopBar, BottomBar;
    float TrackWidth = 560;
    float TimeElapsed = 0, Time = 0;
    std::function<void()> OnTimesUp;
    // Whether time runs now (the match is Started).
    std::function<bool()> Running;

    void StartTime(float time);
    void Reset();
    void SetBars(float t);
    bool IsTimeUp() const { return TimeElapsed >= Time; }
    bool Counting() const { return running_; }

protected:
    void OnFrame() override;

private:
    bool running_ = false;
    bool timesUpPending_ = false;
};

class NumberMemoryGameController final : public Engine::Component {
public:
    static constexpr float WinDelay = 2.5f;
    // The check shows a digit every tenth of a second, then holds; a player put out is shown for two seconds.
    static constexpr float DigitStep = 0.1f, AfterCheck = 0.5f, AfterOut = 2.0f;
    static constexpr float BotFirstWait = 0.65f, BotKeyWait = 0.3f;

    NumberMemoryMatch Match;
    Engine::Ref<NumberMemoryTimer> Timer;
    Engine::Ref<NumberMemoryKeyboard> TopKeyboard, BottomKeyboard;
    Engine::Ref<NumberMemoryNumber> TopNumber, BottomNumber;
    // Where a player put out is told so: the top and the bottom half (optional).
    Engine::Ref<Engine::Node> TopSide, BottomSide;
    // What each side is told while its keypad is closed: to watch the number, or who is typing (optional).
    Engine::Ref<Engine::Ui::TextView> TopHint, BottomHint;
    std::function<void(PlayerColor winner)> OnGameOver;

    void Init();
    // Hands the bot its fail length (the number's length at which it types one digit wrong).
    void SetBotDifficulty(int failAtNumberLength);
    int FailLength() const { return failLength_; }
    void StartGame();
    void OnTurnChanged(PlayerColor playerColor);
    void RevealNumber();
    void OnTimerTimesUp();
    void OnNumberTyped(int digit);
    void OnBackspace();
    void OnEnter();

    const NumberMemoryRound& Round() const { return round_; }
    const std::vector<int>& HiddenNumber() const { return round_.Hidden(); }
    const NumberMemoryConfig& Config();
    // Typing: the show time is over, no check runs and the match goes on.
    bool Typing() const;
    bool Checking() const { return checking_; }
    bool Over() const { return over_; }
    // The match's winner once it is over (None before).
    PlayerColor Winner() const { return winner_; }
    // The colours put out so far, in order.
    const std::vector<PlayerColor>& Out() const { return out_; }
    NumberMemoryKeyboard* KeyboardOf(PlayerColor color) const;

protected:
    void OnDestroy() override;

private:
    Engine::Routine CheckEnteredNumber();
    Engine::Routine BotTurn(std::vector<int> answer);
    bool IsPlaying() const;
    bool IsBotTurn(PlayerColor color) const;
    void ShowOut(PlayerColor color, bool matchOver);
    void ShowHints(bool watching, PlayerColor typing);
    void ForEachNumber(const std::function<void(NumberMemoryNumber&)>& apply);

    NumberMemoryRound round_;
    NumberMemoryConfig config_;
    bool configRead_ = false;
    int failLength_ = 0;
    bool listening_ = false;
    bool checking_ = false;
    bool over_ = false;
    bool started_ = false;
    std::vector<PlayerColor> out_;
    PlayerColor winner_ = PlayerColor::None;
    Engine::RoutineHandle bot_;
};

} // namespace Zintworks::Duomino::NumberMemory
