#pragma once
// One ludo match on the board: the turns (whose die is live, the roll, the discs that may move, the move shown step
// by step, captures, extra turns and the win) over the rules of LudoRules.hpp, and the bot that plays its seat.
//
// The scene builds the board, the discs and the four die buttons (in base order) and hands them over; the entry
// tells it the match's state and end. Its turns start with StartGame, at the start of the match. A die button's tap
// asks for a roll while its turn waits for one (with auto-roll on, the turn rolls by itself); a tap on a marked disc
// moves it. Every move walks its squares one by one. Main thread.

#include "App/Games/Ludo/LudoRules.hpp"
#include "App/Games/Ludo/LudoViews.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Scene/Component.hpp"
#include "Systems/SafeEvent.hpp"

#include <array>
#include <functional>
#include <optional>

namespace Zintworks::Duomino::Ludo {

class LudoGameController final : public Engine::Component {
public:
    Engine::Ref<LudoBoard> Board;
    // Yellow, Blue, Green and Red's buttons: the board's base order.
    std::array<Engine::Ref<LudoDieButton>, BASE_COUNT> DieButtons;
    // The match's state: taps count only while it is Started.
    std::function<GameState()> State;
    std::function<void(PlayerColor winner)> OnGameOver;
    // At the start, before the first turn (the scene hides the player bars).
    std::function<void()> OnStarting;
    // Raised at the end of every turn's set-up (the bot listens).
    ZintTools::SafeEvent<> OnTurnChanged;
    Engine::Assets::SetHandle Art;

    // Seats the players of `mode` and their discs; the bot plays `botColor` (None: no bot). Before the start.
    void Seat(GameMode mode, PlayerColor botColor);
    void SetBotDifficulty(BotDifficulty level) { botLevel_ = level; }
    BotDifficulty BotLevel() const { return botLevel_; }
    // The match starts: the first player is drawn at random.
    void StartGame();

    const LudoMatch* Match() const { return match_ ? &*match_ : nullptr; }
    PlayerColor CurrentPlayer() const { return match_ ? match_->CurrentPlayer() : PlayerColor::None; }
    LudoTurnPhase Phase() const { return match_ ? match_->Phase() : LudoTurnPhase::None; }
    PlayerColor BotColor() const { return botColor_; }
    bool IsBotTurn() const { return botColor_ != PlayerColor::None && CurrentPlayer() == botColor_; }
    LudoDieButton* GetDieButtonByColor(PlayerColor color) const;
    bool Started() const { return State && State() == GameState::Started; }

    // A roll asked for by a tap on the live die, or by auto-roll: six-weighted while all four discs are at home.
    void OnDieButtonRollRequested(LudoDieButton& button);
    // A release on a disc, with the pointer's world point; overlapping discs resolve by distance at the frame's end.
    void OnDiscClicked(LudoDisc& disc, Engine::Vec2 pointer);
    // Moves a marked disc of the current player by the last roll.
    void ClickedDiscAction(int disc);

protected:
    void OnLateFrame() override;

private:
    void SetTurn(int playerIndex);
    void OnDieRollStarted(LudoDie& die);
    void OnDieRollEnded(LudoDie& die, int number);
    void PassTurn();
    Engine::Routine ShowMove(LudoMatch::Move move);
    Engine::Routine NextTurnAfter(float seconds);
    void UnmarkAllDiscs();
    void UpdateNeighbourVisuals();
    void UpdateDiscsSpriteOrder();

    std::optional<LudoMatch> match_;
    PlayerColor botColor_ = PlayerColor::None;
    BotDifficulty botLevel_ = BotDifficulty::Easy;
    bool started_ = false, over_ = false;
    Engine::Ref<LudoDisc> tapped_;
    Engine::Ref<LudoDieButton> live_; // the die of the turn in play
    Engine::Vec2 tappedAt_{0};
};

// The bot on its die: at each of its turns it rolls (never six-weighted), waits for the die, and picks a disc when
// two or more may move.
class LudoAi final : public Engine::Component {
public:
    Engine::Ref<LudoGameController> Controller;
    Engine::Ref<LudoDie> Die;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Routine Turn();
    int listener_ = 0;
};

} // namespace Zintworks::Duomino::Ludo
