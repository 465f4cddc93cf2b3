/*
 * Drives a game through its own validated moves and turns the results into text or counts that
 * tests can compare. Squares given by name become tile indexes, through which pieces are looked up
 * and moved. Whether a move was accepted is read from the game's last move record. Move lists and
 * the recursive count share one helper that gathers a side's moves as index pairs, which stay
 * meaningful on any copy of the game.
 */
#include "ChessTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ChessEngine;

namespace ChessTest {

// Reads two characters without checking them: a lowercase file, then a rank digit.
TileIndex Sq(std::string_view pName) {
    return {pName[0] - 'a', pName[1] - '1'};
}

std::shared_ptr<ChessPiece> PieceOn(Instance& pGame, std::string_view pSquare) {
    return pGame.Table().GetTile(Sq(pSquare)).GetPiece();
}

bool Play(Instance& pGame, std::string_view pMove) {
    const auto piece = PieceOn(pGame, pMove.substr(0, 2));
    if (piece == nullptr)
        return false;
    const MoveInfoPtr before = pGame.LastMove;
    pGame.Table().GetTile(Sq(pMove.substr(2, 2))).MovePieceToTile(piece);
    // A refused move leaves the last move record as it was, so acceptance shows as a new record
    // that starts from the requested square.
    return pGame.LastMove != before && pGame.LastMove->fromTileIndex == Sq(pMove.substr(0, 2));
}

// ASSERT_TRUE needs a void function and returns only from this one; the calling test carries on
// after a refusal.
void PlayAll(Instance& pGame, std::initializer_list<std::string_view> pMoves) {
    for (const std::string_view move : pMoves)
        ASSERT_TRUE(Play(pGame, move)) << "refused: " << move << " in " << pGame.GenerateFENString();
}

std::vector<std::string> TargetsOf(Instance& pGame, std::string_view pSquare) {
    std::vector<std::string> targets;
    const auto piece = PieceOn(pGame, pSquare);
    if (piece == nullptr)
        return targets;
    for (ChessTableTile* tile : piece->GetValidMoves())
        targets.push_back(tile->GetTileIndex().GetTileID());
    for (const AttackInfo& attack : piece->GetValidAttacks()) {
        std::string text = "x" + attack.moveToTile->GetTileIndex().GetTileID();
        if (attack.attackTile != attack.moveToTile)
            text += "/" + attack.attackTile->GetTileIndex().GetTileID();
        targets.push_back(text);
    }
    // Plain targets sort ahead of captures, since 'x' comes after the files a to h.
    std::sort(targets.begin(), targets.end());
    return targets;
}

namespace {
std::vector<std::pair<TileIndex, TileIndex>> MovesOf(Instance& pGame, ChessColor pSide) {
    std::vector<std::pair<TileIndex, TileIndex>> moves;
    const auto pieces = pGame.Table().Pieces();
    for (const auto& piece : pieces) {
        if (piece->Color != pSide)
            continue;
        for (ChessTableTile* tile : piece->GetValidMoves())
            moves.emplace_back(piece->GetTileIndex(), tile->GetTileIndex());
        for (const AttackInfo& attack : piece->GetValidAttacks())
            moves.emplace_back(piece->GetTileIndex(), attack.moveToTile->GetTileIndex());
    }
    return moves;
}
} // namespace

std::vector<std::string> LegalMoves(Instance& pGame, ChessColor pSide) {
    std::vector<std::string> names;
    for (const auto& [from, to] : MovesOf(pGame, pSide))
        names.push_back(from.GetTileID() + to.GetTileID());
    std::sort(names.begin(), names.end());
    return names;
}

// Counts by recursion, giving every move a fresh copy of the position so that nothing has to be
// undone. From the start position, depth 2 adds up 20 children of 20 moves each: 400.
std::uint64_t Perft(const Instance& pGame, int pDepth) {
    if (pDepth == 0)
        return 1;
    // Generating moves needs a non-const game, hence this copy.
    Instance game(pGame);
    const auto moves = MovesOf(game, game.turn);
    // The last ply is counted, not played, which saves a game copy per leaf.
    if (pDepth == 1)
        return moves.size();
    std::uint64_t leaves = 0;
    for (const auto& [from, to] : moves) {
        Instance child(pGame);
        const ChessColor mover = child.turn;
        child.Table().GetTile(to).MovePieceToTile(child.Table().GetTile(from).GetPiece());
        EXPECT_TRUE(child.LastMove != nullptr && child.LastMove != pGame.LastMove && child.LastMove->toTileIndex == to)
            << "refused " << from.GetTileID() << to.GetTileID() << " in " << pGame.GenerateFENString();
        // A move that ends the game leaves the turn with the mover: nothing follows it.
        if (child.turn == mover)
            continue;
        leaves += Perft(child, pDepth - 1);
    }
    return leaves;
}

} // namespace ChessTest
