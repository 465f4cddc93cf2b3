/*
 * Ties a bot to a game and runs the life of a move request. Binding registers listeners that
 * forward the game's events to the virtual hooks, and some of them also close an open request
 * without asking for an answer. A request is opened by RequestBestMove, advanced by Update and
 * closed by a submission, a demand, the time limit or one of those events. These paths share
 * IsBestMovePending, and each closing path clears it before calling out, so code reached from
 * there sees the request already closed.
 */
#include "ChessEngine/AI/ChessAI.hpp"

namespace ChessEngine::AI {

ChessAI::ChessAI(ChessColor pTeam, TimeSystem::TimeManager::Clock pClock)
    : Team(pTeam), m_TimeManager(std::move(pClock)) {}

ChessAI::~ChessAI() {
    // Silently: the bot's own listeners may be gone by now.
    if (m_Instance != nullptr)
        Unbind(false);
}

void ChessAI::SetInstance(Instance* pGame) {
    if (m_Instance != nullptr)
        Unbind();
    m_Instance = pGame;
    if (pGame != nullptr)
        Bind();
    // A game the bot made itself is destroyed only here, after it has been unbound and the new
    // binding stands. Passing the owned game again rebinds it and keeps it alive.
    if (m_OwnedInstance != nullptr && m_OwnedInstance.get() != pGame)
        m_OwnedInstance.reset();
}

void ChessAI::Bind() {
    Instance& game = *m_Instance;
    // The ids are stored in registration order, which a braced list guarantees, and Unbind
    // addresses them by position: a relay added or moved here needs the same change there.
    m_Relays = {
        game.ChessPieceMoved.Add([this](const MoveInfo& pMove) { OnChessPieceMoved(pMove); }),
        game.PreChessPieceMoved.Add([this](const MoveInfo& pMove) { OnPreChessPieceMoved(pMove); }),
        game.TurnEnded.Add([this](ChessColor pLast, const MoveInfo& pMove) { OnTurnEnded(pLast, pMove); }),
        game.TurnStarted.Add([this](ChessColor pTurn) {
            // Once the other side is to move, an open request is dropped with no move submitted;
            // the bot's own turn leaves it open.
            if (pTurn != Team)
                IsBestMovePending = false;
            OnTurnStarted(pTurn);
        }),
        game.GameOver.Add([this](ChessColor pTurn, GameOverReason pReason) {
            IsBestMovePending = false;
            OnGameOver(pTurn, pReason);
        }),
        game.PreGameReset.Add([this] {
            IsBestMovePending = false;
            OnPreGameReset();
        }),
        game.PostGameReset.Add([this] { OnPostGameReset(); }),
        game.PreDestructed.Add([this] {
            IsBestMovePending = false;
            OnInstancePreDestructed();
            // The game is going away: forget it, so nothing reaches it later.
            if (m_Instance != nullptr && m_OwnedInstance.get() != m_Instance) {
                Unbind();
                m_Instance = nullptr;
            }
        }),
    };
    SubscribedToChessInstance.Invoke(game);
}

void ChessAI::Unbind(bool pAnnounce) {
    Instance& game = *m_Instance;
    game.ChessPieceMoved.Remove(m_Relays[0]);
    game.PreChessPieceMoved.Remove(m_Relays[1]);
    game.TurnEnded.Remove(m_Relays[2]);
    game.TurnStarted.Remove(m_Relays[3]);
    game.GameOver.Remove(m_Relays[4]);
    game.PreGameReset.Remove(m_Relays[5]);
    game.PostGameReset.Remove(m_Relays[6]);
    game.PreDestructed.Remove(m_Relays[7]);
    m_Relays.clear();
    if (pAnnounce)
        UnsubscribedFromChessInstance.Invoke(game);
}

void ChessAI::SetStateToNewGame() {
    if (m_Instance != nullptr) {
        m_Instance->ResetGame();
        return;
    }
    auto game = std::make_unique<Instance>();
    game->ResetGame();
    Instance* raw = game.get();
    m_OwnedInstance = std::move(game);
    SetInstance(raw);
}

void ChessAI::SetStateToFEN(std::string_view pFEN) {
    auto game = std::make_unique<Instance>(pFEN);
    Instance* raw = game.get();
    // The previous own game, if any, is unbound before it goes.
    m_OwnedInstance.swap(game);
    SetInstance(raw);
}

void ChessAI::Update() {
    OnUpdate();
    if (!IsBestMovePending)
        return;
    if (!IsBestMoveDelayed()) {
        OnBestMoveRequestUpdate();
        if (!IsBestMovePending)
            return;
    }
    CheckIfMoveTimeExpired();
}

void ChessAI::RequestBestMove(int pMaxDepth, float pMaxTime) {
    // A request made while another is open replaces its start time, depth and limit.
    IsBestMovePending = true;
    BestMoveRequestTime = m_TimeManager.ElapsedTime();
    BestMoveSearchDepth = pMaxDepth;
    BestMoveSearchTime = pMaxTime;
    BestMoveRequested.Invoke(pMaxDepth, pMaxTime);
    OnBestMoveRequested(pMaxDepth, pMaxTime);
}

void ChessAI::DelayBestMove(float pSeconds) {
    DelayBestMoveToTime = m_TimeManager.ElapsedTime() + pSeconds;
}

void ChessAI::DemandBestMove() {
    if (!IsBestMovePending)
        return;
    IsBestMovePending = false;
    OnBestMoveDemanded();
}

bool ChessAI::CheckIfMoveTimeExpired() {
    // The limit itself still counts as in time: with a request at 10 s and a limit of 5 s, 15 s
    // returns false and 15.5 s demands the move.
    if (!IsBestMovePending || m_TimeManager.ElapsedTime() - BestMoveRequestTime <= BestMoveSearchTime)
        return false;
    IsBestMovePending = false;
    OnBestMoveDemanded();
    return true;
}

void ChessAI::SubmitBestMove(TileIndex pFrom, TileIndex pTo) {
    // Both are cleared before the event, so a listener that requests the next move from inside
    // BestMoveSubmitted keeps its new request and delay.
    IsBestMovePending = false;
    DelayBestMoveToTime = NoDelay;
    BestMoveSubmitted.Invoke(pFrom, pTo);
    OnBestMoveSubmitted(pFrom, pTo);
}

std::vector<ChessAI::PiecePtr> ChessAI::GetPieces(ChessColor pTeam, const Instance& pGame) {
    std::vector<PiecePtr> pieces;
    for (const auto& piece : pGame.Table().Pieces()) {
        if (piece->Color == pTeam)
            pieces.push_back(piece);
    }
    return pieces;
}

std::vector<MoveData> ChessAI::GetValidAttackEntries(const std::vector<PiecePtr>& pPieces) {
    std::vector<MoveData> entries;
    for (const auto& piece : pPieces) {
        for (const AttackInfo& attack : piece->GetValidAttacks()) {
            // The square of the captured piece and the landing square are kept apart because en
            // passant separates them: a pawn on e5 taking the one on d5 lands on d6.
            MoveData entry(attack.attackTile->GetTileIndex());
            entry.fromTileIndex = piece->GetTileIndex();
            entry.toTileIndex = attack.moveToTile->GetTileIndex();
            entries.push_back(entry);
        }
    }
    return entries;
}

std::vector<MoveData> ChessAI::GetValidMoveEntries(const std::vector<PiecePtr>& pPieces) {
    std::vector<MoveData> entries;
    for (const auto& piece : pPieces) {
        for (ChessTableTile* tile : piece->GetValidMoves()) {
            MoveData entry;
            entry.fromTileIndex = piece->GetTileIndex();
            entry.toTileIndex = tile->GetTileIndex();
            entries.push_back(entry);
        }
    }
    return entries;
}

} // namespace ChessEngine::AI
