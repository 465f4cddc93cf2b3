/*
 * Runs a number memory match from the first reveal to the last wrong answer, and draws the
 * keypads, displays and timer it needs. RevealNumber shows the hidden number and starts the timer;
 * when the time is up the digits are covered and the current player's keypad opens, or the bot's
 * routine types through the same key handlers. Enter starts CheckEnteredNumber, which marks the
 * digits one by one, then either grows the number and passes the turn, puts the player out, or
 * ends the match. The flags `over_` and `checking_` and the timer's state decide when keys count.
 * The number is always set and revealed before the turn moves, because a bot works out its answer
 * as soon as its turn starts.
 */
#include "App/Games/NumberMemory/NumberMemoryGameController.hpp"
#include "App/Games/NumberMemory/NumberMemory.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Games/Contract/RemoteDocument.hpp"
#include "App/Match/MatchArt.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Theme.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>
#include <cctype>

namespace Zintworks::Duomino::NumberMemory {

using namespace Engine;

// Builds the match's calls on top of a PlayerTurns. The lambdas hold `turns` by reference, so it
// must outlive the returned match.
NumberMemoryMatch NumberMemoryMatch::Of(PlayerTurns& turns, std::function<GameState()> state, int playerCount,
                                        bool isBotMode) {
    NumberMemoryMatch match;
    // Fills only the TurnMatch part of the object; the fields particular to this game follow.
    static_cast<TurnMatch&>(match) = TurnMatch::OverTurns(turns, std::move(state));
    match.PlayerCount = playerCount;
    match.IsBotMode = isBotMode;
    // The colours are collected afresh on each call, so the list follows the seats that are active
    // at that moment.
    match.Seats = [&turns] {
        std::vector<PlayerColor> colours;
        for (const Seat& seat : turns.Active())
            colours.push_back(seat.Color);
        return colours;
    };
    match.KickPlayer = [&turns](PlayerColor color) { turns.KickPlayer(color); };
    match.SetTurn = [&turns](int index) { turns.SetTurn(index); };
    match.CurrentIndex = [&turns] { return turns.CurrentTurnIndex(); };
    return match;
}

namespace {

void Play(const std::string& sound) {
    ZintTools::Sounds::Play(Assets::Sound(sound));
}

// Every colour but Red and Yellow counts as the bottom side, PlayerColor::None included, so
// callers that may hold None must test for it themselves.
bool IsTop(PlayerColor color) {
    return color == PlayerColor::Red || color == PlayerColor::Yellow;
}

} // namespace

// --- Keypad ----------------------------------------------------------------------------------------------------------

NumberMemoryKeyboard& NumberMemoryKeyboard::Build(Node& parent, float bottom) {
    Wiring wiring;
    Node& node = MatchArt::Element(parent, "NumberMemoryKeyboard", Size);
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetAnchor(Ui::Anchor::Bottom);
    rect.SetPosition({0, bottom});
    auto& keyboard = node.Add<NumberMemoryKeyboard>();
    using Key = NumberMemoryKeyboardButton::SpecialKeys;
    // Rows from the top: 1 2 3, 4 5 6, 7 8 9, then backspace, 0, enter under the thumb.
    const int layout[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {-2, 0, -1}};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            const int value = layout[row][col];
            const Key special = value == -1 ? Key::Enter : value == -2 ? Key::Backspace : Key::None;
            Ui::ButtonOptions options{.Width = KeyWidth, .Height = KeyHeight, .TextSize = 80};
            if (special == Key::Enter)
                options.Icon = "IconCheck";
            else if (special == Key::Backspace)
                options.Icon = "IconBack";
            Ui::Button& button =
                Ui::TextButton(node, special == Key::None ? std::to_string(value) : "", Ui::Style::Blue, options);
            Node& keyNode = button.GetNode();
            keyNode.SetName(special == Key::Enter       ? std::string("KeyEnter")
                            : special == Key::Backspace ? std::string("KeyBackspace")
                                                        : "Key" + std::to_string(value));
            Ui::Rect& keyRect = Ui::RectOf(keyNode);
            keyRect.SetAnchor(Ui::Anchor::TopLeft);
            // Positions run from the top left corner, so x grows with the column and y falls with
            // the row: the 8 key, in row 2 and column 1, stands one step right and two steps down.
            keyRect.SetPosition(
                {static_cast<float>(col) * (KeyWidth + Gap), -static_cast<float>(row) * (KeyHeight + 14 + Gap)});
            auto& key = keyNode.Add<NumberMemoryKeyboardButton>();
            key.Specialkey = special;
            // Special keys also carry the number 0, so a search for the 0 key has to look at
            // Specialkey as well.
            key.Number = special == Key::None ? value : 0;
            key.Button = button;
            if (Node* face = keyNode.Find("Face"))
                key.Face = face->Get<Ui::ImageView>();
            if (Node* lip = keyNode.Find("Lip"))
                key.Lip = lip->Get<Ui::ImageView>();
            Ref<NumberMemoryKeyboard> self = keyboard;
            Ref<NumberMemoryKeyboardButton> held = key;
            button.OnClick = [self, held] {
                if (self && held)
                    self->Press(*held);
            };
            keyboard.Buttons.push_back(key);
        }
    // A new keypad is hidden until Show or SetActive opens it.
    node.SetActive(false);
    return keyboard;
}

