/*
 * Runs a dots and boxes match between the board view, the rules model in state_ and the match's
 * turn callbacks. A line from a player's click or from the bot's search goes through DrawLine,
 * which updates the model, and PresentState, which brings the board and scores up to date and then
 * ends the match, passes the turn or lets the bot draw again. Init has to come before StartGame,
 * which needs a Board, and the model itself is made at the first turn start.
 */
#include "App/Games/DotsAndBoxes/DotsAndBoxesGameController.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Games/Parts/BotTurn.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino::DotsAndBoxes {

using namespace Engine;

DotsAndBoxesMatch DotsAndBoxesMatch::Of(PlayerTurns& turns, std::function<GameState()> state, bool isBotMode) {
    DotsAndBoxesMatch match;
    // Fills just the inherited turn part of the match; the bot flag is this type's own and is set
    // after it.
    static_cast<TurnMatch&>(match) = TurnMatch::OverTurns(turns, std::move(state));
    match.IsBotMode = isBotMode;
    return match;
}

// Ids other than 0 and 1, negative ones included, give Hard.
BotDifficulty LeaguesBotLevel(int difficultyId) {
    switch (difficultyId) {
    case 0: return BotDifficulty::Easy;
    case 1: return BotDifficulty::Medium;
    default: return BotDifficulty::Hard;
    }
}

void DotsAndBoxesGameController::Init(int tableSize) {
    // A size out of range falls back to 5 rather than to the nearest limit, so 10 gives 5 and not
    // 9.
    tableSize_ = tableSize >= 5 && tableSize <= 9 ? tableSize : 5;
    if (Board)
        Board->GetNode().Destroy();
    Node& parent = BoardParent ? *BoardParent : GetNode();
    Board = DotsAndBoxesBoard::Build(parent, tableSize_, BoardSide);
    // The board may hang under another parent than this controller, so its callbacks test the
    // reference before using it.
    Ref<DotsAndBoxesGameController> self = this;
    Board->OnLineClicked = [self](DotLine line) {
        if (self)
            self->OnLineClicked(line);
    };
    Board->TakesTaps = [self] { return self && self->IsPlaying() && !self->IsBotTurn(); };
    Board->OnLineEntered = [self] {
        if (self)
            self->PlayTap();
    };
    // The model is made at the first turn, with its player to move; until then a state of the size names the lines.
    state_.reset();
    const DState names(tableSize_);
    // Both tables are indexed by the model's edge number: who drew the edge, and which board line
    // shows it. EdgeOfDot gives a negative number where a dot has no such line, and those are
    // skipped below.
    lineColors_.assign(static_cast<std::size_t>(names.Sizes.TotalLines), PlayerColor::None);
    lineOfEdge_.assign(static_cast<std::size_t>(names.Sizes.TotalLines), DotLine{});
    for (int row = 0; row < tableSize_; ++row)
        for (int col = 0; col < tableSize_; ++col)
            for (const Axis axis : {Axis::Horizontal, Axis::Vertical})
                if (const int edge = names.EdgeOfDot(row, col, axis); edge >= 0)
                    lineOfEdge_[static_cast<std::size_t>(edge)] = {row, col, axis};
}

bool DotsAndBoxesGameController::IsPlaying() const {
    // A match without a State function counts as running. Once over_ is set, no state makes it
    // playable again.
    return !over_ && (!Match.State || Match.State() == GameState::Started);
}

PlayerColor DotsAndBoxesGameController::CurrentPlayer() const {
    return Match.Current ? Match.Current() : PlayerColor::None;
}

bool DotsAndBoxesGameController::IsBotTurn() const {
    // Without a level there is no bot turn even in bot mode, so BotTurn can read *difficulty_
    // freely.
    return Match.IsBotMode && difficulty_ && CurrentPlayer() == AppConfig::Instance().BotPlayerColor;
}

PlayerColor DotsAndBoxesGameController::LineColor(int edgeIndex) const {
    if (edgeIndex < 0 || edgeIndex >= static_cast<int>(lineColors_.size()))
        return PlayerColor::None;
    return lineColors_[static_cast<std::size_t>(edgeIndex)];
}

