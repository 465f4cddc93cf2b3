/*
 * Runs one Memory match on a board of cards. A tap or a bot move ends in OpenCard, which asks the
 * table what the card did and starts a timed sequence for a pair or a miss. A landed pair credits
 * its points and may end the match; a miss turns its cards back and passes the turn, which reaches
 * OnTurnStart for the next player. Sequences outlast the call that starts them, so each carries
 * its deal's number and checks it after waiting. Init has to build the board before StartGame can
 * deal.
 */
#include "App/Games/Memory/MemoryGameController.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/UI/Dialogs/CommonDialogs.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Random.hpp"
#include "Systems/Registries.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino::Memory {

using namespace Engine;

// The callbacks hold turns and scores by reference, so both must outlive the match. ShowPoint and
// DisableTurnIndicators stay empty here, which the controller allows for by testing them before a
// call.
MemoryMatch MemoryMatch::Of(PlayerTurns& turns, PlayerScores& scores, std::function<GameState()> state, int playerCount,
                            bool isBotMode) {
    MemoryMatch match;
    static_cast<TurnMatch&>(match) = TurnMatch::OverTurns(turns, std::move(state));
    match.IsBotMode = isBotMode;
    match.PlayerCount = playerCount;
    // Reads the seats when called, not when the match is made, so StartGame sets the player count
    // before it shows the scores.
    match.ShowScores = [&turns, &scores] {
        std::vector<PlayerColor> colours;
        for (const Seat& seat : turns.Active())
            colours.push_back(seat.Color);
        scores.Start(colours);
    };
    match.AddScore = [&scores](PlayerColor color, int points) { scores.AddScore(color, points); };
    match.Winner = [&scores] { return scores.GetWinner(); };
    return match;
}

void MemoryGameController::Init(const MemoryBoardShape& shape, const MemoryTheme& theme) {
    if (Board)
        Board->GetNode().Destroy();
    // Only the address is kept, so the theme must outlive its use here; the entries of
    // MemoryThemes do.
    theme_ = &theme;
    Node& parent = BoardParent ? *BoardParent : GetNode();
    Board = MemoryBoard::Build(parent, shape.Rows, shape.Cols);
    Ref<MemoryGameController> self = this;
    Board->OnCardOpenRequested = [self](MemoryCard& card) {
        if (self)
            self->OnCardOpenRequested(card);
    };
    Board->Accepting = [self] { return self && self->IsPlaying(); };
    // With no source both fields keep their present values, by default a 1.5 s look and icons that
    // don't turn.
    if (ZintTools::RemoteConfig::GetSourceCount() > 0) {
        CardsOpenedDuration = RemoteConfigManager::GetFloat(CARDS_OPENED_DURATION_KEY);
        SwitchCardsDirection = RemoteConfigManager::GetBool(SWITCH_CARDS_DIR_KEY);
    }
    // Without a table IsPlaying is false, so no card opens between Init and the next StartGame.
    table_.reset();
    over_ = false;
}

void MemoryGameController::SetBotDifficulty(MemoryBotDifficulty difficulty) {
    // Stored apart from the bot because StartGame makes a new bot from it. Before Init there is no
    // card count yet, so only the level is kept.
    difficulty_ = difficulty;
    if (Board)
        bot_.emplace(difficulty.CardsToMemorize, Board->CardCount(), Random::Shared().NextU32());
}

bool MemoryGameController::IsPlaying() const {
    return !over_ && table_ && (!Match.State || Match.State() == GameState::Started);
}

bool MemoryGameController::Paused() const {
    // A match without a State function counts as started, here as in IsPlaying, so nothing holds
    // its sequences back.
    const GameState state = Match.State ? Match.State() : GameState::Started;
    return state == GameState::None || state == GameState::Paused;
}

PlayerColor MemoryGameController::CurrentPlayer() const {
    return Match.Current ? Match.Current() : PlayerColor::None;
}

bool MemoryGameController::BotTurn() const {
    return Match.IsBotMode && CurrentPlayer() == AppConfig::Instance().BotPlayerColor;
}

