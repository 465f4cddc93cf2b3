#pragma once
// The base of the chess bots. A bot plays one side of one engine game. Its owner asks it for a move with a search
// depth and a time limit, polls it once per frame (Update), and receives the move through BestMoveSubmitted; the bot
// never plays the move itself. Requests, polls, relays and submissions all run on the owner's thread; a searching
// bot thinks on worker threads of its own, which never touch the bound game.
// The bot does not own the game it is bound to, except one it made itself (SetStateToNewGame with none bound,
// SetStateToFEN). A bound game that is destroyed first unbinds itself; a bot that is destroyed first unbinds too,
// without raising its own events.

#include "ChessEngine/Delegates.hpp"
#include "ChessEngine/Instance.hpp"
#include "ChessEngine/TimeSystem/TimeManager.hpp"
#include "ChessEngine/Types.hpp"

#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace ChessEngine::AI {

class ChessAI {
public:
    using PiecePtr = std::shared_ptr<ChessPiece>;
    static constexpr float NoDelay = -std::numeric_limits<float>::infinity();

    // Seconds on the bot's stopwatch up to which its answer is held back; NoDelay when none is set.
    float DelayBestMoveToTime = NoDelay;
    // The side the bot plays.
    ChessColor Team;
    // A request is open.
    bool IsBestMovePending = false;
    // Stopwatch time, depth and time limit (seconds) of the last request.
    float BestMoveRequestTime = 0;
    int BestMoveSearchDepth = 0;
    float BestMoveSearchTime = 0;

    Delegates::Event<int, float> BestMoveRequested;
    Delegates::Event<TileIndex, TileIndex> BestMoveSubmitted;
    Delegates::Event<Instance&> SubscribedToChessInstance;
    Delegates::Event<Instance&> UnsubscribedFromChessInstance;

    // pClock is the stopwatch's monotonic clock in seconds (the steady clock when none is given).
    explicit ChessAI(ChessColor pTeam, TimeSystem::TimeManager::Clock pClock = {});
    virtual ~ChessAI();
    ChessAI(const ChessAI&) = delete;
    ChessAI& operator=(const ChessAI&) = delete;

    // The bot's own stopwatch, running since the bot was made; its only time base.
    const TimeSystem::TimeManager& GetTimeManager() const { return m_TimeManager; }
    bool IsBestMoveDelayed() const { return DelayBestMoveToTime != NoDelay; }

    Instance* ChessInstance() const { return m_Instance; }
    // Unbinds from the previous game, then binds to this one (none only unbinds).
    void SetInstance(Instance* pGame);
    // Resets the bound game, or makes and binds a new one in the start position.
    void SetStateToNewGame();
    // Makes and binds a game read from FEN text; invalid text throws and leaves the bound game as it was.
    void SetStateToFEN(std::string_view pFEN);

    // The poll: the bot's own step, then, while a request is open, its thinking step and the time test.
    void Update();
    // Opens a request; a searching bot starts thinking here. Time in seconds.
    void RequestBestMove(int pMaxDepth, float pMaxTime);
    // Holds the answer back: while delayed, only the time limit or a demand ends the request.
    void DelayBestMove(float pSeconds);
    // Closes an open request and makes the bot answer now.
    void DemandBestMove();
    // Closes the request and demands the move once the time limit has passed (strictly).
    bool CheckIfMoveTimeExpired();

    // The game's pieces of a side, in list order.
    static std::vector<PiecePtr> GetPieces(ChessColor pTeam, const Instance& pGame);
    // Legal captures, then legal plain moves, of the pieces, in list and generation order.
    static std::vector<MoveData> GetValidAttackEntries(const std::vector<PiecePtr>& pPieces);
    static std::vector<MoveData> GetValidMoveEntries(const std::vector<PiecePtr>& pPieces);

protected:
    // Closes the request, clears the delay, raises BestMoveSubmitted, then OnBestMoveSubmitted.
    void SubmitBestMove(TileIndex pFrom, TileIndex pTo);

    virtual void OnUpdate() = 0;
    virtual void OnBestMoveRequestUpdate() = 0;
    virtual void OnBestMoveRequested(int pMaxDepth, float pMaxTime) = 0;
    virtual void OnBestMoveDemanded() = 0;
    virtual void OnBestMoveSubmitted(TileIndex pFrom, TileIndex pTo) = 0;

    // Relayed from the bound game.
    virtual void OnChessPieceMoved(const MoveInfo& pMove) {}
    virtual void OnPreChessPieceMoved(const MoveInfo& pMove) {}
    virtual void OnTurnEnded(ChessColor pLastTurn, const MoveInfo& pMove) {}
    virtual void OnTurnStarted(ChessColor pTurn) {}
    virtual void OnGameOver(ChessColor pTurn, GameOverReason pReason) {}
    virtual void OnPreGameReset() {}
    virtual void OnPostGameReset() {}
    virtual void OnInstancePreDestructed() {}

private:
    void Bind();
    void Unbind(bool pAnnounce = true);

    TimeSystem::TimeManager m_TimeManager;
    Instance* m_Instance = nullptr;
    std::unique_ptr<Instance> m_OwnedInstance;
    std::vector<Delegates::ListenerId> m_Relays;
};

} // namespace ChessEngine::AI