// Turns a key into one of three callbacks. A callback that was not set is passed over, so a keypad
// built only for a picture can be pressed without effect.
void NumberMemoryKeyboard::Press(const NumberMemoryKeyboardButton& key) {
    using Key = NumberMemoryKeyboardButton::SpecialKeys;
    if (key.Specialkey == Key::Backspace) {
        if (OnBackspace)
            OnBackspace();
    } else if (key.Specialkey == Key::Enter) {
        if (OnEnter)
            OnEnter();
    } else if (OnNumberTyped) {
        OnNumberTyped(key.Number);
    }
}

// Paints each key's face and lip. Two players can share a side, so the controller calls this
// before it opens the keypad for a turn.
void NumberMemoryKeyboard::SetColor(PlayerColor color) {
    color_ = color;
    const Ui::Swatch swatch = MatchArt::SwatchOf(color);
    for (const auto& key : Buttons)
        if (key) {
            if (key->Face)
                key->Face->Tint = swatch.Face;
            if (key->Lip)
                key->Lip->Tint = swatch.Lip;
        }
}

void NumberMemoryKeyboard::Show(bool shown) {
    Node& node = GetNode();
    // Asking for the state it already has does nothing, so a keypad that is open does not pop
    // again.
    if (shown == node.ActiveSelf())
        return;
    node.SetActive(shown);
    if (shown) {
        Tweens::Kill(node);
        // The pop runs from 85% of Scale up to Scale, not to 1: with a Scale of 1.2 it grows from
        // 1.02 to 1.2, so the size that fits the screen is kept.
        node.SetLocalScale(0.85f * Scale);
        Tweens::Scale(node, Scale, 0.18f).Ease(Ease::OutBack);
    }
}

// The test for None keeps enter and backspace out, since their Number is 0 too. The result is null
// when no key matches.
NumberMemoryKeyboardButton* NumberMemoryKeyboard::Key(int digit) const {
    for (const auto& key : Buttons)
        if (key && key->Specialkey == NumberMemoryKeyboardButton::SpecialKeys::None && key->Number == digit)
            return key.Get();
    return nullptr;
}

NumberMemoryKeyboardButton* NumberMemoryKeyboard::Special(NumberMemoryKeyboardButton::SpecialKeys special) const {
    for (const auto& key : Buttons)
        if (key && key->Specialkey == special)
            return key.Get();
    return nullptr;
}

// --- Displays --------------------------------------------------------------------------------------------------------

void NumberMemoryNumberDigit::SetTypedDigit(int digit) {
    // SetNumber compares against this value to tell which places changed.
    TypedDigit = digit;
    if (Label) {
        Label->SetText(std::to_string(digit));
        Label->GetNode().SetActive(true);
        Label->Tint = DefaultColor;
        Node& node = Label->GetNode();
        // A pop still running from an earlier digit would go on writing the scale, so it is
        // stopped before the new one starts.
        Tweens::Kill(node);
        node.SetLocalScale(0.6f);
        Tweens::Scale(node, 1.0f, 0.12f).Ease(Ease::OutBack);
    }
    if (Underline)
        Underline->GetNode().SetActive(true);
}

// -1 matches no digit, so the next SetNumber that fills this place draws it again, even with the
// digit it held before.
void NumberMemoryNumberDigit::HideTypedDigit() {
    TypedDigit = -1;
    if (Label)
        Label->GetNode().SetActive(false);
    if (Underline)
        Underline->GetNode().SetActive(true);
}

