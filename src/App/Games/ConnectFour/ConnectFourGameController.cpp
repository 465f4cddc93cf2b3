#include "App/Games/ConnectFour/ConnectFourGameController.hpp"

#include "App/Core/AppConfig.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino::ConnectFour {

using namespace Engine;

ConnectFourMatch ConnectFourMatch::Of(PlayerTurns& turns, std::function<GameState()> state, bool isBotMode) {
    ConnectFourMatch match;
    static_cast<TurnMatch&>(match) = TurnMatch::OverTurns(turns, std::move(state));
    match.IsBotMode = isBotMode;
    return match;
}

bool Connect4GameController::IsPlaying() const {
    return started_ && !over_ && (!Match.State || Match.State() == GameState::Started);
}

PlayerColor Connect4GameController::CurrentPlayer() const {
    return Match.Current ? Match.Current() : PlayerColor::None;
}

bool Connect4GameController::IsBotTurn() const {
    return Match.IsBotMode && CurrentPlayer() == AppConfig::Instance().BotPlayerColor;
}

void Connect4GameController::StartGame() {
    // The match starts once per scene; a restart is a new scene.
    if (started_ || !Match.Valid() || !Table)
        return;
    started_ = true;
    state_ = C4State{};
    Ref<Connect4GameController> self = this;
    Table->Init([self](int column) {
        if (self)
            self->OnColumnChosen(column);
    });
    if (!listening_) {
        Match.OnTurnStart->Add([self](PlayerColor color) {
            if (self)
                self->OnTurnStart(color);
        });
        listening_ = true;
    }
    if (Match.SetPlayerCount)
        Match.SetPlayerCount(2, Match.IsBotMode);
    Match.Randomize();
}

void Connect4GameController::OnTurnStart(PlayerColor playerColor) {
    if (!Table || over_)
        return;
    Table->SetCurrentTurnColor(playerColor);
    if (Match.IsBotMode && playerColor == AppConfig::Instance().BotPlayerColor) {
        Table->SetButtonsEnabled(false);
        if (!botThinking_) {
            botThinking_ = true;
            StartRoutine(BotTurn());
        }
    } else {
        Table->SetButtonsEnabled(true);
    }
}

void Connect4GameController::OnColumnChosen(int columnIndex) {
    if (IsBotTurn())
        return;
    PlayMove(columnIndex);
}

void Connect4GameController::PlayMove(int columnIndex) {
    if (!IsPlaying() || !Table || !state_.CanPlay(columnIndex))
        return;
    const PlayerColor mover = CurrentPlayer();
    if (mover == PlayerColor::None)
        return;
    state_.PlayMove(columnIndex);
    Table->PlayMove(columnIndex, mover);
    const AppConfig& config = AppConfig::Instance();
    if (state_.ConnectedFourLastMove() || state_.IsFull()) {
        over_ = true;
        Table->SetButtonsEnabled(false);
        if (Match.DisableTurnIndicators)
            Match.DisableTurnIndicators();
        const bool won = state_.ConnectedFourLastMove();
        if (won)
            Table->ConnectedFourAnimation();
        if (OnGameOver)
            OnGameOver(won ? mover : PlayerColor::None);
        if (won)
            ZintTools::Sounds::Play(Assets::Sound(config.PositiveFeedbackSound));
    } else {
        Match.NextTurn();
    }
    ZintTools::Sounds::Play(Assets::Sound(secondTap_ ? config.TapSound2 : config.TapSound1));
    secondTap_ = !secondTap_;
}

Routine Connect4GameController::BotTurn() {
    // A frame first, so that the turn's start (its bar, its preview colour) shows before the search.
    co_await WaitFrames(1);
    const C4State position = state_;
    auto search = std::make_shared<C4Search>(position, difficulty_.value_or(BotDifficulty::Hard));
    search_ = search;
    if (RunSearch)
        RunSearch(search);

    float waited = 0;
    bool timedOut = false;
    while (true) {
        co_await Wait(BotPollSeconds);
        waited += BotPollSeconds;
        if (search->Finished() || over_)
            break;
        if (waited >= BotTimeoutSeconds) {
            timedOut = true;
            break;
        }
    }
    // A pause holds the move back until play resumes.
    auto paused = WaitWhile([this] { return Match.State && Match.State() == GameState::Paused; });
    co_await paused;
    botThinking_ = false;
    search_.reset();
    if (!search->Finished())
        search->Cancel(); // its late answer is never read
    if (!IsPlaying() || !(state_ == position))
        co_return;

    std::optional<int> column = search->Answer();
    if (!column || !state_.CanPlay(*column)) {
        // No answer in time, or none at all: the first free column, so the match always goes on.
        if (timedOut)
            Log::Warning("Connect four: the bot's search took over {} s; playing the first free column",
                         BotTimeoutSeconds);
        else
            Log::Warning("Connect four: the bot's search ended without a column; playing the first free column");
        column = state_.FirstLegalMove();
    }
    PlayMove(*column);
}

void Connect4GameController::CancelSearch() {
    if (search_)
        search_->Cancel();
    search_.reset();
}

void Connect4GameController::OnDestroy() {
    // The search may still run on its task: it ends soon and its answer goes nowhere.
    CancelSearch();
    listening_ = false;
}

BotDifficulty LeaguesBotDifficulty(int difficultyId) {
    switch (difficultyId) {
    case 0: return BotDifficulty::Easy;
    case 1: return BotDifficulty::Medium;
    default: return BotDifficulty::Hard;
    }
}

} // namespace Zintworks::Duomino::ConnectFour