void MemoryGameController::StartGame() {
    if (!Match.Valid() || !Board || !theme_)
        return;
    // The handler is added on the first start only; a rematch that added another would handle each
    // turn start twice.
    if (!listening_) {
        Ref<MemoryGameController> self = this;
        Match.OnTurnStart->Add([self](PlayerColor color) {
            if (self)
                self->OnTurnStart(color);
        });
        listening_ = true;
    }
    // From here on a sequence still waiting from the previous deal finds its number outdated and
    // stops before it can score or turn cards.
    ++deal_;
    over_ = false;
    credited_ = 0;
    botMoving_ = false;
    table_.emplace(MemoryTable::Deal(Board->CardCount(), Random::Shared()));
    for (MemoryCard* card : Board->Cards()) {
        card->IconIndex = table_->IconAt(card->CardIndex);
        // The 5 x 6 board has 15 pairs, icons 0 to 14, so the remainder changes nothing there; on
        // a larger board icon 15 would show the same sprite as icon 0.
        card->SetIcon(theme_->Icon(card->IconIndex % IconsPerTheme));
        card->SetOpened(false);
    }
    if (Match.IsBotMode) {
        const MemoryBotDifficulty level = difficulty_.value_or(MemoryBotDifficulty::VERY_EASY);
        bot_.emplace(level.CardsToMemorize, Board->CardCount(), Random::Shared().NextU32());
    } else {
        bot_.reset();
    }
    if (Match.SetPlayerCount)
        Match.SetPlayerCount(Match.IsBotMode ? 2 : Match.PlayerCount, Match.IsBotMode);
    if (Match.ShowScores)
        Match.ShowScores();
    Board->SetBoardInputEnabled(true);
    // Comes last because the first turn may be the bot's, and OnTurnStart then needs the listener,
    // the table and the bot in place.
    Match.Randomize();
}

void MemoryGameController::OnCardOpenRequested(MemoryCard& card) {
    // The sound plays for a tap that OpenCard goes on to ignore, too.
    TapSound::Play();
    OpenCard(card.CardIndex);
}

void MemoryGameController::OpenCard(int cardIndex) {
    if (!IsPlaying() || !Board || cardIndex < 0 || cardIndex >= Board->CardCount())
        return;
    const PlayerColor player = CurrentPlayer();
    // Copied before Open, which empties the table's list on a pair. With card 3 waiting and card 7
    // its partner, this holds {3}, so MatchCards gets 3 and 7.
    const std::vector<int> opened = table_->Opened();
    const OpenResult result = table_->Open(cardIndex);
    if (result == OpenResult::Ignored)
        return;
    Board->Card(cardIndex).FlipCard();
    // The bot learns its own cards here as well as the players', so FirstMove and SecondMove
    // needn't record what they choose.
    if (bot_)
        bot_->ViewCard(cardIndex, table_->IconAt(cardIndex));
    if (result == OpenResult::Pair)
        MatchCards(opened.front(), cardIndex, player);
    else if (result == OpenResult::Miss)
        CloseCards();
}

void MemoryGameController::MatchCards(int first, int second, PlayerColor finder) {
    StartRoutine(PairSequence(first, second, finder, deal_));
}

Routine MemoryGameController::PairSequence(int first, int second, PlayerColor finder, int deal) {
    // The second card's flip ends, then the pair pops and its points fly to the finder's bar, one card at a time.
    Board->Card(first).Celebrate(finder, PairPopDelay);
    Board->Card(second).Celebrate(finder, PairPopDelay);
    auto pop = Wait(PairPopDelay);
    co_await pop;
    // The wait may have spanned a rematch or the loss of the board, so both are checked again
    // before a card is touched.
    if (deal != deal_ || !Board)
        co_return;
    if (Match.ShowPoint)
        Match.ShowPoint(Board->Card(first).GetNode().WorldPosition(), finder);
    ZintTools::Sounds::Play(Assets::Sound(AppConfig::Instance().PositiveFeedbackSound));
    auto burst = Wait(PairSecondBurst);
    co_await burst;
    if (deal != deal_ || !Board)
        co_return;
    if (Match.ShowPoint)
        Match.ShowPoint(Board->Card(second).GetNode().WorldPosition(), finder);
    auto land = Wait(PairPointsDelay);
    co_await land;
    if (deal != deal_ || over_)
        co_return;
    // The points are the finder's, whoever's turn it is by now.
    Match.AddScore(finder, PointsPerPair);
    // Counts cards, not points, and only once they land. The finder may open more cards meanwhile,
    // so several of these sequences can run at once.
    credited_ += 2;
    CheckForWinner();
    // Only the bot's own pair sends it on: a pair of someone else's never starts a bot move.
    if (!over_ && finder == AppConfig::Instance().BotPlayerColor && BotTurn())
        StartBotMove();
}