void NumberMemoryNumberDigit::SetRevealedDigit(int digit) {
    // A revealed digit does not count as typed. Were it kept here, typing the same digit later
    // would look like no change and the place would stay as it was. The tint is left alone, so
    // ResetRevealedDigit has to run first to clear the colours of the last check.
    TypedDigit = -1;
    if (Label) {
        Label->SetText(std::to_string(digit));
        Label->GetNode().SetActive(true);
        Label->GetNode().SetLocalScale(1.0f);
    }
    if (Underline)
        Underline->GetNode().SetActive(false);
}

void NumberMemoryNumberDigit::ResetRevealedDigit() {
    if (Label) {
        Label->Tint = DefaultColor;
        // The hop of the last check is stopped before the position is set, or it could carry the
        // label off again. The height 22 is the label's resting place from AddDigit.
        Tweens::Kill(Label->GetNode());
        Label->GetNode().SetLocalPosition({0, 22, 0});
        Label->GetNode().SetLocalScale(1.0f);
    }
    HideCorrectNumber();
}

// Marks one place after the answer is entered: a sound, a fade to the right or wrong colour and a
// short hop. Without a label nothing happens, and no sound plays either.
void NumberMemoryNumberDigit::ShowCorrectNumberAnimated(int correctDigit, bool isTypedDigitCorrect) {
    if (!Label)
        return;
    Play(isTypedDigitCorrect ? AppConfig::Instance().PositiveFeedbackSound
                             : AppConfig::Instance().NegativeFeedbackSound);
    Ref<Ui::TextView> label = Label;
    const Color from = DefaultColor, to = isTypedDigitCorrect ? CorrectColor : IncorrectColor;
    Node& node = Label->GetNode();
    Tweens::FromTo(node, 0.0f, 1.0f, 0.1f, [label, from, to](float t) {
        if (label)
            label->Tint = from.Lerp(to, t);
    });
    // The hop goes 20 units above the resting height of 22 and back, 0.05 s each way, and so ends
    // with the 0.1 s colour fade.
    Tweens::LocalMoveY(node, 42.0f, 0.05f).Ease(Ease::OutCubic).OnComplete([held = Ref<Node>(node)] {
        if (held)
            Tweens::LocalMoveY(*held, 22.0f, 0.05f).Ease(Ease::InCubic);
    });
    if (!isTypedDigitCorrect && CorrectNumberLabel) {
        // The right digit is drawn at -54 and the underline at -45, so the underline has to make
        // way for it.
        if (Underline)
            Underline->GetNode().SetActive(false);
        CorrectNumberLabel->SetText(std::to_string(correctDigit));
        CorrectNumberLabel->Tint = CorrectColor;
        CorrectNumberLabel->GetNode().SetActive(true);
    }
}

void NumberMemoryNumberDigit::HideCorrectNumber() {
    if (CorrectNumberLabel)
        CorrectNumberLabel->GetNode().SetActive(false);
}

// The display starts with no places; SetLength adds them. Its node is one digit wide, and the row
// spreads out evenly from its centre.
NumberMemoryNumber& NumberMemoryNumber::Build(Node& parent, float bottom) {
    Wiring wiring;
    Node& node = MatchArt::Element(parent, "NumberMemoryNumber", {DigitWidth, DigitHeight});
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetAnchor(Ui::Anchor::Bottom);
    rect.SetPosition({0, bottom});
    return node.Add<NumberMemoryNumber>();
}

// Adds one place to the end of Digits, with its correction hidden. Its position in the row is left
// to SetLength, which moves every place whenever the length changes.
void NumberMemoryNumber::AddDigit() {
    Wiring wiring;
    Node& slot = MatchArt::Element(GetNode(), "Digit", {DigitWidth, DigitHeight});
    Ui::RectOf(slot).SetAnchor(Ui::Anchor::Center);
    auto& digit = slot.Add<NumberMemoryNumberDigit>();
    digit.DefaultColor = Ui::Theme::Ink;
    digit.CorrectColor = Ui::Theme::Green.Lip;
    digit.IncorrectColor = Ui::Theme::Red.Face;
    // The digit stands high in its place: the underline, or the right digit under a wrong one, goes below it.
    Ui::ImageView& underline = MatchArt::Image(slot, "Underline", "NumberMemoryBar", {DigitWidth - 22, 18},
                                               Ui::Theme::Ink.WithAlpha(0.35f), true);
    Ui::RectOf(underline.GetNode()).SetPosition({0, -45});
    digit.Underline = underline;
    digit.Label = MatchArt::DisplayText(slot, "Label", "", 116, Ui::Theme::Ink, {DigitWidth, 120});
    Ui::RectOf(digit.Label->GetNode()).SetPosition({0, 22});
    Ui::TextView& correct =
        MatchArt::DisplayText(slot, "CorrectNumberLabel", "", 54, digit.CorrectColor, {DigitWidth, 56});
    Ui::RectOf(correct.GetNode()).SetPosition({0, -54});
    correct.GetNode().SetActive(false);
    digit.CorrectNumberLabel = correct;
    Digits.push_back(digit);
}

