#pragma once
// The chess match: the controller owns the engine game and ties its events to the board view, the turns of the
// match's seats and the bot; the bot driver wraps one of the engine's searching bots. Two people play on one phone,
// the pieces turning towards the player to move, or one person plays against the bot (always the Red seat).
//
// What the controller needs of the match around it (the seats' turns, the mode, whether the match is running) comes
// in a ChessMatch, which the game's scene fills from the match's Game and player bars (and a test from plain turns):
//
//     auto& controller = ChessGameController::Build(canvas, ChessMatch::Of(turns, [&] { return state; }, mode));
//     controller.OnGameOver = [](PlayerColor winner) { ... };
//     controller.SetBotDifficulty(BotDifficulty::Hard);
//     controller.StartGame();                       // after the scene's first frame: two seats, a random first one

#include "App/Core/AppConfig.hpp"
#include "App/Core/GameModes.hpp"
#include "App/Core/PlayerTurns.hpp"
#include "App/Games/Chess/ChessConfig.hpp"
#include "App/Games/Chess/ChessGrid.hpp"
#include "App/Games/Contract/TurnMatch.hpp"
#include "ChessEngine/AI/ChessAI.hpp"
#include "ChessEngine/Instance.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Scene/Component.hpp"

#include <functional>
#include <memory>

namespace Zintworks::Duomino::Chess {

struct ChessMatch : TurnMatch {
    GameMode Mode = GameMode::Standard2Player;

    bool Valid() const { return Current && NextTurn && Randomize && OnTurnStart && SetPlayerCount; }
    bool IsStarted() const { return !State || State() == GameState::Started; }
    bool IsBotMode() const { return GameModeMethods::IsBot(Mode); }
    // Over plain turns, which it seats itself.
    static ChessMatch Of(PlayerTurns& turns, std::function<GameState()> state, GameMode mode);
};

// Think time and search depth of each difficulty.
struct ChessBotLevel {
    bool Riddle = false;
    float ThinkTimeMin = 1, ThinkTimeMax = 2;
    int Depth = 0;
    static ChessBotLevel For(BotDifficulty difficulty);
};

class ChessAiController : public Engine::Component {
public:
    // Whether the match is running; the bot is polled only then.
    std::function<bool()> IsStarted = [] { return true; };
    // The bot's stopwatch clock: the app's real time, which runs on through a pause.
    ChessEngine::TimeSystem::TimeManager::Clock Clock;

    void Init(ChessEngine::Instance& game, ChessEngine::ChessColor color, BotDifficulty difficulty);
    void RequestMove();
    ChessEngine::AI::ChessAI* Bot() const { return _chessAi.get(); }
    const ChessBotLevel& Level() const { return _level; }
    // Stops the bot's search, waits for its workers and unbinds it.
    void Shutdown();

    void OnFrame() override;
    void OnDestroy() override { Shutdown(); }

private:
    void OnBestMoveSubmitted(ChessEngine::TileIndex from, ChessEngine::TileIndex to);

    ChessEngine::Instance* _chessInstance = nullptr;
    std::unique_ptr<ChessEngine::AI::ChessAI> _chessAi;
    ChessBotLevel _level;
};

class ChessGameController : public Engine::Component {
public:
    static ChessGameController* Instance;

    const ChessConfig* Config = &ChessConfig::Default();
    ChessMatch Match;
    Engine::Ref<Engine::Ui::ImageView> Background;
    Engine::Ref<ChessGrid> Grid;
    Engine::Ref<ChessAiController> BlueAiController, RedAiController;
    Engine::Ref<ChessSounds> Sounds;
    // The winner; None for a draw.
    std::function<void(PlayerColor)> OnGameOver;

    void SetBotDifficulty(BotDifficulty difficulty) { _botDifficulty = difficulty; }
    BotDifficulty GetBotDifficulty() const { return _botDifficulty; }
    // Sets up the seats, draws who moves first and starts the first turn.
    void StartGame();

    ChessEngine::Instance& Game() { return *_chessInstance; }
    ChessEngine::ChessColor ColorOf(PlayerColor seat) const {
        return seat == PlayerColor::Red ? _redChessColor : _blueChessColor;
    }
    PlayerColor SeatOf(ChessEngine::ChessColor color) const {
        return color == _redChessColor ? PlayerColor::Red : PlayerColor::Blue;
    }
    bool IsGameInit() const { return _gameInit; }
    bool IsOver() const { return _over; }
    int MoveCount() const { return _moveCount; }
    // Where White's side of the board faces.
    PlayerColor GridWhiteSide() const { return _whiteSide; }

    // Builds the chess table under `parent`: the ground, the board, the sounds, the bot drivers and the controller.
    static ChessGameController& Build(Engine::Ui::Parent parent, ChessMatch match,
                                      const ChessConfig& config = ChessConfig::Default());

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The board's drop of a dragged piece on a square.
    void OnGridPieceMoved(ChessGridPiece& view, ChessGridSquare& square);

private:
    void LayOut();
    void OnTurnStart(PlayerColor to);
    void OnChessPieceMoved(const ChessEngine::MoveInfo& move);
    void OnChessTurnEnded(ChessEngine::ChessColor color, const ChessEngine::MoveInfo& move);
    void OnCastled(const ChessEngine::ChessTable::PiecePtr& king, const ChessEngine::ChessTable::PiecePtr& rook,
                   ChessEngine::TileIndex before, ChessEngine::TileIndex after);
    void OnChessGameOver(ChessEngine::ChessColor color, ChessEngine::GameOverReason reason);
    void UpdateIsInCheck();
    bool IsSideInCheck(ChessEngine::ChessColor color);
    void SetGridWhiteSideTo(PlayerColor seat);
    bool IsBotMode() const { return Match.IsBotMode(); }

    Engine::Assets::SetHandle _assets;
    std::unique_ptr<ChessEngine::Instance> _chessInstance;
    ChessEngine::ChessColor _redChessColor = ChessEngine::ChessColor::Black;
    ChessEngine::ChessColor _blueChessColor = ChessEngine::ChessColor::White;
    bool _laidOut = false;
    bool _gameInit = false;
    bool _over = false;
    bool _alive = false;
    int _moveCount = 0;
    BotDifficulty _botDifficulty = BotDifficulty::Easy;
    PlayerColor _whiteSide = PlayerColor::Blue;
    ZintTools::ListenerId _turnStartListener = 0;
};

} // namespace Zintworks::Duomino::Chess
