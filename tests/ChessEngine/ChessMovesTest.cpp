// The move rules: what each piece may do, the legality filter, castling, en passant and promotion.

#include "ChessTestSupport.hpp"

#include <gtest/gtest.h>

using namespace ChessEngine;
using ChessTest::PieceOn;
using ChessTest::Play;
using ChessTest::PlayAll;
using ChessTest::Sq;
using ChessTest::TargetsOf;

namespace {

using Targets = std::vector<std::string>;

// One position, the moves that lead on from it, and the full list of targets expected for the
// piece on Square.
struct TargetCase {
    const char* Name;
    const char* Fen;
    std::vector<const char*> Moves; // played first
    const char* Square;
    // A bare square is a plain move and x marks a capture. "xd6/d5" is en passant: the pawn lands
    // on d6 and the piece taken stands on d5.
    Targets Expected;
};

// Two en passant cases hinge on the pawn that vanishes. After c7c5, taking on c6 would clear both
// b5 and c5 and open the fifth rank from the rook on h5 to the king on a5. After d2d4, taking on
// d3 would remove the d4 pawn and open the diagonal from f2 to b6. The expiry case plays a2a3 and
// e8e7 so that White is to move again, one turn too late.
const TargetCase TargetCases[] = {
    {"pawn blocked ahead has no move", "4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1", {}, "e2", {}},
    {"pawn blocked two ahead steps once", "4k3/8/8/8/4n3/8/4P3/4K3 w - - 0 1", {}, "e2", {"e3"}},
    {"pawn captures only diagonally forward", "4k3/8/8/8/8/3bbb2/4P3/4K3 w - - 0 1", {}, "e2", {"xd3", "xf3"}},
    {"rook ray stops at an enemy and takes it",
     "4k3/8/8/r7/8/8/8/R3K3 w - - 0 1",
     {},
     "a1",
     {"a2", "a3", "a4", "b1", "c1", "d1", "xa5"}},
    {"rook ray stops before its own piece",
     "4k3/8/8/N7/8/8/8/R3K3 w - - 0 1",
     {},
     "a1",
     {"a2", "a3", "a4", "b1", "c1", "d1"}},
    {"piece pinned on a file moves along it",
     "4r1k1/8/8/8/8/8/4R3/4K3 w - - 0 1",
     {},
     "e2",
     {"e3", "e4", "e5", "e6", "e7", "xe8"}},
    {"piece pinned on a rank moves along it", "6k1/8/8/8/8/8/8/r2RK3 w - - 0 1", {}, "d1", {"b1", "c1", "xa1"}},
    {"piece pinned on a diagonal takes the pinner", "6k1/8/8/8/8/2b5/3B4/4K3 w - - 0 1", {}, "d2", {"xc3"}},
    {"pinned knight has no move", "4r1k1/8/8/8/8/8/4N3/4K3 w - - 0 1", {}, "e2", {}},
    {"king keeps off squares a pawn covers", "4k3/8/8/8/8/3p4/8/4K3 w - - 0 1", {}, "e1", {"d1", "d2", "f1", "f2"}},
    {"king takes an undefended checker", "4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", {}, "e1", {"d1", "e2", "f1", "f2", "xd2"}},
    {"king may not take a defended checker", "4k3/8/8/8/8/2p5/3p4/4K3 w - - 0 1", {}, "e1", {"d1", "e2", "f1", "f2"}},
    // Black has just double-stepped on the h-file; that eligibility must not make the d5 pawn seem to cover e5.
    {"pending en passant elsewhere does not cover the square beside a pawn",
     "4k3/7p/8/3p1K2/8/8/8/8 b - - 0 1",
     {"h7h5"},
     "f5",
     {"e5", "e6", "f4", "f6", "g5", "g6"}},
    // After 1.e4 a6 2.d4 the eligible pawn beside e4 is White's own.
    {"no en passant against an own pawn",
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     {"e2e4", "a7a6", "d2d4"},
     "e4",
     {"e5"}},
    {"en passant after a double step", "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", {"d7d5"}, "e5", {"e6", "xd6/d5"}},
    {"en passant when a double step answers a double step",
     "4k3/3p4/8/4P3/8/8/P7/4K3 w - - 0 1",
     {"a2a4", "d7d5"},
     "e5",
     {"e6", "xd6/d5"}},
    {"en passant expires after one turn", "4k3/3p4/8/4P3/8/8/P7/4K3 b - - 0 1", {"d7d5", "a2a3", "e8e7"}, "e5", {"e6"}},
    {"en passant may not uncover a rank check", "8/2p5/8/KP5r/8/8/8/7k b - - 0 1", {"c7c5"}, "b5", {"b6"}},
    {"en passant may not uncover a diagonal check", "8/8/1k6/8/4p3/8/3P1B2/6K1 w - - 0 1", {"d2d4"}, "e4", {"e3"}},
    {"black takes en passant too", "4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1", {"e2e4"}, "d4", {"d3", "xe3/e4"}},
};

TEST(ChessMoves, TargetsOfOnePieceTable) {
    for (const TargetCase& c : TargetCases) {
        Instance game(c.Fen);
        // A refused setup move ends the whole test, later cases included, because the targets
        // would then belong to another position.
        for (const char* move : c.Moves)
            ASSERT_TRUE(Play(game, move)) << c.Name << ": " << move;
        EXPECT_EQ(TargetsOf(game, c.Square), c.Expected) << c.Name;
    }
}

// Vectors are compared element by element, so these checks pin the order of generation and not
// just its content.
TEST(ChessMoves, GenerationKeepsItsOrder) {
    Instance game;
    // From a1 the offset (+2, +1) comes before (+1, +2).
    const auto knight = game.Table().CreateKnight(Sq("a1"), ChessColor::White);
    std::vector<std::string> order;
    for (ChessTableTile* tile : knight->GetMoves())
        order.push_back(tile->GetTileIndex().GetTileID());
    EXPECT_EQ(order, (std::vector<std::string>{"c2", "b3"}));

    // The white knight still on a1 closes the queen's (-1, -1) ray and must not show up among the
    // captures.
    const auto queen = game.Table().CreateQueen(Sq("d4"), ChessColor::White);
    // The pawns are created in the order f6, d1, a4 but expected as f6, a4, d1, so the result has
    // to follow the rays rather than the piece list.
    game.Table().CreatePawn(Sq("f6"), ChessColor::Black);
    game.Table().CreatePawn(Sq("d1"), ChessColor::Black);
    game.Table().CreatePawn(Sq("a4"), ChessColor::Black);
    std::vector<std::string> captures;
    for (const AttackInfo& attack : queen->GetAttacks(nullptr, nullptr))
        captures.push_back(attack.attackTile->GetTileIndex().GetTileID());
    // The bishop's rays (+1,+1) first, then the rook's (-1,0) and (0,-1).
    EXPECT_EQ(captures, (std::vector<std::string>{"f6", "a4", "d1"}));
}

TEST(ChessMoves, UnmovedPawnDoubleStepsFromAnyRank) {
    Instance game;
    game.Table().CreateKing(Sq("e1"), ChessColor::White);
    game.Table().CreateKing(Sq("e8"), ChessColor::Black);
    // The pawn is new and has not moved, and that is what allows the double step, not standing on
    // the second rank.
    game.Table().CreatePawn(Sq("c3"), ChessColor::White);
    EXPECT_EQ(TargetsOf(game, "c3"), (Targets{"c4", "c5"}));
    ASSERT_TRUE(Play(game, "c3c5"));
    // A double step from c3 makes the pawn eligible for en passant just as one from its home rank
    // does.
    EXPECT_EQ(game.EnPassantEligible, PieceOn(game, "c5"));
}

TEST(ChessMoves, CallbacksMayEditListsAndOverturnVerdicts) {
    Instance game("4k3/8/8/8/8/8/4R3/4K3 w - - 0 1");
    const auto rook = PieceOn(game, "e2");
    int seen = 0;
    // The callback has the last word: it accepts a2 and rejects the other candidates, whatever the
    // rules said.
    rook->IsMoveValidCallback = [&](ChessTableTile* pTile, bool& pValid) {
        ++seen;
        pValid = pTile->GetTileIndex() == Sq("a2");
    };
    EXPECT_EQ(rook->GetValidMoves(), TileList{&game.Table().GetTile(Sq("a2"))});
    // The rook on e2 has seven quiet squares along the rank and five up the file, e3 to e7. The
    // capture on e8 is an attack and does not pass through this callback.
    EXPECT_EQ(seen, 12);
    // Cleared first, since it would otherwise reject d2 in the next check.
    rook->IsMoveValidCallback = {};
    // Cuts the list to its first entry, which is d2 because the rook's first ray runs towards the
    // a-file.
    rook->MovesOverrideCallback = [](TileList& pList) { pList.resize(1); };
    EXPECT_EQ(rook->GetValidMoves(), TileList{&game.Table().GetTile(Sq("d2"))});

    // The single attack is on the black king on e8: it is listed here although a validated move
    // refuses to take a king.
    ASSERT_EQ(rook->GetValidAttacks().size(), 1u);
    rook->IsAttackValidCallback = [](AttackInfo, bool& pValid) { pValid = false; };
    EXPECT_TRUE(rook->GetValidAttacks().empty());
    // An attacker's edited list counts in the legality test of the other side: a phantom attack on d1 keeps the
    // black king off it.
    Instance other("8/8/8/8/8/8/8/3k2K1 b - - 0 1");
    EXPECT_EQ(TargetsOf(other, "d1"), (Targets{"c1", "c2", "d2", "e1", "e2"}));
    // The king on g1 does not reach e1, so the extra entry alone is what covers that square. The
    // black king's targets lose e1 and keep the other four, which shows that the legality test
    // reads the edited list.
    PieceOn(other, "g1")->AttacksOverrideCallback = [&](AttackList& pList) {
        ChessTableTile* tile = &other.Table().GetTile(Sq("e1"));
        pList.push_back({tile, tile});
    };
    EXPECT_EQ(TargetsOf(other, "d1"), (Targets{"c1", "c2", "d2", "e2"}));
}

// A position and, for the side to move, whether its king may castle on either wing.
struct CastleCase {
    const char* Name;
    const char* Fen;
    bool KingSide;
    bool QueenSide;
};

// Cases judge both wings, so a rook on f8 that covers f1 must refuse the king side and still allow
// the queen side. The king crosses d1 and lands on c1, so an attack on b1 does no harm, but a
// knight standing on b1 does block. With only K in the text, the queen side is refused even though
// its path is free.
const CastleCase CastleCases[] = {
    {"both free", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, true},
    {"out of check refused", "4k3/4r3/8/8/8/8/8/R3K2R w KQ - 0 1", false, false},
    {"out of check by a knight refused", "4k3/8/8/8/8/3n4/8/R3K2R w KQ - 0 1", false, false},
    {"crossing an attacked square refused", "4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},
    {"landing on an attacked square refused", "4k1r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},
    {"queen side crossing d1 refused", "3rk3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},
    {"queen side landing on c1 refused", "2r1k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},
    {"attacked b1 does not block the queen side", "1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
    {"attacked rooks do not block", "r3k2r/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
    {"a piece between blocks", "4k3/8/8/8/8/8/8/RN2K1NR w KQ - 0 1", false, false},
    {"rights from the text", "4k3/8/8/8/8/8/8/R3K2R w K - 0 1", true, false},
    {"black castles too", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", true, true},
    {"black out of check refused", "r3k2r/8/8/8/8/8/8/4R1K1 b kq - 0 1", false, false},
};

TEST(ChessCastling, WhenAKingMayCastleTable) {
    for (const CastleCase& c : CastleCases) {
        Instance game(c.Fen);
        // The side to move decides which home square and rank are examined.
        const std::string home = game.turn == ChessColor::White ? "e1" : "e8";
        const std::string rank = game.turn == ChessColor::White ? "1" : "8";
        const Targets targets = TargetsOf(game, home);
        // A king cannot reach the g- or c-file from e1 or e8 by an ordinary step, so that target
        // can only mean castling. Counting exactly one also catches a target listed twice.
        EXPECT_EQ(std::count(targets.begin(), targets.end(), "g" + rank) == 1, c.KingSide) << c.Name;
        EXPECT_EQ(std::count(targets.begin(), targets.end(), "c" + rank) == 1, c.QueenSide) << c.Name;
    }
}

TEST(ChessCastling, AMovedKingOrRookLosesItsSide) {
    Instance game("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1");
    // Both kings step out and back, which restores the placement; what differs is that they have
    // moved.
    PlayAll(game, {"e1f1", "e8f8", "f1e1", "f8e8"});
    EXPECT_EQ(TargetsOf(game, "e1"), (Targets{"d1", "f1"}));
    Instance rook("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1");
    // The h1 rook leaves and returns while Black makes waiting pawn moves. The king side is lost,
    // and c1 stays because the a1 rook has not moved.
    PlayAll(rook, {"h1g1", "a7a6", "g1h1", "a6a5"});
    EXPECT_EQ(TargetsOf(rook, "e1"), (Targets{"c1", "d1", "f1"}));
}

TEST(ChessCastling, CastlingMovesTheRookAndTellsOfItBeforeTheMove) {
    struct Case {
        const char* King;
        const char* Rook;
        const char* RookTo;
    };
    // The king's move is written as from and to; the rook's squares are what Castled must report.
    for (const Case& c : {Case{"e1g1", "h1", "f1"}, Case{"e1c1", "a1", "d1"}}) {
        Instance game("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
        std::vector<std::string> log;
        // The two indices are the rook's old and new square, so king-side castling logs "castled
        // KR h1f1".
        game.Castled.Add(
            [&](const Instance::PiecePtr& pKing, const Instance::PiecePtr& pRook, TileIndex pPre, TileIndex pPost) {
                log.push_back("castled " + pKing->GetFENIdentifier() + pRook->GetFENIdentifier() + " " +
                              pPre.GetTileID() + pPost.GetTileID());
            });
        game.ChessPieceMoved.Add(
            [&](const MoveInfo& pMove) { log.push_back("moved " + pMove.piece->GetFENIdentifier()); });
        ASSERT_TRUE(Play(game, c.King));
        // Castled comes first, and ChessPieceMoved follows once, for the king; the rook's shift
        // raises no move event of its own.
        EXPECT_EQ(log, (std::vector<std::string>{std::string("castled KR ") + c.Rook + c.RookTo, "moved K"}));
        // Dropping the first two characters of "e1g1" leaves the king's destination, g1.
        EXPECT_EQ(PieceOn(game, std::string_view(c.King).substr(2))->GetFENIdentifier(), "K");
        EXPECT_EQ(PieceOn(game, c.RookTo)->GetFENIdentifier(), "R");
        EXPECT_EQ(PieceOn(game, c.Rook), nullptr);
    }
}

TEST(ChessEnPassant, TakingRemovesThePassedPawnWhetherPassedInOrFound) {
    // First Move gets no captured piece and has to find the pawn itself, then it is handed the
    // pawn; both ways must end the same.
    for (const bool passIn : {false, true}) {
        Instance game("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
        ASSERT_TRUE(Play(game, "d7d5"));
        const auto passed = PieceOn(game, "d5");
        ASSERT_EQ(game.EnPassantEligible, passed);
        const auto pawn = PieceOn(game, "e5");
        // Move is called directly to control its second argument, so the turn has to be ended by
        // hand afterwards.
        const MoveInfoPtr move = pawn->Move(Sq("d6"), passIn ? passed : nullptr);
        game.EndTurn(*move);
        EXPECT_EQ(move->capturedPiece, passed);
        // The captured piece's square is recorded apart from the destination: the pawn lands on d6
        // but takes on d5.
        EXPECT_EQ(move->capturedTileIndex, Sq("d5"));
        EXPECT_TRUE(passed->IsCaptured);
        EXPECT_EQ(PieceOn(game, "d5"), nullptr);
        // Two kings and two pawns less the one taken.
        EXPECT_EQ(game.Table().PieceCount(), 3);
        // The right to take en passant lapses with the turn, so no stale pointer to the captured
        // pawn remains.
        EXPECT_EQ(game.EnPassantEligible, nullptr);
        EXPECT_EQ(game.HalfMovesClock, 0);
    }
}

TEST(ChessEnPassant, ADiagonalStepBesideAPawnThatMayNotBeTakenTakesNothing) {
    // Right after 1.e4 a6 2.d4, an unchecked step e4-d5 must not take White's own eligible d4 pawn.
    Instance game;
    game.ResetGame();
    PlayAll(game, {"e2e4", "a7a6", "d2d4"});
    // Confirms the trap is set: the eligible pawn stands beside e4 but has the same colour.
    ASSERT_EQ(game.EnPassantEligible, PieceOn(game, "d4"));
    // Move does not check legality, so this step goes through; it must still not treat an own pawn
    // as passed.
    const MoveInfoPtr move = PieceOn(game, "e4")->Move(Sq("d5"), nullptr);
    EXPECT_EQ(move->capturedPiece, nullptr);
    EXPECT_NE(PieceOn(game, "d4"), nullptr);
}

TEST(ChessPromotion, APawnOnTheLastRankBecomesAQueen) {
    struct Case {
        const char* Fen;
        const char* Move;
        std::vector<std::string> Events;
    };
    // The event order is part of the check: the queen is created before the pawn is destroyed, and
    // a piece taken on the last rank goes last.
    for (const Case& c : {
             Case{"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8", {"created Q a8", "destroyed P"}},
             Case{"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8", {"created Q b8", "destroyed P", "destroyed n"}},
             Case{"4k3/8/8/8/8/8/7p/K7 b - - 0 1", "h2h1", {"created q h1", "destroyed p"}},
         }) {
        Instance game(c.Fen);
        std::vector<std::string> events;
        // Attached after the position is built, so the log holds just the events of the promotion.
        game.Table().ChessPieceCreated.Add([&](const ChessTable::PiecePtr& pPiece, TileIndex pIndex) {
            events.push_back("created " + pPiece->GetFENIdentifier() + " " + pIndex.GetTileID());
        });
        game.Table().ChessPieceDestroyed.Add(
            [&](const ChessTable::PiecePtr& pPiece) { events.push_back("destroyed " + pPiece->GetFENIdentifier()); });
        // Fetched before the move, because afterwards a7 or h2 is empty and the pawn is off the
        // list.
        const auto pawn = PieceOn(game, std::string_view(c.Move).substr(0, 2));
        ASSERT_TRUE(Play(game, c.Move)) << c.Move;
        EXPECT_EQ(events, c.Events) << c.Move;
        // The new queen is appended to the end of the list.
        EXPECT_EQ(game.Table().Pieces().back()->GetChessPieceType(), ChessPieceType::Queen);
        EXPECT_EQ(game.Table().Pieces().back()->Color, pawn->Color);
        // The queen is a new piece and does not inherit the pawn's move count.
        EXPECT_EQ(game.Table().Pieces().back()->MoveCount, 0);
        // The move record names the pawn that moved, not the queen that replaced it.
        EXPECT_EQ(game.LastMove->piece, pawn);
        EXPECT_FALSE(pawn->IsListed());
    }
}

TEST(ChessPromotion, AHandlingCallbackKeepsThePawn) {
    Instance game("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    std::vector<std::string> seen;
    // The callback receives the square the pawn came from and whether the target was empty.
    // Setting pHandled keeps the default queen from being made, so the pawn stays on a8.
    game.QueeningPawnCallback = [&](std::shared_ptr<Pawn> pPawn, TileIndex pOld, bool pWasEmpty, bool& pHandled) {
        seen.push_back(pOld.GetTileID() + (pWasEmpty ? " empty" : " taken"));
        pHandled = true;
    };
    ASSERT_TRUE(Play(game, "a7a8"));
    EXPECT_EQ(seen, std::vector<std::string>{"a7 empty"});
    EXPECT_EQ(PieceOn(game, "a8")->GetChessPieceType(), ChessPieceType::Pawn);
}

} // namespace