// Sets how many places the row has. Places are made when first needed and only hidden when the row
// gets shorter, so Digits never holds fewer than `length_` entries and the loops up to `length_`
// can index it directly.
void NumberMemoryNumber::SetLength(int length) {
    length = std::max(length, 0);
    while (static_cast<int>(Digits.size()) < length)
        AddDigit();
    length_ = length;
    // Centres the row. Five places start at -2 digit widths and run -2, -1, 0, 1, 2; four start at
    // -1.5.
    const float start = -(static_cast<float>(length) - 1) * DigitWidth / 2;
    for (std::size_t i = 0; i < Digits.size(); ++i) {
        NumberMemoryNumberDigit* digit = Digits[i].Get();
        if (!digit)
            continue;
        const bool shown = static_cast<int>(i) < length;
        digit->GetNode().SetActive(shown);
        Ui::RectOf(digit->GetNode()).SetPosition({start + static_cast<float>(i) * DigitWidth, 0});
    }
    UpdateScale();
}

// Shows what has been typed so far, with empty underlined places after it. Only places whose digit
// changed are set again: going from 4 8 to 4 8 2, just the 2 pops. An empty list covers the whole
// number.
void NumberMemoryNumber::SetNumber(const std::vector<int>& typed) {
    for (int i = 0; i < length_; ++i)
        if (NumberMemoryNumberDigit* digit = Digits[static_cast<std::size_t>(i)].Get()) {
            if (i < static_cast<int>(typed.size())) {
                if (digit->TypedDigit != typed[static_cast<std::size_t>(i)])
                    digit->SetTypedDigit(typed[static_cast<std::size_t>(i)]);
            } else {
                digit->HideTypedDigit();
            }
        }
}

void NumberMemoryNumber::SetRevealedNumber(const std::vector<int>& number) {
    // Stops at the shorter of the row and the number, so SetLength must come first for all digits
    // to show.
    for (int i = 0; i < length_ && i < static_cast<int>(number.size()); ++i)
        if (NumberMemoryNumberDigit* digit = Digits[static_cast<std::size_t>(i)].Get())
            digit->SetRevealedDigit(number[static_cast<std::size_t>(i)]);
    Node& node = GetNode();
    Tweens::Kill(node);
    // The pop ends at `fit_` and not at 1, or a long number would spill over the screen's edges.
    node.SetLocalScale(fit_ * 0.8f);
    Tweens::Scale(node, fit_, 0.2f).Ease(Ease::OutBack);
}

void NumberMemoryNumber::ResetRevealedNumber() {
    // Goes through the hidden spare places too, so one that comes back into use carries no colour
    // or correction from an earlier check.
    for (const auto& digit : Digits)
        if (digit)
            digit->ResetRevealedDigit();
}

void NumberMemoryNumber::ShowCorrectNumberAnimated(int place, int correctDigit, bool isTypedDigitCorrect) {
    // A place outside the current row is ignored.
    if (place >= 0 && place < length_)
        if (NumberMemoryNumberDigit* digit = Digits[static_cast<std::size_t>(place)].Get())
            digit->ShowCorrectNumberAnimated(correctDigit, isTypedDigitCorrect);
}

void NumberMemoryNumber::HideCorrectNumber() {
    for (const auto& digit : Digits)
        if (digit)
            digit->HideCorrectNumber();
}

