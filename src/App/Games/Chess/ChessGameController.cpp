/*
 * Runs a chess match by passing events between the rules engine, the board view, the seats' turns
 * and the bot. A dropped piece and a bot's choice both end in the engine piece's Move; the
 * engine's move event then moves the view and ends the engine's turn, and the end of that turn
 * passes play to the next seat. That seat's start either asks the bot for a move or opens the
 * board to the finger. OnCreate must subscribe before LayOut fills the board, and the bots must be
 * shut down before the engine game is destroyed.
 */
#include "App/Games/Chess/ChessGameController.hpp"

#include "ChessEngine/AI/Guy/GuyChessAI.hpp"
#include "ChessEngine/AI/Riddle/RiddleChessAI.hpp"
#include "ChessEngine/AI/SearchingChessAI.hpp"
#include "ChessEngine/ChessTable.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Ui/Layout.hpp"

#include <chrono>
#include <thread>

namespace Zintworks::Duomino::Chess {

using namespace Engine;
using ChessEngine::ChessColor;
using ChessEngine::GameOverReason;
using ChessEngine::MoveInfo;
using PiecePtr = ChessEngine::ChessTable::PiecePtr;
using ChessEngine::TileIndex;

// Set by OnCreate and cleared by OnDestroy, so it is null while no table stands.
ChessGameController* ChessGameController::Instance = nullptr;

// Medium and Hard use the same bot and differ only in think time, 2 to 3 against 3 to 6. Easy uses
// the other bot, and so does any value the switch does not list.
ChessBotLevel ChessBotLevel::For(BotDifficulty difficulty) {
    switch (difficulty) {
    case BotDifficulty::Medium: return {.Riddle = true, .ThinkTimeMin = 2, .ThinkTimeMax = 3, .Depth = 0};
    case BotDifficulty::Hard: return {.Riddle = true, .ThinkTimeMin = 3, .ThinkTimeMax = 6, .Depth = 0};
    case BotDifficulty::Easy:
    default: return {.Riddle = false, .ThinkTimeMin = 1, .ThinkTimeMax = 2, .Depth = 0};
    }
}

ChessMatch ChessMatch::Of(PlayerTurns& turns, std::function<GameState()> state, GameMode mode) {
    ChessMatch match;
    static_cast<TurnMatch&>(match) = TurnMatch::OverTurns(turns, std::move(state));
    match.Mode = mode;
    return match;
}

// Bot driver

void ChessAiController::Init(ChessEngine::Instance& game, ChessColor color, BotDifficulty difficulty) {
    // A second Init replaces the first bot completely, so two bots do not search the same game.
    Shutdown();
    _chessInstance = &game;
    _level = ChessBotLevel::For(difficulty);
    // Clock is read only here, so it has to be set before Init. Left empty, it falls back to the
    // app's real time.
    auto clock = Clock ? Clock : [] { return Time::RealNow(); };
    if (_level.Riddle)
        _chessAi = std::make_unique<ChessEngine::AI::Riddle::RiddleChessAI>(color, clock);
    else
        _chessAi = std::make_unique<ChessEngine::AI::Guy::GuyChessAI>(color, clock);
    _chessAi->SetInstance(&game);
    // Capturing `this` is sound because the event belongs to the bot and the bot to this driver:
    // the subscription goes when the bot does.
    _chessAi->BestMoveSubmitted.Add([this](TileIndex from, TileIndex to) { OnBestMoveSubmitted(from, to); });
}

void ChessAiController::Shutdown() {
    // The bot stops its workers and waits for them, then leaves the game's events.
    _chessAi.reset();
    _chessInstance = nullptr;
}

// Without a bot, before Init or after Shutdown, this does nothing.
void ChessAiController::RequestMove() {
    if (!_chessAi)
        return;
    Random& random = Random::Shared();
    // The think time and the delay are two separate draws from the same range: on Hard, for
    // instance, 3.5 for the request and 5.2 for the delay.
    _chessAi->RequestBestMove(_level.Depth, random.Range(_level.ThinkTimeMin, _level.ThinkTimeMax));
    _chessAi->DelayBestMove(random.Range(_level.ThinkTimeMin, _level.ThinkTimeMax));
    // Background work the host can wait for, so that a run under the driver, whose frames outpace the clock, sees
    // the whole search just as a phone does within the think time.
    if (auto* searching = dynamic_cast<ChessEngine::AI::SearchingChessAI*>(_chessAi.get())) {
        if (auto running = searching->WorkersRunning()) {
            // The task holds its own copy of the handle to the worker count and touches neither
            // the driver nor the bot. It ends when the count reaches zero.
            Tasks::Run([running] {
                while (running->load() > 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            });
        }
    }
}

// While the match is not running the bot gets no updates, even though its default clock keeps
// counting.
void ChessAiController::OnFrame() {
    if (_chessAi && IsStarted())
        _chessAi->Update();
}

void ChessAiController::OnBestMoveSubmitted(TileIndex from, TileIndex to) {
    if (_chessInstance == nullptr)
        return;
    ChessEngine::ChessTable& table = _chessInstance->Table();
    const PiecePtr piece = table.GetTile(from).GetPiece();
    // The move is checked against the table as it stands now: the source square must hold a piece
    // of the side to move. Otherwise the move is dropped and the turn stays where it is.
    if (piece == nullptr || piece->Color != _chessInstance->turn) {
        Log::Warning("Chess bot submitted a move from an empty square");
        return;
    }
    // Whatever stands on the target is taken; the engine finds a pawn taken en passant itself.
    piece->Move(to, table.GetTile(to).GetPiece());
}

// Controller

ChessGameController& ChessGameController::Build(Ui::Parent parent, ChessMatch match, const ChessConfig& config) {
    // The pieces, themes and sounds, held for as long as the table stands.
    Assets::SetHandle assets = Assets::Load("Chess");
    Wiring wiring;
    Node& root = parent.At->AddChild("Chess");
    Ui::RectOf(root).Fill();

    // Added before the grid so that it lies beneath it. Neither the ground nor its pattern is a
    // hit target, so touches are left to the board.
    Node& ground = root.AddChild("Background");
    Ui::RectOf(ground).Fill({-400, -400, -400, -400});
    auto& background = ground.Add<Ui::ImageView>();
    background.HitTarget = false;
    Node& pattern = ground.AddChild("Pattern");
    Ui::RectOf(pattern).Fill();
    auto& dots = pattern.Add<Ui::ImageView>();
    dots.SetSprite("ChessGround");
    dots.Mode = Ui::ImageMode::Tiled;
    dots.Tint = Color::Hex("#FFFFFF14");
    dots.HitTarget = false;

    ChessGrid& grid = ChessGrid::Build(root, config);
    Node& sounds = root.AddChild("ChessSounds");
    auto& chessSounds = sounds.Add<ChessSounds>();
    chessSounds.Config = &config;
    auto& blue = root.AddChild("BlueAiController").Add<ChessAiController>();
    auto& red = root.AddChild("RedAiController").Add<ChessAiController>();
    // Copies State while `match` still has it; `match` is moved into the controller further down.
    // An empty State counts as running, the same rule as ChessMatch::IsStarted().
    blue.IsStarted = [state = match.State] { return !state || state() == GameState::Started; };
    red.IsStarted = blue.IsStarted;

    auto& controller = root.Add<ChessGameController>();
    controller.Config = &config;
    controller.Match = std::move(match);
    controller.Background = background;
    // OnCreate passes the engine game to Grid and LayOut tints Background, so these references
    // have to be in place before those run.
    controller.Grid = grid;
    controller.Sounds = chessSounds;
    controller.BlueAiController = blue;
    controller.RedAiController = red;
    controller._assets = std::move(assets);
    return controller;
}

void ChessGameController::OnCreate() {
    Instance = this;
    _alive = true;
    _chessInstance = std::make_unique<ChessEngine::Instance>();
    ChessEngine::Instance& game = *_chessInstance;
    game.Castled.Add([this](const PiecePtr& king, const PiecePtr& rook, TileIndex before, TileIndex after) {
        OnCastled(king, rook, before, after);
    });
    game.ChessPieceMoved.Add([this](const MoveInfo& move) { OnChessPieceMoved(move); });
    game.GameOver.Add([this](ChessColor color, GameOverReason reason) { OnChessGameOver(color, reason); });
    game.TurnEnded.Add([this](ChessColor color, const MoveInfo& move) { OnChessTurnEnded(color, move); });
    // Views are made only in answer to this event. It must be subscribed before LayOut resets the
    // game, or the pieces set up there would have no view.
    game.Table().ChessPieceCreated.Add([this](const PiecePtr& piece, TileIndex) {
        if (_alive && Grid)
            Grid->AddPiece(piece);
    });
    game.Table().ChessPieceDestroyed.Add([this](const PiecePtr& piece) {
        if (_alive && Grid)
            Grid->RemovePiece(Grid->FindGridPieceByStatePiece(piece.get()));
    });
    if (Grid)
        Grid->Game = &game;
}

void ChessGameController::OnStart() {
    LayOut();
}

// Called from both OnStart and StartGame; whichever comes first does the work, and _laidOut turns
// the other call into a no-op. A second reset would wipe out a match already under way.
void ChessGameController::LayOut() {
    if (_laidOut || !_chessInstance)
        return;
    _laidOut = true;
    // The squares must stand where the layout puts them before the pieces are placed on them.
    Ui::Layout::Force();
    _chessInstance->ResetGame();
    _chessInstance->StartTurn();
    if (Background)
        Background->Tint = Config->GetCurrentTheme().BackgroundColor;
}

void ChessGameController::OnDestroy() {
    // Cleared first, so that engine events raised during the teardown find the handlers already
    // closed.
    _alive = false;
    if (Match.OnTurnStart != nullptr && _turnStartListener != 0)
        Match.OnTurnStart->Remove(_turnStartListener);
    _turnStartListener = 0;
    // The bots leave the game before it goes.
    if (BlueAiController)
        BlueAiController->Shutdown();
    if (RedAiController)
        RedAiController->Shutdown();
    // Grid holds a plain pointer to the game, so it is cleared before the game is freed.
    if (Grid)
        Grid->Game = nullptr;
    _chessInstance.reset();
    // If a newer controller has already taken Instance over, its pointer is left alone.
    if (Instance == this)
        Instance = nullptr;
}

void ChessGameController::SetGridWhiteSideTo(PlayerColor seat) {
    _whiteSide = seat;
    if (Grid)
        Grid->TurnBoard(seat == PlayerColor::Red ? 180.0f : 0.0f);
}

// Takes effect once: a repeated call, or one without a grid, returns quietly, while a match
// lacking its turn functions also logs an error. SetBotDifficulty must come earlier, since the
// level is read here.
void ChessGameController::StartGame() {
    if (_gameInit || !Match.Valid() || !Grid) {
        if (!Match.Valid())
            Log::Error("Chess: the match has no turns to play by");
        return;
    }
    // The match may start before the scene's first frame has laid the pieces out.
    LayOut();
    _turnStartListener = Match.OnTurnStart->Add([this](PlayerColor to) { OnTurnStart(to); });
    Match.SetPlayerCount(GameModeMethods::GetPlayerCount(Match.Mode), IsBotMode());
    Match.Randomize();
    // The other player moves first and plays White.
    if (Match.Current() == PlayerColor::Red) {
        // The NextTurn at the end moves play on from the seat drawn here. If Randomize leaves Red
        // current, Blue starts, so Blue gets White and the board stays at 0 degrees; if it leaves
        // Blue current, Red gets White and the board turns by 180.
        _redChessColor = ChessColor::Black;
        _blueChessColor = ChessColor::White;
        SetGridWhiteSideTo(PlayerColor::Blue);
    } else {
        _redChessColor = ChessColor::White;
        _blueChessColor = ChessColor::Black;
        SetGridWhiteSideTo(PlayerColor::Red);
    }
    if (IsBotMode()) {
        if (RedAiController)
            RedAiController->Init(*_chessInstance, _redChessColor, _botDifficulty);
        Grid->RotatePiecesTowards(AppConfig::Instance().UserPlayerColor, true);
    }
    Grid->OnGridPieceMoved = [this](ChessGridPiece& view, ChessGridSquare& square) { OnGridPieceMoved(view, square); };
    Grid->UpdateTurn();
    // OnTurnStart ignores turns until this is true. Set just before NextTurn, it keeps out any
    // turn event raised during the setup and lets the real first turn through.
    _gameInit = true;
    Match.NextTurn();
}

void ChessGameController::OnTurnStart(PlayerColor to) {
    if (!_gameInit || _over || !Grid)
        return;
    if (IsBotMode()) {
        if (to == AppConfig::Instance().BotPlayerColor) {
            Ref<ChessAiController> driver = to == PlayerColor::Red ? RedAiController : BlueAiController;
            if (driver)
                driver->RequestMove();
            // The board stays locked while the bot thinks and opens again when the other seat's
            // turn starts.
            Grid->InputAllowed = false;
        } else {
            Grid->InputAllowed = true;
        }
    } else {
        Grid->InputAllowed = true;
        // On the first turn the count is still 0 and the pieces stay as they were laid out. From
        // the second turn on they turn towards whoever is to move.
        if (_moveCount > 0)
            Grid->RotatePiecesTowards(Match.Current(), true);
    }
    // Counts turns started, not moves made, so it is already 1 while the first player is thinking.
    ++_moveCount;
}

void ChessGameController::OnGridPieceMoved(ChessGridPiece& view, ChessGridSquare& square) {
    const PiecePtr piece = view.StatePieceRef;
    // The board may have changed since the drag began, so the drop is tested again: match running,
    // piece still listed, its side to move. A failed test sends the view back and leaves the
    // engine untouched.
    if (_over || !Match.IsStarted() || piece == nullptr || !piece->IsListed() || !view.IsCurrentTurn()) {
        view.ReturnPieceToInitialPosition();
        return;
    }
    // Squares are numbered in eights: index 35 gives 35 / 8 = 4 and 35 % 8 = 3, so tile (4, 3).
    const TileIndex to{square.Index / 8, square.Index % 8};
    const auto moves = piece->GetValidMoves();
    const auto attacks = piece->GetValidAttacks();
    for (const ChessEngine::ChessTableTile* tile : moves) {
        if (tile->GetTileIndex() == to) {
            // The view is not moved here; OnChessPieceMoved does that for finger and bot alike.
            // Returning at once matters too, since the lists above describe the position before
            // the move.
            piece->Move(to, nullptr);
            return;
        }
    }
    for (const ChessEngine::AttackInfo& attack : attacks) {
        if (attack.moveToTile->GetTileIndex() == to) {
            // For en passant this is the pawn beside the landing square.
            piece->Move(to, attack.attackTile->GetPiece());
            return;
        }
    }
    view.ReturnPieceToInitialPosition();
}

void ChessGameController::OnChessPieceMoved(const MoveInfo& move) {
    if (!_alive)
        return;
    if (Grid) {
        if (ChessGridPiece* view = Grid->FindGridPieceByStatePiece(move.piece.get()))
            view->MoveToPosition(ChessGrid::SquarePosition(move.toTileIndex.x, move.toTileIndex.y));
    }
    // Ending the engine's turn leads to OnChessTurnEnded, which hands play to the next seat and
    // refreshes the highlights.
    _chessInstance->EndTurn(move);
    // These flags only record what happened, and several can be set for one move: Black taking a
    // piece sets both BlackPieceMoved and Captured.
    if (Sounds) {
        if (move.piece != nullptr && move.piece->Color == ChessColor::Black)
            Sounds->BlackPieceMoved = true;
        else
            Sounds->WhitePieceMoved = true;
        if (move.capturedPiece != nullptr)
            Sounds->Captured = true;
    }
}

void ChessGameController::OnChessTurnEnded(ChessColor, const MoveInfo& move) {
    if (!_alive)
        return;
    // Leads to OnTurnStart, where the next seat's bot is asked for a move or the board is opened.
    Match.NextTurn();
    if (!Grid)
        return;
    Grid->UpdateTurn();
    Grid->SetLastMoveHighlights(move.fromTileIndex.x, move.fromTileIndex.y, move.toTileIndex.x, move.toTileIndex.y);
    UpdateIsInCheck();
}

bool ChessGameController::IsSideInCheck(ChessColor color) {
    // Every attack counts, a pinned piece's too.
    return _chessInstance->Table().IsInCheck(color);
}

void ChessGameController::UpdateIsInCheck() {
    bool checked = false;
    // The pair -1, -1 names no square and clears the old mark, so a check that has been answered
    // does not stay lit.
    Grid->SetCheckHighlight(-1, -1);
    for (const ChessColor color : {ChessColor::White, ChessColor::Black}) {
        if (!IsSideInCheck(color))
            continue;
        if (const PiecePtr king = _chessInstance->Table().GetKing(color)) {
            Grid->SetCheckHighlight(king->GetTileIndex().x, king->GetTileIndex().y);
            checked = true;
        }
    }
    if (checked && Sounds)
        Sounds->Checked = true;
}

// Moves only the rook's view, to the square in `after`; the king's view is not touched here.
void ChessGameController::OnCastled(const PiecePtr&, const PiecePtr& rook, TileIndex, TileIndex after) {
    if (!_alive)
        return;
    if (Grid) {
        if (ChessGridPiece* view = Grid->FindGridPieceByStatePiece(rook.get()))
            view->MoveToPosition(ChessGrid::SquarePosition(after.x, after.y));
    }
    if (Sounds)
        Sounds->Castled = true;
}

void ChessGameController::OnChessGameOver(ChessColor color, GameOverReason reason) {
    if (!_alive || _over)
        return;
    PlayerColor winner;
    // For a win, `color` is the winning side and is turned into its seat. A draw gives None, and
    // any other reason is ignored, leaving the match open.
    if (reason == GameOverReason::Won)
        winner = SeatOf(color);
    else if (reason == GameOverReason::Draw)
        winner = PlayerColor::None;
    else
        return;
    // Set before anything else happens, so a second game-over event, a late drop or a new turn is
    // turned away.
    _over = true;
    if (Grid) {
        Grid->InputAllowed = false;
        Grid->SetPiecesRaycastEnabled(false);
        // The mated king shows in check.
        UpdateIsInCheck();
    }
    // Called last, when the board is locked and the highlights are final. Without a callback the
    // match simply stops here.
    if (OnGameOver)
        OnGameOver(winner);
}

} // namespace Zintworks::Duomino::Chess