void DotsAndBoxesGameController::StartGame() {
    if (!Match.Valid() || !Board)
        return;
    // Starting again must not add a second listener, or each turn start would be handled twice.
    if (!listening_) {
        Ref<DotsAndBoxesGameController> self = this;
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
    // Comes last, so that a turn it starts finds the listener, player count and scores in place.
    Match.Randomize();
}

void DotsAndBoxesGameController::OnTurnChanged(PlayerColor playerColor) {
    if (!Board || over_)
        return;
    // Made with the match's first player, so that the model's turn and the match's turn begin
    // equal; PresentState compares them after each move.
    if (!state_)
        state_.emplace(tableSize_, playerColor);
    Board->CurrentTurn = playerColor;
    if (IsBotTurn())
        StartAiTurn();
    else
        Board->SetLineButtonsEnabled(true);
}

void DotsAndBoxesGameController::StartAiTurn() {
    // Both OnTurnChanged and PresentState can ask for a bot turn; botThinking_ keeps two searches
    // from running at once.
    if (!Board || !state_ || botThinking_ || over_)
        return;
    Board->SetLineButtonsEnabled(false);
    botThinking_ = true;
    StartRoutine(BotTurn());
}

Routine DotsAndBoxesGameController::BotTurn() {
    const int turnNumber = ++botTurns_;
    // The search owns a copy of the position, its bot and its answer; it never reads the match again.
    auto search = std::make_shared<DSearch>(*state_, AppConfig::Instance().BotPlayerColor, *difficulty_, depthLimit_);
    auto turn = PlayBotTurn(search, {.Timeout = BotTimeout, .MinThinking = BotMinThinking},
                            BotTurnSteps<DMove>{
                                .Paused = [this] { return Match.State && Match.State() == GameState::Paused; },
                                .Playing = [this] { return IsPlaying() && state_.has_value(); },
                                .FirstLegal = [this]() -> std::optional<DMove> {
                                    const int line = state_->FirstLegalMove();
                                    // A negative line means that no move is left. The fallback
                                    // carries the present depth limit, so playing it leaves the
                                    // limit as it was.
                                    return line >= 0 ? std::optional<DMove>(DMove{line, depthLimit_}) : std::nullopt;
                                },
                                .Play =
                                    [this](const DMove& move) {
                                        // Cleared before the line is drawn: if it closes a box,
                                        // DrawLine leads back to StartAiTurn, which refuses to
                                        // start while the flag is set.
                                        botThinking_ = false;
                                        // The limit that came with this move is handed to the next
                                        // turn's search.
                                        depthLimit_ = move.DepthLimit;
                                        DrawLine(move.Line);
                                        PlayTap();
                                    },
                            });
    co_await turn;
    // A turn that made no move (the match ended meanwhile) ends here; one that drew a box may have begun the next.
    if (turnNumber == botTurns_)
        botThinking_ = false;
}

void DotsAndBoxesGameController::OnLineClicked(DotLine line) {
    // Checked again at the lift, as the match may have paused, ended or changed turns since the
    // press began.
    if (!IsPlaying() || !state_ || IsBotTurn())
        return;
    const int edge = state_->EdgeOfDot(line.Row, line.Col, line.LineAxis);
    if (edge < 0 || state_->Edges[static_cast<std::size_t>(edge)].Connected)
        return;
    DrawLine(edge);
    PlayTap();
}

// The edge must be valid and still free; OnLineClicked checks that for a player's move.
void DotsAndBoxesGameController::DrawLine(int edgeIndex) {
    // Taken before PresentState, which may pass the turn and so change who the current player is.
    const PlayerColor mover = CurrentPlayer();
    state_->ConnectEdge(edgeIndex);
    lineColors_[static_cast<std::size_t>(edgeIndex)] = mover;
    Board->MarkLastLine(lineOfEdge_[static_cast<std::size_t>(edgeIndex)]);
    PresentState();
}

// Goes over the whole model rather than just the last move. Lines already drawn and boxes already
// filled are passed over, so calling it again repeats no animation or burst.
void DotsAndBoxesGameController::PresentState() {
    DState& state = *state_;
    bool closed = false;
    for (int edge = 0; edge < state.Sizes.TotalLines; ++edge)
        if (const PlayerColor colour = lineColors_[static_cast<std::size_t>(edge)];
            colour != PlayerColor::None && !Board->IsDrawn(lineOfEdge_[static_cast<std::size_t>(edge)]))
            Board->SetLineColor(lineOfEdge_[static_cast<std::size_t>(edge)], colour);
    for (int row = 0; row < state.Sizes.Cells; ++row)
        for (int col = 0; col < state.Sizes.Cells; ++col) {
            const PlayerColor owner = state.Cells[static_cast<std::size_t>(state.GetCellOrNull(row, col))].Color;
            if (owner == PlayerColor::None || !Board->SetBoxOwner(row, col, owner))
                continue;
            // One line can close two boxes: that sends two bursts but plays the sound below once.
            closed = true;
            // One burst per box, to its owner's score.
            if (Match.FlyPoint)
                Match.FlyPoint(Board->BoxWorldPosition(row, col), owner);
        }
    if (closed)
        ZintTools::Sounds::Play(Assets::Sound(AppConfig::Instance().PositiveFeedbackSound));
    if (Match.SetScores)
        Match.SetScores(state.BlueScore, state.RedScore);

    // Tested before the turn is looked at, so a finished match neither passes the turn nor wakes
    // the bot.
    if (state.IsOver()) {
        CheckForWinner();
        return;
    }
    // The match has not moved on yet, so CurrentPlayer is still the mover. If Blue closed nothing,
    // the model already says Red and the match follows. If Blue closed a box both say Blue: a
    // player simply goes on with the board still enabled, and a bot needs a new search.
    if (state.Turn != CurrentPlayer())
        Match.NextTurn();
    else if (IsBotTurn())
        StartAiTurn(); // the bot closed a box and draws again
}

void DotsAndBoxesGameController::CheckForWinner() {
    if (over_ || !state_ || !state_->IsOver())
        return;
    // Set before the callbacks below, so that anything they trigger already finds the match over
    // and the result is reported once.
    over_ = true;
    Board->SetLineButtonsEnabled(false);
    if (Match.DisableTurnIndicators)
        Match.DisableTurnIndicators();
    if (OnGameOver)
        OnGameOver(state_->Winner());
}

void DotsAndBoxesGameController::PlayTap() {
    const AppConfig& config = AppConfig::Instance();
    // Two tap sounds take turns, so quick moves do not repeat the same one.
    ZintTools::Sounds::Play(Assets::Sound(secondTap_ ? config.TapSound2 : config.TapSound1));
    secondTap_ = !secondTap_;
}

void DotsAndBoxesGameController::OnDestroy() {
    // A bot's turn ends with its routine, which cancels its search; the search's answer is never read.
    listening_ = false;
}

} // namespace Zintworks::Duomino::DotsAndBoxes