void NumberMemoryNumber::UpdateScale() {
    // The row stays within the screen's width, with a margin each side; it never grows back.
    const Node* parent = GetNode().Parent();
    const Ui::Rect* area = parent ? parent->Get<Ui::Rect>() : nullptr;
    const float room = (area ? area->Size().x : 1080.0f) * 0.94f;
    const float width = static_cast<float>(length_) * DigitWidth;
    // Without a parent rect the room is 1080 * 0.94 = 1015.2 units, so a row 1200 wide at a fit of
    // 1 shrinks to about 0.846. An empty row has width 0 and does not reach the division.
    if (width * fit_ > room)
        fit_ = room / width;
    Node& node = GetNode();
    // A reveal pop still under way would end at the old fit, so it is stopped before the new scale
    // is set.
    Tweens::Kill(node);
    node.SetLocalScale(fit_);
}

// The row as it can be read on screen, with "_" for each place whose label is hidden: three digits
// typed into five places give "482__".
std::string NumberMemoryNumber::Text() const {
    std::string text;
    for (int i = 0; i < length_; ++i) {
        const NumberMemoryNumberDigit* digit = Digits[static_cast<std::size_t>(i)].Get();
        const bool shown = digit && digit->Label && digit->Label->GetNode().ActiveSelf();
        text += shown ? digit->Label->Text() : "_";
    }
    return text;
}

// --- Timer -----------------------------------------------------------------------------------------------------------

void NumberMemoryTimer::StartTime(float time) {
    // Starting again drops a time-up that was still waiting, so it cannot go off during the new
    // countdown.
    Time = time;
    TimeElapsed = 0;
    running_ = true;
    timesUpPending_ = false;
    SetBars(0);
}

void NumberMemoryTimer::Reset() {
    running_ = false;
    timesUpPending_ = false;
    TimeElapsed = 0;
    Time = 0;
    SetBars(0);
}

// Takes the share of time gone and sets what is left: at 0.25 the bars are three quarters of the
// track. The clamp covers the last frame, which usually runs past the end.
void NumberMemoryTimer::SetBars(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    for (Node* bar : {TopBar.Get(), BottomBar.Get()})
        if (bar)
            if (Ui::Rect* rect = bar->Get<Ui::Rect>())
                rect->SetWidth(std::max(TrackWidth * (1 - t), 0.0f));
}

void NumberMemoryTimer::OnFrame() {
    if (Running && !Running())
        return; // paused, or no match yet: the time stands still
    if (timesUpPending_) {
        // Cleared before the call, so OnTimesUp goes off once for each countdown.
        timesUpPending_ = false;
        if (OnTimesUp)
            OnTimesUp();
        return;
    }
    if (!running_)
        return;
    if (TimeElapsed <= Time) {
        TimeElapsed += Engine::Time::Delta();
        // A time of zero shows empty bars at once instead of dividing by zero.
        SetBars(Time > 0 ? TimeElapsed / Time : 1.0f);
        return;
    }
    running_ = false;
    timesUpPending_ = true;
}

// --- Controller ------------------------------------------------------------------------------------------------------

const NumberMemoryConfig& NumberMemoryGameController::Config() {
    // The document is read once and kept, so the settings stay the same for the controller's whole
    // life.
    if (!configRead_) {
        config_ = ReadRemoteDocument<NumberMemoryConfig>(NumberMemoryConfig::KEY);
        configRead_ = true;
    }
    return config_;
}

// Connects the keypads and the timer to this controller and lays out empty places of the starting
// length. Each part may be unset, and the callbacks test their Ref to the controller before using
// it.
void NumberMemoryGameController::Init() {
    const int length = Config().InitialNumberLength;
    ForEachNumber([length](NumberMemoryNumber& number) { number.SetLength(length); });
    Ref<NumberMemoryGameController> self = this;
    for (NumberMemoryKeyboard* keyboard : {TopKeyboard.Get(), BottomKeyboard.Get()})
        if (keyboard) {
            keyboard->OnNumberTyped = [self](int digit) {
                if (self)
                    self->OnNumberTyped(digit);
            };
            keyboard->OnBackspace = [self] {
                if (self)
                    self->OnBackspace();
            };
            keyboard->OnEnter = [self] {
                if (self)
                    self->OnEnter();
            };
        }
    if (Timer) {
        Timer->OnTimesUp = [self] {
            if (self)
                self->OnTimerTimesUp();
        };
        // The timer asks this on every frame, so the countdown stands still whenever the match is
        // not in play and goes on from the same point afterwards.
        Timer->Running = [self] { return self && self->IsPlaying(); };
    }
}

// The value is read when a bot turn starts, so a change made during a turn counts from the bot's
// next one.
void NumberMemoryGameController::SetBotDifficulty(int failAtNumberLength) {
    failLength_ = failAtNumberLength;
    Log::Info("Fail at number: {}", failAtNumberLength);
}

