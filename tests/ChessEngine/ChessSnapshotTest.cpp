// Snapshots: games rebuilt and reset from them, and their key-value form.

#include "ChessEngine/Serialization/Snapshots.hpp"
#include "ChessTestSupport.hpp"

#include <gtest/gtest.h>

using namespace ChessEngine;
using namespace ChessEngine::Serialization;
using ChessTest::PieceOn;
using ChessTest::Play;
using ChessTest::PlayAll;
using ChessTest::Sq;

namespace {

// Lists each piece as its FEN letter, square and move count, in the table's own order and
// deliberately unsorted, so comparing two lists checks order as well as placement. An unmoved
// white pawn on a2 gives "Pa20".
std::vector<std::string> ListOrder(const Instance& pGame) {
    std::vector<std::string> order;
    for (const auto& piece : pGame.Table().Pieces())
        order.push_back(piece->GetFENIdentifier() + piece->GetTileIndex().GetTileID() +
                        std::to_string(piece->MoveCount));
    return order;
}

TEST(ChessSnapshot, RebuildsTheStartPositionInItsOrder) {
    Instance game;
    game.ResetGame();
    const SerializedChessInstance snapshot(game);
    EXPECT_EQ(snapshot.SerializedTable.SerializedPieceCount, 32);
    Instance rebuilt(snapshot);
    EXPECT_EQ(ListOrder(rebuilt), ListOrder(game));
    EXPECT_EQ(rebuilt.turn, game.turn);
    EXPECT_EQ(rebuilt.FullMoveCounter, 1);
    EXPECT_EQ(rebuilt.HalfMovesClock, 0);
    // The snapshot has no field for the last move, so a game built from one starts without it.
    EXPECT_EQ(rebuilt.LastMove, nullptr);
    EXPECT_EQ(rebuilt.EnPassantEligible, nullptr);
    EXPECT_EQ(rebuilt.GenerateFENString(), game.GenerateFENString());
    EXPECT_TRUE(std::static_pointer_cast<Rook>(PieceOn(rebuilt, "h1"))->IsKingSide);
}

TEST(ChessSnapshot, KeepsTheEligiblePawnAsTheRebuiltGamesOwn) {
    Instance game;
    game.ResetGame();
    // Black's a7a6 only passes the turn. White's pawn then reaches e5, and d7d5 lands beside it,
    // which makes the d5 pawn capturable en passant on d6.
    PlayAll(game, {"e2e4", "a7a6", "e4e5", "d7d5"});
    // The braces matter: with parentheses this line would declare a function taking a parameter
    // named game.
    Instance rebuilt{SerializedChessInstance(game)};
    ASSERT_NE(rebuilt.EnPassantEligible, nullptr);
    // Compares pointers, so the eligible pawn must be the piece standing in the rebuilt table, not
    // the one that belongs to the source game.
    EXPECT_EQ(rebuilt.EnPassantEligible, PieceOn(rebuilt, "d5"));
    EXPECT_EQ(rebuilt.IsEnPassantSet(), game.IsEnPassantSet());
    // No last move in the rebuilt game, so no square in its text, yet the capture is there.
    EXPECT_EQ(rebuilt.GenerateFENEnPassantString(), "-");
    EXPECT_EQ(game.GenerateFENEnPassantString(), "d6");
    ASSERT_TRUE(Play(rebuilt, "e5d6"));
    EXPECT_EQ(PieceOn(rebuilt, "d5"), nullptr);
    // The capture in the rebuilt game leaves the source game's pawn standing, so the two games
    // share no pieces.
    EXPECT_NE(PieceOn(game, "d5"), nullptr);
}

TEST(ChessSnapshot, SetStateReplacesPiecesTurnAndEligibility) {
    Instance start;
    start.ResetGame();
    const SerializedChessInstance snapshot(start);

    Instance game;
    game.ResetGame();
    // Five plies leave Black to move and the d4 pawn eligible, so both turn and eligibility differ
    // from the snapshot and must visibly change.
    PlayAll(game, {"e2e4", "e7e5", "g1f3", "b8c6", "d2d4"});
    ASSERT_NE(game.EnPassantEligible, nullptr);
    int destroyed = 0;
    int loaded = 0;
    game.Table().ChessPieceDestroyed.Add([&](const ChessTable::PiecePtr&) { ++destroyed; });
    game.LoadedSerializedInstance.Add([&](const SerializedChessInstance&) { ++loaded; });
    const MoveInfoPtr lastMove = game.LastMove;
    game.SetState(snapshot);
    // Nothing was captured in those five plies, so all 32 old pieces have to be reported as they
    // are replaced.
    EXPECT_EQ(destroyed, 32);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(game.EnPassantEligible, nullptr);
    EXPECT_EQ(game.turn, ChessColor::White);
    // SetState leaves the last move alone, unlike a game constructed from the snapshot, where it
    // is null.
    EXPECT_EQ(game.LastMove, lastMove);
    EXPECT_EQ(game.Table().GenerateEPDString(), start.Table().GenerateEPDString());
    // 20 white moves with 20 replies each: the replaced pieces generate moves normally even though
    // the old last move is still set.
    EXPECT_EQ(ChessTest::Perft(game, 2), 400u);
}

TEST(ChessSnapshot, KeyValueFormReadsBackEqualInWritingOrder) {
    Instance game;
    game.ResetGame();
    PlayAll(game, {"e2e4", "c7c5"});
    // The pawn has moved only once, so 7 can come back only if the count is stored rather than
    // worked out from the position.
    PieceOn(game, "e4")->MoveCount = 7;
    // A partner is found only among the pieces rebuilt before the pawn, so b2 may point at a2.
    std::static_pointer_cast<Pawn>(PieceOn(game, "b2"))->enPassanting =
        std::static_pointer_cast<Pawn>(PieceOn(game, "a2"));
    const SerializedChessInstance snapshot(game);

    PropertyBag bag;
    snapshot.Write(bag);
    // Compares the key list as a vector, so renaming, adding or reordering a field fails here.
    EXPECT_EQ(bag.Keys(), (std::vector<std::string>{"Turn", "FullMoveCounter", "HalfMovesClock", "IsEnPassantEligible",
                                                    "EnPassantEligibleTile", "IsEnPassantSet", "SerializedTable"}));
    const PropertyBag& table = bag.GetBag("SerializedTable");
    EXPECT_EQ(table.GetInt("SerializedPieceCount"), 32);
    // Each piece has an indexed entry plus a matching _Type entry naming its kind of record; a
    // piece without a record kind of its own is written as SerializedChessPiece.
    EXPECT_EQ(table.GetString("SerializedPieces0_Type"), "SerializedPawn");
    EXPECT_EQ(table.GetString("SerializedPieces16_Type"), "SerializedRook");
    EXPECT_EQ(table.GetString("SerializedPieces20_Type"), "SerializedChessPiece");
    EXPECT_EQ(table.GetBag("SerializedPieces0").Keys(),
              (std::vector<std::string>{"Color", "IsCaptured", "MoveCount", "PieceType", "TileIndex", "IsEnPassanting",
                                        "EnPassantingTile"}));

    const SerializedChessInstance read(bag);
    EXPECT_EQ(read, snapshot);
    Instance rebuilt(read);
    EXPECT_EQ(ListOrder(rebuilt), ListOrder(game));
    // The partner link is weak, hence the lock; it must lead to the rebuilt game's own a2 pawn.
    EXPECT_EQ(std::static_pointer_cast<Pawn>(PieceOn(rebuilt, "b2"))->enPassanting.lock(), PieceOn(rebuilt, "a2"));
    EXPECT_EQ(rebuilt.EnPassantEligible, PieceOn(rebuilt, "c5"));

    const SerializedMoveInfo move(*game.LastMove);
    PropertyBag moveBag;
    move.Write(moveBag);
    EXPECT_EQ(moveBag.Keys(),
              (std::vector<std::string>{"IsCapture", "CapturedTileIndex", "ToTileIndex", "FromTileIndex"}));
    EXPECT_EQ(SerializedMoveInfo(moveBag), move);
    // Read against the position before the move, the record finds the piece that makes it.
    Instance before;
    before.ResetGame();
    ASSERT_TRUE(Play(before, "e2e4"));
    // The record holds squares only, so the piece is looked up in the table passed in. That table
    // must still have the pawn on c7, which is why this game stops after e2e4.
    const MoveInfoPtr back = move.ToMoveInfo(before.Table());
    EXPECT_EQ(back->piece, PieceOn(before, "c7"));
    EXPECT_EQ(back->toTileIndex, Sq("c5"));
    EXPECT_EQ(back->capturedPiece, nullptr);
}

TEST(ChessSnapshot, BadRecordsAreRefused) {
    Instance game;
    game.ResetGame();
    SerializedChessInstance snapshot(game);

    SerializedChessInstance tooMany = snapshot;
    // One more than the 32 pieces a table can hold.
    tooMany.SerializedTable.SerializedPieceCount = 33;
    EXPECT_THROW(Instance{tooMany}, std::out_of_range);

    SerializedChessInstance offBoard = snapshot;
    // Files run from 0 to 7, so 8 is the first one off the board. Entry 0 is a pawn record in the
    // start position; std::get would throw on another kind.
    std::get<SerializedPawn>(offBoard.SerializedTable.SerializedPieces[0]).Tile = {8, 1};
    EXPECT_THROW(Instance{offBoard}, std::out_of_range);

    SerializedChessInstance none = snapshot;
    // A record of type None is skipped rather than refused, leaving 32 - 1 = 31 pieces.
    std::get<SerializedPawn>(none.SerializedTable.SerializedPieces[0]).PieceType = ChessPieceType::None;
    EXPECT_EQ(Instance(none).Table().PieceCount(), 31);

    PropertyBag bag;
    snapshot.Write(bag);
    PropertyBag broken;
    // Only the turn is present. Missing keys raise out_of_range, while a value of the wrong type,
    // tested below, raises invalid_argument.
    broken.SetInt("Turn", 0);
    EXPECT_THROW(SerializedChessInstance{broken}, std::out_of_range);
    PropertyBag wrongType;
    wrongType.SetString("x", "4");
    wrongType.SetInt("y", 3);
    EXPECT_THROW(ReadTileIndex(wrongType), std::invalid_argument);
}

} // namespace
