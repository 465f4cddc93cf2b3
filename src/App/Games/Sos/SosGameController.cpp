#include "App/Games/Sos/SosGameController.hpp"

#include "App/Core/AppConfig.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Random.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino::Sos {

using namespace Engine;

SosMatch SosMatch::Of(PlayerTurns& turns, PlayerScores& scores, std::function<GameState()> state, bool isBotMode) {
    SosMatch match;
    static_cast<TurnMatch&>(match) = TurnMatch::OverTurns(turns, std::move(state));
    match.IsBotMode = isBotMode;
    match.ShowScores = [&turns, &scores] {
        std::vector<PlayerColor> colours;
        for (const Seat& seat : turns.Active())
            colours.push_back(seat.Color);
        scores.Start(colours);
    };
    match.SetScore = [&scores](PlayerColor color, int score) { scores.SetScore(color, score); };
    return match;
}

void SosGameController::Init(int n) {
    if (Grid)
        Grid->GetNode().Destroy();
    if (Grid && Grid->ValuePicker)
        Grid->ValuePicker->GetNode().Destroy();
    Node& board = BoardParent ? *BoardParent : GetNode();
    Node& picker = PickerParent ? *PickerParent : board;
    Grid = SosGrid::Build(board, picker, n);
    Grid->OnMovePlayed = [this](int row, int col, SosValue value) { OnMovePlayed(row, col, value); };
    Ref<SosGameController> self = this;
    Grid->Accepting = [self] { return self && self->IsPlaying(); };
    state_.emplace(Grid->Size());
    over_ = false;
}

bool SosGameController::IsPlaying() const {
    return !over_ && (!Match.State || Match.State() == GameState::Started);
}

PlayerColor SosGameController::CurrentPlayer() const {
    return Match.Current ? Match.Current() : PlayerColor::None;
}

PlayerColor SosGameController::BotColor() const {
    return AppConfig::Instance().BotPlayerColor;
}

void SosGameController::StartGame() {
    if (!Match.Valid() || !Grid || !state_)
        return;
    if (!listening_) {
        Ref<SosGameController> self = this;
        Match.OnTurnStart->Add([self](PlayerColor color) {
            if (self)
                self->OnTurnChanged(color);
        });
        listening_ = true;
    }
    if (Match.SetPlayerCount)
        Match.SetPlayerCount(2, Match.IsBotMode);
    if (Match.ShowScores)
        Match.ShowScores();
    Match.Randomize();
}

void SosGameController::OnTurnChanged(PlayerColor playerColor) {
    if (!Grid || over_)
        return;
    Grid->CurrentTurnPlayer = playerColor;
    const bool bot = Match.IsBotMode && playerColor == BotColor();
    Grid->SetInputAllowed(!bot);
    if (bot) {
        ScheduleAiMove();
    } else if (search_) {
        // The turn left the bot before its letter (a turn set anew): that turn ends here, or it would write into
        // the next one.
        botTurn_.Stop();
        search_->Cancel();
        search_.reset();
    }
}

void SosGameController::ScheduleAiMove() {
    if (!state_ || state_->IsFull() || over_)
        return;
    botTurn_.Stop();
    if (search_)
        search_->Cancel();
    // The search owns its copy of the grid, made here; the main thread never touches it again.
    auto search = std::make_shared<SosSearch>(*state_, BotColor(), difficulty_, Random::Shared().NextU32());
    search_ = search;
    botTurn_ = StartRoutine(BotTurn(search));
}

Routine SosGameController::BotTurn(std::shared_ptr<SosSearch> search) {
    // The letter shows no sooner than the two first waits, and only while the match runs: a countdown or a pause
    // holds it back. Past the timeout, or after a failed search, the first empty square.
    BotTurnSteps<SosAi::Move> steps;
    steps.Paused = [this] {
        const GameState state = Match.State ? Match.State() : GameState::Started;
        return state == GameState::None || state == GameState::Paused;
    };
    steps.Playing = [this] { return IsPlaying() && state_ && CurrentPlayer() == BotColor(); };
    steps.FirstLegal = [this]() -> std::optional<SosAi::Move> {
        if (!state_ || state_->IsFull())
            return std::nullopt;
        return FirstLegalMove(*state_);
    };
    steps.Play = [this](const SosAi::Move& move) {
        const int free = state_->FreeSquaresCount();
        OnMovePlayed(move.Coord.x, move.Coord.y, move.Value);
        // An answer the grid refuses would leave the bot's turn open: the first empty square instead.
        if (state_->FreeSquaresCount() == free && IsPlaying() && CurrentPlayer() == BotColor()) {
            const SosAi::Move first = FirstLegalMove(*state_);
            OnMovePlayed(first.Coord.x, first.Coord.y, first.Value);
        }
    };
    auto turn = PlayBotTurn(search, {.Timeout = BotTimeout, .MinThinking = BotFirstWait + BotSecondWait}, steps);
    co_await turn;
    if (search_ == search)
        search_.reset();

    // A scoring letter keeps the turn: the bot searches again.
    auto settle = NextFrame();
    co_await settle;
    if (IsPlaying() && Match.IsBotMode && CurrentPlayer() == BotColor() && !search_)
        ScheduleAiMove();
}

void SosGameController::OnMovePlayed(int row, int col, SosValue value) {
    const Coord coord{row, col};
    if (!IsPlaying() || !state_ || !Grid || !state_->InRange(coord) || state_->Get(coord) != SosValue::None ||
        value == SosValue::None)
        return;
    const PlayerColor player = CurrentPlayer();
    if (player == PlayerColor::None)
        return;
    const bool scored = state_->Put(coord, value, player);
    Grid->SetLetter(coord, value, player);
    const std::vector<SosLine*> drawn = Grid->UpdateLinesFromState(*state_);
    Match.SetScore(PlayerColor::Blue, state_->GetScore(PlayerColor::Blue));
    Match.SetScore(PlayerColor::Red, state_->GetScore(PlayerColor::Red));
    if (Match.ShowPoint)
        for (SosLine* line : drawn)
            Match.ShowPoint(line->GetNode().WorldPosition(), player);

    if (state_->IsFull()) {
        over_ = true;
        Grid->SetInputAllowed(false);
        if (Match.DisableTurnIndicators)
            Match.DisableTurnIndicators();
        if (OnGameOver)
            OnGameOver(state_->Winner());
        if (scored)
            ZintTools::Sounds::Play(Assets::Sound(AppConfig::Instance().PositiveFeedbackSound));
        return;
    }
    if (scored) {
        ZintTools::Sounds::Play(Assets::Sound(AppConfig::Instance().PositiveFeedbackSound));
        return; // the player moves again
    }
    Match.NextTurn();
}

void SosGameController::OnDestroy() {
    // A search still running belongs to no match any more: it stops soon and its answer is never read.
    if (search_)
        search_->Cancel();
    search_.reset();
    listening_ = false;
}

} // namespace Zintworks::Duomino::Sos