// A match without a State call counts as started, until `over_` is set.
bool NumberMemoryGameController::IsPlaying() const {
    return !over_ && (!Match.State || Match.State() == GameState::Started);
}

bool NumberMemoryGameController::IsBotTurn(PlayerColor color) const {
    return Match.IsBotMode && color == AppConfig::Instance().BotPlayerColor;
}

// Starts the match once; later calls, or a match that is not valid, change nothing. The order
// matters: the listener is added first, then the number is grown and revealed, and Randomize comes
// last, so that a turn start it raises is heard and finds a number ready.
void NumberMemoryGameController::StartGame() {
    if (!Match.Valid() || started_)
        return;
    started_ = true;
    if (!listening_) {
        Ref<NumberMemoryGameController> self = this;
        Match.OnTurnStart->Add([self](PlayerColor color) {
            if (self)
                self->OnTurnChanged(color);
        });
        listening_ = true;
    }
    const int length = Config().InitialNumberLength;
    // The round starts empty and each Grow lengthens it, so this brings it to the configured
    // starting length.
    for (int i = 0; i < length; ++i)
        round_.Grow(Random::Shared());
    RevealNumber();
    if (Match.SetPlayerCount)
        Match.SetPlayerCount(Match.PlayerCount, Match.IsBotMode);
    Match.Randomize();
}

void NumberMemoryGameController::ForEachNumber(const std::function<void(NumberMemoryNumber&)>& apply) {
    for (NumberMemoryNumber* number : {TopNumber.Get(), BottomNumber.Get()})
        if (number)
            apply(*number);
}

// None gives the bottom keypad, so the caller has to rule it out.
NumberMemoryKeyboard* NumberMemoryGameController::KeyboardOf(PlayerColor color) const {
    return IsTop(color) ? TopKeyboard.Get() : BottomKeyboard.Get();
}

// Only a bot needs anything here. A player's keypad opens from OnTimerTimesUp, which asks the
// match whose turn it is at that moment.
void NumberMemoryGameController::OnTurnChanged(PlayerColor playerColor) {
    if (over_)
        return;
    if (IsBotTurn(playerColor)) {
        // Stopping the earlier routine keeps two of them from typing into the same answer.
        bot_.Stop();
        // The answer is fixed now from the hidden number, though it is typed later, so the number
        // must already be the one for this turn.
        bot_ = StartRoutine(BotTurn(NumberMemoryRules::BotAnswer(round_.Hidden(), failLength_, Random::Shared())));
    }
}

// Shows the current hidden number on both displays and starts its time. It does not change the
// number, so the same call serves a new, longer number and a repeat for the player after one who
// went out.
void NumberMemoryGameController::RevealNumber() {
    for (NumberMemoryKeyboard* keyboard : {TopKeyboard.Get(), BottomKeyboard.Get()})
        if (keyboard)
            keyboard->Show(false);
    const std::vector<int>& hidden = round_.Hidden();
    ForEachNumber([&hidden](NumberMemoryNumber& number) {
        // The old colours are cleared first, then the row gets its length and scale, and only then
        // its digits: the reveal fills no more places than the row has and pops to the scale just
        // worked out.
        number.ResetRevealedNumber();
        number.SetLength(static_cast<int>(hidden.size()));
        number.SetRevealedNumber(hidden);
    });
    round_.ClearTyped();
    ShowHints(true, PlayerColor::None);
    if (Timer)
        Timer->StartTime(NumberMemoryRules::ShowTime(round_.Length()));
}

// Covers the number and hands over to whoever is to type. During a check, or after the match, it
// does nothing.
void NumberMemoryGameController::OnTimerTimesUp() {
    if (over_ || checking_)
        return;
    round_.ClearTyped();
    // Nothing is typed yet, so this hides every digit and leaves the underlines.
    ForEachNumber([this](NumberMemoryNumber& number) { number.SetNumber(round_.Typed()); });
    const PlayerColor current = Match.Current ? Match.Current() : PlayerColor::None;
    NumberMemoryKeyboard* mine = KeyboardOf(current);
    for (NumberMemoryKeyboard* keyboard : {TopKeyboard.Get(), BottomKeyboard.Get()})
        if (keyboard) {
            // The test for None is needed because KeyboardOf would answer with the bottom keypad.
            // On a bot's turn both keypads stay closed.
            const bool shown = keyboard == mine && current != PlayerColor::None && !IsBotTurn(current);
            if (shown)
                keyboard->SetColor(current);
            keyboard->Show(shown);
        }
    ShowHints(false, current);
}

