#pragma once
// What the chess tests share: squares by name, moves played by name, move lists as text, and move counts.

#include "ChessEngine/Instance.hpp"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ChessTest {

// "e4" -> (4, 3).
ChessEngine::TileIndex Sq(std::string_view pName);
std::shared_ptr<ChessEngine::ChessPiece> PieceOn(ChessEngine::Instance& pGame, std::string_view pSquare);

// Plays "e2e4" with the validated move; false when the rules refused it.
bool Play(ChessEngine::Instance& pGame, std::string_view pMove);
// Plays each move, failing the test at the first refused one.
void PlayAll(ChessEngine::Instance& pGame, std::initializer_list<std::string_view> pMoves);

// The legal moves of one piece, sorted: "e3" for a plain target, "xd5" for a capture, "xd6/d5" for a capture whose
// taken piece stands elsewhere (en passant).
std::vector<std::string> TargetsOf(ChessEngine::Instance& pGame, std::string_view pSquare);
// All legal moves of a side, sorted, as "e2e4" (captures land where they land).
std::vector<std::string> LegalMoves(ChessEngine::Instance& pGame, ChessEngine::ChessColor pSide);

// Leaf count of the legal move tree of the side to move, pDepth plies deep; each move is played on a copy of the
// game with the validated move.
std::uint64_t Perft(const ChessEngine::Instance& pGame, int pDepth);

} // namespace ChessTest