void MemoryGameController::CloseCards() {
    // The two cards stay in the table's opened list during the look, so a further Open would be
    // ignored even without this.
    if (Board)
        Board->SetBoardInputEnabled(false);
    StartRoutine(MissSequence(deal_));
}

Routine MemoryGameController::MissSequence(int deal) {
    auto look = WaitReal(CardsOpenedDuration);
    co_await look;
    // A pause holds the turn back until the match runs again.
    auto resumed = WaitWhile([this] { return Paused(); });
    co_await resumed;
    if (deal != deal_ || over_ || !table_ || !Board)
        co_return;
    // The table has to close the pair before the turn passes; while two cards wait, the next
    // player's Open would be ignored.
    for (int card : table_->CloseOpened())
        Board->Card(card).FlipCard();
    ZintTools::Sounds::Play(Assets::Sound(AppConfig::Instance().FlipCardSound));
    Board->SetBoardInputEnabled(!BotTurn());
    Match.NextTurn();
}

void MemoryGameController::CheckForWinner() {
    // Compares landed cards, not matched ones: on 20 cards the result waits for the tenth pair's
    // points, so Winner sees the full scores.
    if (over_ || !table_ || credited_ < table_->Cards())
        return;
    // Set before the callbacks, so the result is given once per deal and pending sequences see
    // that the match is over.
    over_ = true;
    if (Board)
        Board->SetBoardInputEnabled(false);
    if (Match.DisableTurnIndicators)
        Match.DisableTurnIndicators();
    if (OnGameOver)
        OnGameOver(Match.Winner());
}

void MemoryGameController::OnTurnStart(PlayerColor playerColor) {
    if (!Board || over_)
        return;
    if (Match.IsBotMode) {
        const bool bot = playerColor == AppConfig::Instance().BotPlayerColor;
        Board->SetBoardInputEnabled(!bot);
        if (bot)
            StartBotMove();
        return;
    }
    Board->SetBoardInputEnabled(true);
    if (SwitchCardsDirection)
        Board->SetCardsDirection(playerColor);
}

void MemoryGameController::StartBotMove() {
    // One bot sequence at a time: a turn start and a landing pair can both ask for a move.
    if (!bot_ || botMoving_ || over_)
        return;
    botMoving_ = true;
    StartRoutine(BotMove(deal_));
}

Routine MemoryGameController::BotMove(int deal) {
    const auto isOpen = [this](int card) { return IsCardOpened(card); };
    // Its cards show only while the match runs: a countdown or a pause holds them back.
    auto think = Wait(BotFirstWait);
    co_await think;
    auto running = WaitWhile([this] { return Paused(); });
    co_await running;
    // The turn, the deal or the match may have changed during the waits. The flag is cleared on
    // this way out, or StartBotMove would refuse later moves.
    if (deal != deal_ || !IsPlaying() || !BotTurn() || !bot_) {
        botMoving_ = false;
        co_return;
    }
    const int first = bot_->FirstMove(isOpen);
    OpenCard(first);
    auto second = Wait(BotSecondWait);
    co_await second;
    auto again = WaitWhile([this] { return Paused(); });
    co_await again;
    // Cleared before the second card opens, so that a pair can start the bot's next move when its
    // points land.
    botMoving_ = false;
    // Exactly one card must be waiting. If FirstMove returned -1, OpenCard refused it and there is
    // no card to find a partner for.
    if (deal != deal_ || !IsPlaying() || !BotTurn() || !bot_ || !table_ || table_->Opened().size() != 1)
        co_return;
    const int opened = table_->Opened().front();
    OpenCard(bot_->SecondMove(opened, table_->IconAt(opened), isOpen));
}

void MemoryGameController::OnDestroy() {
    listening_ = false;
}

} // namespace Zintworks::Duomino::Memory