void NumberMemoryGameController::ShowHints(bool watching, PlayerColor typing) {
    std::string name = ToString(typing);
    // std::toupper is undefined for negative values, hence the unsigned char.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    const bool bot = IsBotTurn(typing);
    for (const bool top : {true, false}) {
        Ui::TextView* hint = top ? TopHint.Get() : BottomHint.Get();
        if (!hint)
            continue;
        // A side whose own player types sees the keypad instead.
        const bool typesHere = !watching && typing != PlayerColor::None && IsTop(typing) == top && !bot;
        // If Red types, the top hint is hidden and the bottom one says who is typing. On a bot's
        // turn both sides show the hint, and while the number is up both are told to watch.
        hint->GetNode().SetActive(!typesHere && (watching || typing != PlayerColor::None));
        hint->SetText(watching ? "WATCH THE NUMBER!" : bot ? "THE BOT IS TYPING..." : name + " IS TYPING...");
        hint->Tint = watching ? Ui::Theme::Ink.WithAlpha(0.55f) : MatchArt::SwatchOf(typing).Lip;
    }
}

// The one gate for every key, a player's or the bot's: closed while the number shows, while an
// answer is checked and whenever the match is not in play.
bool NumberMemoryGameController::Typing() const {
    return IsPlaying() && !checking_ && Timer && !Timer->Counting() && Timer->IsTimeUp();
}

void NumberMemoryGameController::OnNumberTyped(int digit) {
    // The sound comes before the gate, so a key clicks even when its digit is refused. The bot
    // types through here and is heard the same way.
    Play(AppConfig::Instance().TapSound2);
    if (!Typing())
        return;
    if (round_.Type(digit))
        ForEachNumber([this](NumberMemoryNumber& number) { number.SetNumber(round_.Typed()); });
}

void NumberMemoryGameController::OnBackspace() {
    Play(AppConfig::Instance().TapSound1);
    if (!Typing())
        return;
    // The displays are redrawn only if the round reports that something was removed.
    if (round_.Backspace())
        ForEachNumber([this](NumberMemoryNumber& number) { number.SetNumber(round_.Typed()); });
}

void NumberMemoryGameController::OnEnter() {
    Play(AppConfig::Instance().TapSound2);
    // An incomplete answer is ignored and the player can go on typing. The check relies on this,
    // as it reads a typed digit for every hidden one.
    if (!Typing() || !round_.Complete())
        return;
    // Set before the routine starts, so a second enter or a late key cannot change the answer or
    // start another check.
    checking_ = true;
    StartRoutine(CheckEnteredNumber());
}

// Marks every digit in turn, going on past a wrong one, and then settles the turn. A right answer
// grows the number and passes on; a wrong one puts the player out or ends the match. `checking_`
// stays set until the next number is about to show, which keeps the keys shut through all the
// waits.
Routine NumberMemoryGameController::CheckEnteredNumber() {
    const bool right = round_.IsCorrect();
    for (NumberMemoryKeyboard* keyboard : {TopKeyboard.Get(), BottomKeyboard.Get()})
        if (keyboard)
            keyboard->Show(false);
    for (Ui::TextView* hint : {TopHint.Get(), BottomHint.Get()})
        if (hint)
            hint->GetNode().SetActive(false);
    // Copies, because the loop runs over many frames and should compare the same two numbers
    // throughout.
    const std::vector<int> hidden = round_.Hidden(), typed = round_.Typed();
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        ForEachNumber([&](NumberMemoryNumber& number) {
            number.ShowCorrectNumberAnimated(static_cast<int>(i), hidden[i], typed[i] == hidden[i]);
        });
        auto step = Wait(DigitStep);
        co_await step;
    }
    auto hold = Wait(AfterCheck);
    co_await hold;
    if (over_)
        co_return;

    if (right) {
        checking_ = false;
        // The number grows and is revealed before the turn passes. The reveal restarts the timer,
        // which closes the gate, so a bot whose turn starts next waits for the new number's time
        // instead of typing at once.
        round_.Grow(Random::Shared());
        RevealNumber();
        if (Match.NextTurn)
            Match.NextTurn();
        co_return;
    }
    const PlayerColor player = Match.Current ? Match.Current() : PlayerColor::None;
    // Seats and index are read before KickPlayer, so the outcome is worked out from the table as
    // it stood when the answer was given.
    const NumberMemoryOutcome outcome = AfterWrongAnswer(Match.Seats(), Match.CurrentIndex());
    if (outcome.MatchOver) {
        // Set before OnGameOver is called, so the timer, the keys and the bot already see the
        // match as finished.
        over_ = true;
        checking_ = false;
        winner_ = outcome.Winner;
        ShowOut(player, true);
        if (OnGameOver)
            OnGameOver(outcome.Winner);
        co_return;
    }
    // The player goes; the one who followed them plays the same number.
    out_.push_back(player);
    Match.KickPlayer(player);
    ShowOut(player, false);
    // Waits in real time, for as long as the notice stays up before it shrinks, and only then
    // shows the number again.
    auto out = WaitReal(AfterOut);
    co_await out;
    if (over_)
        co_return;
    checking_ = false;
    ForEachNumber([](NumberMemoryNumber& number) { number.HideCorrectNumber(); });
    RevealNumber();
    // The turn is set last, after the reveal, for the same reason as after a right answer: the bot
    // must find the timer running again.
    Match.SetTurn(outcome.NextIndex);
}

