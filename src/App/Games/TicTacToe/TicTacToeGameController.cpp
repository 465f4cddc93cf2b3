#include "App/Games/TicTacToe/TicTacToeGameController.hpp"

#include "App/Core/AppConfig.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Core/Time.hpp"
#include "Systems/Sounds.hpp"
#include "Systems/Util.hpp"
#include "Systems/Waits.hpp"

#include <algorithm>

namespace Zintworks::Duomino::TicTacToe {

using namespace Engine;

void TicTacToeGameController::Init(int side) {
    const Theme& theme = TicTacToeOptions::CurrentTheme();
    // Only the three sizes make boards; anything else plays the smallest.
    if (side != 5 && side != 7)
        side = 3;
    K = side == 3 ? 3 : 4;
    Rows = Cols = side;
    if (Board)
        Board->GetNode().Destroy();
    Node& parent = BoardParent ? *BoardParent : GetNode();
    Board = TicTacToeBoard::Build(parent, Rows, theme, BoardSide);
    Board->OnButtonClicked = [this](int row, int col) { OnBoardButtonClicked(row, col); };
    state_.emplace(Rows, Cols, K);
}

bool TicTacToeGameController::IsPlaying() const {
    return !Match.State || Match.State() == GameState::Started;
}

PlayerColor TicTacToeGameController::CurrentPlayer() const {
    return Match.Current ? Match.Current() : PlayerColor::None;
}

TicTacToeMatch TicTacToeMatch::Of(PlayerTurns& turns, std::function<GameState()> state, bool isBotMode) {
    TicTacToeMatch match;
    static_cast<TurnMatch&>(match) = TurnMatch::OverTurns(turns, std::move(state));
    match.IsBotMode = isBotMode;
    return match;
}

void TicTacToeGameController::StartGame() {
    if (!Match.Valid() || !Board)
        return;
    if (Match.IsBotMode && !listening_) {
        Ref<TicTacToeGameController> self = this;
        turnListener_ = Match.OnTurnStart->Add([self](PlayerColor color) {
            if (self)
                self->OnTurnStart(color);
        });
        listening_ = true;
    }
    if (Match.SetPlayerCount)
        Match.SetPlayerCount(2, Match.IsBotMode);
    Match.Randomize();
    Board->CurrentTurn = CurrentPlayer();
}

void TicTacToeGameController::OnTurnStart(PlayerColor playerColor) {
    if (!Board)
        return;
    if (playerColor == AppConfig::Instance().BotPlayerColor) {
        Board->SetBoardInputEnabled(false);
        StartBotThinking();
    } else {
        Board->SetBoardInputEnabled(true);
    }
}

void TicTacToeGameController::StartBotThinking() {
    if (botThinking_ || !state_)
        return;
    botThinking_ = true;
    StartRoutine(BotTurn());
}

void TicTacToeGameController::OnBoardButtonClicked(int row, int col) {
    if (!IsPlaying() || !state_ || !Board || row < 0 || row >= Rows || col < 0 || col >= Cols ||
        !state_->IsFree(row, col))
        return;
    const PlayerColor colour = CurrentPlayer();
    if (colour == PlayerColor::None)
        return;
    state_->Set(row, col, colour);
    Board->SetButtonIcon(row, col, colour);
    Board->DisableButton(row, col);
    const AppConfig& config = AppConfig::Instance();
    ZintTools::Sounds::Play(Assets::Sound(secondTap_ ? config.TapSound2 : config.TapSound1));
    secondTap_ = !secondTap_;

    const std::vector<Cell> line = state_->CheckWin();
    const bool won = static_cast<int>(line.size()) == K;
    if ((won || state_->IsDraw()) && Match.DisableTurnIndicators)
        Match.DisableTurnIndicators();
    if (won) {
        Board->SetBoardInputEnabled(false);
        Board->ShowWinningLine(line, colour);
        if (OnGameOver)
            OnGameOver(colour);
    } else if (state_->IsDraw()) {
        Board->SetBoardInputEnabled(false);
        ZintTools::Sounds::Play(Assets::Sound("TicTacToeDraw"));
        if (OnGameOver)
            OnGameOver(PlayerColor::None);
    } else {
        Match.NextTurn();
        Board->CurrentTurn = CurrentPlayer();
    }
}

Routine TicTacToeGameController::BotTurn() {
    const double began = Time::RealNow();
    auto search = std::make_shared<Search>(*state_, difficulty_);
    const PlayerColor bot = AppConfig::Instance().BotPlayerColor;
    Tasks::Run([search, bot] {
        search->Results = MNKMinimax::CalculateNextMove(search->Position, bot, search->Difficulty);
        search->Done = true;
    });

    auto thinking = ZintTools::WaitForPredicate(
        "AiTurn", [search] { return !search->Done; }, BotTimeout);
    co_await thinking;
    // The bot seems to think for at least a second, even when the search was instant.
    const float shown = std::clamp(BotMinThinking - static_cast<float>(Time::RealNow() - began), 0.0f, BotMinThinking);
    if (shown > 0)
        co_await Wait(shown);
    // A pause holds the move back until play resumes; a match that ended meanwhile takes none.
    auto paused = WaitWhile([this] { return Match.State && Match.State() == GameState::Paused; });
    co_await paused;
    botThinking_ = false;
    if (!IsPlaying() || !state_)
        co_return;

    if (search->Done && !search->Results.empty()) {
        std::vector<MNKMinimax::Result> results = search->Results;
        ZintTools::ShuffleUtil::ShuffleListFisherYates(results, 0, -1);
        OnBoardButtonClicked(results.front().Row, results.front().Col);
        co_return;
    }
    // No answer in time: the first free cell, so the match always goes on. A late answer is dropped.
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Cols; ++col)
            if (state_->IsFree(row, col)) {
                OnBoardButtonClicked(row, col);
                co_return;
            }
}

void TicTacToeGameController::OnDestroy() {
    // The turns may belong to the match's bars, which go with the scene; the listener checks that this is alive.
    listening_ = false;
}

MNKMinimax::Difficulty TicTacToeDifficulty::ForBot(BotDifficulty difficulty, float random) {
    switch (difficulty) {
    case BotDifficulty::Hard: return random > 0.2f ? MNKMinimax::Difficulty::TryWin : MNKMinimax::Difficulty::TryLose;
    case BotDifficulty::Medium:
        return random > 0.5f ? MNKMinimax::Difficulty::TryDraw : MNKMinimax::Difficulty::TryLose;
    default: return MNKMinimax::Difficulty::TryLose;
    }
}

MNKMinimax::Difficulty TicTacToeDifficulty::ForLeagues(int difficultyId) {
    switch (difficultyId) {
    case 1: return MNKMinimax::Difficulty::TryDraw;
    case 2: return MNKMinimax::Difficulty::TryWin;
    default: return MNKMinimax::Difficulty::TryLose;
    }
}

} // namespace Zintworks::Duomino::TicTacToe
