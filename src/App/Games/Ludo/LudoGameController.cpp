/*
 * Runs a ludo match by passing events between the views and LudoMatch, which holds the rules and
 * the true positions. SetTurn opens a turn, the die's events feed the roll into the match, and its
 * result leads to a pass, a forced move or a wait for a tap or the bot. ClickedDiscAction changes
 * the model at once; ShowMove then plays the move out and opens the next turn. Seat has to come
 * before StartGame, which does nothing without a match. LudoAi listens to the turn event and acts
 * through its die and ClickedDiscAction.
 */
#include "App/Games/Ludo/LudoGameController.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"

#include <algorithm>

namespace Zintworks::Duomino::Ludo {

using namespace Engine;

// Players and bases are counted differently: discs are added by player index, die buttons are set
// up by base. With Blue and Red seated, players 0 and 1 sit at bases 1 and 3. A bot colour that is
// not seated becomes None, so no bot is made.
void LudoGameController::Seat(GameMode mode, PlayerColor botColor) {
    match_.emplace(LudoMatch::PlayersFor(mode));
    const auto& players = match_->Players();
    botColor_ = std::find(players.begin(), players.end(), botColor) != players.end() ? botColor : PlayerColor::None;
    if (LudoBoard* board = Board.Get()) {
        board->GenerateBoard();
        // The first disc index follows LudoMatch's own numbering, four in a row for each player:
        // with three players, Green's discs are 4 to 7 in both. Later code uses a view's Index
        // directly as the match's disc number.
        for (std::size_t i = 0; i < players.size(); ++i)
            board->AddPlayer(players[i], static_cast<int>(i) * DISCS_PER_PLAYER);
    }
    Ref<LudoGameController> self = *this;
    for (int base = 0; base < BASE_COUNT; ++base) {
        LudoDieButton* button = DieButtons[static_cast<std::size_t>(base)].Get();
        if (!button)
            continue;
        const PlayerColor color = LudoBoardRules::Standard().GetColorByBase(base);
        button->IsAi = color == botColor_;
        button->Accepting = [self] { return self && self->Started(); };
        if (button->IsAi && button->Die) {
            auto& ai = button->Die->GetNode().Add<LudoAi>();
            // LudoAi::OnCreate subscribes through Controller, so these references must be set
            // before it runs; with a null Controller the bot would hear of no turn.
            ai.Controller = *this;
            ai.Die = button->Die;
        }
        if (std::find(players.begin(), players.end(), color) == players.end())
            button->Hide();
        else
            button->Deactivate();
    }
}

void LudoGameController::StartGame() {
    // A second call stops here; going on would add the handlers again, and each roll or tap would
    // be handled twice.
    if (started_ || !match_)
        return;
    started_ = true;
    if (OnStarting)
        OnStarting();
    Ref<LudoGameController> self = *this;
    for (const auto& held : DieButtons) {
        LudoDieButton* button = held.Get();
        if (!button || !button->Die)
            continue;
        button->Die->OnRollStarted.Add([self](LudoDie& die) {
            if (self)
                self->OnDieRollStarted(die);
        });
        button->Die->OnRollEnded.Add([self](LudoDie& die, int number) {
            if (self)
                self->OnDieRollEnded(die, number);
        });
        button->OnRollRequested.Add([self](LudoDieButton& tapped) {
            if (self)
                self->OnDieButtonRollRequested(tapped);
        });
    }
    if (LudoBoard* board = Board.Get())
        board->OnDiscClicked.Add([self](LudoDisc& disc, Vec2 at) {
            if (self)
                self->OnDiscClicked(disc, at);
        });
    // The first turn opens after the handlers are in place because auto-roll can start a die
    // inside SetTurn, and that roll's events must be heard.
    SetTurn(Random::Shared().Range(0, static_cast<int>(match_->Players().size())));
}

LudoDieButton* LudoGameController::GetDieButtonByColor(PlayerColor color) const {
    const int base = LudoBoardRules::Standard().GetBaseByColor(color);
    return base < 0 ? nullptr : DieButtons[static_cast<std::size_t>(base)].Get();
}

void LudoGameController::SetTurn(int playerIndex) {
    if (!match_ || over_)
        return;
    // The old die is shut before the new one opens, also when the same player goes again, so at
    // most one die is left active.
    if (LudoDieButton* previous = live_.Get()) {
        previous->HideTurnArrow();
        previous->Deactivate();
    }
    match_->SetTurn(playerIndex);
    UnmarkAllDiscs();
    LudoDieButton* button = GetDieButtonByColor(match_->CurrentPlayer());
    live_ = button;
    if (button) {
        button->Activate();
        button->ShowTurnArrow();
    }
    UpdateDiscsSpriteOrder();
    // The bot's die is left out because LudoAi::Turn rolls it. That routine gives up once the
    // phase has left Start, so a roll begun here would leave nobody to choose among the bot's
    // discs.
    if (button && button->AutoRollActivated() && !button->IsAi)
        OnDieButtonRollRequested(*button);
    // Raised last, when the match, the live die and the drawing order all describe the new turn.
    OnTurnChanged.Invoke();
}

void LudoGameController::OnDieButtonRollRequested(LudoDieButton& button) {
    // A request counts in phase Start alone, so a second tap during the roll or the move starts
    // nothing.
    if (!match_ || over_ || match_->Phase() != LudoTurnPhase::Start || button.Color() != match_->CurrentPlayer() ||
        !button.Die || button.Die->IsRolling())
        return;
    button.Die->Roll(match_->RollsWeighted(button.Color()));
}

void LudoGameController::OnDieRollStarted(LudoDie& die) {
    if (!match_ || die.Color != match_->CurrentPlayer())
        return;
    match_->RollStarted();
    if (LudoDieButton* button = GetDieButtonByColor(die.Color))
        button->HideTurnArrow();
}

void LudoGameController::OnDieRollEnded(LudoDie& die, int number) {
    if (!match_ || over_ || die.Color != match_->CurrentPlayer() || match_->Phase() != LudoTurnPhase::Rolling)
        return;
    const std::vector<int> movable = match_->RollEnded(number);
    for (int d : movable)
        if (LudoDisc* disc = Board ? Board->DiscAt(d) : nullptr)
            disc->IsMarkerActive = true;
    // A single movable disc moves without a tap. Two or more leave the match in WaitingForMove,
    // for OnDiscClicked or the bot to answer.
    if (movable.size() == 1)
        ClickedDiscAction(movable.front());
    else if (movable.empty())
        PassTurn();
}

void LudoGameController::PassTurn() {
    // SetTurn cleared the capture flag and nothing moved, so an extra turn here comes from a six:
    // the first or second in a row rolls again at once, while a third passes the turn on after the
    // delay.
    if (match_->IsSameTurnAgain())
        SetTurn(match_->CurrentIndex());
    else
        StartRoutine(NextTurnAfter(LudoConsts::NEXT_TURN_DELAY_AFTER_NO_DISCS_TO_MOVE));
}

Routine LudoGameController::NextTurnAfter(float seconds) {
    co_await Wait(seconds);
    // The match may have ended during the wait, so the state is tested again. The index wraps:
    // with three players, 2 is followed by 0.
    if (match_ && !over_)
        SetTurn((match_->CurrentIndex() + 1) % static_cast<int>(match_->Players().size()));
}

void LudoGameController::OnDiscClicked(LudoDisc& disc, Vec2 pointer) {
    if (!match_ || !Started() || match_->Phase() != LudoTurnPhase::WaitingForMove || IsBotTurn() ||
        disc.Color != match_->CurrentPlayer() || !match_->IsMarked(disc.Index))
        return;
    const auto distance = [pointer](const LudoDisc& d) {
        const Vec3 at = d.GetNode().WorldPosition();
        const Vec2 delta{at.x - pointer.x, at.y - pointer.y};
        return delta.x * delta.x + delta.y * delta.y;
    };
    // Overlapping discs: the nearest to the finger, the later one at equal distance.
    if (!tapped_ || distance(disc) <= distance(*tapped_))
        tapped_ = disc;
}

void LudoGameController::OnLateFrame() {
    if (!tapped_)
        return;
    const int disc = tapped_->Index;
    // Cleared before the move so that a tap is acted on once. If the match is no longer Started at
    // the frame's end, the tap is dropped.
    tapped_ = nullptr;
    if (Started())
        ClickedDiscAction(disc);
}

void LudoGameController::ClickedDiscAction(int disc) {
    if (!match_ || over_)
        return;
    // The model takes the whole move here, captures included, before anything is shown. An
    // unmarked disc, or a second call while a move is still playing, gets an empty path back and
    // is ignored.
    LudoMatch::Move move = match_->MoveDisc(disc);
    if (move.Path.size() < 2)
        return;
    UnmarkAllDiscs();
    StartRoutine(ShowMove(std::move(move)));
}

Routine LudoGameController::ShowMove(LudoMatch::Move move) {
    LudoBoard* board = Board.Get();
    LudoDisc* disc = board ? board->DiscAt(move.Disc) : nullptr;
    if (!board || !disc)
        co_return;
    Ref<LudoDisc> held = *disc;
    disc->ResetNeighbourVisuals();
    Node& node = disc->GetNode();
    // Path[0] is the square the disc already stands on, so a path of four squares makes three
    // hops.
    for (std::size_t i = 1; i < move.Path.size(); ++i) {
        LudoSounds::Jump();
        Tweens::Move(node, board->GetSquarePosition(move.Path[i]), LudoConsts::DISC_STEP_DURATION)
            .Ease(Ease::InOutSine);
        if (held->Disc) {
            Node& art = held->Disc->GetNode();
            // The hop scales the child art while the parent node travels, so killing the art's
            // tweens leaves the travel running. The scale goes back to 1 first because a killed
            // tween can stop halfway; two yoyo loops of half a step each then end at 1.
            Tweens::Kill(art);
            art.SetLocalScale(1);
            Tweens::Scale(art, 1.3f, LudoConsts::DISC_STEP_DURATION / 2).Ease(Ease::OutQuad).Loops(2, LoopKind::Yoyo);
        }
        co_await Wait(LudoConsts::DISC_STEP_DURATION);
        // The disc can be destroyed during the wait, and the Ref shows it.
        if (!held)
            co_return;
    }
    held->CurrentCoord = move.Path.back();
    if (move.ToStar)
        LudoSounds::SafeSquare();
    for (int captured : move.Captured)
        if (LudoDisc* other = board->DiscAt(captured)) {
            other->ResetNeighbourVisuals();
            // MoveDisc has already put the captured disc on a free square of its base; the view
            // catches up with it here.
            other->CurrentCoord = match_->Discs()[static_cast<std::size_t>(captured)].At;
            Tweens::Move(other->GetNode(), board->GetSquarePosition(other->CurrentCoord),
                         LudoConsts::DISC_RETURN_TO_BASE_DURATION)
                .Ease(Ease::OutQuad);
            // Knocked home: it tumbles on the way.
            if (other->Disc) {
                Node& art = other->Disc->GetNode();
                Tweens::Kill(art);
                art.SetLocalScale(1);
                art.SetRotationZ(0);
                Tweens::Rotate(art, 360.0f, LudoConsts::DISC_RETURN_TO_BASE_DURATION).Ease(Ease::OutQuad);
            }
        }
    if (!move.Captured.empty() || move.ToGoal) {
        // The capture and the arrival home land with a pop.
        if (held->Disc) {
            Node& art = held->Disc->GetNode();
            Tweens::Kill(art);
            art.SetLocalScale(1);
            Tweens::Scale(art, 1.45f, 0.12f).Ease(Ease::OutQuad).Loops(2, LoopKind::Yoyo);
        }
    }
    if (!move.Captured.empty())
        LudoSounds::Capture();
    if (move.ToGoal)
        LudoSounds::DiscInGoal();
    UpdateNeighbourVisuals();
    co_await Wait(LudoConsts::NEXT_TURN_DELAY_AFTER_MOVING);
    if (!match_ || over_)
        co_return;
    // The win is tested before the next turn is opened. Setting over_ ahead of OnGameOver makes
    // SetTurn and the move calls refuse anything the callback might trigger.
    if (const PlayerColor winner = match_->Winner(); winner != PlayerColor::None) {
        over_ = true;
        for (const auto& button : DieButtons)
            if (button) {
                button->HideTurnArrow();
                button->Deactivate();
            }
        if (OnGameOver)
            OnGameOver(winner);
        co_return;
    }
    const int players = static_cast<int>(match_->Players().size());
    SetTurn(match_->IsSameTurnAgain() ? match_->CurrentIndex() : (match_->CurrentIndex() + 1) % players);
}

void LudoGameController::UnmarkAllDiscs() {
    if (LudoBoard* board = Board.Get())
        for (const auto& disc : board->Discs())
            if (disc)
                disc->IsMarkerActive = false;
}

void LudoGameController::UpdateNeighbourVisuals() {
    LudoBoard* board = Board.Get();
    if (!board || !match_)
        return;
    for (const auto& disc : board->Discs())
        if (disc)
            disc->ResetNeighbourVisuals();
    for (const auto& disc : board->Discs()) {
        if (!disc)
            continue;
        const std::vector<int> sharing = match_->DiscsAt(match_->Discs()[static_cast<std::size_t>(disc->Index)].At);
        if (sharing.size() < 2)
            continue;
        // The list is in ascending disc order, so each disc sharing a square gets a rank of its
        // own: with discs 1, 4 and 6 together, disc 4 is passed 3 and 1.
        const auto at = std::find(sharing.begin(), sharing.end(), disc->Index) - sharing.begin();
        disc->SetNeighbourVisuals(static_cast<int>(sharing.size()), static_cast<int>(at));
    }
}

void LudoGameController::UpdateDiscsSpriteOrder() {
    LudoBoard* board = Board.Get();
    if (!board || !match_)
        return;
    int order = LudoOrder::Discs;
    const PlayerColor current = match_->CurrentPlayer();
    const auto place = [&](bool currents) {
        for (PlayerColor player : match_->Players())
            if ((player == current) == currents)
                for (const auto& disc : board->Discs())
                    if (disc && disc->Color == player) {
                        disc->SetSortingOrder(order);
                        // Each disc takes a band of three orders, and the current player's discs
                        // are placed last, on top. With Blue to play against Red, Red's discs
                        // start at offsets 0, 3, 6 and 9 and Blue's at 12, 15, 18 and 21.
                        order += 3;
                    }
    };
    place(false);
    place(true);
}

// The bot.

void LudoAi::OnCreate() {
    Ref<LudoAi> self = *this;
    if (LudoGameController* controller = Controller.Get())
        listener_ = controller->OnTurnChanged.Add([self] {
            if (self && self->Controller && self->Die && self->Controller->CurrentPlayer() == self->Die->Color) {
                self->StopAllRoutines(); // a turn that ended without a move (an unusable 6) is over
                self->StartRoutine(self->Turn());
            }
        });
}

void LudoAi::OnDestroy() {
    if (LudoGameController* controller = Controller.Get())
        controller->OnTurnChanged.Remove(listener_);
}

Routine LudoAi::Turn() {
    // Turn is started from inside SetTurn's event; waiting a frame lets that call finish before
    // the die rolls.
    co_await NextFrame();
    Ref<LudoGameController> controller = Controller;
    // The bot holds its roll while the match is not Started. The turn may have changed meanwhile,
    // so phase and colour are checked after the wait.
    auto started = WaitUntil([controller] { return !controller || controller->Started(); });
    co_await started;
    if (!controller || !Die || controller->Phase() != LudoTurnPhase::Start || controller->CurrentPlayer() != Die->Color)
        co_return;
    Die->Roll(false); // the bot's rolls are never weighted
    Ref<LudoDie> die = Die;
    auto rolled = WaitWhile([die] { return die && die->IsRolling(); });
    co_await rolled;
    co_await Wait(0.25f);
    // With one movable disc the controller has already moved it, and with none the turn was
    // passed; neither leaves the phase at WaitingForMove, so the bot has nothing to choose.
    if (!controller || controller->Phase() != LudoTurnPhase::WaitingForMove || !controller->Match())
        co_return;
    const int disc = ChooseDisc(*controller->Match(), controller->BotLevel(), Random::Shared());
    if (disc >= 0)
        controller->ClickedDiscAction(disc);
}

} // namespace Zintworks::Duomino::Ludo