// Puts a notice over the keypad on the player's own side. At the end of a match it stays;
// otherwise it shrinks after AfterOut and destroys its own node.
void NumberMemoryGameController::ShowOut(PlayerColor color, bool matchOver) {
    // The player's own side tells them, turned towards them: the number was wrong, and they are out.
    Node* side = IsTop(color) ? TopSide.Get() : BottomSide.Get();
    if (!side || color == PlayerColor::None)
        return;
    Wiring wiring;
    const Ui::Swatch swatch = MatchArt::SwatchOf(color);
    std::string name = ToString(color);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    Node& node = MatchArt::Element(*side, "NumberMemoryOut", {760, 150});
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetAnchor(Ui::Anchor::Bottom);
    // Worked out from the side's size at this moment, so the notice suits the screen's present
    // shape.
    rect.SetPosition({0, LayoutSide(Ui::RectOf(*side).Size()).OutY});
    MatchArt::Image(node, "Lip", "Pill", {760, 150}, swatch.Lip, true);
    Ui::ImageView& face = MatchArt::Image(node, "Face", "Pill", {760, 136}, swatch.Face, true);
    Ui::RectOf(face.GetNode()).SetPosition({0, 7});
    Ui::TextView& label = MatchArt::DisplayText(node, "Label", matchOver ? "WRONG NUMBER!" : name + " IS OUT!",
                                                Ui::Theme::Type::Title, Ui::Theme::Light, {700, 120});
    Ui::RectOf(label.GetNode()).SetPosition({0, 7});
    label.ShadowColor = swatch.Lip;
    node.SetLocalScale(0);
    // On real time: the end of a match slows the game down.
    Tweens::Scale(node, 1.0f, 0.25f).Ease(Ease::OutBack).IgnoreTimeScale();
    if (!matchOver) {
        Ref<Node> held = node;
        Tweens::Scale(node, 0.0f, 0.2f).Delay(AfterOut).Ease(Ease::InBack).OnComplete([held] {
            if (held)
                held->Destroy();
        });
    }
}

// Types the prepared answer through the same handlers as a player's keys, so the sounds, the
// display and the check are shared. The wait for Typing() also ends when the match is over, so the
// routine does not hang on a number that will never be covered.
Routine NumberMemoryGameController::BotTurn(std::vector<int> answer) {
    // The bot watches the number as long as it shows, then types it a key at a time.
    auto shown = WaitUntil([this] { return Typing() || over_; });
    co_await shown;
    auto think = Wait(BotFirstWait);
    co_await think;
    for (int digit : answer) {
        // Tested before each key, because the match can end during the wait that came before.
        if (!IsPlaying())
            co_return;
        OnNumberTyped(digit);
        auto key = Wait(BotKeyWait);
        co_await key;
    }
    auto last = Wait(BotKeyWait);
    co_await last;
    // Goes through OnEnter's own tests, so an answer that is not complete would not be checked.
    OnEnter();
}

void NumberMemoryGameController::OnDestroy() {
    // The bot's routine reads this controller while it waits, so it has to stop before the
    // controller is gone.
    bot_.Stop();
    listening_ = false;
}

} // namespace Zintworks::Duomino::NumberMemory
